/*
 * Converts walk-mesh records to file bytes and back, and label text between ISO 8859-1 and UTF-8.
 * Encode and Decode follow one fixed order: vertex header, vertices, vertex labels, mesh header,
 * triangles, poly labels, then whatever is left. A change to one must be mirrored in the other.
 * Tags are stored high byte first, the other numbers low byte first.
 */
#include "tools/meshc/dcombo_source.h"

namespace meshc {
namespace {

// High byte first makes a tag readable in the file: 0x56455254 becomes the letters "VERT".
void Put32BE(std::string& o, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) o.push_back(static_cast<char>((v >> s) & 0xFF));
}
void Put32LE(std::string& o, uint32_t v) {
  for (int s = 0; s < 32; s += 8) o.push_back(static_cast<char>((v >> s) & 0xFF));
}
void Put16LE(std::string& o, uint16_t v) {
  o.push_back(static_cast<char>(v & 0xFF));
  o.push_back(static_cast<char>(v >> 8));
}
// A record is a 4-byte index, a 2-byte length and the label bytes, with no terminator; the 6 fixed
// bytes are what ReadLabels asks for at once.
void PutLabels(std::string& o, const std::vector<Label>& labels) {
  Put32LE(o, static_cast<uint32_t>(labels.size()));
  for (const Label& l : labels) {
    Put32LE(o, l.index);
    Put16LE(o, static_cast<uint16_t>(l.bytes.size()));
    o += l.bytes.substr(0, 0xFFFF);
  }
}

// The number readers do not check the bounds themselves, so Need must succeed for their bytes
// first. The class refers to the caller's string, which has to outlive it.
class Reader {
 public:
  explicit Reader(const std::string& b) : bytes(b) {}
  bool Need(size_t n, const char* what, std::string& error) {
    // pos never passes the end as long as Need is asked first, so the subtraction cannot wrap,
    // whereas pos + n could overflow for a huge n.
    if (bytes.size() - pos >= n) return true;
    error = std::string("file ends inside ") + what + " at byte " + std::to_string(pos);
    return false;
  }
  uint32_t U32BE() {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = v << 8 | Byte();
    return v;
  }
  uint32_t U32LE() {
    uint32_t v = 0;
    // The byte is widened to unsigned before the shift; as an int, a top byte of 0x80 or more
    // would move into the sign bit.
    for (int i = 0; i < 4; ++i) v |= uint32_t{Byte()} << (8 * i);
    return v;
  }
  uint16_t U16LE() {
    // The low byte is read in its own statement because C++ does not fix which operand of | is
    // evaluated first.
    uint16_t lo = Byte();
    return static_cast<uint16_t>(lo | Byte() << 8);
  }
  std::string Take(size_t n) {
    std::string s = bytes.substr(pos, n);
    pos += n;
    return s;
  }
  std::string Rest() { return Take(bytes.size() - pos); }
  size_t pos = 0;

 private:
  uint8_t Byte() { return static_cast<uint8_t>(bytes[pos++]); }
  const std::string& bytes;
};

constexpr uint32_t kTagVert = 0x56455254, kTagMesh = 0x4D455348, kTagDbf = 0x44424600;

bool ReadLabels(Reader& r, std::vector<Label>& out, const char* what, std::string& error) {
  if (!r.Need(4, what, error)) return false;
  uint32_t n = r.U32LE();
  // The count comes from the file and is not used to reserve memory; a count that is too large
  // simply fails at Need when the bytes run out.
  for (uint32_t i = 0; i < n; ++i) {
    if (!r.Need(6, what, error)) return false;
    Label l;
    l.index = r.U32LE();
    uint16_t len = r.U16LE();
    if (!r.Need(len, what, error)) return false;
    l.bytes = r.Take(len);
    out.push_back(std::move(l));
  }
  return true;
}

}  // namespace

