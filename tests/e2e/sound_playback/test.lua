-- Plays an effect, a looping piece of music and a Speex voice line by name, then
-- checks the sound log and when each completion arrived (20 ms frames).
ClearSoundLog()
local fx, fxLen = PlayTestSound("click?group=0")
local music, musicLen = PlayTestSound("music?group=1", true)
local vox, voxLen = PlayTestSound("voice.spx?group=3")
assert(fx and music and vox, "a sound did not play")
assert(math.abs(fxLen - 0.25) < 0.01, "click length " .. tostring(fxLen))
assert(math.abs(musicLen - 2.0) < 0.01, "music length " .. tostring(musicLen))
assert(voxLen > 1.4 and voxLen < 1.7, "voice length " .. tostring(voxLen))
assert(PlayTestSound("nothere") == nil, "a missing sound played")

local log = SoundLog()
assert(#log == 3, "log has " .. #log .. " entries")
local t0 = log[1].start

assert(WaitUntil(function() return TestSoundDone(fx) ~= nil end, 100), "the effect never completed")
assert(TestSoundDone(vox) == nil, "the voice line completed with the effect")
assert(WaitUntil(function() return TestSoundDone(vox) ~= nil end, 200), "the voice line never completed")
assert(TestSoundDone(music) == nil, "looping music completed")

-- Each completion arrives in the first frame at or past its end.
local function checkEnd(id, len, what)
  local late = TestSoundDone(id) - (t0 + math.ceil(len * 1000))
  assert(late >= 0 and late < 20, what .. " completed " .. late .. " ms off its end")
end
checkEnd(fx, fxLen, "the effect")
checkEnd(vox, voxLen, "the voice line")

StopTestSound(music)
WaitFrames(2)
assert(TestSoundDone(music) == nil, "stopped music reported a completion")

log = SoundLog()
local want = {
  {name = "click.wav", group = 0, loop = false, ended = true},
  {name = "music.ogg", group = 1, loop = true, ended = false},
  {name = "voice.spx", group = 3, loop = false, ended = true},
}
assert(#log == 3, "log has " .. #log .. " entries")
for i, w in ipairs(want) do
  local e = log[i]
  for k, v in pairs(w) do
    assert(e[k] == v, "log[" .. i .. "]." .. k .. " = " .. tostring(e[k]) .. ", expected " .. tostring(v))
  end
  assert(e.start == t0 and e.stop ~= nil, "log[" .. i .. "] times")
end
assert(log[3].stop == TestSoundDone(vox), "the voice line's log end is not its completion")
ClearSoundLog()
assert(#SoundLog() == 0)
print("sound ok")
TestExit(0)
