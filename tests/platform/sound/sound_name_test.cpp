// How sound names split into a file and options, and which files they try.
#include <gtest/gtest.h>

#include "platform/sound/sound_name.h"

namespace {

// Each row runs through one ParseSoundName call, and both halves of the result are compared.
// Options may start at a question mark or a comma, as the door,group=4 row shows.
TEST(SoundName, OptionsPickTheGroupAndIgnoreTheRest) {
  struct Case {
    const char* name;
    const char* file;
    // Zero means no usable group. The rows accept 1 to 4, while 5, -1, 2x and an empty value all
    // fall back to 0 and leave the file part intact.
    int group;
  };
  const Case cases[] = {
      {"audio/sfx/door", "audio/sfx/door", 0},
      {"audio/sfx/door?group=3", "audio/sfx/door", 3},
      {"audio/sfx/door?stream,group=2", "audio/sfx/door", 2},
      {"audio/sfx/door?group=1,loud", "audio/sfx/door", 1},
      {"audio/sfx/door,group=4", "audio/sfx/door", 4},
      {"audio/sfx/door?group=1,group=2", "audio/sfx/door", 2},  // the last one counts
      {"audio/sfx/door?group=5", "audio/sfx/door", 0},          // no such group
      {"audio/sfx/door?group=-1", "audio/sfx/door", 0},
      {"audio/sfx/door?group=2x", "audio/sfx/door", 0},
      {"audio/sfx/door?group=", "audio/sfx/door", 0},
      {"audio/sfx/door?", "audio/sfx/door", 0},
      {"audio/vox/a1.spx?group=3", "audio/vox/a1.spx", 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::TSoundName n = engine::ParseSoundName(c.name);
    EXPECT_EQ(n.file, c.file);
    EXPECT_EQ(n.group, c.group);
  }
}

TEST(SoundName, NamesWithoutASoundExtensionTryOggSpeexWav) {
  using V = std::vector<std::string>;
  // The second argument decides whether the .spx candidate appears between .ogg and .wav.
  EXPECT_EQ(engine::SoundFileCandidates("m/theme", true), (V{"m/theme.ogg", "m/theme.spx", "m/theme.wav"}));
  EXPECT_EQ(engine::SoundFileCandidates("m/theme", false), (V{"m/theme.ogg", "m/theme.wav"}));
  EXPECT_EQ(engine::SoundFileCandidates("m/theme.spx", true), (V{"m/theme.spx"}));
  EXPECT_EQ(engine::SoundFileCandidates("m/theme.wav", false), (V{"m/theme.wav"}));
  // An unknown ending such as .line3 may belong to the real file name, so the name is tried as it
  // stands before extensions are added.
  EXPECT_EQ(engine::SoundFileCandidates("vox/ch1.line3", false), (V{"vox/ch1.line3", "vox/ch1.line3.ogg", "vox/ch1.line3.wav"}));
  // The dot in v1.0 belongs to a directory and does not count as an extension.
  EXPECT_EQ(engine::SoundFileCandidates("v1.0/theme", false), (V{"v1.0/theme.ogg", "v1.0/theme.wav"}));
}

}  // namespace
