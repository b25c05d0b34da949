#pragma once
// The rendering service: the renderer, SDL_ttf, the texture-reset task and the
// harness's Screenshot and PixelAt.
namespace engine {

void StartRenderService();
void StopRenderService();

}  // namespace engine
