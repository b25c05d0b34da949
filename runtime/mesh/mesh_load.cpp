// Reading ".dcombo" walk meshes. Two sections, each opened by two big-endian tags and a version:
// "VERT" "DBF\0" v1 (vertices, then vertex labels) and "MESH" "DBF\0" v1/v2 (triangles, then poly
// labels); everything else is little-endian. A damaged file must never leave half a mesh behind or
// make us read past what it holds, so every field is checked against the bytes left before it is read.
#include <algorithm>

#include "framework/dfile.h"
#include "platform/log.h"
#include "runtime/mesh/mesh.h"

namespace {
constexpr int32_t kTagVert = 0x56455254;  // "VERT"
constexpr int32_t kTagMesh = 0x4D455348;  // "MESH"
constexpr int32_t kTagDbf = 0x44424600;   // "DBF\0"
constexpr int kVertexRecordBytes = 4;
constexpr int kTriangleRecordBytesV1 = 8;
constexpr int kTriangleRecordBytesV2 = 10;
constexpr int kLabelRecordMinBytes = 6;  // index and an empty string
}  // namespace

class tMeshReader {
 public:
  tMeshReader(tMesh& m, DFileTFile& f) : mesh(m), file(f) {}

  // Why the last Read failed, for the log.
  const char* why = "";

  bool Read() {
    if (!Tags(kTagVert, "no VERT section at the start")) return false;
    if (file.ReadInt32LE() != 1) return Fail("the vertex section is not version 1");
    if (!Has(4)) return Fail(kCut);
    uint32_t vertexCount = static_cast<uint32_t>(file.ReadInt32LE());
    mesh.vertices.reserve(std::min<uint64_t>(vertexCount, Left() / kVertexRecordBytes));
    for (uint32_t i = 0; i < vertexCount; ++i) {
      if (file.EndOfFile() || !Has(kVertexRecordBytes)) return Fail(kCut);
      float x = static_cast<int16_t>(file.ReadUInt16LE());
      float y = static_cast<int16_t>(file.ReadUInt16LE());
      mesh.vertices.emplace_back(x, y);
    }
    if (!Has(4)) return Fail(kCut);
    uint32_t vertexLabelCount = static_cast<uint32_t>(file.ReadInt32LE());
    for (uint32_t i = 0; i < vertexLabelCount; ++i) {
      if (file.EndOfFile() || !Has(kLabelRecordMinBytes)) return Fail(kCut);
      uint32_t index = static_cast<uint32_t>(file.ReadInt32LE());
      if (index >= vertexCount) return Fail("a vertex label names a vertex the file does not have");
      std::string label;
      if (!String(label)) return false;
      mesh.vertexLabels[label] = static_cast<int>(index);
    }

    mesh.triangles.clear();
    mesh.polyLabels.clear();
    if (!Tags(kTagMesh, "no MESH section after the vertices")) return false;
    int32_t version = file.ReadInt32LE();
    if (version != 1 && version != 2) return Fail("the triangle section is neither version 1 nor 2");
    int recordBytes = version == 2 ? kTriangleRecordBytesV2 : kTriangleRecordBytesV1;
    if (!Has(4)) return Fail(kCut);
    uint32_t triangleCount = static_cast<uint32_t>(file.ReadInt32LE());
    mesh.triangles.reserve(std::min<uint64_t>(triangleCount, Left() / recordBytes));
    for (uint32_t i = 0; i < triangleCount; ++i) {
      if (file.EndOfFile() || !Has(recordBytes)) return Fail(kCut);
      tMeshPoly poly;
      for (int k = 0; k < 3; ++k) {
        poly.vertex[k] = static_cast<int32_t>(file.ReadUInt16LE());
        // A triangle naming a vertex we do not have would send every query out of bounds.
        if (static_cast<uint32_t>(poly.vertex[k]) >= vertexCount)
          return Fail("a triangle names a vertex the file does not have");
      }
      poly.label = static_cast<int16_t>(file.ReadUInt16LE());
      poly.depth = version == 2 ? static_cast<int32_t>(file.ReadUInt16LE()) : -1;
      mesh.triangles.push_back(poly);
    }
    if (!Has(4)) return Fail(kCut);
    uint32_t polyLabelCount = static_cast<uint32_t>(file.ReadInt32LE());
    for (uint32_t i = 0; i < polyLabelCount; ++i) {
      if (file.EndOfFile() || !Has(kLabelRecordMinBytes)) return Fail(kCut);
      uint32_t index = static_cast<uint32_t>(file.ReadInt32LE());
      if (index >= triangleCount) return Fail("a triangle label names a triangle the file does not have");
      std::string label;
      if (!String(label)) return false;
      mesh.polyLabels.push_back(std::move(label));
    }
    return true;
  }

 private:
  static constexpr const char* kCut = "the file ends inside a record";
  bool Fail(const char* reason) {
    why = reason;
    return false;
  }
  uint64_t Left() {
    int64_t left = file.GetLength() - file.Tell();
    return left > 0 ? static_cast<uint64_t>(left) : 0;
  }
  bool Has(uint64_t n) { return Left() >= n; }
  bool Tags(int32_t first, const char* missing) {
    if (!Has(12)) return Fail(Left() == 0 && file.Tell() == 0 ? "the file is empty" : kCut);
    int32_t a = file.ReadInt32BE();
    int32_t b = file.ReadInt32BE();
    return (a == first && b == kTagDbf) || Fail(missing);
  }
  // A string must fit in the file as a whole: a label cut short is a damaged file, not a shorter label.
  bool String(std::string& out) {
    if (!Has(2)) return Fail(kCut);
    uint32_t n = file.ReadUInt16LE();
    if (!Has(n) || !file.SeekRelative(-2)) return Fail(kCut);
    out = file.ReadString16();
    return true;
  }

  tMesh& mesh;
  DFileTFile& file;
};

int tMesh::LoadDcombo(const std::string& path) {
  vertices.clear();
  vertexLabels.clear();
  DFileTFile file;
  // A mesh that does not load leaves its scene or zone without ground: say which file and why.
  if (!file.Open(path, 0)) {
    engine::Log("tMesh::LoadDcombo: %s: cannot open the file", path.c_str());
    return LoadFailed();
  }
  tMeshReader reader(*this, file);
  if (!reader.Read()) {
    engine::Log("tMesh::LoadDcombo: %s: %s", path.c_str(), reader.why);
    return LoadFailed();
  }
  triangleSides.resize(triangles.size());
  for (size_t i = 0; i < triangles.size(); ++i) {
    const tMeshPoly& t = triangles[i];
    triangleSides[i].Set(vertices[t.vertex[0]], vertices[t.vertex[1]], vertices[t.vertex[2]]);
  }
  BuildNeighbours();
  ComputeCentres();
  triangleGrid.Build(vertices, triangles);
  coverGrid.Build(vertices, triangles);
  BuildBoundary();
  return 0;
}

int tMesh::LoadFailed() {
  // Empty, derived data too, but still under the name its owner gave it.
  std::string kept = std::move(name);
  Clear();
  name = std::move(kept);
  return 1;
}
