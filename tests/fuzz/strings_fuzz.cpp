// libFuzzer target: the string-table loader must load or refuse any bytes; a refused
// file leaves the table as it was, and every label of a loaded one expands (arguments,
// %label% references, %%) without faults and in bounded time.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>

#include "platform/string_table.h"
#include "tests/fuzz/fuzz_support.h"

namespace {
std::filesystem::path gDir;

// Words of the input: the labels a loaded table can hold are among them.
std::set<std::string> Words(const uint8_t* data, size_t size) {
  std::set<std::string> words;
  std::string w;
  for (size_t i = 0; i <= size && words.size() < 64; ++i) {
    const unsigned char c = i < size ? data[i] : ' ';
    if (std::isalnum(c) || c == '_' || c == '.') {
      w += static_cast<char>(c);
    } else if (!w.empty()) {
      words.insert(w);
      w.clear();
    }
  }
  return words;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gDir = garvo_fuzz::ScratchDir("strings");
  garvo_fuzz::StartFiles(gDir, gDir);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  garvo_fuzz::WriteFile(gDir / "fuzz.xml", data, size);
  engine::TStringTable table;
  table.SetQuiet(true);
  table.Set("kept", "%1% stays");
  if (!table.Load("user:fuzz.xml")) {
    const std::string* kept = table.Find("kept");
    if (table.Size() != 1 || !kept || *kept != "%1% stays") __builtin_trap();  // a refused file changes nothing
    return 0;
  }
  const std::string args[5] = {"%1%", "%kept%", "%%", "five", ""};
  for (const std::string& label : Words(data, size)) {
    const std::string text = table.Lookup(label, 5, args);
    if (!table.Has(label) && text != engine::TStringTable::MissingText(label)) __builtin_trap();
    table.GetString(label);
  }
  engine::TStringTable copy = table;  // copyable, as the scenes' tables are
  if (copy.Size() != table.Size()) __builtin_trap();
  return 0;
}
