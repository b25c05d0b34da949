// Script errors reach the player through the error dialog, with file and line.
#include <gtest/gtest.h>

#include <memory>

#include "framework/base_obj.h"
#include "framework/lua_binding.h"
#include "framework/lua_obj.h"
#include "framework/script_class.h"
#include "framework/script_error.h"
#include "platform/lua_register.h"
#include "platform/log.h"
#include "platform/platform.h"
#include "platform/script.h"
#include "platform/window/window_manager.h"
#include "support/engine_fixture.h"

namespace {

// A minimal script class whose one method counts its calls, which tells a call that reached native
// code from one that was stopped on the way.
class Poked : public baseObj {
 public:
  Poked() { SetClass(&Descriptor()); }
  static ScriptClassDescriptor& Descriptor() {
    // A function-local static gives one descriptor for the whole run, so the constructor and the
    // class list refer to the same object.
    static ScriptClassDescriptor d{"Poked", 0, nullptr, &BindMethods, &baseObj::Descriptor()};
    return d;
  }
  static void BindMethods(zuLuaState& L) { LuaRegisterMethod(L, "Poke", &Poked::Poke); }
  void Poke() { ++pokes; }
  int pokes = 0;
};

// Kept at file scope because InitWithObject receives no fixture, yet the tests and TearDown need
// the object too.
std::unique_ptr<Poked> g_obj;

bool InitWithObject(const char*) {
  lua_State* L = engine::TPlatform::GetInstance()->GetFrontEndScript()->GetLuaState();
  zuLuaState S(L);
  // The class list outlives a single engine start, so it is emptied before it is filled. It must
  // be filled before RegisterScriptClasses, and the object is made and bound only after that.
  ClearScriptClassList();
  AddScriptClass(&Poked::Descriptor());
  AddScriptClass(&baseObj::Descriptor());
  RegisterScriptClasses(S);
  lua_register(L, "GlobalLuaError", engine::LuaForward<&GlobalLuaError>);
  g_obj = std::make_unique<Poked>();
  g_obj->Bind(S);
  // Push leaves the object's table on the Lua stack, and lua_setglobal takes it off again under
  // the name obj.
  g_obj->GetTable()->Push();
  lua_setglobal(L, "obj");
  return true;
}

class ErrorDialogTest : public garvo_test::EngineTest {
 protected:
  void SetUp() override {
    engine::SetLogToStderr(false);
    content.Write("scripts/error.lua",
                  "return ModalWindow{ name = 'error', x = 0, y = 0, w = 800, h = 600,"
                  "  Text{ name = 'errortext', x = 20, y = 20, w = 760, h = 500, label = body } }");
    engine::EngineCallbacks cb;
    cb.init = &InitWithObject;
    ASSERT_TRUE(Start(cb));
  }
  void TearDown() override {
    // The object is bound to the engine's Lua state, so it goes first, while that state still
    // exists.
    g_obj.reset();
    EngineTest::TearDown();
    ClearScriptClassList();
    engine::SetLogToStderr(true);
  }
  engine::TWindowManager* wm() { return engine::TWindowManager::GetInstance(); }
  bool RunText(const std::string& text) {
    // The leading '=' tells Lua to use the rest of the chunk name as it stands, which is why the
    // report reads "File content.lua".
    return engine::TPlatform::GetInstance()->GetFrontEndScript()->DoLuaString(text, "=content.lua");
  }
};

TEST_F(ErrorDialogTest, DotCallOpensOneErrorDialogWithFileAndLine) {
  ASSERT_NE(wm(), nullptr);
  size_t modals = wm()->GetModalStack().size();
  EXPECT_TRUE(RunText("obj:Poke()\nobj.Poke()\nafter = true"));  // the script goes on after the report
  EXPECT_EQ(g_obj->pokes, 1);
  ASSERT_TRUE(Frames(2));
  const auto& log = wm()->GetDialogLog();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].file, "scripts/error.lua");
  EXPECT_EQ(log[0].title, "#Missing base object in Lua function call");
  EXPECT_EQ(log[0].body, "#Called Function Poke\nFile content.lua\nLine 2");
  EXPECT_EQ(wm()->GetModalStack().size(), modals + 1);
  EXPECT_NE(wm()->FindWindow("error"), nullptr);

  // A second error while the first dialog is up is logged, not stacked.
  EXPECT_TRUE(RunText("GlobalLuaError('Second', 'report')"));
  ASSERT_TRUE(Frames(2));
  ASSERT_EQ(wm()->GetDialogLog().size(), 2u);
  EXPECT_EQ(wm()->GetDialogLog()[1].title, "#Second");
  EXPECT_EQ(wm()->GetDialogLog()[1].body, "#report");
  // The dialog log grew to two entries while the stack kept its single extra modal.
  EXPECT_EQ(wm()->GetModalStack().size(), modals + 1);
  EXPECT_TRUE(engine::RecentLogContains("GlobalLuaError: Second: report"));
}

}  // namespace
