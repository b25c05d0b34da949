#pragma once
// Turns a sound file's bytes into PCM: Ogg Vorbis, Speex in Ogg (when the Speex
// source is registered) and WAV, told apart by their contents.
#include <string>

#include "platform/sound/audio_data.h"

namespace engine {

bool DecodeSound(const std::string& bytes, bool speexAllowed, TAudioData& out, std::string& why);
bool DecodeVorbis(const std::string& bytes, TAudioData& out, std::string& why);
bool DecodeWav(const std::string& bytes, TAudioData& out, std::string& why);

}  // namespace engine
