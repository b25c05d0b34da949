#pragma once
// Turns a sound file's bytes into PCM: Ogg Vorbis, Speex in Ogg (when the Speex
// source is registered) and WAV, told apart by their contents.
#include <string>

#include "platform/sound/audio_data.h"

namespace engine {

// samplesWanted false: a Vorbis file is checked as strictly (pages, headers, length
// limits) but only measured, not decoded; out.samples stays empty and
// out.Frames() is its length. Other formats are always decoded.
bool DecodeSound(const std::string& bytes, bool speexAllowed, TAudioData& out, std::string& why,
                 bool samplesWanted = true);
bool DecodeVorbis(const std::string& bytes, TAudioData& out, std::string& why, bool samplesWanted = true);
bool DecodeWav(const std::string& bytes, TAudioData& out, std::string& why);

}  // namespace engine
