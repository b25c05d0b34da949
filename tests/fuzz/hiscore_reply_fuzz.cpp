// libFuzzer target: the score client's reply parser reads any answer of any
// step, good status or not, and what it accepts keeps its bounds.
// The first byte picks the step and the status; the rest is the body.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/hiscore_protocol.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const auto step = static_cast<engine::THiscoreStep>(data[0] % 5);
  const long status = (data[0] / 5) % 2 ? 401 : 200;
  engine::THiscoreReply reply;
  const bool ok =
      engine::ParseHiscoreReply(step, status, std::string(reinterpret_cast<const char*>(data + 1), size - 1), reply);
  if (ok && status != 200) __builtin_trap();
  if (!ok && reply.error.empty()) __builtin_trap();
  if (reply.rows.size() > engine::kMaxHiscoreRows || reply.categories.size() > engine::kMaxHiscoreCategories ||
      reply.categories.size() != reply.categoryIds.size())
    __builtin_trap();
  // A token goes into a header: never a line break.
  if (reply.token.find_first_of("\r\n") != std::string::npos) __builtin_trap();
  return 0;
}
