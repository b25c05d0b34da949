// The source folders depend one way: app -> frontend -> runtime -> framework
// -> platform. A file may include its own folder and any folder below it;
// platform/ includes none of the game's folders. A higher folder is reached
// only through an interface its lower folder declares and app/ connects.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Lowest first; a folder's rank is its index.
const std::vector<std::string> kLayers = {"platform", "framework", "runtime", "frontend", "app"};
// Source folders outside the game that no layer may include.
const std::vector<std::string> kOutside = {"tests", "bench", "tools"};

int Rank(const std::string& top) {
  auto it = std::find(kLayers.begin(), kLayers.end(), top);
  return it == kLayers.end() ? -1 : static_cast<int>(it - kLayers.begin());
}

struct tInclude {
  std::string file;  // relative to the root
  int line = 0;
  std::string from;  // the including file's layer
  std::string to;    // the included path's first folder, or ".." for a climb
  std::string text;
};

// Every #include of a path that names a top folder or climbs out of its own.
std::vector<tInclude> ReadIncludes(const fs::path& root) {
  static const std::regex kInclude(R"(^\s*#\s*include\s*["<]([^">]+)[">])");
  std::vector<tInclude> found;
  for (const std::string& layer : kLayers) {
    fs::path dir = root / layer;
    if (!fs::is_directory(dir)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
      const fs::path& p = entry.path();
      if (!entry.is_regular_file() || (p.extension() != ".h" && p.extension() != ".cpp")) continue;
      std::ifstream in(p);
      std::string text;
      for (int n = 1; std::getline(in, text); ++n) {
        std::smatch m;
        if (!std::regex_search(text, m, kInclude)) continue;
        std::string path = m[1];
        std::string first = path.substr(0, path.find('/'));
        bool named = Rank(first) >= 0 ||
                     std::find(kOutside.begin(), kOutside.end(), first) != kOutside.end();
        if (!named && first != "..") continue;
        found.push_back({fs::relative(p, root).string(), n, layer, first, path});
      }
    }
  }
  return found;
}

bool Allowed(const tInclude& inc) {
  int to = Rank(inc.to);
  return to >= 0 && to <= Rank(inc.from);
}

std::vector<std::string> Violations(const fs::path& root) {
  std::vector<std::string> bad;
  for (const tInclude& inc : ReadIncludes(root)) {
    if (!Allowed(inc)) bad.push_back(inc.file + ":" + std::to_string(inc.line) + ": " + inc.text);
  }
  return bad;
}

class IncludeLayersFixtureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() /
           ("garvo_layers_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(root);
  }
  void TearDown() override { fs::remove_all(root); }
  void Write(const std::string& file, const std::string& text) {
    fs::create_directories((root / file).parent_path());
    std::ofstream(root / file) << text << "\n";
  }
  fs::path root;
};

TEST_F(IncludeLayersFixtureTest, EachKindOfArrowIsJudged) {
  struct Case {
    const char* file;
    const char* line;
    const char* path;  // what the line includes
    bool allowed;
  } cases[] = {
      {"runtime/scene/a.cpp", "#include \"framework/vec2.h\"", "framework/vec2.h", true},
      {"runtime/scene/b.cpp", "#include \"runtime/actor/actor.h\"", "runtime/actor/actor.h", true},
      {"app/c.cpp", "#include \"frontend/main_menu.h\"", "frontend/main_menu.h", true},
      {"frontend/d.cpp", "  #  include \"platform/types.h\"", "platform/types.h", true},
      {"platform/e.cpp", "#include <string>", "string", true},
      {"framework/f.cpp", "#include \"runtime/game/game_hud.h\"", "runtime/game/game_hud.h", false},
      {"runtime/g.h", "#include \"frontend/player_profile.h\"", "frontend/player_profile.h", false},
      {"platform/h.cpp", "#include \"framework/metrics.h\"", "framework/metrics.h", false},
      {"frontend/i.cpp", "#include \"app/startup.h\"", "app/startup.h", false},
      {"framework/j.cpp", "#include <frontend/icon_strip.h>", "frontend/icon_strip.h", false},
      {"runtime/k.cpp", "#include \"../frontend/scene_list.h\"", "../frontend/scene_list.h", false},
      {"runtime/l.cpp", "#include \"tests/support/lua_fixture.h\"", "tests/support/lua_fixture.h", false},
  };
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    Write(c.file, std::string("// first line\n") + c.line);
    if (!c.allowed) expected.push_back(std::string(c.file) + ":2: " + c.path);
  }
  Write("tests/m.cpp", "#include \"app/startup.h\"");  // outside the layers: not judged
  std::vector<std::string> got = Violations(root);
  std::sort(got.begin(), got.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(got, expected);
}

TEST(IncludeLayersTest, TheGameIncludesOnlyDownward) {
  const fs::path root = GARVO_SOURCE_ROOT;
  std::vector<tInclude> all = ReadIncludes(root);
  // The reading found the tree: every layer above platform includes one below it.
  std::map<std::string, int> down;
  for (const tInclude& inc : all) {
    if (Allowed(inc) && inc.to != inc.from) ++down[inc.from];
  }
  for (const char* layer : {"framework", "runtime", "frontend", "app"}) {
    EXPECT_GT(down[layer], 0) << layer << " includes nothing below it: is " << root << " the source tree?";
  }
  std::vector<std::string> bad = Violations(root);
  std::ostringstream list;
  for (const std::string& b : bad) list << "\n  " << b;
  EXPECT_TRUE(bad.empty()) << bad.size() << " includes run upward or out of the game's folders:" << list.str();
}

}  // namespace
