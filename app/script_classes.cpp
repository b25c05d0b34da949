// The classes scripts can see, in the fixed order their tables are made.
#include "app/script_classes.h"

#include "framework/base_obj.h"
#include "framework/script_class.h"
#include "framework/sfx_manager.h"
#include "runtime/actor/actor.h"
#include "runtime/mesh/mesh.h"
#include "runtime/scene/scene.h"
#include "runtime/state/diary.h"
#include "runtime/state/gamestate.h"
#include "runtime/state/inventory.h"

void AddGameScriptClasses() {
  // The order is part of the contract: the seven game classes, then baseObj.
  AddScriptClass(&tSFXManager::Descriptor());
  AddScriptClass(&tDiary::Descriptor());
  AddScriptClass(&tGamestate::Descriptor());
  AddScriptClass(&tGirl::Descriptor());
  AddScriptClass(&tInventory::Descriptor());
  AddScriptClass(&tMesh::Descriptor());
  AddScriptClass(&tScene::Descriptor());
  AddScriptClass(&baseObj::Descriptor());
}
