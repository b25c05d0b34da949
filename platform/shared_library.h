#pragma once
// Libraries the game opens when first needed instead of at load time: the first
// of their names that loads, and their functions by name.
#include <dlfcn.h>

#include <initializer_list>
#include <string>

namespace engine {

// The first of names that loads; null, with why = "cannot load WHAT: reason", when none does.
// Never closed: what such a library made may still be freed at exit.
void* OpenSharedLibrary(std::initializer_list<const char*> names, const char* what, std::string& why);

// One function of lib by name; false, with why = "WHAT has no NAME", when it is missing.
template <typename F>
bool BindSymbol(void* lib, const char* what, const char* name, F& out, std::string& why) {
  out = reinterpret_cast<F>(dlsym(lib, name));
  if (!out) why = std::string(what) + " has no " + name;
  return out != nullptr;
}

// A library's function table as its loader made it: whole, or the reason it is not.
template <class Api>
struct TLoadedLibrary {
  Api api{};
  bool ok = false;
  std::string why;
};

// The table when it is whole; null, with why, when it is not.
template <class Api>
const Api* LoadedApi(const TLoadedLibrary<Api>& l, std::string& why) {
  if (!l.ok) {
    why = l.why;
    return nullptr;
  }
  return &l.api;
}

}  // namespace engine
