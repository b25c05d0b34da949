#pragma once
// The readable walk-mesh source:
//   { "version": 2, "vertices": [[x, y], ...], "vertex_labels": {"name": vertex, ...},
//     "triangles": [{"v": [a, b, c], "label": "floor", "depth": 300}, ...] }
// A triangle's "label" gets one poly label record, shared by every triangle with the same label, in
// order of first use. Files that do not follow that pattern are written in a raw form that keeps
// every record: "vertex_labels" as [{"vertex": i, "label": s}], "poly_labels" as
// [{"triangle": i, "label": s}] with "label_index" on the triangles, and "trailing_hex".
#include <string>

#include "tools/meshc/dcombo_source.h"

namespace meshc {

bool FromJson(const std::string& text, Source& out, std::string& error);
std::string ToJson(const Source& source);

}  // namespace meshc
