#pragma once
// Window types: one entry per game window class, handed in list order to the
// engine's window manager so layouts can build the game's windows by name.
// A creator's address also serves as its class's id for is-kind-of tests.
#include <vector>

#include "platform/window/window.h"

namespace engine {
class TWindowManager;
}

using WindowCreator = engine::TWindowCreator;

struct WindowTypeEntry {
  WindowTypeEntry(const char* n, WindowCreator c) : name(n), creator(c) {}
  const char* name;
  WindowCreator creator;
};

// Appends an entry (an entry already listed is not added twice).
void AddWindowType(const WindowTypeEntry* entry);
const std::vector<const WindowTypeEntry*>& WindowTypeList();
void ClearWindowTypeList();  // tests
// Hands every listed type, in list order, to the window manager (a later name
// replaces an earlier one, the engine's own types included).
void AddWindowTypesTo(engine::TWindowManager& wm);
