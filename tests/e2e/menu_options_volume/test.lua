-- The options screen on the bundled menus: it opens with the new player's
-- levels, a drag of the music slider plays the music sample and changes the
-- music groups live, and Done stores the level, writes the volume file
-- "user:flashvolume.xml" and makes the string table read it. Cancel keeps the
-- stored level. The sound-off box stores at once and zeroes the file.
local D = RequireHelper("demo_play")
local centre = D.centre
local function soundsLike(part, group)
  local n = 0
  for _, s in ipairs(SoundLog()) do
    if s.name:find(part, 1, true) and s.group == group then n = n + 1 end
  end
  return n
end
local function fileValue(label)
  local text = ReadFile("user:flashvolume.xml")
  assert(text, "no volume file")
  return tonumber(text:match(label .. "</Data></Cell>\n<Cell ss:StyleID=\"s21\"><Data ss:Type=\"String\">(%d+)<"))
end

D.newPlayer("Anne")
assert(fileValue("FLASH_musicvolume") == 42 and fileValue("FLASH_voxvolume") == 85, "the new player's defaults")

Click(centre(FindWindow("options")))
assert(WaitUntil(function() return TopModalName() == "options" end, 20), "no options screen")
local music = FindWindow("musiclevelslider")
assert(math.abs(music.value - 0.75) < 1e-6, "music slider at the default level: " .. music.value)
assert(FindWindow("subtitle").on and not FindWindow("mutebox").on, "subtitles shown, sound on")

-- Drag the music thumb to the track's right end and let go.
ClearSoundLog()
local y = music.y + math.floor(music.h / 2)
MouseMove(music.x + math.floor(music.w * 0.75), y)
MouseDown(music.x + math.floor(music.w * 0.75), y)
WaitFrames(1)
MouseMove(music.x + music.w - 1, y)
WaitFrames(1)
MouseUp(music.x + music.w - 1, y)
WaitFrames(2)
assert(FindWindow("musiclevelslider").value > 0.99, "dragged to the end: " .. FindWindow("musiclevelslider").value)
assert(soundsLike("audio/sfx/button_rollover_music", 1) == 1, "the music sample in the music group")
assert(fileValue("FLASH_musicvolume") == 42, "nothing is stored before Done")

Click(centre(FindWindow("done")))
assert(WaitUntil(function() return TopModalName() == "mainmenu" end, 20), "Done did not close the options")
assert(fileValue("FLASH_musicvolume") == 100, "the volume file holds the new level")
assert(GetString("FLASH_musicvolume") == "100", "the string table read the file")
assert(fileValue("FLASH_sfxvolume") == 42)

-- Reopened, the slider shows the stored level; a drag then Cancel stores nothing.
Click(centre(FindWindow("options")))
assert(WaitUntil(function() return TopModalName() == "options" end, 20))
music = FindWindow("musiclevelslider")
assert(music.value > 0.99, "the stored level: " .. music.value)
MouseMove(music.x + music.w - 1, y)
MouseDown(music.x + music.w - 1, y)
WaitFrames(1)
MouseMove(music.x + 1, y)
WaitFrames(1)
MouseUp(music.x + 1, y)
WaitFrames(1)
Click(centre(FindWindow("cancel")))
assert(WaitUntil(function() return TopModalName() == "mainmenu" end, 20))
assert(fileValue("FLASH_musicvolume") == 100, "Cancel stores nothing")

-- Sound off stores at once and the file then holds zeros.
Click(centre(FindWindow("options")))
assert(WaitUntil(function() return TopModalName() == "options" end, 20))
Click(centre(FindWindow("mutebox")))
WaitFrames(2)
assert(FindWindow("mutebox").on, "the box is checked")
assert(fileValue("FLASH_musicvolume") == 0 and fileValue("FLASH_voxvolume") == 0, "muted: zeros")
TestExit(0)
