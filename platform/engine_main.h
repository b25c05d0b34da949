#pragma once
// The engine's program loop and command line.
#include <string>
#include <vector>

#include "platform/events.h"

namespace engine {

struct EngineOptions {
  std::vector<std::string> assets;  // content folders or archives, later ones on top
  std::string userDir;
  bool headless = false;
  int fixedDtMs = 20;
  long frames = -1;  // -1: no cap
  std::string testScript;
  std::string screenshot;
  std::vector<std::pair<std::string, std::string>> sets;
  bool forceWindow = false;
  bool forceFullScreen = false;
  bool help = false;
  bool version = false;
  std::string error;  // a bad command line
};

// Frames a test script may run when no --frames cap is given.
constexpr long kTestScriptFrameCap = 100000;

EngineOptions ParseCommandLine(int argc, char** argv);
std::string CommandLineHelp();

// Mounts the content and user folders and notes headless mode. False when the
// content cannot be mounted.
bool PreInit(const EngineOptions& options);
const EngineOptions& GetEngineOptions();
// Applies the --set overrides (after the start-up settings).
void ApplyCommandLineSettings();

using InitCallback = bool (*)(const char* commandLine);
using HookCallback = bool (*)(const TEvent& event);
using DrawCallback = bool (*)();
using UpdateCallback = bool (*)(float elapsedSeconds);
using ShutdownCallback = void (*)();

struct EngineCallbacks {
  InitCallback init = nullptr;
  HookCallback hook = nullptr;
  DrawCallback draw = nullptr;
  UpdateCallback update = nullptr;
  ShutdownCallback shutdown = nullptr;
};

// Runs the whole program: window, renderer, audio, window manager and script,
// init, the frames, shutdown. Answers the exit code.
int EngineMain(int argc, char** argv, InitCallback init, HookCallback hook, DrawCallback draw,
               UpdateCallback update, ShutdownCallback shutdown, int multiple = 0);

// The same in steps, for the in-process test fixture.
bool EngineStart(const EngineCallbacks& callbacks);  // false when SDL could not start
bool EngineFrame();                                   // false once the loop should end
int EngineStop();                                     // shutdown callback, clean-up; the exit code
bool IsEngineRunning();
// Moves the virtual clock on by ms inside the current frame (tests).
void AdvanceClockInFrame(int ms);

// The last drawn frame.
bool SaveScreenshot(const std::string& path);
bool ReadPixel(int x, int y, unsigned char rgba[4]);

}  // namespace engine
