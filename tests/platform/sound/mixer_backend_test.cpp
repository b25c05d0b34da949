// The mixer backend on SDL's dummy audio driver, which consumes samples in real
// time: a voice really plays to its end, and a halted one never reports an end.
#include <gtest/gtest.h>

#include <SDL.h>

#include <thread>

#include "platform/sound/sound_backend.h"

namespace {

engine::TAudioData Tone(int ms) {
  engine::TAudioData a;
  a.rate = 22050;
  a.channels = 1;
  a.samples.assign(static_cast<size_t>(a.rate * ms / 1000), 0);
  for (size_t i = 0; i < a.samples.size(); ++i) a.samples[i] = (i / 25) % 2 ? 8000 : -8000;
  return a;
}

TEST(MixerBackend, PlaysToItsEndAndStoppedVoicesStaySilent) {
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  std::string why;
  auto backend = engine::MakeMixerSoundBackend(why);
  if (!backend) GTEST_SKIP() << "no dummy audio device: " << why;
  auto shortSound = backend->Prepare(Tone(60));
  auto longSound = backend->Prepare(Tone(3000));
  ASSERT_TRUE(shortSound && longSound);
  int a = backend->Start(*shortSound, 0.06, false, 0, 1.0f);
  int b = backend->Start(*longSound, 3.0, false, 0, 0.5f);
  int c = backend->Start(*longSound, 3.0, true, 100, 0.5f);
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);
  ASSERT_GE(c, 0);
  EXPECT_NE(a, b);
  EXPECT_NE(b, c);
  EXPECT_FALSE(backend->HasEnded(a));
  backend->Stop(b);
  bool ended = false;
  for (int i = 0; i < 200 && !ended; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ended = backend->HasEnded(a);
  }
  EXPECT_TRUE(ended) << "a 60 ms voice did not end within 2 s";
  EXPECT_FALSE(backend->HasEnded(b));  // stopped: no end to report
  EXPECT_FALSE(backend->HasEnded(c));  // looping
  // The ended voice's channel is held until released, then handed out again.
  int d = backend->Start(*shortSound, 0.06, false, 0, 1.0f);
  EXPECT_NE(d, a);
  backend->Release(a);
  int e = backend->Start(*shortSound, 0.06, false, 0, 1.0f);
  EXPECT_EQ(e, a);
}

}  // namespace
