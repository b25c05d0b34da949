// The mesh as scripts see it: six methods on "tMesh". The scene and the actors own theirs; one a
// script makes with "Factory" belongs to its table.
#include "framework/lua_binding.h"
#include "framework/script_class.h"
#include "runtime/mesh/mesh.h"

namespace {

baseObj* CreateMesh() { return baseObj::MadeForScript(std::make_unique<tMesh>()); }

void RegisterMeshMethods(zuLuaState& L) {
  LuaRegisterMethod(L, "SetPolyState", &tMesh::SetPolyState);
  LuaRegisterMethod(L, "PolyCollide", &tMesh::PolyCollide);
  LuaRegisterMethod(L, "LookupPolyLabelByIndex", &tMesh::LookupPolyLabelByIndex);
  LuaRegisterMethod(L, "LookupVertByLabel", &tMesh::LookupVertByLabel);
  LuaRegisterMethod(L, "VertExists", &tMesh::VertExists);
  LuaRegisterMethod(L, "FindVertLabel", &tMesh::FindVertLabel);
}

}  // namespace

ScriptClassDescriptor& tMesh::Descriptor() {
  static ScriptClassDescriptor d{"tMesh", 0, &CreateMesh, &RegisterMeshMethods, &baseObj::Descriptor()};
  return d;
}
