#pragma once
// Splits one Ogg stream into its packets, strictly: a damaged page, a hole, a
// second multiplexed stream, trailing bytes or a missing end-of-stream page make
// the whole file bad (a truncated download must not play half a line).
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct TOggPacket {
  std::string data;
  int64_t granule = -1;  // set on the last packet of a page
};

bool ReadOggPackets(const std::string& bytes, std::vector<TOggPacket>& packets, std::string& why);
bool LooksLikeOgg(const std::string& bytes);

}  // namespace engine
