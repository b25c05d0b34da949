/*
 * Tries a list of library names in order with dlopen, keeping the loader's last error when none of
 * them opens.
 */
#include "platform/shared_library.h"

namespace engine {

void* OpenSharedLibrary(std::initializer_list<const char*> names, const char* what, std::string& why) {
  for (const char* name : names)
    if (void* lib = dlopen(name, RTLD_NOW | RTLD_LOCAL)) return lib;
  const char* e = dlerror();
  why = std::string("cannot load ") + what + ": " + (e ? e : "not found");
  return nullptr;
}

}  // namespace engine
