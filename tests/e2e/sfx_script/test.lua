-- The sound manager as content sees it ("sfx"), on the demo's sounds: music
-- that is already playing plays on, effects never overlap themselves, voice
-- lines play from "audio/vox/", and KillAll stops everything.
local function entries(part)
  local out = {}
  for _, s in ipairs(SoundLog()) do
    if s.name:find(part, 1, true) then out[#out + 1] = s end
  end
  return out
end

assert(type(sfx) == "table", "sfx is there")
WaitFrames(1)
ClearSoundLog()

sfx:SetMusic("audio/music/island", true)
WaitFrames(3)
sfx:SetMusic("audio/music/island", true)  -- the same piece: it plays on
WaitFrames(3)
local music = entries("audio/music/island")
assert(#music == 1 and music[1].group == 1 and music[1].loop and not music[1].stop, "one island, still playing")
sfx:PlayMusic("audio/music/island", true)  -- always starts again
music = entries("audio/music/island")
assert(#music == 2 and music[1].stop and not music[2].stop, "restarted")

sfx:PlaySFX("audio/sfx/coin")
sfx:PlaySFX("audio/sfx/coin")
local coins = entries("audio/sfx/coin")
assert(#coins == 2 and coins[1].stop and coins[1].group == 0, "the first coin stopped before the second")

sfx:PlayVox("garvo_coin", "A piece of eight!")
local vox = entries("audio/vox/garvo_coin.ogg")
assert(#vox == 1 and vox[1].group == 3, "the voice line from audio/vox/")
sfx:PlayBGVox("garvo_rock", "Just a rock.")
assert(#entries("audio/vox/garvo_rock.ogg") == 1 and entries("audio/vox/garvo_rock.ogg")[1].group == 4, "background voice")

sfx:KillAll()
for _, s in ipairs(SoundLog()) do assert(s.stop, s.name .. " still playing after KillAll") end

-- A call without the object is reported, not raised.
local before = #DialogLog()
sfx.PlaySFX("audio/sfx/coin")
assert(#DialogLog() == before + 1, "a dot call is reported")
TestExit(0)
