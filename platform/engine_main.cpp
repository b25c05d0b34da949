/*
 * Runs the game on SDL: start-up, the frame loop and shutdown. EngineMain arms the Lua watch,
 * calls EngineStart, repeats EngineFrame until it returns false and then calls EngineStop, which
 * also cleans up after a failed start. SDL and injected events become TEvents and pass through
 * Deliver, which hands them to the hook at once or keeps them for the next frame. The steps share
 * the options, callbacks, event queue and running flag held at file level. PreInit comes before
 * EngineStart, which relies on the options and headless mode it stores.
 */
#include "platform/engine_main.h"

#include <SDL.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <sstream>

#include "platform/clock.h"
#include "platform/config.h"
#include "platform/files.h"
#include "platform/harness.h"
#include "platform/job_pool.h"
#include "platform/log.h"
#include "platform/lua_sandbox.h"
#include "platform/lua_watch.h"
#include "platform/platform.h"
#include "platform/render/image_library.h"
#include "platform/render/image_prefetch.h"
#include "platform/script.h"
#include "platform/services.h"
#include "platform/sound/sound_manager.h"
#include "platform/sound/sound_prefetch.h"
#include "platform/string_table.h"

namespace engine {

namespace {
EngineOptions g_options;
EngineCallbacks g_cb;
bool g_running = false;
bool g_sdlStarted = false;
bool g_initOk = false;
std::deque<TEvent> g_queued;  // close, activate, full screen: delivered at the next frame's start
uint64_t g_lastTicks = 0;
uint64_t g_firstFrame = 0;  // the frame counter when this run started (it never goes back)
SDL_Surface* g_capture = nullptr;  // windowed runs: the last frame, kept for the harness
// The handler does little more than set this; EngineFrame reads it at the end of a frame and does
// the logging and quitting in normal context.
volatile std::sig_atomic_t g_signal = 0;  // SIGTERM or SIGINT received

// A terminal's Ctrl+C or the system ending the game: running Lua is stopped and
// the game ends cleanly after this frame, without asking. A second signal ends
// the process at once (the handler is reset as it runs).
void OnSignal(int sig) {
  g_signal = sig;
  StopAllLua(true);
}

void InstallSignalHandlers(bool on) {
  for (int sig : {SIGTERM, SIGINT}) {
    struct sigaction sa {};
    sa.sa_handler = on ? OnSignal : SIG_DFL;
    // SA_RESETHAND restores the default action for the signal that arrived, not for the other one:
    // a SIGTERM after a SIGINT still reaches OnSignal.
    sa.sa_flags = on ? SA_RESETHAND : 0;
    sigemptyset(&sa.sa_mask);
    sigaction(sig, &sa, nullptr);
  }
}

// Returns 0 for a key the engine has no code for, and the caller drops that event.
int TranslateKey(SDL_Keycode k) {
  switch (k) {
    case SDLK_ESCAPE: return kKeyEscape;
    case SDLK_SPACE: return kKeySpace;
    case SDLK_BACKSPACE: return kKeyBackspace;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return kKeyReturn;
    case SDLK_UP: return kKeyUp;
    case SDLK_DOWN: return kKeyDown;
    case SDLK_LEFT: return kKeyLeft;
    case SDLK_RIGHT: return kKeyRight;
    case SDLK_F1: return kKeyF1;
    case SDLK_F2: return kKeyF2;
    case SDLK_F3: return kKeyF3;
    case SDLK_F4: return kKeyF4;
    case SDLK_F5: return kKeyF5;
    case SDLK_F6: return kKeyF6;
    default: break;
  }
  // SDL's codes for plain keys are their ASCII values, so 'a' passes through as 97. Arrows and
  // function keys lie far above 127 and need the cases above.
  if (k >= 9 && k < 128) return static_cast<int>(k);
  return 0;
}

uint32_t Modifiers() {
  SDL_Keymod m = SDL_GetModState();
  uint32_t r = 0;
  if (m & KMOD_SHIFT) r |= kModShift;
  if (m & KMOD_CTRL) r |= kModCtrl;
  if (m & KMOD_ALT) r |= kModAlt;
  return r;
}

// Decodes UTF-8 text input into Unicode scalars.
void AppendChars(const char* s, std::vector<int32_t>& out) {
  const auto* p = reinterpret_cast<const unsigned char*>(s);
  while (*p) {
    int32_t c = *p;
    int extra = 0;
    // The lead byte tells how many bytes follow, and the mask keeps its payload bits. For C3 A9,
    // C3 leaves 3 with one byte to come, and (3 << 6) | 0x29 gives 233.
    if (c >= 0xF0) { c &= 0x07; extra = 3; }
    else if (c >= 0xE0) { c &= 0x0F; extra = 2; }
    else if (c >= 0xC0) { c &= 0x1F; extra = 1; }
    ++p;
    // The terminating zero is not a continuation byte, so a sequence cut short ends here instead
    // of reading past the string.
    for (int i = 0; i < extra && (*p & 0xC0) == 0x80; ++i, ++p) c = (c << 6) | (*p & 0x3F);
    out.push_back(c);
  }
}

// Immediate events go to the hook now; the hook's false ends the loop.
bool Deliver(const TEvent& e) {
  // Stored before the event goes out, so a hook that asks the platform for the mouse position gets
  // this event's point.
  if (e.type == kEventLeftDown || e.type == kEventLeftUp || e.type == kEventMouseMove)
    TPlatform::GetInstance()->SetMousePosition(e.point);
  // Queued events reach only the hook, not the services' onEvent, and EngineFrame ignores the
  // hook's answer for them. Returning true here keeps the loop going.
  if (IsQueuedEvent(e.type)) {
    g_queued.push_back(e);
    return true;
  }
  for (const auto& sv : EngineServices())
    if (sv.onEvent) sv.onEvent(e);
  if (!g_cb.hook) return true;
  return g_cb.hook(e);
}

// Answers false only when the hook did; an event that is of no interest answers true.
bool TranslateSDL(const SDL_Event& s) {
  TPlatform* P = TPlatform::GetInstance();
  TEvent e;
  e.modifiers = Modifiers();
  // Keys, text and the wheel have no point set below, so they carry the last known mouse position.
  e.point = P->GetMousePosition();
  switch (s.type) {
    case SDL_QUIT:
      e.type = kEventClose;
      return Deliver(e);
    case SDL_WINDOWEVENT:
      switch (s.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          e.type = kEventClose;
          return Deliver(e);
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
          e.type = kEventActivate;
          e.code = s.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ? 1 : 0;
          return Deliver(e);
        case SDL_WINDOWEVENT_LEAVE:
          e.type = kEventMouseLeave;
          return Deliver(e);
        default:
          return true;
      }
    case SDL_MOUSEMOTION:
      e.type = kEventMouseMove;
      e.point = {s.motion.x, s.motion.y};
      return Deliver(e);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      bool down = s.type == SDL_MOUSEBUTTONDOWN;
      e.point = {s.button.x, s.button.y};
      // The left button has separate down and up types. Right and middle use one type each, with
      // code 1 for a press and 0 for a release; further buttons are dropped.
      if (s.button.button == SDL_BUTTON_LEFT) e.type = down ? kEventLeftDown : kEventLeftUp;
      else if (s.button.button == SDL_BUTTON_RIGHT) { e.type = kEventExtendedMouse; e.code = down ? 1 : 0; }
      else if (s.button.button == SDL_BUTTON_MIDDLE) { e.type = kEventMiddle; e.code = down ? 1 : 0; }
      else return true;
      return Deliver(e);
    }
    case SDL_MOUSEWHEEL:
      e.type = kEventWheel;
      e.code = s.wheel.y;
      return Deliver(e);
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Alt+Return switches full screen and never reaches the hook as a key press. Repeats are
      // swallowed, or holding the keys would flip the mode back and forth, and the event is sent
      // only if the switch succeeded.
      if (s.type == SDL_KEYDOWN && (s.key.keysym.sym == SDLK_RETURN) && (s.key.keysym.mod & KMOD_ALT)) {
        if (!s.key.repeat && P->SetFullScreen(!P->IsFullScreen())) {
          e.type = kEventFullScreen;
          e.code = P->IsFullScreen() ? 1 : 0;
          return Deliver(e);
        }
        return true;
      }
      int code = TranslateKey(s.key.keysym.sym);
      if (!code) return true;
      e.type = s.type == SDL_KEYDOWN ? kEventKeyDown : kEventKeyUp;
      e.code = code;
      return Deliver(e);
    }
    case SDL_TEXTINPUT: {
      std::vector<int32_t> chars;
      AppendChars(s.text.text, chars);
      for (int32_t c : chars) {
        e.type = kEventChar;
        e.code = c;
        // One SDL text event can hold several characters; a false from the hook drops the rest of
        // them.
        if (!Deliver(e)) return false;
      }
      return true;
    }
    // SDL reports these when render targets have lost their contents or, for a device reset, when
    // textures have to be created again.
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      P->SimulateTextureReset();
      return true;
    default:
      return true;
  }
}

