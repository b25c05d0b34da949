#pragma once
// Walk meshes for tests: written as ".dcombo" into the test's content folder and loaded from there.
#include <string>

#include "runtime/mesh/mesh.h"
#include "support/engine_fixture.h"
#include "tools/meshc/dcombo_source.h"

namespace garvo_test {

// The 99-byte reference square (formats.md), byte for byte.
std::string ReferenceSquareBytes();

class MeshTest : public FileSystemTest {
 protected:
  // Writes bytes as content file `name` and loads it; answers LoadDcombo's result.
  int LoadBytes(tMesh& mesh, const std::string& bytes, const std::string& name = "test.dcombo");
  // Compiles a JSON source (the compiler's format) and loads it; fails the test on a bad source.
  int LoadJson(tMesh& mesh, const std::string& json, const std::string& name = "test.dcombo");
};

}  // namespace garvo_test
