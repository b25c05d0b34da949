#pragma once
// Speex in Ogg (".spx") to PCM, with libspeex and libogg.
#include <string>

#include "platform/sound/audio_data.h"

namespace engine {

// False (with the reason) for anything that is not a whole, sound Speex stream.
bool DecodeSpeex(const std::string& bytes, TAudioData& out, std::string& why);
// True when the Ogg stream's first packet is a Speex header.
bool IsSpeexHeader(const std::string& firstPacket);

}  // namespace engine