// The names a setting lists, comma-separated, blanks around them dropped.
std::vector<std::string> ListedNames(const std::string& key) {
  std::vector<std::string> names;
  std::istringstream list(GetConfig(key));
  for (std::string name; std::getline(list, name, ',');) {
    const size_t a = name.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) continue;
    // Only the ends are trimmed: " a b.png , ,c.png" gives "a b.png" and "c.png".
    names.push_back(name.substr(a, name.find_last_not_of(" \t\r\n") - a + 1));
  }
  return names;
}

// Headless runs draw straight into the offscreen surface; windowed runs have only the last
// captured copy, which is null until a frame was captured.
SDL_Surface* FrameSurface() {
  TPlatform* P = TPlatform::GetInstance();
  return P->GetOffscreenSurface() ? P->GetOffscreenSurface() : g_capture;
}

// Has to run before SDL_RenderPresent, since the back buffer's contents are not defined after it.
// With an offscreen surface there is nothing to copy.
void CaptureWindowedFrame() {
  TPlatform* P = TPlatform::GetInstance();
  if (P->GetOffscreenSurface() || !P->GetSDLRenderer()) return;
  // Made on the first capture and reused for later frames; EngineStop frees it.
  if (!g_capture) g_capture = SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!g_capture) return;
  SDL_Rect r{0, 0, kScreenWidth, kScreenHeight};
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(P->GetSDLRenderer(), &ow, &oh);
  if (ow != kScreenWidth || oh != kScreenHeight) {
    // Scaled window: read the output and shrink it to the logical screen.
    SDL_Surface* full = SDL_CreateRGBSurfaceWithFormat(0, ow, oh, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!full) return;
    SDL_RenderReadPixels(P->GetSDLRenderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, full->pixels, full->pitch);
    SDL_BlitScaled(full, nullptr, g_capture, nullptr);
    SDL_FreeSurface(full);
    return;
  }
  SDL_RenderReadPixels(P->GetSDLRenderer(), &r, SDL_PIXELFORMAT_ARGB8888, g_capture->pixels, g_capture->pitch);
}
}  // namespace

