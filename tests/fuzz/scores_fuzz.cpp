// libFuzzer target: the score store must open any file (a damaged one set aside and
// what it still holds read back), answer every read of the scores, medals and
// remembered logins it holds, and take new ones that are there at the next open.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/hiscores.h"
#include "platform/log.h"
#include "tests/fuzz/fuzz_support.h"

namespace fs = std::filesystem;

namespace {
fs::path gContent, gUser;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fs::path dir = garvo_fuzz::ScratchDir("scores");
  gContent = dir / "content";
  gUser = dir / "user";
  fs::create_directories(gContent);
  fs::create_directories(gUser);
  garvo_fuzz::StartFiles(gContent, gUser);
  garvo_fuzz::SetEncryptionKey();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  garvo_fuzz::EmptyDir(gUser);
  garvo_fuzz::WriteFile(gUser / "hiscores.db", data, size);
  engine::ClearRecentLog();
  engine::TPfHiscores scores("user:hiscores.db");
  if (!scores.IsOpen()) __builtin_trap();  // at worst a store in memory
  const bool inMemory = engine::RecentLogContains("kept in memory");
  const engine::TStoreRepair& repair = scores.GetRepair();
  if (repair.setAside && !fs::exists(gUser / repair.movedTo)) __builtin_trap();  // the damaged file is kept
  if (scores.HasNamedRows()) {
    scores.AdoptNamedRows("Ada", "p0123456789abcdef");
    scores.AdoptNamedRows("", "");
    scores.DropNamedRows();
  }
  scores.SetPlayer("p0123456789abcdef", "Ada");
  scores.SetLogin(engine::TPfHiscores::kLoginGameMode, "garvo_story_mode");
  for (bool local : {true, false}) {
    const int n = scores.GetScoreCount(local);
    engine::THiscoreRow row;
    for (int i = -1; i <= n && i < 8; ++i) scores.GetScore(local, i, row);
  }
  engine::TMedalEntry medal;
  const int medals = scores.GetLocalMedalCount();
  for (int i = -1; i <= medals && i < 8; ++i) scores.GetLocalMedal(i, medal);
  scores.GetUnsentMedalCount();
  for (int query = 0; query < 3; ++query) {
    int value = 0;
    scores.GetRequestStatus(query, &value);
  }
  std::string account, password;
  if (scores.GetRememberedLogin(account, password) && !password.empty()) __builtin_trap();  // never a secret
  const int before = scores.GetScoreCount(true);
  if (!scores.AddLocalScore(5, false, "") || scores.GetScoreCount(true) != before + 1) __builtin_trap();
  if (!scores.AddLocalMedal("garvo_fuzz", 1, "")) __builtin_trap();
  if (inMemory) return 0;
  engine::TPfHiscores again("user:hiscores.db");
  again.SetPlayer("p0123456789abcdef", "Ada");
  again.SetLogin(engine::TPfHiscores::kLoginGameMode, "garvo_story_mode");
  // What the store wrote is whole, and what it took is there.
  if (again.GetRepair().setAside || again.GetScoreCount(true) != before + 1) __builtin_trap();
  return 0;
}
