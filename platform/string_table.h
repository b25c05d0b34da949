#pragma once
// The engine string table: labels to texts, loaded from SpreadsheetML rows.
// Substitution: %1%..%5% are arguments, %label% another label (bounded depth),
// %% a literal percent; any other "%" stays as it is. Arguments are never re-scanned,
// and one look-up substitutes a bounded number of texts into a bounded length.
#include <string>
#include <unordered_map>

namespace engine {

class TStringTable {
 public:
  // Adds or replaces labels from a workbook or bare <Row> fragments.
  // A missing or malformed file leaves the table as it was (one log line).
  bool Load(const std::string& file);
  bool LoadFromText(const std::string& text, const std::string& nameForErrors);

  std::string GetString(const std::string& label, const std::string& a1 = "", const std::string& a2 = "",
                        const std::string& a3 = "", const std::string& a4 = "", const std::string& a5 = "") const;
  std::string Lookup(const std::string& label, int argc, const std::string* args) const;
  bool Has(const std::string& label) const { return mTexts.count(label) != 0; }
  // The raw text, or nullptr when missing.
  const std::string* Find(const std::string& label) const;
  void Set(const std::string& label, const std::string& text) { mTexts[label] = text; }
  size_t Size() const { return mTexts.size(); }
  void Clear() { mTexts.clear(); }

  // When set, missing labels are not logged.
  void SetQuiet(bool q) { mQuiet = q; }
  bool IsQuiet() const { return mQuiet; }

  static std::string MissingText(const std::string& label);

 private:
  struct ExpandBudget {
    int substitutions;
    size_t bytes;
    bool exceeded = false;
  };
  static bool Afford(ExpandBudget& budget, const std::string& out, size_t size, bool count = true);
  std::string Expand(const std::string& text, int argc, const std::string* args, int depth,
                     ExpandBudget& budget) const;
  std::unordered_map<std::string, std::string> mTexts;
  bool mQuiet = false;
};

}  // namespace engine