std::string Encode(const Source& s) {
  std::string o;
  Put32BE(o, kTagVert);
  Put32BE(o, kTagDbf);
  Put32LE(o, static_cast<uint32_t>(s.vertexVersion));
  Put32LE(o, static_cast<uint32_t>(s.vertices.size()));
  for (const Vertex& v : s.vertices) {
    Put16LE(o, static_cast<uint16_t>(v.x));
    Put16LE(o, static_cast<uint16_t>(v.y));
  }
  PutLabels(o, s.vertexLabels);
  Put32BE(o, kTagMesh);
  Put32BE(o, kTagDbf);
  Put32LE(o, static_cast<uint32_t>(s.meshVersion));
  Put32LE(o, static_cast<uint32_t>(s.triangles.size()));
  for (const Triangle& t : s.triangles) {
    for (uint16_t v : t.v) Put16LE(o, v);
    // A label of -1 is stored as 0xFFFF, and the cast in Decode turns it back into -1.
    Put16LE(o, static_cast<uint16_t>(t.label));
    if (s.meshVersion == 2) Put16LE(o, t.depth);
  }
  PutLabels(o, s.polyLabels);
  o += s.trailing;
  return o;
}

// On failure out may hold the part already read, so it is meaningful only after true.
bool Decode(const std::string& bytes, Source& out, std::string& error) {
  out = Source{};
  Reader r(bytes);
  // Covers four 32-bit values: two tags, the version and the vertex count.
  if (!r.Need(16, "the vertex header", error)) return false;
  if (r.U32BE() != kTagVert || r.U32BE() != kTagDbf) {
    error = "no \"VERT\" \"DBF\" header";
    return false;
  }
  out.vertexVersion = static_cast<int32_t>(r.U32LE());
  if (out.vertexVersion != 1) {
    error = "vertex version " + std::to_string(out.vertexVersion) + " (only 1 is known)";
    return false;
  }
  uint32_t nv = r.U32LE();
  for (uint32_t i = 0; i < nv; ++i) {
    if (!r.Need(4, "the vertices", error)) return false;
    Vertex v;
    v.x = static_cast<int16_t>(r.U16LE());
    v.y = static_cast<int16_t>(r.U16LE());
    out.vertices.push_back(v);
  }
  if (!ReadLabels(r, out.vertexLabels, "the vertex labels", error)) return false;
  if (!r.Need(16, "the mesh header", error)) return false;
  if (r.U32BE() != kTagMesh || r.U32BE() != kTagDbf) {
    error = "no \"MESH\" \"DBF\" header";
    return false;
  }
  out.meshVersion = static_cast<int32_t>(r.U32LE());
  if (out.meshVersion != 1 && out.meshVersion != 2) {
    error = "mesh version " + std::to_string(out.meshVersion) + " (only 1 and 2 are known)";
    return false;
  }
  uint32_t nt = r.U32LE();
  // Three corners and a label take 4 x 2 = 8 bytes; version 2 adds 2 for the depth.
  size_t recordBytes = out.meshVersion == 2 ? 10 : 8;
  for (uint32_t i = 0; i < nt; ++i) {
    if (!r.Need(recordBytes, "the triangles", error)) return false;
    Triangle t;
    for (uint16_t& v : t.v) v = r.U16LE();
    t.label = static_cast<int16_t>(r.U16LE());
    if (out.meshVersion == 2) t.depth = r.U16LE();
    out.triangles.push_back(t);
  }
  if (!ReadLabels(r, out.polyLabels, "the poly labels", error)) return false;
  out.trailing = r.Rest();
  return true;
}

// Each byte is its own code point, so one or two bytes come out: 0xE9 becomes C3 A9.
std::string Latin1ToUtf8(const std::string& bytes) {
  std::string s;
  for (unsigned char c : bytes) {
    if (c < 0x80) {
      s.push_back(static_cast<char>(c));
    } else {
      s.push_back(static_cast<char>(0xC0 | (c >> 6)));
      s.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return s;
}

bool Utf8ToLatin1(const std::string& text, std::string& bytes) {
  bytes.clear();
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      bytes.push_back(static_cast<char>(c));
    } else if ((c & 0xE0) == 0xC0 && i + 1 < text.size() && (text[i + 1] & 0xC0) == 0x80) {
      // Joins 5 bits from the lead byte with 6 from the next: C3 A9 gives 0xE9, while C4 80 gives
      // 0x100 and is refused.
      unsigned cp = (c & 0x1Fu) << 6 | (static_cast<unsigned char>(text[i + 1]) & 0x3Fu);
      if (cp > 0xFF) return false;
      bytes.push_back(static_cast<char>(cp));
      // Steps over the second byte, which would otherwise be read as a character of its own and
      // refused.
      ++i;
    } else {
      return false;  // beyond U+00FF: the file cannot hold it
    }
  }
  return true;
}

}  // namespace meshc
