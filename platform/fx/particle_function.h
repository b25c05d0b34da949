#pragma once
// A value the game feeds a particle script: registered under a name with
// TLuaParticleSystem::AddParticleFunction, the script calls it like a function
// without arguments and gets GetResultWidth() numbers back.
#include "platform/lua.h"

namespace engine {

class TParticleFunction {
 public:
  virtual ~TParticleFunction() = default;
  virtual const char* GetClassName() const { return "TParticleFunction"; }
  // How many values Evaluate pushes.
  virtual int GetResultWidth() const = 0;
  // Pushes exactly GetResultWidth() values and answers true, or pushes nothing
  // and answers false (the script then gets nils).
  virtual bool Evaluate(lua_State* L) = 0;
};

}  // namespace engine
