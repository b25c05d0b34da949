#pragma once
// A main scene over a content folder of the test's own, with its actors
// stepped by hand (the game screen's step is not needed to drive them).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/script_apis.h"
#include "app/script_classes.h"
#include "framework/script_class.h"
#include "runtime/state/scene_list.h"
#include "platform/log.h"
#include "runtime/actor/actor.h"
#include "runtime/scene/lua_environment.h"
#include "runtime/scene/scene.h"
#include "runtime/session.h"
#include "support/engine_fixture.h"
#include "support/lua_eval.h"

namespace garvo_test {

class SceneTest : public FileSystemTest {
 protected:
  void SetUp() override {
    FileSystemTest::SetUp();
    engine::SetLogToStderr(false);
    engine::ClearRecentLog();
    ClearScriptClassList();
    AddGameScriptClasses();
    ClearScriptApiList();
    AddGameScriptApis();
    NewGameSession();
    content.Write("quest/shared.lua", "shared_ran = (shared_ran or 0) + 1\n");
    scene = std::make_unique<tScene>();
    GetMainScene() = scene.get();
  }
  void TearDown() override {
    scene.reset();
    EndGameSession();
    ClearScriptClassList();
    ClearScriptApiList();
    engine::SetLogToStderr(true);
    FileSystemTest::TearDown();
  }

  // Writes "quest/<name>.lua" and lists it under folder "quest/".
  void WriteScene(const std::string& name, const std::string& script) {
    content.Write("quest/" + name + ".lua", script);
    GetSceneList().push_back({name, name, "quest/"});
  }
  bool Load(const std::string& name) { return scene->LoadSceneByName(name); }

  // One game step of every actor, in list order; actors spawned meanwhile are stepped too.
  void Step(int n = 1) {
    for (int k = 0; k < n; ++k)
      for (size_t i = 0; i < scene->actors.size(); ++i)
        if (scene->actors[i]) scene->actors[i]->Step();
  }

  // Runs Lua text in the scene's state; answers its first result through tostring.
  std::string Eval(const std::string& text) {
    lua_State* L = scene->GetLua().GetState();
    return garvo_test::EvalLua(L, text);
  }

  // "title: body" of every script error report since SetUp.
  static std::vector<std::string> Reports() {
    const std::string prefix = "GlobalLuaError: ";
    std::vector<std::string> out;
    for (const auto& line : engine::RecentLog())
      if (line.rfind(prefix, 0) == 0) out.push_back(line.substr(prefix.size()));
    return out;
  }
  static int CountReports(const std::string& part) {
    int n = 0;
    for (const auto& r : Reports())
      if (r.find(part) != std::string::npos) ++n;
    return n;
  }

  std::unique_ptr<tScene> scene;
};

}  // namespace garvo_test
