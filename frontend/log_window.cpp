/*
 * Fills the log's text children from a table of rows, each giving a child name, a function that
 * works out the value and a total. PostChildrenInit walks the table once, after the base class has
 * done its part, and formats each value through the string table. Nothing here refreshes the texts
 * later, so they show the state as it was when the window was built.
 */
#include "frontend/log_window.h"

#include <cstdio>
#include <functional>
#include <string>

#include "runtime/state/scene_list.h"
#include "platform/lua_values.h"
#include "platform/platform.h"
#include "platform/script.h"
#include "platform/string_table.h"
#include "platform/window/modal_window.h"
#include "platform/window/text.h"
#include "platform/window/window_manager.h"
#include "runtime/state/gamestate.h"
#include "runtime/scene/scene.h"
#include "runtime/state/item_scenes.h"

namespace {

std::string Num(int v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%d", v);
  return buf;
}

std::string CountOf(const char* name) { return Num(GetGamestate().Get(name)); }

struct Row {
  const char* child;
  // The value; false skips the row (the rank without a main scene).
  std::function<bool(std::string&)> value;
  // An empty string where the row has no total; never null.
  const char* total;
};

}  // namespace

std::unique_ptr<engine::TWindow> tLogWindow::Create() { return std::make_unique<tLogWindow>(); }

void tLogWindow::Init(engine::TWindowStyle& style) {
  if (engine::TModalWindow* modal = GetModalParent()) modal->SetDefaultFocus(this);
  zuWindow::Init(style);
}

// Also gives 0 when there is no window manager or no script yet.
int tLogWindow::RunGetProgress() {
  engine::TWindowManager* wm = engine::TWindowManager::GetInstance();
  engine::TScript* script = wm ? wm->GetScript() : nullptr;
  if (!script) return 0;
  lua_State* L = script->GetLuaState();
  lua_getfield(L, LUA_GLOBALSINDEX, "get_progress");
  // Runs the function just pushed, with no arguments and one result. That result is read and then
  // popped, which leaves the stack as it was found.
  script->RunFunction(0, 1);
  const int progress = engine::LuaToInt(L, -1);
  lua_pop(L, 1);
  return progress;
}

void tLogWindow::PostChildrenInit(engine::TWindowStyle& style) {
  zuWindow::PostChildrenInit(style);
  // The functions run only when their child is found, so a layout without "progress" never calls
  // the script's get_progress.
  const Row rows[] = {
      {"progress", [](std::string& v) { v = Num(RunGetProgress()); return true; }, ""},
      {"points", [](std::string& v) { v = Num(GetGamestate().GetScore()); return true; }, ""},
      {"rank",
       [](std::string& v) {
         // Returning false leaves the text that the layout gave the child.
         if (!GetMainScene()) return false;
         // The main scene's lookup: its text for the rank's id, or the id itself.
         // A score above every rank has no id; looking up "" would show the
         // missing-text marker, so it stays empty.
         const std::string id = GetRankList().GetRankDesc(GetGamestate().GetScore());
         v = id.empty() ? std::string() : ItemScenes().ItemText(id);
         return true;
       },
       ""},
      {"crackers_found", [](std::string& v) { v = CountOf("crackers_found"); return true; }, kCrackersTotal},
      {"crackers_used", [](std::string& v) { v = CountOf("crackers_used"); return true; }, ""},
      {"pieces_o_eight_found", [](std::string& v) { v = CountOf("pieces_o_eight_found"); return true; }, kPiecesTotal},
      {"pieces_o_eight_used", [](std::string& v) { v = CountOf("pieces_o_eight_used"); return true; }, ""},
  };
  engine::TStringTable* table = engine::TPlatform::GetInstance()->GetStringTable();
  for (const Row& row : rows) {
    engine::TWindow* child = FindChildWindow(row.child, -1);
    if (!child) continue;  // and its value is never looked up
    std::string value;
    if (!row.value(value)) continue;
    // With 12 crackers found, the entry "crackers_found" gets "12" and "90" as its first two
    // arguments. A child that is not a text is left alone.
    if (auto* text = engine::WindowCast<engine::TText>(child))
      text->SetText(table->GetString(row.child, value, row.total, "", "", ""));
  }
}
