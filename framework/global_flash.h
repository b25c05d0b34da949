#pragma once
// tGlobalFlash: the one full-screen movie overlay any script can start by name.
// A movie asked for starts at the first event after the left button is up.
#include <memory>
#include <string>

namespace engine {
class TFlashHost;
}

class tGlobalFlash {
 public:
  tGlobalFlash();
  ~tGlobalFlash();
  tGlobalFlash(const tGlobalFlash&) = delete;
  tGlobalFlash& operator=(const tGlobalFlash&) = delete;

  void SetMovie(const std::string& name) { mPending = name; }
  const std::string& GetPendingMovie() const { return mPending; }
  bool IsPlaying() const { return mHost != nullptr; }
  // Called for every event the hook sees.
  void Update();
  void Close();

 private:
  std::unique_ptr<engine::TFlashHost> mHost;
  std::string mPending;
};

tGlobalFlash& GetGlobalFlash();
