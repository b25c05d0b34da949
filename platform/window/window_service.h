#pragma once
// The window manager as an engine service: made before init, gone after shutdown.
namespace engine {

void StartWindowService();
void StopWindowService();
// The engine's own window types ("Window", "ModalWindow", "Text", ...).
class TWindowManager;
void RegisterEngineWindowTypes(TWindowManager& wm);
// The Lua functions content sees, and the harness additions.
void RegisterWindowLuaApi();
void RegisterWindowHarness();

}  // namespace engine
