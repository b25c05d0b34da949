#pragma once
// TPfHiscores: the engine's high-score client. Local scores and medals live in
// SQLite ("user:hiscores.db"), per game mode and player; online requests go to
// the service one at a time and are polled with ReceiveScores.
// Logins: kind 1 names the current player, kind 2 the game mode.
// Everything stored belongs to a player by the player's key, a text that
// stays with the player for good (the profile gives each player one); the
// name is only what the local list shows. SetLogin with kind 1 alone uses
// the name as the key.
// Credentials are never logged, shown or stored: a remembered login keeps the
// token the service issued, keyed by mode and player key, and hands out no secret.
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/hiscore_service.h"
#include "platform/store_repair.h"

struct sqlite3;

namespace engine {

class TPfHiscores {
 public:
  static constexpr int kLoginPlayer = 1;
  static constexpr int kLoginGameMode = 2;
  static constexpr int kSubmitScoreKind = -1;
  static constexpr int kSubmitMedalsKind = 2;
  // ReceiveScores answers: done, still running, failed, or no request at all.
  static constexpr int kDone = 0, kRunning = 1, kFailed = 2, kIdle = 3;
  // Status queries.
  static constexpr int kQueryEligible = 0, kQueryFetchedRank = 1, kQueryLocalScore = 2;
  // Texts from the service are cut to these many bytes.
  static constexpr size_t kMaxServiceName = 64;
  static constexpr size_t kMaxServiceError = 256;

  explicit TPfHiscores(const std::string& file = "user:hiscores.db");
  ~TPfHiscores();
  TPfHiscores(const TPfHiscores&) = delete;
  TPfHiscores& operator=(const TPfHiscores&) = delete;

  bool IsOpen() const { return mDb != nullptr; }
  // What opening did with a damaged file (set aside, what was read back).
  const TStoreRepair& GetRepair() const { return mRepair; }

  void SetLogin(int kind, const std::string& text);
  // The current player: key is whose rows are read and written, name is shown.
  // An empty key is "no player".
  void SetPlayer(const std::string& key, const std::string& name);
  const std::string& GetPlayer() const { return mPlayer; }
  const std::string& GetPlayerKey() const { return mKey; }

  // A deleted player: every score, medal and login of key goes, in one transaction.
  bool ForgetPlayer(const std::string& key);
  // A renamed player: the local list shows the new name on every row of key.
  bool RenamePlayer(const std::string& key, const std::string& name);
  // Rows of a store written before players had keys: they follow the name
  // until AdoptNamedRows gives them to the player of that name, and those
  // nobody adopted (players deleted since) go with DropNamedRows.
  bool HasNamedRows() const;
  bool AdoptNamedRows(const std::string& name, const std::string& key);
  bool DropNamedRows();
  const std::string& GetGameMode() const { return mMode; }

  // Local scores of the current mode and player. bestOnly: kept only when better
  // than the player's best, which it then replaces.
  bool AddLocalScore(int score, bool bestOnly, const std::string& extra);
  // local: the current mode's local list (every player); else the last fetched list.
  int GetScoreCount(bool local) const;
  bool GetScore(bool local, int index, THiscoreRow& out) const;

  // Medals of the current mode and player, in the order earned.
  bool AddLocalMedal(const std::string& name, int type, const std::string& extra);
  int GetLocalMedalCount() const;
  bool GetLocalMedal(int index, TMedalEntry& out) const;
  int GetUnsentMedalCount() const;

  // 0: the player has a score not yet submitted (value: the best such score);
  // 1: the player's row in the fetched list (value: its rank);
  // 2: the player has a local score (value: the best). False, value 0, otherwise.
  bool GetRequestStatus(int query, int* value = nullptr) const;

  // Online requests: one pending slot; a new request replaces the pending one.
  bool RequestCategories();
  bool RequestScores(int category);
  // kind -1 submits the best unsent score, 2 the unsent medals. An empty password
  // with remember set and the remembered account uses the remembered token.
  bool SubmitScore(const std::string& user, const std::string& password, bool remember, int kind);
  // Polls the pending request (see the answers above); error and flag are set on failure / done.
  int ReceiveScores(std::string& error, bool& qualified);
  bool IsRequestPending() const { return mPending; }

  int GetCategoryCount() const { return static_cast<int>(mCategories.size()); }
  bool GetCategoryName(int index, std::string& out) const;

  // True when the current mode and player have a remembered login; account is
  // set to it and password always left empty.
  bool GetRememberedLogin(std::string& account, std::string& password) const;
  // The service's token for the current mode and player, kept in place of a password.
  bool RememberLogin(const std::string& account, const std::string& token);
  bool ForgetLogin();

  void SetService(std::unique_ptr<THiscoreService> service);

  // Keeps printable text, cut at a character boundary to at most max bytes.
  static std::string CleanServiceText(const std::string& text, size_t max);

 private:
  // damaged, when given, is set when the file itself is at fault (its check
  // or its tables), not the disk or another program holding it.
  bool Open(const std::string& path, std::string& why, bool* damaged);
  void CloseDb();
  void Salvage(const std::filesystem::path& damaged);
  void OpenOrMemory(const std::string& path, const std::string& refusal);
  bool Exec(const char* sql, std::string* why = nullptr);
  bool HasColumn(const char* table, const char* column) const;
  bool Upgrade(std::string& why);
  // Each statement with its text arguments, all or none.
  bool RunInTransaction(const char* func,
                        const std::vector<std::pair<const char*, std::vector<std::string>>>& steps);
  bool StoreLogin(const std::string& mode, const std::string& key, const std::string& account,
                  const std::string& token);
  void StartRequest(THiscoreRequest request);
  void ApplyReply(const THiscoreReply& reply);
  bool Remembered(std::string& account, std::string& token) const;

  sqlite3* mDb = nullptr;
  std::string mFile;
  std::string mPlayer;
  std::string mKey;
  std::string mMode;
  std::unique_ptr<THiscoreService> mService;
  bool mPending = false;
  THiscoreRequest::Kind mPendingKind = THiscoreRequest::kCategories;
  std::string mPendingAccount;
  bool mPendingRemember = false;
  std::string mPendingKey, mPendingMode;  // whose request it is
  bool mPendingOwnerGone = false;         // that player was deleted meanwhile
  bool mPendingUsedToken = false;
  bool mFailNow = false;  // the request could not start: fail at the next poll
  std::string mFailText;
  std::vector<std::string> mCategories;
  std::vector<std::string> mCategoryIds;
  int mFetchedOwnRank = 0;
  std::vector<THiscoreRow> mFetched;
  std::string mFetchedName;  // whose row the fetched list is searched for
  TStoreRepair mRepair;
};

}  // namespace engine
