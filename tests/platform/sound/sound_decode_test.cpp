// Decoding the committed fixtures (made by tools/sound_fixtures/make_sound_fixtures.sh)
// and refusing damaged ones.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/sound/sound_decode.h"
#include "platform/sound/speex_reader.h"

namespace {

// A file that cannot be opened gives an empty string, so a missing fixture shows up as a failed
// decode in the caller.
std::string Fixture(const std::string& name) {
  std::ifstream in(std::string(GARVO_TEST_DATA) + "/sound/" + name, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Reads name and seconds pairs until one fails to parse. A missing file gives an empty map, which
// the caller's size check catches.
std::map<std::string, double> Lengths() {
  std::map<std::string, double> m;
  std::istringstream in(Fixture("lengths.txt"));
  std::string name;
  double s;
  while (in >> name >> s) m[name] = s;
  return m;
}

// Pitch of the first channel from its rising zero crossings.
double PitchHz(const engine::TAudioData& a) {
  // A step from negative to non-negative happens once a period, so a 440 Hz tone lasting one
  // second gives about 440. Multiplying the frame index by the channel count skips the other
  // channel's interleaved samples.
  int crossings = 0;
  int64_t frames = a.Frames();
  for (int64_t i = 1; i < frames; ++i)
    if (a.samples[static_cast<size_t>((i - 1) * a.channels)] < 0 && a.samples[static_cast<size_t>(i * a.channels)] >= 0)
      ++crossings;
  return crossings / a.Seconds();
}

// Taken over all channels together. With no samples this is 0/0, a NaN, which also fails the
// caller's "greater than" check.
double Rms(const engine::TAudioData& a) {
  double sum = 0;
  for (int16_t v : a.samples) sum += static_cast<double>(v) * v;
  return std::sqrt(sum / static_cast<double>(a.samples.size()));
}

struct DecodeCase {
  const char* file;
  // Separate from the file name because the same recording in two codecs shares one reference
  // length.
  const char* lengthKey;
  int channels;
  // Speex codes sound in 20 ms frames, so its rows allow 25 ms where the Vorbis rows allow 2 ms.
  double lengthTolerance;  // seconds
  double pitch;            // 0: not a tone
};

TEST(SoundDecode, FixturesDecodeToTheirLengthAndPitch) {
  auto lengths = Lengths();
  // The table below uses five different keys. Without this check, a missing key would be inserted
  // by operator[] as a length of 0 and reported as a wrong length.
  ASSERT_EQ(lengths.size(), 5u) << "lengths.txt is missing or incomplete";
  const DecodeCase cases[] = {
      {"tone.ogg", "tone", 1, 0.002, 440},
      {"tone.spx", "tone", 1, 0.025, 440},
      {"tone_stereo.spx", "tone_stereo", 2, 0.025, 440},
      {"music.ogg", "music", 2, 0.002, 0},
      {"voice.ogg", "voice", 1, 0.002, 0},
      {"voice.spx", "voice", 1, 0.025, 0},
      {"click.wav", "click", 1, 0.001, 0},  // faded: not a clean tone
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    engine::TAudioData a;
    std::string why;
    ASSERT_TRUE(engine::DecodeSound(Fixture(c.file), true, a, why)) << why;
    EXPECT_EQ(a.channels, c.channels);
    EXPECT_NEAR(a.Seconds(), lengths[c.lengthKey], c.lengthTolerance);
    EXPECT_GT(Rms(a), 500.0) << "decoded to near silence";
    // Five percent of 440 Hz accepts 418 to 462 Hz, enough for crossings lost or gained at the
    // ends and through lossy coding.
    if (c.pitch > 0) {
      EXPECT_NEAR(PitchHz(a), c.pitch, c.pitch * 0.05);
    }
  }
}

TEST(SoundDecode, TheSameLineInBothCodecsSoundsAlike) {
  engine::TAudioData ogg, spx;
  std::string why;
  ASSERT_TRUE(engine::DecodeSound(Fixture("voice.ogg"), true, ogg, why)) << why;
  ASSERT_TRUE(engine::DecodeSound(Fixture("voice.spx"), true, spx, why)) << why;
  EXPECT_EQ(ogg.rate, 16000);
  EXPECT_EQ(spx.rate, 16000);
  // Loudness of the two decodings within a factor of two of each other.
  EXPECT_NEAR(std::log2(Rms(ogg) / Rms(spx)), 0.0, 1.0);
}

TEST(SoundDecode, SpeexNeedsItsSourceRegistered) {
  engine::TAudioData a;
  std::string why;
  // The false says that Speex is not available; the same bytes decode in the tests above, where it
  // is true. The reason has to name the codec.
  EXPECT_FALSE(engine::DecodeSound(Fixture("tone.spx"), false, a, why));
  EXPECT_NE(why.find("Speex"), std::string::npos);
}

// Most inputs are built in memory from fixtures that decode when whole, so a refusal is due to the
// damage alone.
TEST(SoundDecode, DamagedFilesAreRefusedWithAReason) {
  std::string spx = Fixture("tone.spx"), ogg = Fixture("tone.ogg"), wav = Fixture("click.wav");
  std::string flippedSpx = spx;
  flippedSpx[spx.size() / 2] ^= 0x5a;  // the page checksum no longer matches
  std::string flippedOgg = ogg;
  // Ogg pages carry a checksum whichever codec is inside, so the Vorbis file must be refused in
  // the same way.
  flippedOgg[ogg.size() / 2] ^= 0x5a;
  const std::pair<const char*, std::string> cases[] = {
      {"empty", ""},
      {"text", "this is not a sound at all"},
      {"ogg magic only", "OggS"},
      {"speex cut in half", spx.substr(0, spx.size() / 2)},
      {"speex one byte short", spx.substr(0, spx.size() - 1)},
      {"speex headers only", spx.substr(0, 200)},
      {"speex with a flipped byte", flippedSpx},
      {"speex with trailing bytes", spx + "xyz"},
      {"speex twice", spx + spx},
      {"vorbis cut in half", ogg.substr(0, ogg.size() / 2)},
      {"vorbis with a flipped byte", flippedOgg},
      {"wav cut to its header", wav.substr(0, 20)},
  };
  for (const auto& [what, bytes] : cases) {
    SCOPED_TRACE(what);
    // Decoding and only measuring must refuse the same input. The outputs are declared inside the
    // loop so that a reason left by an earlier pass cannot satisfy the check.
    for (bool samples : {true, false}) {
      engine::TAudioData a;
      std::string why;
      EXPECT_FALSE(engine::DecodeSound(bytes, true, a, why, samples)) << (samples ? "decoded" : "measured");
      EXPECT_FALSE(why.empty());
    }
  }
}

// The silent backend only measures Vorbis files: the length must be the decoded one,
// to the frame, for the fixtures and for every Vorbis sound the demo ships.
TEST(SoundDecode, MeasuredVorbisLengthIsTheDecodedLength) {
  namespace fs = std::filesystem;
  // Pairs of a name for the failure trace and the file's bytes.
  std::vector<std::pair<std::string, std::string>> files;
  for (const char* f : {"tone.ogg", "music.ogg", "voice.ogg"}) files.emplace_back(f, Fixture(f));
  for (const auto& e : fs::recursive_directory_iterator(fs::path(GARVO_DEFAULT_ASSETS) / "audio")) {
    if (e.path().extension() != ".ogg") continue;
    std::ifstream in(e.path(), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    files.emplace_back(e.path().filename().string(), ss.str());
  }
  // Three entries are the fixtures, so at least three must come from the demo's audio folder. A
  // walk that finds almost nothing would otherwise pass unnoticed.
  ASSERT_GT(files.size(), 5u);
  for (const auto& [name, bytes] : files) {
    SCOPED_TRACE(name);
    engine::TAudioData decoded, measured;
    std::string why;
    ASSERT_TRUE(engine::DecodeSound(bytes, true, decoded, why, true)) << why;
    ASSERT_TRUE(engine::DecodeSound(bytes, true, measured, why, false)) << why;
    // No samples, yet the frame count must match the decoded one, so the length has to be carried
    // apart from the sample buffer.
    EXPECT_TRUE(measured.samples.empty());
    EXPECT_GT(decoded.Frames(), 0);
    EXPECT_EQ(measured.Frames(), decoded.Frames());
    EXPECT_EQ(measured.rate, decoded.rate);
    EXPECT_EQ(measured.channels, decoded.channels);
  }
}

TEST(SoundDecode, SpeexReaderRefusesAVorbisStream) {
  engine::TAudioData a;
  std::string why;
  // The container is a valid Ogg file, so the reader must tell by the stream inside it that this
  // is the wrong codec.
  EXPECT_FALSE(engine::DecodeSpeex(Fixture("tone.ogg"), a, why));
  EXPECT_EQ(why, "not a Speex stream");
}

}  // namespace
