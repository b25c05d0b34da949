#pragma once
// tGlobalFlash: the one full-screen movie overlay any script can start by name.
// A movie asked for starts at the first event after the left button is up.
#include <memory>
#include <string>

namespace engine {
class TFlashHost;
}

// What the movie overlay asks of the game: to show the game screen's movie
// window (which pauses the game) when a film starts, and to close it when the
// film ends. Start-up connects the game screen's answer; with none connected a
// film plays over whatever is open, as with no game screen.
class tGlobalFlashScreen {
 public:
  virtual void OpenMovieWindow() const = 0;
  virtual void CloseMovieWindow() const = 0;

 protected:
  ~tGlobalFlashScreen() = default;
};

class tGlobalFlash {
 public:
  // The screen lives at least as long as it is connected; null disconnects.
  static void ConnectScreen(const tGlobalFlashScreen* screen);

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
