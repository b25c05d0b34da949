#pragma once
// Layout files: Lua scripts that describe a window tree with one constructor per
// window type, TypeName{ name=..., x=..., y=..., w=..., h=..., <keys>, <children...> }.
// A constructor only returns its table marked as a description; the tree is built
// afterwards: create, geometry and flags, Init, the layout's name, the children in
// order, PostChildrenInit. The top-level window is the file's returned description,
// or else the last description that no other adopted as a child. A constructor
// call whose name is nil (an unknown type) is reported with its line and builds
// nothing, and the rest of the layout goes on.
#include <memory>
#include <string>

#include "platform/lua.h"

namespace engine {

class TWindow;
class TWindowManager;

// Defines (or redefines) the global constructor of a window type.
void DefineLayoutConstructor(lua_State* L, const std::string& typeName);
bool IsWindowDescription(lua_State* L, int idx);

// Runs a layout file and builds its top-level window. An error in the file or an
// unknown window type is reported once with file and line; what can be built is.
std::unique_ptr<TWindow> BuildLayoutFile(TWindowManager& wm, lua_State* L, const std::string& file);
// Builds the description at idx (and its children); parent may be null.
std::unique_ptr<TWindow> BuildWindow(TWindowManager& wm, lua_State* L, int idx, TWindow* parent,
                                     const std::string& file);

}  // namespace engine
