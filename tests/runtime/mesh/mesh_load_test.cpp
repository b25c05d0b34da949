/*
 * Loads mesh files from bytes and checks both what a good file yields and that a bad one yields
 * nothing. Most cases patch or cut the reference square at fixed byte offsets, so a change to the
 * layout of those bytes means changing the offsets here too. The failure tests load a good square
 * into the mesh first, which shows that a failed load also throws away what was there before. They
 * clear the log between the two loads, so that the count of lines covers the failing load alone.
 */
#include <gtest/gtest.h>

#include "platform/log.h"
#include "support/mesh_fixture.h"

using garvo_test::MeshTest;
using garvo_test::ReferenceSquareBytes;

namespace {

// Covers the data derived from the triangles as well as the lists read from the file. The probe
// (50, 50) lies on the square's diagonal and would hit a triangle if any were left.
void ExpectEmpty(const tMesh& m, const std::string& what) {
  EXPECT_TRUE(m.GetVertices().empty()) << what;
  EXPECT_TRUE(m.GetVertexLabels().empty()) << what;
  EXPECT_TRUE(m.GetTriangles().empty()) << what;
  EXPECT_TRUE(m.GetPolyLabels().empty()) << what;
  EXPECT_TRUE(m.GetBoundaryEdges().empty()) << what;
  EXPECT_TRUE(m.GetCornerMap().empty()) << what;
  EXPECT_EQ(m.PolyCollide(zuVec2(50, 50)), -1) << what;
}

// How many log lines name the file: a failed load says so once, with the file's name.
int LogLinesNaming(const std::string& file) {
  int n = 0;
  // Reads the whole recent log, so callers clear it first or older lines would count too.
  for (const std::string& line : engine::RecentLog())
    if (line.find(file) != std::string::npos) ++n;
  return n;
}

// Works on its own copy, so the caller's bytes stay as they are. It overwrites in place and never
// lengthens the string, so at plus the number of values must stay within it.
std::string Patched(std::string bytes, size_t at, std::initializer_list<unsigned char> values) {
  for (unsigned char v : values) bytes[at++] = static_cast<char>(v);
  return bytes;
}

}  // namespace

class MeshLoadTest : public MeshTest {};

TEST_F(MeshLoadTest, ReferenceSquare) {
  tMesh m;
  ASSERT_EQ(LoadBytes(m, ReferenceSquareBytes()), 0);
  ASSERT_EQ(m.GetVertices().size(), 4u);
  EXPECT_EQ(m.GetVertices()[2], zuVec2(100, 100));
  EXPECT_EQ(m.GetVertexLabels().at("walkto"), 2);
  ASSERT_EQ(m.GetTriangles().size(), 2u);
  const tMeshPoly& t0 = m.GetTriangles()[0];
  const tMeshPoly& t1 = m.GetTriangles()[1];
  EXPECT_EQ(t0.label, 0);
  EXPECT_EQ(t0.depth, 300);
  EXPECT_EQ(t1.label, -1);
  EXPECT_EQ(t1.depth, 400);
  EXPECT_EQ(m.GetPolyLabels(), std::vector<std::string>{"floor"});
  // Neighbours fill the slots from the front and -1 marks an unused one.
  EXPECT_EQ(t0.neighbour[0], 1);
  EXPECT_EQ(t0.neighbour[1], -1);
  EXPECT_EQ(t1.neighbour[0], 0);
  // The centre is the mean of the corners (0, 0), (100, 0) and (100, 100): x = 200 / 3, y = 100 /
  // 3.
  EXPECT_NEAR(t0.centre.x, 200.0f / 3, 1e-4);
  EXPECT_NEAR(t0.centre.y, 100.0f / 3, 1e-4);
  // The diagonal {0, 2} is missing because both triangles share it; each edge has its smaller
  // vertex index first.
  std::vector<tMeshEdge> expected = {{0, 1}, {1, 2}, {0, 3}, {2, 3}};
  EXPECT_EQ(m.GetBoundaryEdges(), expected);
  // Every vertex ends a boundary edge: corners 2..5 in vertex order, each seeing the other three.
  ASSERT_EQ(m.GetCornerMap().size(), 4u);
  // Corner ids start at 2 because a route search uses 0 for the start and 1 for the target.
  int id = 2;
  for (const auto& [vertex, link] : m.GetCornerMap()) {
    EXPECT_EQ(link.id, id++);
    EXPECT_EQ(link.vertex, vertex);
    EXPECT_EQ(link.visible.size(), 3u);
  }
  // The argument is a triangle index, not a label index: triangle 1 has no label, and -1 and 2 are
  // out of range.
  EXPECT_EQ(m.LookupPolyLabelByIndex(0), "floor");
  EXPECT_EQ(m.LookupPolyLabelByIndex(1), "");
  EXPECT_EQ(m.LookupPolyLabelByIndex(-1), "");
  EXPECT_EQ(m.LookupPolyLabelByIndex(2), "");
}

TEST_F(MeshLoadTest, VersionOneHasNoDepths) {
  // The same square as version 1: no depth words, 95 bytes.
  std::string v2 = ReferenceSquareBytes();
  // Each triangle record is 8 bytes followed by a 2-byte depth. Keeping 0x40 to 0x47 and 0x4A to
  // 0x51 drops both depths, so 99 bytes become 95.
  std::string v1 = v2.substr(0, 0x40) + v2.substr(0x40, 8) + v2.substr(0x4A, 8) + v2.substr(0x54);
  // The version byte has to change as well, or the loader would still expect depths.
  v1[0x38] = 1;
  ASSERT_EQ(v1.size(), 95u);
  tMesh m;
  ASSERT_EQ(LoadBytes(m, v1), 0);
  ASSERT_EQ(m.GetTriangles().size(), 2u);
  EXPECT_EQ(m.GetTriangles()[0].depth, -1);
  EXPECT_EQ(m.GetTriangles()[1].depth, -1);
  // The last vertex of the second record comes out right only if the loader steps by the shorter
  // record size.
  EXPECT_EQ(m.GetTriangles()[1].vertex[2], 3);
  EXPECT_EQ(m.GetPolyLabels(), std::vector<std::string>{"floor"});
}