std::string CommandLineHelp() {
  return "usage: garvo [--assets DIR|FILE.zip]... [--user DIR] [--headless] [--fixed-dt MS] [--frames N]\n"
         "             [--test-script FILE] [--screenshot FILE] [--set key=value]... [--window|--fullscreen]\n"
         "             [--help] [--version]\n";
}

// Parsing stops at the first error, which the caller finds in the error field; options read before
// it stay set.
EngineOptions ParseCommandLine(int argc, char** argv) {
  EngineOptions o;
  // Steps i onto the value so that the loop does not read it as an option. The value is taken as
  // it stands, even when it starts with "--".
  auto need = [&](int& i, const char* flag) -> const char* {
    if (i + 1 >= argc) {
      o.error = std::string("missing value after ") + flag;
      return nullptr;
    }
    return argv[++i];
  };
  for (int i = 1; i < argc && o.error.empty(); ++i) {
    std::string a = argv[i];
    const char* v = nullptr;
    if (a == "--assets") { if ((v = need(i, "--assets"))) o.assets.push_back(v); }
    else if (a == "--user") { if ((v = need(i, "--user"))) o.userDir = v; }
    else if (a == "--headless") o.headless = true;
    else if (a == "--fixed-dt") {
      if ((v = need(i, "--fixed-dt"))) {
        o.fixedDtMs = std::atoi(v);
        // atoi gives 0 for text that is not a number, so "abc" is refused here along with 0 and
        // negative steps.
        if (o.fixedDtMs <= 0) o.error = "--fixed-dt needs a positive number of milliseconds";
      }
    }
    else if (a == "--frames") { if ((v = need(i, "--frames"))) o.frames = std::atol(v); }
    else if (a == "--test-script") { if ((v = need(i, "--test-script"))) o.testScript = v; }
    else if (a == "--screenshot") { if ((v = need(i, "--screenshot"))) o.screenshot = v; }
    else if (a == "--set") {
      if ((v = need(i, "--set"))) {
        std::string kv = v;
        // Splits at the first '=' only: "a=b=c" sets a to "b=c", "a=" sets it to "", and "=b" is
        // refused.
        size_t eq = kv.find('=');
        if (eq == std::string::npos || eq == 0) o.error = "--set needs key=value";
        else o.sets.emplace_back(kv.substr(0, eq), kv.substr(eq + 1));
      }
    }
    else if (a == "--window") o.forceWindow = true;
    else if (a == "--fullscreen") o.forceFullScreen = true;
    else if (a == "--help" || a == "-h") o.help = true;
    else if (a == "--version") o.version = true;
    else if (a.rfind("-wnd=", 0) == 0 || a == "--multiple") {}
    else o.error = "unknown option " + a;
  }
  if (o.assets.empty()) o.assets.push_back(GARVO_DEFAULT_ASSETS);
  return o;
}

