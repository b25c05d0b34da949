-- With "voiceoveractive" switched off, voice lines play nothing (the file is
-- there), while effects still play.
assert(IsVoiceEnabled() == false, "voice is off")
WaitFrames(1)
ClearSoundLog()
sfx:PlayVox("garvo_coin", "A piece of eight!")
sfx:PlayBGVox("garvo_rock", "Just a rock.")
assert(#SoundLog() == 0, "no voice line played")
sfx:PlaySFX("audio/sfx/coin")
assert(#SoundLog() == 1, "effects still play")
TestExit(0)
