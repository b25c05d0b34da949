// libFuzzer target: a layout file (Lua text whose constructors describe a window tree)
// must build what it can, or be reported, for any bytes: the game's window types
// included, opened as a modal, updated and drawn, and closed again.
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "app/script_classes.h"
#include "app/window_types.h"
#include "framework/lua_state.h"
#include "framework/script_class.h"
#include "framework/window_type.h"
#include "framework/zu_modal_window.h"
#include "platform/lua_watch.h"
#include "platform/script.h"
#include "platform/window/modal_window.h"
#include "platform/window/window_manager.h"
#include "tests/fuzz/fuzz_support.h"

namespace fs = std::filesystem;

namespace {
fs::path gContent;
engine::TWindowManager* gWm = nullptr;

// Random Lua text must never reach the machine around it (files, programs).
constexpr const char* kNoWayOut =
    "io = nil; package = nil; debug = nil; require = nil; dofile = nil; loadfile = nil\n"
    "if os then os = { time = os.time, clock = os.clock, date = os.date } end\n";
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fs::path dir = garvo_fuzz::ScratchDir("layout");
  gContent = dir / "content";
  fs::create_directories(dir / "user");
  fs::create_directories(gContent / "ui");
  for (const char* image : {"button", "button_rollover", "button_pressed"})
    fs::copy_file(GARVO_FUZZ_DATA "/images/rgba.png", gContent / "ui" / (std::string(image) + ".png"));
  garvo_fuzz::WriteFile(gContent / "strings.xml",
                        "<Row><Cell><Data>title</Data></Cell><Cell><Data>GARVO %1%</Data></Cell></Row>\n");
  garvo_fuzz::StartEngine(gContent, dir / "user", true);
  gWm = engine::TWindowManager::GetInstance();
  AddGameWindowTypes();
  AddWindowTypesTo(*gWm);
  zuLuaState L(gWm->GetScript()->GetLuaState());
  RegisterModalBindings(L);
  AddGameScriptClasses();
  RegisterScriptClasses(L);
  if (!gWm->GetScript()->DoLuaString(kNoWayOut)) std::abort();
  // As in the game: Lua that runs too long within a frame is stopped.
  engine::SetLuaWatchLimit(0.25);
  engine::ArmLuaWatch();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  garvo_fuzz::WriteFile(gContent / "layouts/fuzz.lua", data, size);
  engine::RestartLuaWatch();
  engine::TModalWindow* modal = gWm->OpenModal("layouts/fuzz.lua");
  for (int i = 0; i < 3; ++i) garvo_fuzz::Frame();
  if (modal && gWm->IsOnModalStack(modal->GetId())) gWm->DoPopModal(modal);
  // What the layout opened or reported over itself (error dialogs) goes too.
  while (gWm->GetModalStack().size() > 1) gWm->DoPopModal(gWm->GetTopModal());
  garvo_fuzz::Frame();
  return 0;
}
