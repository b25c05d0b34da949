/*
 * Collects pointers to window type entries and hands them on; the entries are not copied, so each
 * must outlive its place in the list.
 */
#include "framework/window_type.h"

#include <algorithm>

#include "platform/window/window_manager.h"

namespace {
// Built on first use, so static initialisers elsewhere can register in any order.
std::vector<const WindowTypeEntry*>& List() {
  static std::vector<const WindowTypeEntry*> list;
  return list;
}
}  // namespace

void AddWindowType(const WindowTypeEntry* entry) {
  auto& list = List();
  if (entry && std::find(list.begin(), list.end(), entry) == list.end()) list.push_back(entry);
}

const std::vector<const WindowTypeEntry*>& WindowTypeList() { return List(); }

void ClearWindowTypeList() { List().clear(); }

void AddWindowTypesTo(engine::TWindowManager& wm) {
  for (const WindowTypeEntry* e : List()) wm.AddWindowType(e->name, e->creator);
}
