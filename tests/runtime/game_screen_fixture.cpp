/*
 * Writes a small content folder, starts the engine on it with the game's own callbacks, and resets
 * global state afterwards. SetUp has to finish before the helpers are used, because it fills wm,
 * through which the script, modal and lookup helpers work; Inject goes to the platform instead.
 * Tests act through a script thread or an event and then look at the modal stack, a window or a
 * Lua value.
 */
#include "runtime/game_screen_fixture.h"

#include "app/startup.h"
#include "framework/app_state.h"
#include "framework/shutdown.h"
#include "framework/window_type.h"
#include "platform/platform.h"
#include "platform/script.h"
#include "platform/window/window_manager.h"
#include "runtime/game/game_screen.h"
#include "runtime/state/gamestate.h"
#include "runtime/game/pause.h"
#include "runtime/session.h"

namespace garvo_test {

// SetUp calls this before Start; an override that still needs these files has to call it too.
void GameScreenTest::WriteContent() {
  content.Write("settings.xml", R"(<settings>
  <setting name="encryptionkey" value="0123456789ab"/>
  <setting name="font.arial" value="/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"/>
</settings>
)");
  content.Write("quest/scenelist.lua", "");
  // The loop yields every frame; without WaitFrames it would never hand control back to the
  // engine.
  content.Write("scripts/mainloop.lua", "return function() while true do WaitFrames(1) end end\n");
  content.Write("layouts/game.lua", R"(
return ModalWindow{ name = "gamescreen",
  TGame{ name = "game", x = 0, y = 0, w = 800, h = 600,
    Window{ name = "HUDBG", x = 0, y = 0, w = 800, h = 600,
      Window{ name = "BAG_INV_bg", x = 100, y = 516, w = 600, h = 84 },
      Button{ name = "BAG_INV_left", x = 100, y = 526, w = 32, h = 64 },
      Button{ name = "BAG_INV_right", x = 668, y = 526, w = 32, h = 64 },
      tZUButton{ name = "DiaryButton", x = 14, y = 528, w = 64, h = 64,
        Image{ name = "image0", x = 0, y = 0, w = 64, h = 64 } },
      Window{ name = "INTERCEPTSPEC", x = 0, y = 0, w = 800, h = 100 },
      Text{ name = "inv_desc", x = 140, y = 490, w = 520, h = 24, label = "#" },
      Text{ name = "score_text", x = 10, y = 8, w = 120, h = 24, label = "#" },
      Button{ name = "bye", x = 700, y = 8, w = 90, h = 30 },
      Button{ name = "return", x = 600, y = 8, w = 90, h = 30 },
    },
  },
}
)");
  content.Write("scripts/pause.lua", "return ModalWindow{ name = 'pause' }\n");
  content.Write("scripts/flashwindow.lua", "return ModalWindow{ name = 'flashwindow' }\n");
  content.Write("layouts/cover.lua", "return ModalWindow{ name = 'cover', x = 100, y = 100, w = 100, h = 100 }\n");
}

// A failed ASSERT here skips the test body, but TearDown still runs.
void GameScreenTest::SetUp() {
  WriteContent();
  engine::EngineCallbacks cb;
  cb.init = &pfInit;
  cb.hook = &GameEventHook;
  cb.draw = &GameDraw;
  cb.update = &GameUpdate;
  cb.shutdown = &GameShutdown;
  ASSERT_TRUE(Start(cb));
  wm = engine::TWindowManager::GetInstance();
  ASSERT_NE(wm, nullptr);
  ASSERT_TRUE(Frames(1));
}

// The base class goes first; the calls after it reset state that would otherwise carry over into
// the next test of the same process.
void GameScreenTest::TearDown() {
  EngineTest::TearDown();
  ClearShuttingDownForTests();
  ResetStartupState();
  ClearWindowTypeList();
  // Shutdown ended the session start-up made; one the test made after it goes too.
  EndGameSession();
  SetSpaceHeld(false);
}

// No frame runs between starting the thread and asking for the screen, so this relies on the modal
// being open once RunThread returns.
TGame* GameScreenTest::OpenGame() {
  RunThread("DoModal('layouts/game.lua')");
  return GetGameScreen();
}

void GameScreenTest::RunThread(const std::string& text) { wm->GetScript()->StartThreadFromString(text); }

std::string GameScreenTest::Eval(const std::string& expr) {
  lua_State* L = wm->GetScript()->GetLuaState();
  // tostring turns the value into text: "1 + 1" gives "2" and nil gives "nil".
  std::string chunk = "return tostring(" + expr + ")";
  std::string out;
  // Loading and calling both leave their error message on top of the stack, so one branch reads
  // either.
  if (luaL_loadbuffer(L, chunk.data(), chunk.size(), "=test") == 0 && lua_pcall(L, 0, 1, 0) == 0)
    out = lua_tostring(L, -1);
  else
    out = std::string("<error>") + lua_tostring(L, -1);
  // Empties the whole stack, not just the result.
  lua_settop(L, 0);
  return out;
}

void GameScreenTest::Inject(int type, int code, int x, int y) {
  engine::TEvent e;
  e.type = type;
  e.code = code;
  e.point = {x, y};
  engine::TPlatform::GetInstance()->InjectEvent(e);
}

// Needs at least one open modal.
std::string GameScreenTest::TopModalName() const { return wm->GetTopModal()->GetName(); }

// Names must match exactly; a window opened twice counts twice.
int GameScreenTest::CountModals(const std::string& name) const {
  int n = 0;
  for (engine::TModalWindow* m : wm->GetModalStack())
    if (m->GetName() == name) ++n;
  return n;
}

engine::TWindow* GameScreenTest::Find(const std::string& name) const { return wm->FindWindow(name); }

}  // namespace garvo_test
