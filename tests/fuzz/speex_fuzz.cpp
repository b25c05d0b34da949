// libFuzzer target: the Speex reader must refuse or decode any bytes, never crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/sound/speex_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::TAudioData out;
  std::string why;
  engine::DecodeSpeex(std::string(reinterpret_cast<const char*>(data), size), out, why);
  return 0;
}
