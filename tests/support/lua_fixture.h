#pragma once
// A bare Lua state with the game's class tables, and the error reports the
// game made meanwhile (read back from the engine log).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/lua_state.h"

namespace garvo_test {

class LuaFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs text as a chunk named "=test"; false with the message on a Lua error.
  bool Run(const std::string& text, std::string* error = nullptr);
  // Runs text that returns one value, answered through tostring.
  std::string Eval(const std::string& text);

  // "title: body" of every GlobalLuaError report since SetUp.
  std::vector<std::string> Reports() const;

  lua_State* L = nullptr;
  zuLuaState S;
};

}  // namespace garvo_test
