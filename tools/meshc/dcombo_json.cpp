/*
 * Turns walk-mesh JSON into Source records and back. Reading goes from FromJson to ParseSource,
 * which accepts two layouts and tells them apart by the presence of "poly_labels". Writing tries
 * the readable layout first, runs it through the same ParseSource and compares encoded bytes, so a
 * change to the reader also affects which layout ToJson picks. Problems are reported as false plus
 * a message that names the place in the JSON.
 */
#include "tools/meshc/dcombo_json.h"

#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>

namespace meshc {
using Json = nlohmann::ordered_json;

namespace {

// Both bounds are allowed values. On failure out keeps what it held, which lets callers preset a
// default for an optional field. A number written as 3.0 is refused, because the parser stores it
// as floating point.
bool Int(const Json& j, long lo, long hi, long& out, const std::string& where, std::string& error) {
  if (!j.is_number_integer()) {
    error = where + ": expected a whole number";
    return false;
  }
  long v = j.get<long>();
  if (v < lo || v > hi) {
    error = where + ": " + std::to_string(v) + " is outside " + std::to_string(lo) + ".." + std::to_string(hi);
    return false;
  }
  out = v;
  return true;
}

bool Text(const Json& j, std::string& bytes, const std::string& where, std::string& error) {
  if (!j.is_string()) {
    error = where + ": expected a string";
    return false;
  }
  // The length is measured after conversion, so it counts stored bytes: "é" is two bytes in UTF-8
  // but one here. The limit is what the file's 16-bit length field can express.
  if (!Utf8ToLatin1(j.get<std::string>(), bytes) || bytes.size() > 0xFFFF) {
    error = where + ": only characters up to U+00FF and 65535 bytes fit a walk-mesh label";
    return false;
  }
  return true;
}

std::string Hex(const std::string& bytes) {
  std::string s;
  char buf[3];
  // The loop variable is unsigned so that a byte such as 0xFF prints as "ff"; a negative char
  // would widen to eight digits.
  for (unsigned char c : bytes) {
    std::snprintf(buf, sizeof buf, "%02x", c);
    s += buf;
  }
  return s;
}

bool Unhex(const std::string& hex, std::string& out) {
  // An odd length would leave a last digit without a partner, and the loop would take it for a
  // whole byte.
  if (hex.size() % 2) return false;
  out.clear();
  for (size_t i = 0; i < hex.size(); i += 2) {
    unsigned v;
    if (std::sscanf(hex.substr(i, 2).c_str(), "%2x", &v) != 1) return false;
    out.push_back(static_cast<char>(v));
  }
  return true;
}

// The order of the sections matters: label and corner indexes are checked against the vertex
// count, and poly label records against the triangle count, so each list must be complete before
// anything refers to it. On failure s holds whatever was read up to that point.
bool ParseSource(const Json& root, Source& s, std::string& error) {
  // Drops anything left from earlier use and sets the defaults. The vertex version has no JSON
  // field, so it stays at 1, the value Decode requires.
  s = Source{};
  if (!root.is_object()) {
    error = "the source must be a JSON object";
    return false;
  }
  long v = 2;
  if (root.contains("version") && !Int(root["version"], 1, 2, v, "version", error)) return false;
  s.meshVersion = static_cast<int32_t>(v);

  if (!root.contains("vertices") || !root["vertices"].is_array()) {
    error = "\"vertices\" must be an array of [x, y]";
    return false;
  }
  for (size_t i = 0; i < root["vertices"].size(); ++i) {
    const Json& p = root["vertices"][i];
    std::string where = "vertices[" + std::to_string(i) + "]";
    long x, y;
    if (!p.is_array() || p.size() != 2) {
      error = where + ": expected [x, y]";
      return false;
    }
    if (!Int(p[0], -32768, 32767, x, where, error) || !Int(p[1], -32768, 32767, y, where, error)) return false;
    s.vertices.push_back({static_cast<int16_t>(x), static_cast<int16_t>(y)});
  }
  // With no vertices this is -1, so the range 0..-1 refuses any index and the mesh can have
  // neither labels nor triangles.
  const long vertexMax = static_cast<long>(s.vertices.size()) - 1;

  if (root.contains("vertex_labels")) {
    const Json& labels = root["vertex_labels"];
    if (labels.is_object()) {
      // ordered_json keeps the keys as they were written, so the label records come out in that
      // order too; a sorting map would change the encoded bytes.
      for (auto& [name, index] : labels.items()) {
        Label l;
        long i;
        // The key is wrapped in a Json value so that it passes the same character and length check
        // as other labels.
        if (!Text(Json(name), l.bytes, "vertex_labels", error) ||
            !Int(index, 0, vertexMax, i, "vertex_labels." + name, error))
          return false;
        l.index = static_cast<uint32_t>(i);
        s.vertexLabels.push_back(l);
      }
    } else if (labels.is_array()) {
      // Unlike object keys, array entries can carry the same label twice, so the raw layout uses
      // this form.
      for (size_t k = 0; k < labels.size(); ++k) {
        std::string where = "vertex_labels[" + std::to_string(k) + "]";
        Label l;
        long i;
        if (!labels[k].is_object() || !labels[k].contains("vertex") || !labels[k].contains("label")) {
          error = where + ": expected {\"vertex\", \"label\"}";
          return false;
        }
        if (!Int(labels[k]["vertex"], 0, vertexMax, i, where, error) ||
            !Text(labels[k]["label"], l.bytes, where, error))
          return false;
        l.index = static_cast<uint32_t>(i);
        s.vertexLabels.push_back(l);
      }
    } else {
      error = "\"vertex_labels\" must be an object or an array";
      return false;
    }
  }

  if (!root.contains("triangles") || !root["triangles"].is_array()) {
    error = "\"triangles\" must be an array";
    return false;
  }
  // Decides how every triangle is read: with "poly_labels" only "label_index" counts, without it
  // only "label".
  const bool raw = root.contains("poly_labels");
  // Maps label bytes to their record number. Triangles labelled floor, wall, floor give two
  // records, with index 0 and 1, and the triangles get 0, 1, 0.
  std::map<std::string, int16_t> recordOf;
  const Json& tris = root["triangles"];
  for (size_t k = 0; k < tris.size(); ++k) {
    std::string where = "triangles[" + std::to_string(k) + "]";
    const Json& t = tris[k];
    if (!t.is_object() || !t.contains("v") || !t["v"].is_array() || t["v"].size() != 3) {
      error = where + ": expected {\"v\": [a, b, c], ...}";
      return false;
    }
    Triangle tri;
    for (int c = 0; c < 3; ++c) {
      long i;
      if (!Int(t["v"][c], 0, vertexMax, i, where + ".v", error)) return false;
      tri.v[c] = static_cast<uint16_t>(i);
    }
    long depth = 0;
    if (t.contains("depth") && !Int(t["depth"], 0, 65535, depth, where + ".depth", error)) return false;
    tri.depth = static_cast<uint16_t>(depth);
    if (raw) {
      // Any 16-bit value is taken here without comparing it to the records, so odd numbers found
      // in a file survive the trip through JSON.
      long li = -1;
      if (t.contains("label_index") && !Int(t["label_index"], -32768, 32767, li, where + ".label_index", error))
        return false;
      tri.label = static_cast<int16_t>(li);
    } else if (t.contains("label")) {
      Label l;
      if (!Text(t["label"], l.bytes, where + ".label", error)) return false;
      auto it = recordOf.find(l.bytes);
      if (it == recordOf.end()) {
        // The current size becomes the new record's number, so the highest one given is 32766,
        // which fits int16_t.
        if (s.polyLabels.size() >= 32767) {
          error = where + ": more than 32767 distinct labels";
          return false;
        }
        it = recordOf.emplace(l.bytes, static_cast<int16_t>(s.polyLabels.size())).first;
        // The record points at the first triangle that uses the label; later users only share its
        // number.
        l.index = static_cast<uint32_t>(k);
        s.polyLabels.push_back(l);
      }
      tri.label = it->second;
    }
    s.triangles.push_back(tri);
  }
  if (raw) {
    const Json& labels = root["poly_labels"];
    if (!labels.is_array()) {
      error = "\"poly_labels\" must be an array";
      return false;
    }
    for (size_t k = 0; k < labels.size(); ++k) {
      std::string where = "poly_labels[" + std::to_string(k) + "]";
      Label l;
      long i;
      if (!labels[k].is_object() || !labels[k].contains("triangle") || !labels[k].contains("label")) {
        error = where + ": expected {\"triangle\", \"label\"}";
        return false;
      }
      if (!Int(labels[k]["triangle"], 0, static_cast<long>(s.triangles.size()) - 1, i, where, error) ||
          !Text(labels[k]["label"], l.bytes, where, error))
        return false;
      l.index = static_cast<uint32_t>(i);
      s.polyLabels.push_back(l);
    }
  }
  if (root.contains("trailing_hex") &&
      (!root["trailing_hex"].is_string() || !Unhex(root["trailing_hex"].get<std::string>(), s.trailing))) {
    error = "\"trailing_hex\" must be a string of hex digit pairs";
    return false;
  }
  return true;
}

Json Simple(const Source& s) {
  Json root = Json::object();
  root["version"] = s.meshVersion;
  Json verts = Json::array();
  for (const Vertex& v : s.vertices) verts.push_back(Json::array({v.x, v.y}));
  root["vertices"] = verts;
  if (!s.vertexLabels.empty()) {
    Json labels = Json::object();
    // Two records with the same text end up under one key, so one of them is lost. ToJson notices
    // this from the bytes.
    for (const Label& l : s.vertexLabels) labels[Latin1ToUtf8(l.bytes)] = l.index;
    root["vertex_labels"] = labels;
  }
  Json tris = Json::array();
  for (const Triangle& t : s.triangles) {
    Json j = Json::object();
    j["v"] = Json::array({t.v[0], t.v[1], t.v[2]});
    // A label number without a record is left out, as are the records' own triangle indexes; where
    // that loses something, the comparison in ToJson fails.
    if (t.label >= 0 && static_cast<size_t>(t.label) < s.polyLabels.size())
      j["label"] = Latin1ToUtf8(s.polyLabels[static_cast<size_t>(t.label)].bytes);
    if (s.meshVersion == 2) j["depth"] = t.depth;
    tris.push_back(j);
  }
  root["triangles"] = tris;
  return root;
}

// Writes numbers and records as they are, without joining or dropping any. The two label arrays
// are written even when empty, because "poly_labels" must be present for the reader to choose this
// layout.
Json Raw(const Source& s) {
  Json root = Json::object();
  root["version"] = s.meshVersion;
  Json verts = Json::array();
  for (const Vertex& v : s.vertices) verts.push_back(Json::array({v.x, v.y}));
  root["vertices"] = verts;
  Json vlabels = Json::array();
  for (const Label& l : s.vertexLabels) vlabels.push_back({{"vertex", l.index}, {"label", Latin1ToUtf8(l.bytes)}});
  root["vertex_labels"] = vlabels;
  Json tris = Json::array();
  for (const Triangle& t : s.triangles) {
    Json j = Json::object();
    j["v"] = Json::array({t.v[0], t.v[1], t.v[2]});
    j["label_index"] = t.label;
    if (s.meshVersion == 2) j["depth"] = t.depth;
    tris.push_back(j);
  }
  root["triangles"] = tris;
  Json plabels = Json::array();
  for (const Label& l : s.polyLabels) plabels.push_back({{"triangle", l.index}, {"label", Latin1ToUtf8(l.bytes)}});
  root["poly_labels"] = plabels;
  if (!s.trailing.empty()) root["trailing_hex"] = Hex(s.trailing);
  return root;
}

}  // namespace

bool FromJson(const std::string& text, Source& out, std::string& error) {
  // The last argument turns exceptions off, so bad syntax comes back as a discarded value to be
  // tested.
  Json root = Json::parse(text, nullptr, false);
  if (root.is_discarded()) {
    error = "not valid JSON";
    return false;
  }
  return ParseSource(root, out, error);
}

std::string ToJson(const Source& s) {
  // The readable form when it compiles back to the very same bytes, else the raw form.
  Json simple = Simple(s);
  Source back;
  std::string error;
  // Bytes are compared, not records, so a depth in a version 1 mesh does not matter, as it is not
  // encoded. Trailing bytes, a poly record no triangle uses, or two records with equal text all
  // lead to the raw form.
  if (ParseSource(simple, back, error) && Encode(back) == Encode(s)) return simple.dump(2) + "\n";
  return Raw(s).dump(2) + "\n";
}

}  // namespace meshc
