-- In a real window the sounds go through SDL2_mixer (SDL's dummy audio driver,
-- which plays in real time): each completes once it has really played, and a
-- stopped one never does.
assert(SoundBackend() == "mixer", "the audio device did not open: " .. SoundBackend())
ClearSoundLog()
local fx, fxLen = PlayTestSound("click?group=0")
local vox, voxLen = PlayTestSound("voice.spx?group=3")
local music = PlayTestSound("music?group=1", true)
local cut = PlayTestSound("music.ogg?group=2")
assert(fx and vox and music and cut, "a sound did not play")
local t0 = SoundLog()[1].start
StopTestSound(cut)

assert(WaitUntil(function() return TestSoundDone(vox) ~= nil end, 1000), "the voice line never completed")
assert(TestSoundDone(fx) ~= nil, "the effect did not complete before the longer voice line")
-- Real time: about the sound's length. The mixer takes a sound's last samples
-- a device buffer (1024 frames, 23 ms) before they are heard, so an end may be
-- seen that much early; a busy machine makes it late.
for _, s in ipairs({{fx, fxLen, "effect"}, {vox, voxLen, "voice line"}}) do
  local late = TestSoundDone(s[1]) - (t0 + s[2] * 1000)
  assert(late >= -50 and late < 400, "the " .. s[3] .. " completed " .. late .. " ms off its length")
end
WaitFrames(30)
assert(TestSoundDone(music) == nil, "looping music completed")
assert(TestSoundDone(cut) == nil, "a stopped sound completed")
local log = SoundLog()
assert(#log == 4 and log[3].name == "music.ogg" and log[3].loop and log[4].ended == false)
print("mixer ok")
TestExit(0)
