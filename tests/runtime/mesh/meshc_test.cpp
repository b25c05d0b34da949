#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/mesh_fixture.h"
#include "tools/meshc/dcombo_json.h"

namespace {

// Binary mode keeps line ends and other bytes as they are on disk. A file that can't be opened
// reads as an empty string.
std::string ReadData(const std::string& name) {
  std::ifstream in(std::string(GARVO_TEST_DATA) + "/" + name, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// A refusal is recorded but does not stop the test, so the caller's comparison still runs on
// whatever was parsed.
std::string Compile(const std::string& json) {
  meshc::Source s;
  std::string error;
  EXPECT_TRUE(meshc::FromJson(json, s, error)) << error;
  return meshc::Encode(s);
}

std::string Decompile(const std::string& bytes) {
  meshc::Source s;
  std::string error;
  EXPECT_TRUE(meshc::Decode(bytes, s, error)) << error;
  return meshc::ToJson(s);
}

}  // namespace

TEST(MeshCompiler, ReferenceFixtureRoundTripsByteForByte) {
  const std::string fixture = garvo_test::ReferenceSquareBytes();
  EXPECT_EQ(ReadData("mesh/square.dcombo"), fixture);
  EXPECT_EQ(Compile(ReadData("mesh/square.json")), fixture);
  std::string json = Decompile(fixture);
  EXPECT_NE(json.find("\"walkto\""), std::string::npos);
  EXPECT_NE(json.find("\"floor\""), std::string::npos);
  EXPECT_EQ(json.find("poly_labels"), std::string::npos);  // the readable form
  EXPECT_EQ(Compile(json), fixture);
}

TEST(MeshCompiler, ContentFixturesRoundTrip) {
  for (const char* name : {"mesh/room_hole", "mesh/l_shape_v1"}) {
    std::string bytes = ReadData(std::string(name) + ".dcombo");
    // Catches a missing fixture here, before the comparisons below run on an empty string.
    ASSERT_FALSE(bytes.empty()) << name;
    EXPECT_EQ(Compile(ReadData(std::string(name) + ".json")), bytes) << name;
    EXPECT_EQ(Compile(Decompile(bytes)), bytes) << name;
  }
}

TEST(MeshCompiler, FilesOutsideTheReadablePatternKeepEveryRecord) {
  std::string bytes = garvo_test::ReferenceSquareBytes();
  bytes[0x58] = 1;  // the "floor" record names triangle 1 while triangle 0 uses it
  // The explicit length keeps the leading zero byte, which would otherwise end the literal at
  // once. These six bytes follow the last record and must survive too.
  bytes += std::string("\x00tail\xFF", 6);
  std::string json = Decompile(bytes);
  // The label record no longer agrees with the triangles, so the label list has to be written out
  // as it stands.
  EXPECT_NE(json.find("poly_labels"), std::string::npos);
  EXPECT_EQ(Compile(json), bytes);

  // Repeated vertex labels and labels beyond ASCII survive too.
  meshc::Source s;
  std::string error;
  ASSERT_TRUE(meshc::Decode(garvo_test::ReferenceSquareBytes(), s, error));
  s.vertexLabels.push_back({0, "walkto"});
  s.vertexLabels.push_back({1, std::string("caf\xE9", 4)});
  s.meshVersion = 1;
  std::string v1 = meshc::Encode(s);
  EXPECT_EQ(Compile(Decompile(v1)), v1);
}

TEST(MeshCompiler, BadSourcesAreRefusedWithAReason) {
  struct Case {
    const char* json;
    const char* reason;
  } cases[] = {
      {"{", "not valid JSON"},
      {R"({"vertices": [[0,0]], "triangles": [{"v": [0,0,1]}]})", "triangles[0].v"},
      {R"({"vertices": [[0,40000]], "triangles": []})", "vertices[0]"},
      {R"({"vertices": [[0,0.5]], "triangles": []})", "whole number"},
      {R"({"version": 3, "vertices": [], "triangles": []})", "version"},
      {R"({"vertices": [[0,0]], "vertex_labels": {"a": 1}, "triangles": []})", "vertex_labels.a"},
      {R"({"vertices": [[0,0]], "triangles": [{"v": [0,0,0], "label": "\u0100"}]})", "U+00FF"},
      {R"({"vertices": [[0,0]], "triangles": [{"v": [0,0,0], "depth": 70000}]})", "depth"},
      {R"({"triangles": []})", "vertices"},
  };
  for (const Case& c : cases) {
    meshc::Source s;
    std::string error;
    EXPECT_FALSE(meshc::FromJson(c.json, s, error)) << c.json;
    // A fragment is enough, so the rest of the message can be reworded freely.
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.json << " -> " << error;
  }
  meshc::Source s;
  std::string error;
  // The fixture is longer than 88 bytes, since the byte at 0x58 is changed above, so 60 bytes cut
  // it short.
  EXPECT_FALSE(meshc::Decode(garvo_test::ReferenceSquareBytes().substr(0, 60), s, error));
  EXPECT_NE(error.find("ends inside"), std::string::npos) << error;
}
