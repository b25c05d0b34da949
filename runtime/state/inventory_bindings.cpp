// The bag's script side: the class "tInventory", its 15 methods and the two
// caption colour globals.
#include "framework/lua_binding.h"
#include "framework/lua_obj.h"
#include "framework/script_class.h"
#include "platform/lua_register.h"
#include "runtime/state/inventory.h"
#include "runtime/state/item_scenes.h"

namespace {

// Registered with the inventory's methods, as its registrar does.
const engine::LuaFunction kInventoryFunctions[] = {
    {"SetCaptionColorIn", engine::LuaForward<&SetCaptionColorIn>},
    {"SetCaptionColorEdge", engine::LuaForward<&SetCaptionColorEdge>},
};

baseObj* CreateInventory() { return baseObj::MadeForScript(std::make_unique<tInventory>()); }

}  // namespace

// Built on first use, which is the construction of the first bag at the latest, since the
// constructor asks for it.
ScriptClassDescriptor& tInventory::Descriptor() {
  // The two bags belong to the game state; one a script makes with "Factory" belongs to its table.
  static ScriptClassDescriptor d{"tInventory", 0, &CreateInventory, &RegisterInventoryMethods,
                                 &baseObj::Descriptor()};
  return d;
}

// Ties the object to its script class, for the game state's own bags as well as for those scripts
// make.
tInventory::tInventory() { SetClass(&Descriptor()); }

// Called as bag:AddInventory(desc, false), the stack holds three values: the flag is read from 3
// and the description from 2. The zero returned is the number of results for the script, whether
// or not an item was stored.
int tInventory::AddInventory(zuLuaState& L) {
  // Arguments after the receiver: (description [, popup]); a trailing boolean is the popup flag.
  int last = L.GetTop();
  bool popup = true;
  // The lower bound of 2 keeps the receiver at index 1 from being taken for an argument.
  if (last >= 2 && L.IsBoolean(last)) {
    popup = L.ToBoolean(last);
    --last;
  }
  if (last < 2 || !L.IsTable(last)) return 0;
  // The table is pushed again because a popup flag, when given, lies above it on the stack.
  L.PushValue(last);
  zuLuaTable d(L.GetState(), "invdesc");
  tInventoryItem item;
  // The id is turned into display text now, so the bag and the saved game hold the text and not
  // the id.
  item.text = ItemScenes().ItemText(d.GetString("text"));
  item.anim = d.GetString("anim");
  item.bar_anim = d.GetString("bar_anim");
  item.cursor = d.GetString("cursor");
  item.cantuse = d.GetString("cantuse");
  item.overtext = d.GetString("overtext");
  item.overtextColor = d.GetColorField("overtext_color");
  // The hot spot is optional; without the table the item keeps its default one.
  if (std::unique_ptr<zuLuaTable> hot = d.GetTable("cursor_hot")) item.cursorHot = {hot->GetNumber("x"), hot->GetNumber("y")};
  // Visibility and overtext flags are not read from the description, so storing a key again resets
  // them to true and 0. An item without a key can sit in the bag, but SaveItems skips it.
  StoreItem(d.GetString("key"), item, popup);
  return 0;
}

void RegisterInventoryMethods(zuLuaState& L) {
  // This method takes the script state itself because its arguments vary in number; the others
  // have plain typed parameters.
  LuaRegisterMethod(L, "AddInventory", &tInventory::AddInventory);
  LuaRegisterMethod(L, "RemoveInventory", &tInventory::RemoveInventory);
  LuaRegisterMethod(L, "CheckInventory", &tInventory::CheckInventory);
  LuaRegisterMethod(L, "GetInventoryKey", &tInventory::GetInventoryKey);
  LuaRegisterMethod(L, "GetInventoryIndex", &tInventory::GetInventoryIndex);
  LuaRegisterMethod(L, "ShowInventory", &tInventory::ShowInventory);
  LuaRegisterMethod(L, "IsVisible", &tInventory::IsVisible);
  LuaRegisterMethod(L, "GetInventoryLocation", &tInventory::GetInventoryLocation);
  LuaRegisterMethod(L, "GetInventoryCursorHot", &tInventory::GetInventoryCursorHot);
  LuaRegisterMethod(L, "SetInventoryOvertext", &tInventory::SetInventoryOvertext);
  LuaRegisterMethod(L, "SetInventoryOvertextColor", &tInventory::SetInventoryOvertextColor);
  LuaRegisterMethod(L, "SetInventoryOvertextFlags", &tInventory::SetInventoryOvertextFlags);
  LuaRegisterMethod(L, "MoveInventory", &tInventory::MoveInventory);
  LuaRegisterMethod(L, "JumpInventoryToTarget", &tInventory::JumpInventoryToTarget);
  LuaRegisterMethod(L, "PositionInventoryForVisibility", &tInventory::PositionInventoryForVisibility);
  engine::RegisterLuaFunctions(L.GetState(), kInventoryFunctions);
}