bool PreInit(const EngineOptions& options) {
  g_options = options;
  TPlatform::GetInstance()->SetHeadless(options.headless);
  // A TClock takes its base from the time source when it is made, so one made before this switch
  // would mix readings of two sources.
  UseVirtualTime(options.headless);
  return InitFileSystem(options.assets, options.userDir);
}

const EngineOptions& GetEngineOptions() { return g_options; }

void ApplyCommandLineSettings() {
  // Applied in command-line order, so the last of several --set options for one key wins.
  for (const auto& [k, v] : g_options.sets) SetConfig(k, v);
}

bool IsEngineRunning() { return g_running; }

void AdvanceClockInFrame(int ms) {
  if (IsVirtualTime()) AdvanceVirtualTime(ms);
}

// False means that SDL, the window or the renderer could not be made. When the init callback
// refuses, this still returns true with g_running off, so the first EngineFrame ends the loop and
// the exit is a normal one.
bool EngineStart(const EngineCallbacks& callbacks) {
  g_cb = callbacks;
  TPlatform* P = TPlatform::GetInstance();
  bool headless = P->IsHeadless();
  // The first menu's pictures, as the settings list them, decode while SDL starts.
  TJobPool::Get().Start();
  for (const std::string& name : ListedNames("preloadimages")) PrefetchImage(name);
  if (headless) {
    // SDL chooses its drivers while it initialises, so hints set after SDL_Init would come too
    // late.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  }
  // The engine ends on a signal itself: SDL's handler would only queue a close
  // request, which asks the player and is never read while a script hangs.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  g_signal = 0;
  InstallSignalHandlers(true);
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) {
    Log("EngineMain: SDL_Init failed: %s", SDL_GetError());
    return false;
  }
  g_sdlStarted = true;

  std::string title = GetConfig("windowtitle");
  SDL_Window* win = SDL_CreateWindow(title.empty() ? "garvo" : title.c_str(), SDL_WINDOWPOS_CENTERED,
                                     SDL_WINDOWPOS_CENTERED, kScreenWidth, kScreenHeight,
                                     SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
  if (!win) {
    Log("EngineMain: cannot create the window: %s", SDL_GetError());
    return false;
  }
  SDL_Renderer* ren = nullptr;
  SDL_Surface* off = nullptr;
  if (headless) {
    off = SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    // The software renderer draws into this surface, so screenshots and pixel reads need no copy
    // back from a window.
    ren = off ? SDL_CreateSoftwareRenderer(off) : nullptr;
  } else {
    uint32_t flags = GetSettingFlag("vsync") ? SDL_RENDERER_PRESENTVSYNC : 0;
    ren = SDL_CreateRenderer(win, -1, flags);
    if (!ren) ren = SDL_CreateRenderer(win, -1, 0);  // falls back to software
  }
  if (!ren) {
    Log("EngineMain: cannot create a renderer: %s", SDL_GetError());
    // The handles have not been given to P yet, so EngineStop would not find them; they are
    // released here.
    if (off) SDL_FreeSurface(off);
    SDL_DestroyWindow(win);
    return false;
  }
  // Drawing is scaled from the logical screen to the window, and SDL converts mouse positions the
  // other way, so TranslateSDL can use them as they come.
  SDL_RenderSetLogicalSize(ren, kScreenWidth, kScreenHeight);
  SDL_SetRenderDrawBlendMode(ren, SDL_BLENDMODE_BLEND);
  P->SetSDLHandles(win, ren, off);
  if (!headless) SDL_StartTextInput();

  auto fe = std::make_unique<TScript>();
  fe->SetStartsThreadsFromChunks(true);
  P->SetFrontEndScript(std::move(fe));
  RegisterEngineLuaApi(*P->GetFrontEndScript());

  // Started in list order, once the front-end script and its Lua API exist; EngineStop stops them
  // in reverse.
  for (const auto& s : EngineServices())
    if (s.start) s.start();
  // Its sounds once the device decides how they are wanted.
  if (TSoundManager* sounds = TSoundManager::GetInstance())
    for (const std::string& name : ListedNames("preloadsounds")) sounds->Prefetch(name);
  // The start-up string table.
  if (FileExists("::assets/strings.xml")) P->GetStringTable()->Load("::assets/strings.xml");

  // --window wins when both flags are given, and -1 means that neither was.
  P->SetDisplayOverride(g_options.forceWindow ? 0 : g_options.forceFullScreen ? 1 : -1);
  // Set before the init callback, so IsEngineRunning already answers true inside it.
  g_running = true;
  g_firstFrame = GetFrameNumber();
  g_queued.clear();
  // Read before init runs, so in real time the first frame's elapsed time includes however long
  // init took.
  g_lastTicks = SDL_GetTicks64();
  g_initOk = g_cb.init ? g_cb.init("") : true;
  // What the first menu did not take.
  DropPrefetchedImages();
  DropPrefetchedSounds();
  if (!g_initOk) {
    Log("pfInit returned FALSE: going to immediate shutdown.");
    g_running = false;
    return true;
  }
  // The init callback may have set up the display itself; this covers the case where it did not.
  if (!P->IsDisplayInitialised()) P->InitDisplay(kScreenWidth, kScreenHeight, false);
  if (!g_options.testScript.empty()) StartTestScript(g_options.testScript);
  return true;
}

bool EngineFrame() {
  if (!g_running) return false;
  RestartLuaWatch();
  TPlatform* P = TPlatform::GetInstance();
  float elapsed;
  if (IsVirtualTime()) {
    // Each frame counts as the same length whatever it really took: a step of 20 ms gives an
    // elapsed time of 0.02 s.
    AdvanceVirtualTime(g_options.fixedDtMs);
    elapsed = g_options.fixedDtMs / 1000.0f;
  } else {
    uint64_t now = SDL_GetTicks64();
    elapsed = static_cast<float>(now - g_lastTicks) / 1000.0f;
    g_lastTicks = now;
  }
  AdvanceFrameNumber();

  // Queued events of the previous pump first.
  std::deque<TEvent> queued;
  // Emptying the shared queue first means that an event queued while these hooks run waits for the
  // next frame instead of changing the deque being walked.
  queued.swap(g_queued);
  for (const TEvent& e : queued)
    if (g_cb.hook) g_cb.hook(e);

  // A false answer does not cut the frame short: the remaining events are still delivered, and the
  // update and drawing still happen, before the loop ends.
  bool keep = true;
  SDL_Event s;
  while (SDL_PollEvent(&s))
    if (!TranslateSDL(s)) keep = false;
  TEvent inj;
  while (P->TakeInjectedEvent(inj))
    if (!Deliver(inj)) keep = false;

  if (g_cb.update) g_cb.update(elapsed);
  if (TScript* fe = P->GetFrontEndScript()) fe->UpdateThreads();
  for (const auto& sv : EngineServices())
    if (sv.afterUpdate) sv.afterUpdate();
  // Comes after the update and before any drawing, so the tasks have run by the time draw uses the
  // textures.
  if (P->TakeTextureReset()) P->RunTextureResetTasks();
  for (const auto& sv : EngineServices())
    if (sv.beforeDraw) sv.beforeDraw();

  SDL_Renderer* ren = P->GetSDLRenderer();
  // Update code may have left a texture as the render target; without this the clear and the frame
  // would go into it.
  SDL_SetRenderTarget(ren, nullptr);
  SDL_SetRenderDrawColor(ren, 0, 0, 0, 255);
  SDL_RenderClear(ren);
  if (g_cb.draw) g_cb.draw();
  for (const auto& sv : EngineServices())
    if (sv.afterDraw) sv.afterDraw();
  if (HarnessWantsFrames()) CaptureWindowedFrame();
  SDL_RenderPresent(ren);

  long framesRun = static_cast<long>(GetFrameNumber() - g_firstFrame);
  // The current frame is already counted, so --frames 10 quits at the end of the tenth and
  // --frames 0 after the first. A negative count sets no limit. The code is 3 if a test script is
  // still running.
  if (g_options.frames >= 0 && framesRun >= g_options.frames) {
    P->RequestQuit(IsTestScriptRunning() ? 3 : 0);
  } else if (g_options.frames < 0 && !g_options.testScript.empty() &&
             framesRun >= kTestScriptFrameCap) {
    Log("EngineMain: the test script ran %ld frames without ending", kTestScriptFrameCap);
    P->RequestQuit(3);
  }
  if (const int sig = g_signal) {
    Log("EngineMain: ended by %s", sig == SIGINT ? "SIGINT" : "SIGTERM");
    P->RequestQuit(IsTestScriptRunning() ? 3 : 0);
  }
  // Quit requests made anywhere in the frame take effect here, after it has been presented.
  if (!keep || P->IsQuitRequested()) g_running = false;

  if (!IsVirtualTime()) {
    // Without vsync, keep to about 60 frames a second.
    uint64_t spent = SDL_GetTicks64() - g_lastTicks;
    // g_lastTicks is this frame's start, so 5 ms of work leaves a delay of 11. When vsync has
    // already held the frame for 16 ms or more, nothing is added.
    if (spent < 16) SDL_Delay(static_cast<uint32_t>(16 - spent));
  }
  return g_running;
}

// Also runs after a start that failed halfway, which is why the handles are tested before they are
// released.
int EngineStop() {
  TPlatform* P = TPlatform::GetInstance();
  // Taken first, while the last frame's surface still exists.
  if (!g_options.screenshot.empty()) SaveScreenshot(g_options.screenshot);
  g_running = false;
  // Shutdown runs its scripts as usual, whatever ended the game.
  StopAllLua(false);
  if (g_cb.shutdown) g_cb.shutdown();
  TJobPool::Get().Stop();
  StopTestHarness();
  const auto& services = EngineServices();
  // Reverse of the start order, so a service can still use the ones started before it while it
  // stops.
  for (auto it = services.rbegin(); it != services.rend(); ++it)
    if (it->stop) it->stop();
  // The script outlives the shutdown callback and the services' stop functions, which may still
  // need it.
  P->SetFrontEndScript(nullptr);
  if (g_capture) SDL_FreeSurface(g_capture);
  g_capture = nullptr;
  // The renderer goes before the surface or window it draws to.
  if (P->GetSDLRenderer()) SDL_DestroyRenderer(P->GetSDLRenderer());
  if (P->GetOffscreenSurface()) SDL_FreeSurface(P->GetOffscreenSurface());
  if (P->GetSDLWindow()) SDL_DestroyWindow(P->GetSDLWindow());
  P->SetSDLHandles(nullptr, nullptr, nullptr);
  // Fetched before P is reset, so that the reset cannot lose it.
  int code = P->GetExitCode();
  P->Reset();
  if (g_sdlStarted) {
    StopImageLibrary();
    SDL_Quit();
  }
  g_sdlStarted = false;
  // Kept until the end, so a first signal during shutdown does not kill the process halfway
  // through.
  InstallSignalHandlers(false);
  return code;
}

// A missing or non-numeric setting converts to 0, and both limits are then left as they were.
int EngineMain(int, char**, InitCallback init, HookCallback hook, DrawCallback draw, UpdateCallback update,
               ShutdownCallback shutdown, int) {
  // Content scripts that never let a frame end are stopped with an error (the setting shortens it for tests).
  if (const double limit = std::atof(GetConfig("scripttimelimit").c_str()); limit > 0) SetLuaWatchLimit(limit);
  // Each script state's memory ceiling, in MB.
  if (const double mb = std::atof(GetConfig("scriptmemorylimit").c_str()); mb > 0)
    SetLuaMemoryCeiling(static_cast<size_t>(mb * 1024 * 1024));
  // Armed before EngineStart, because the init callback can already run scripts, and disarmed only
  // after EngineStop for the same reason.
  ArmLuaWatch();
  if (!EngineStart({init, hook, draw, update, shutdown})) {
    EngineStop();
    DisarmLuaWatch();
    return 1;
  }
  while (EngineFrame()) {
  }
  const int code = EngineStop();
  DisarmLuaWatch();
  return code;
}

// A windowed run has a picture only if frames were captured, which EngineFrame does while the
// harness wants them; otherwise this logs and answers false.
bool SaveScreenshot(const std::string& path) {
  SDL_Surface* s = FrameSurface();
  if (!s) {
    Log("Screenshot: no frame to save");
    return false;
  }
  std::string why;
  const TImageLibrary* img = OpenImageLibrary(why);
  if (!img) {
    Log("Screenshot: cannot write %s: %s", path.c_str(), why.c_str());
    return false;
  }
  if (img->SavePNG(s, path.c_str()) != 0) {
    Log("Screenshot: cannot write %s: %s", path.c_str(), SDL_GetError());
    return false;
  }
  return true;
}

bool ReadPixel(int x, int y, unsigned char rgba[4]) {
  SDL_Surface* s = FrameSurface();
  if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return false;
  // Rows are found by pitch because SDL may pad them beyond four bytes a pixel.
  const auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * static_cast<size_t>(s->pitch);
  uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
  // Both frame surfaces are ARGB8888, with alpha in the top byte: 0xFF336699 comes out as 51, 102,
  // 153, 255.
  rgba[0] = (p >> 16) & 255;
  rgba[1] = (p >> 8) & 255;
  rgba[2] = p & 255;
  rgba[3] = (p >> 24) & 255;
  return true;
}

}  // namespace engine
