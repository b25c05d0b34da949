#include "platform/string_table.h"

#include <pugixml.hpp>

#include <algorithm>

#include "platform/files.h"
#include "platform/log.h"

namespace engine {

namespace {
// How deep %label% references may nest before they are left as they are.
constexpr int kMaxLabelDepth = 8;
// What one look-up may substitute: labels that refer to each other many times over
// multiply their text at every level (a few hundred bytes would take days), so past
// these the rest of the references and arguments are left as they are.
constexpr int kMaxSubstitutions = 4096;
constexpr size_t kMaxExpandedBytes = size_t{64} << 10;

std::string CellText(pugi::xml_node cell) {
  pugi::xml_node data = cell.child("Data");
  if (!data) data = cell.child("ss:Data");
  if (!data) return {};
  std::string out;
  // Data may hold rich-text children (<Font>...</Font>); take all text in order.
  for (pugi::xml_node n = data.first_child(); n; n = n.next_sibling()) {
    if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata)
      out += n.value();
    else
      out += n.text().get();
  }
  return out;
}

// Rows anywhere below root, in document order (a later row of a label wins). The walk keeps
// no stack of its own: a file nested a hundred thousand deep must not use up ours.
void CollectRows(pugi::xml_node root, std::unordered_map<std::string, std::string>& out) {
  pugi::xml_node n = root.first_child();
  while (n) {
    const std::string name = n.name();
    if (name == "Row" || name == "ss:Row") {
      std::string label, text;
      int idx = 0;
      for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
        std::string cn = c.name();
        if (cn != "Cell" && cn != "ss:Cell") continue;
        if (idx == 0) label = CellText(c);
        if (idx == 1) text = CellText(c);
        ++idx;
      }
      if (!label.empty()) out[label] = text;
    } else if (n.type() == pugi::node_element && n.first_child()) {
      n = n.first_child();
      continue;
    }
    while (n != root && !n.next_sibling()) n = n.parent();
    if (n == root) break;
    n = n.next_sibling();
  }
}
}  // namespace

// Takes one substitution of size bytes onto out from the budget (count: a new one, else
// the text of one already begun). Once the budget is exceeded nothing new is begun.
bool TStringTable::Afford(ExpandBudget& budget, const std::string& out, size_t size, bool count) {
  if ((count && (budget.exceeded || budget.substitutions <= 0)) || out.size() + size > budget.bytes) {
    budget.exceeded = true;
    return false;
  }
  if (count) --budget.substitutions;
  return true;
}

std::string TStringTable::MissingText(const std::string& label) {
  return " ##### : Missing string for label '" + label + "'";
}

bool TStringTable::Load(const std::string& file) {
  std::string text;
  if (!ReadWholeFile(file, text)) {
    Log("TStringTable::Load: cannot open %s", file.c_str());
    return false;
  }
  return LoadFromText(text, file);
}

bool TStringTable::LoadFromText(const std::string& text, const std::string& nameForErrors) {
  pugi::xml_document doc;
  // Bare <Row> fragments have no single root: parse as a fragment.
  pugi::xml_parse_result r =
      doc.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_fragment, pugi::encoding_utf8);
  if (!r) {
    Log("TStringTable::Load: %s line %d: %s", nameForErrors.c_str(), LineOfOffset(text, r.offset), r.description());
    return false;
  }
  std::unordered_map<std::string, std::string> rows;
  CollectRows(doc, rows);
  for (auto& [k, v] : rows) mTexts[k] = std::move(v);
  return true;
}

const std::string* TStringTable::Find(const std::string& label) const {
  auto it = mTexts.find(label);
  return it == mTexts.end() ? nullptr : &it->second;
}

std::string TStringTable::GetString(const std::string& label, const std::string& a1, const std::string& a2,
                                    const std::string& a3, const std::string& a4, const std::string& a5) const {
  const std::string args[5] = {a1, a2, a3, a4, a5};
  return Lookup(label, 5, args);
}

std::string TStringTable::Lookup(const std::string& label, int argc, const std::string* args) const {
  const std::string* t = Find(label);
  if (!t) {
    if (!mQuiet) Log("TStringTable: missing string for label '%s'", label.c_str());
    return MissingText(label);
  }
  ExpandBudget budget{kMaxSubstitutions, std::max(kMaxExpandedBytes, t->size())};
  std::string out = Expand(*t, argc, args, 0, budget);
  if (budget.exceeded)
    Log("TStringTable: label '%s' substitutes more than %d texts or grows past %zu bytes; the rest is left as it is",
        label.c_str(), kMaxSubstitutions, budget.bytes);
  return out;
}

std::string TStringTable::Expand(const std::string& text, int argc, const std::string* args, int depth,
                                 ExpandBudget& budget) const {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    char c = text[i];
    if (c != '%') {
      out += c;
      ++i;
      continue;
    }
    if (i + 1 < text.size() && text[i + 1] == '%') {
      out += '%';
      i += 2;
      continue;
    }
    size_t close = text.find('%', i + 1);
    if (close == std::string::npos) {
      out += c;
      ++i;
      continue;
    }
    std::string key = text.substr(i + 1, close - i - 1);
    bool numeric = !key.empty() && key.find_first_not_of("0123456789") == std::string::npos;
    if (numeric) {
      int n = std::atoi(key.c_str());
      const std::string* arg = n >= 1 && n <= argc && args ? &args[n - 1] : nullptr;
      if (n >= 1 && n <= 5 && Afford(budget, out, arg ? arg->size() : 0)) {
        if (arg) out += *arg;  // inserted as it is, never re-scanned
        i = close + 1;
        continue;
      }
    } else if (!key.empty() && depth < kMaxLabelDepth) {
      const std::string* ref = Find(key);
      if (ref && Afford(budget, out, ref->size())) {
        std::string inner = Expand(*ref, argc, args, depth + 1, budget);
        if (Afford(budget, out, inner.size(), false)) {
          out += inner;
          i = close + 1;
          continue;
        }
      }
    }
    out += c;  // not a substitution: the "%" stays literal
    ++i;
  }
  return out;
}

}  // namespace engine
