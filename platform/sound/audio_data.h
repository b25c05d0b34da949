#pragma once
// Decoded sound: interleaved signed 16-bit samples, what every backend starts from.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct TAudioData {
  int rate = 0;
  int channels = 0;
  std::vector<int16_t> samples;  // interleaved
  int64_t measuredFrames = 0;     // the length when only it was read (samples stay empty)

  int64_t Frames() const {
    if (samples.empty()) return measuredFrames;
    return channels > 0 ? static_cast<int64_t>(samples.size()) / channels : 0;
  }
  double Seconds() const { return rate > 0 ? static_cast<double>(Frames()) / rate : 0.0; }
};

// Longest sound we decode (a damaged header must not make us allocate without bound).
constexpr double kMaxSoundSeconds = 30 * 60;

}  // namespace engine
