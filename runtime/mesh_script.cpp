#include "framework/script_class.h"
#include "runtime/mesh.h"

// The mesh's script methods come with the script-interface issue; meshes are
// made by the scene and the actors, never by scripts.
ScriptClassDescriptor& tMesh::Descriptor() {
  static ScriptClassDescriptor d{"tMesh", 0, nullptr, nullptr, &baseObj::Descriptor()};
  return d;
}