TEST_F(MeshLoadTest, SignedFieldsAndTrailingBytes) {
  std::string bytes = Patched(ReferenceSquareBytes(), 0x10, {0xFF, 0xFF, 0xFE, 0xFF});  // vertex 0 = (-1, -2)
  bytes = Patched(bytes, 0x46, {0xFF, 0xFF});                                          // t0 has no label
  bytes += "junk after the last record";
  tMesh m;
  ASSERT_EQ(LoadBytes(m, bytes), 0);
  EXPECT_EQ(m.GetVertices()[0], zuVec2(-1, -2));
  EXPECT_EQ(m.GetTriangles()[0].label, -1);
  // The "floor" record is still in the file, so the lookup has to go by the triangle's own label
  // field.
  EXPECT_EQ(m.LookupPolyLabelByIndex(0), "");
}

TEST_F(MeshLoadTest, EveryTruncationFails) {
  const std::string full = ReferenceSquareBytes();
  // Stops one short of the full length, so every proper prefix is tried, the empty one included.
  for (size_t n = 0; n < full.size(); ++n) {
    tMesh m;
    ASSERT_EQ(LoadBytes(m, ReferenceSquareBytes()), 0);
    engine::ClearRecentLog();
    EXPECT_EQ(LoadBytes(m, full.substr(0, n)), 1) << "cut at " << n;
    ExpectEmpty(m, "cut at " + std::to_string(n));
    EXPECT_EQ(LogLinesNaming("test.dcombo"), 1) << "cut at " << n;
  }
}

TEST_F(MeshLoadTest, DamagedFilesFailAndLeaveNothing) {
  const std::string ok = ReferenceSquareBytes();
  // An index equal to its count is the smallest one that is too large: 4 for the four vertices, 2
  // for the two triangles. The label length 6 is one more than the five letters of "floor", which
  // end the file, so it runs one byte past the end.
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"wrong first tag", Patched(ok, 0, {'V', 'E', 'R', 'X'})},
      {"wrong DBF tag", Patched(ok, 7, {1})},
      {"vertex version 2", Patched(ok, 8, {2})},
      {"vertex version 0", Patched(ok, 8, {0})},
      {"wrong mesh tag", Patched(ok, 0x30, {'M', 'E', 'S', 'X'})},
      {"mesh version 3", Patched(ok, 0x38, {3})},
      {"mesh version 0", Patched(ok, 0x38, {0})},
      {"vertex label index == vertex count", Patched(ok, 0x24, {4})},
      {"vertex label index negative", Patched(ok, 0x24, {0xFF, 0xFF, 0xFF, 0xFF})},
      {"triangle vertex index == vertex count", Patched(ok, 0x44, {4, 0})},
      {"triangle vertex index 65535", Patched(ok, 0x4C, {0xFF, 0xFF})},
      {"poly label index == triangle count", Patched(ok, 0x58, {2})},
      {"vertex count beyond the file", Patched(ok, 0x0C, {0xFF, 0xFF, 0xFF, 0xFF})},
      {"vertex label count beyond the file", Patched(ok, 0x20, {0xFF, 0xFF, 0xFF, 0x7F})},
      {"triangle count beyond the file", Patched(ok, 0x3C, {0xFF, 0xFF, 0xFF, 0xFF})},
      {"poly label count beyond the file", Patched(ok, 0x54, {2})},
      {"label length beyond the file", Patched(ok, 0x5C, {0x06})},
      {"empty file", ""},
  };
  for (const Case& c : cases) {
    tMesh m;
    ASSERT_EQ(LoadBytes(m, ok), 0);
    engine::ClearRecentLog();
    EXPECT_EQ(LoadBytes(m, c.bytes), 1) << c.what;
    ExpectEmpty(m, c.what);
    EXPECT_EQ(LogLinesNaming("test.dcombo"), 1) << c.what;
  }
  // A file that cannot be found gives the same result as a damaged one: code 1, an empty mesh and
  // one log line.
  tMesh missing;
  engine::ClearRecentLog();
  EXPECT_EQ(missing.LoadDcombo("no/such.dcombo"), 1);
  ExpectEmpty(missing, "missing file");
  EXPECT_EQ(LogLinesNaming("no/such.dcombo"), 1);
}

TEST_F(MeshLoadTest, LaterVertexLabelReplacesEarlierAndClearEmptiesAll) {
  tMesh m;
  // Both entries use the label "a", first for vertex 0 and then for vertex 2, and the map keeps
  // the second.
  ASSERT_EQ(LoadJson(m, R"({"vertices": [[0,0],[10,0],[0,10]],
                             "vertex_labels": [{"vertex": 0, "label": "a"}, {"vertex": 2, "label": "a"}],
                             "triangles": [{"v": [0,1,2]}], "poly_labels": []})"),
            0);
  EXPECT_EQ(m.GetVertexLabels().at("a"), 2);
  // Gives Clear a name to remove.
  m.SetName("door");
  m.Clear();
  EXPECT_EQ(m.GetName(), "");
  ExpectEmpty(m, "after Clear");
}
