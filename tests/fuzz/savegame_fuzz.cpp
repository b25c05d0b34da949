// libFuzzer target: the saved game read back from any rows of the preferences store.
// Each input line is one row of player 0, "KEY=sTEXT", "KEY=iNUMBER" or "KEY=bBYTES".
// Whatever the rows, loading must not fault, and what it loaded, saved again and
// read back, must be the same game.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/prefs_db.h"
#include "runtime/state/gamestate.h"
#include "runtime/state/inventory_item.h"
#include "tests/fuzz/fuzz_support.h"

namespace fs = std::filesystem;

namespace {
// Both are set once by LLVMFuzzerInitialize. Every input then reuses the two store files below
// gUser, which is why Fresh must clear them.
fs::path gContent, gUser;

// A copy of the game's state that stays comparable after the game itself is reset and loaded
// again. A field added to the saved game is checked here only once it is added to this struct and
// to Take.
struct Snapshot {
  std::map<std::string, int32_t> ints;
  std::map<std::string, std::string> strings;
  std::string scene, last, inUse;
  // Eleven strings per item, laid end to end, so a bag of two items gives 22 and a change in item
  // order counts as a difference.
  std::vector<std::vector<std::string>> items;  // per bag, each item's fields in order

  bool operator==(const Snapshot&) const = default;
};

// std::to_string writes six decimals, so smaller differences between two colours do not count.
std::string ColorText(const engine::TFloatColor& c) {
  return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," + std::to_string(c.a);
}

Snapshot Take(tGamestate& game) {
  // Initialised by position, so this order must match the order of the fields in Snapshot. The
  // items start empty and are filled bag by bag.
  Snapshot s{game.Ints(), game.Strings(), game.GetCurrentScene(), game.GetLastScene(), game.GetInvUsage(), {}};
  for (int b = 0; b < tGamestate::kBagCount; ++b) {
    tInventory* bag = game.GetBag(b);
    std::vector<std::string> fields;
    for (int i = 0; i < bag->GetItemCount(); ++i) {
      const std::string key = bag->GetInventoryKey(i);
      const tInventoryItem* item = bag->FindItem(key);
      if (!item) __builtin_trap();  // every key it lists, it holds
      fields.insert(fields.end(), {key, item->text, item->anim, item->bar_anim, item->cursor, item->cantuse,
                                   item->overtext, std::to_string(item->cursorHot.x), std::to_string(item->cursorHot.y),
                                   ColorText(item->overtextColor), std::to_string(item->overtextFlags)});
    }
    s.items.push_back(std::move(fields));
  }
  return s;
}

void WriteRows(engine::TPrefsDB& db, std::string_view text) {
  while (!text.empty()) {
    const size_t end = text.find('\n');
    // On the last line end is npos, and substr then takes all that is left.
    const std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    const size_t eq = line.find('=');
    // Also keeps the two reads below in range: "k=s" has eq 1 and size 3, so the type is at 2 and
    // the value, from 3, is empty.
    if (eq == std::string_view::npos || eq + 1 >= line.size()) continue;
    const std::string key(line.substr(0, eq));
    const std::string_view value = line.substr(eq + 2);
    switch (line[eq + 1]) {
      case 'i': {
        // from_chars leaves n alone when it finds no number or one too large, so such a row stores
        // 0, while "12x" stores 12.
        int n = 0;
        std::from_chars(value.data(), value.data() + value.size(), n);
        db.SetInt(key, n, 0, false);
        break;
      }
      case 'b':
        db.SetBinary(key, value.data(), value.size(), 0, false);
        break;
      // Any other type letter counts as text too: "k=zhi" stores "hi".
      default:
        db.SetString(key, std::string(value), 0, false);
    }
  }
  db.Save();
}

// Removes a store and the journal beside it, so nothing of the previous input is left. The error
// code keeps a failed removal from throwing.
void Fresh(const fs::path& file) {
  std::error_code ec;
  fs::remove(file, ec);
  fs::remove(fs::path(file.string() + "-journal"), ec);
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fs::path dir = garvo_fuzz::ScratchDir("savegame");
  gContent = dir / "content";
  gUser = dir / "user";
  garvo_fuzz::WriteFile(gContent / "quest/beach/beach.lua", "scene_spec = {}\n");  // a saved scene to find
  fs::create_directories(gUser);
  garvo_fuzz::StartFiles(gContent, gUser);
  garvo_fuzz::SetEncryptionKey();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tGamestate& game = GetGamestate();
  Fresh(gUser / "rows.dat");
  Snapshot loaded;
  {
    engine::TPrefsDB rows("user:rows.dat");
    WriteRows(rows, std::string_view(reinterpret_cast<const char*>(data), size));
    // The answer is not used: the call only has to survive the same rows.
    tGamestate::HasSavedGameIn(rows, 0, 0);
    if (!game.LoadState(rows, 0, 0)) return 0;
    loaded = Take(game);
  }
  Fresh(gUser / "again.dat");
  engine::TPrefsDB again("user:again.dat");
  game.SaveGame(again, 0, 0);
  // Without the reset, values left from the first load could hide what SaveGame failed to write.
  game.Reset();
  if (!game.LoadState(again, 0, 0) || !(Take(game) == loaded)) __builtin_trap();  // the same game again
  return 0;
}
