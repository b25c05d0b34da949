#pragma once
// A ".dcombo" walk mesh as plain records, exactly as the file holds them, and its byte encoding.
#include <cstdint>
#include <string>
#include <vector>

namespace meshc {

struct Vertex {
  int16_t x = 0, y = 0;
};
struct Triangle {
  uint16_t v[3] = {0, 0, 0};
  int16_t label = -1;  // index into the poly label records, -1 = none
  uint16_t depth = 0;  // written by version 2 only
};
// A label record: an index (vertex or triangle) and the label's bytes (ISO 8859-1).
struct Label {
  uint32_t index = 0;
  std::string bytes;
};

struct Source {
  int32_t vertexVersion = 1;
  int32_t meshVersion = 2;
  std::vector<Vertex> vertices;
  std::vector<Label> vertexLabels;
  std::vector<Triangle> triangles;
  std::vector<Label> polyLabels;
  std::string trailing;  // bytes after the last record (the game ignores them)
};

std::string Encode(const Source& source);
// Reads the structure back; false with a reason when the bytes are not a walk mesh.
bool Decode(const std::string& bytes, Source& out, std::string& error);

// ISO 8859-1 bytes <-> UTF-8 text.
std::string Latin1ToUtf8(const std::string& bytes);
bool Utf8ToLatin1(const std::string& text, std::string& bytes);

}  // namespace meshc
