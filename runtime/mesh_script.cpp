// The mesh as scripts see it: six methods on "tMesh". Meshes are made by the scene and the actors,
// never by scripts, so the class has no factory.
#include "framework/lua_binding.h"
#include "framework/script_class.h"
#include "runtime/mesh.h"

namespace {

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
  static ScriptClassDescriptor d{"tMesh", 0, nullptr, &RegisterMeshMethods, &baseObj::Descriptor()};
  return d;
}
