/*
 * Runs the engine for window tests with callbacks that hand each frame to the window manager.
 * StartGame brings up the engine first and then fills the process-wide lists of window types,
 * script classes and script functions; TearDown empties what the tests leave behind. The other
 * helpers feed in events, layouts, script text and generated sound files, and rely on the wm
 * pointer that StartGame sets.
 */
#include "framework/game_window_fixture.h"

#include <cstdint>
#include <string>

#include "app/script_apis.h"
#include "app/script_classes.h"
#include "app/window_types.h"
#include "framework/asset_cache.h"
#include "framework/cursor_registry.h"
#include "framework/lua_state.h"
#include "framework/script_class.h"
#include "framework/sfx_manager.h"
#include "framework/window_helpers.h"
#include "framework/window_type.h"
#include "framework/zu_modal_window.h"
#include "platform/script.h"
#include "platform/sound/sound_manager.h"
#include "platform/window/window_manager.h"
#include "runtime/scene/lua_environment.h"

namespace garvo_test {

namespace {
std::function<void()> g_extraDraw;

// Having no window manager counts as success, so the frame is not reported as failed.
bool Update(float s) {
  engine::TWindowManager* wm = engine::TWindowManager::GetInstance();
  return wm ? wm->Update(s) : true;
}
bool Draw() {
  engine::TWindowManager* wm = engine::TWindowManager::GetInstance();
  bool ok = wm ? wm->Draw() : true;
  // Runs after the windows, so it paints over them, and its outcome does not affect the result
  // returned.
  if (g_extraDraw) g_extraDraw();
  return ok;
}

// Low byte first, as RIFF files store numbers: 0x1234 is written as 34 12.
void Put16(std::string& s, uint16_t v) { s.append({static_cast<char>(v & 0xff), static_cast<char>(v >> 8)}); }
void Put32(std::string& s, uint32_t v) {
  Put16(s, static_cast<uint16_t>(v & 0xffff));
  Put16(s, static_cast<uint16_t>(v >> 16));
}
}  // namespace

bool GameWindowTest::StartGame(std::vector<std::string> extraArgs) {
  // An empty main loop is supplied only when the test has not written its own, which must not be
  // overwritten.
  if (!content.path().empty() && !std::filesystem::exists(content.path() / "scripts/mainloop.lua"))
    content.Write("scripts/mainloop.lua", "");
  engine::EngineCallbacks cb;
  cb.update = Update;
  cb.draw = Draw;
  if (!Start(cb, std::move(extraArgs))) return false;
  wm = engine::TWindowManager::GetInstance();
  // Emptied before filling, so that a second start does not add the same types twice. The types
  // must be listed before AddWindowTypesTo passes them to the manager.
  ClearWindowTypeList();
  AddGameWindowTypes();
  AddWindowTypesTo(*wm);
  zuLuaState L(wm->GetScript()->GetLuaState());
  RegisterModalBindings(L);
  ClearScriptClassList();
  AddGameScriptClasses();
  ClearScriptApiList();
  AddGameScriptApis();
  RegisterScriptClasses(L);
  return true;
}

void GameWindowTest::TearDown() {
  DestroySFXManager();
  ClearAssetCache();
  tCursorRegistry::GetInstance().Clear();
  // Clear keeps the selected name, so it is changed here as well. Otherwise a later test choosing
  // that same name would see no change and its cursor would not be applied.
  tCursorRegistry::GetInstance().SetCursor("");
  ClearHoverWindow(GetHoverWindow());
  RenderTest::TearDown();
  ClearWindowTypeList();
}

void GameWindowTest::DrawWith(std::function<void()> draw) {
  g_extraDraw = std::move(draw);
  bool ok = Frames(1);
  // Dropped before the assertion, which returns from the function on failure and would leave a
  // callback with dead captures for later frames.
  g_extraDraw = nullptr;
  ASSERT_TRUE(ok);
}

engine::TWindow* GameWindowTest::OpenLayout(const std::string& file) { return wm->OpenModal(file); }

void GameWindowTest::WriteWav(const std::string& relative, int ms) {
  const uint32_t rate = 22050;
  // Multiplying first keeps short lengths exact: 100 ms give 2205 samples, or 4410 bytes. The
  // 32-bit product holds up to 194783 ms.
  const uint32_t samples = rate * static_cast<uint32_t>(ms) / 1000;
  std::string s = "RIFF";
  // The size leaves out the first 8 bytes of the file: 4 for WAVE, 24 for the format chunk and 8
  // for the data header make 36, plus the samples.
  Put32(s, 36 + samples * 2);
  s += "WAVEfmt ";
  Put32(s, 16);
  Put16(s, 1);  // PCM
  Put16(s, 1);  // mono
  Put32(s, rate);
  Put32(s, rate * 2);
  Put16(s, 2);
  Put16(s, 16);
  s += "data";
  Put32(s, samples * 2);
  s.append(samples * 2, '\0');
  content.Write(relative, s);
}

bool GameWindowTest::RunLua(const std::string& text) { return wm->GetScript()->DoLuaString(text); }

std::vector<std::string> GameWindowTest::PlayedSounds() const {
  std::vector<std::string> out;
  if (engine::TSoundManager* m = engine::TSoundManager::GetInstance())
    for (const auto& e : m->Log()) out.push_back(e.name);
  return out;
}

void GameWindowTest::ClearSounds() {
  if (engine::TSoundManager* m = engine::TSoundManager::GetInstance()) m->ClearLog();
}

void GameWindowTest::Move(int x, int y) {
  engine::TEvent e;
  e.type = engine::kEventMouseMove;
  e.point = {x, y};
  wm->HandleEvent(e);
}

}  // namespace garvo_test
