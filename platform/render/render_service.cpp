#include "platform/render/render_service.h"

#include "platform/engine_main.h"
#include "platform/files.h"
#include "platform/harness.h"
#include "platform/lua.h"
#include "platform/lua_values.h"
#include "platform/platform.h"
#include "platform/render/fonts.h"
#include "platform/render/image_prefetch.h"
#include "platform/render/renderer.h"
#include "platform/tasks.h"

namespace engine {

namespace {
// Re-creates every texture from its CPU copy after the renderer lost them.
class TextureRebuildTask : public TTask {
 public:
  bool DoTask() override {
    if (TRenderer* r = TRenderer::GetInstance()) r->RebuildTextures();
    return true;
  }
};
TextureRebuildTask g_rebuild;

int LuaScreenshot(lua_State* L) {
  // "user:NAME" writes into the player folder, where ReadFile finds it again.
  const std::string name = luaL_checkstring(L, 1);
  std::string path = name;
  if (name.rfind("user:", 0) == 0) {
    path = UserFilePath(name).string();
    if (path.empty()) {
      lua_pushboolean(L, false);
      return 1;
    }
  }
  lua_pushboolean(L, SaveScreenshot(path));
  return 1;
}

int LuaPixelAt(lua_State* L) {
  int x = LuaCheckInt(L, 1);
  int y = LuaCheckInt(L, 2);
  unsigned char rgba[4];
  if (!ReadPixel(x, y, rgba)) {
    lua_pushnil(L);
    return 1;
  }
  for (unsigned char c : rgba) lua_pushinteger(L, c);
  return 4;
}
}  // namespace

void StartRenderService() {
  TRenderer::StartService();
  // First on the list, so the game's own reset tasks find the textures back.
  TPlatform::GetInstance()->AddTextureResetTask(&g_rebuild);
  static bool registered = false;  // the harness keeps its list across engine restarts
  if (!registered) {
    static const LuaFunction kHarness[] = {
        {"Screenshot", LuaScreenshot},
        {"PixelAt", LuaPixelAt},
    };
    AddHarnessFunctions(kHarness);
    registered = true;
  }
}

void StopRenderService() {
  DropPrefetchedImages();  // whatever was left queued goes with the renderer
  TPlatform::GetInstance()->RemoveTextureResetTask(&g_rebuild);
  StopFonts();
  TRenderer::StopService();
}

}  // namespace engine
