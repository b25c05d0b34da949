// The least a game of ours does before its first frame: SDL video (the dummy
// driver, as the headless game uses), an 800 x 600 window with a software
// renderer, a Lua state with its libraries running one line, one presented frame.
#include <SDL.h>

#include <cstdio>

#include "platform/lua.h"

int main() {
  SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "garvo_first_frame_peer: SDL_Init: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("peer", 0, 0, 800, 600, SDL_WINDOW_HIDDEN);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
  if (!renderer) {
    std::fprintf(stderr, "garvo_first_frame_peer: %s\n", SDL_GetError());
    SDL_Quit();
    return 1;
  }
  lua_State* L = luaL_newstate();
  luaL_openlibs(L);
  int rc = luaL_dostring(L, "frame = 1");
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  lua_close(L);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return rc == 0 ? 0 : 1;
}
