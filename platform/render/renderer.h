#pragma once
// TRenderer: the engine's 2D renderer over the SDL_Renderer the engine loop made.
// Coordinates are logical (800x600 on screen, texture pixels inside a render
// target). Viewport and clip are stacks; a pushed clip replaces the current one
// (it does not intersect), so a full-screen clip can widen a window's clip.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/types.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class TTexture;

// The script BLENDMODE values, plus the engine's own "copy" mode 5.
enum BlendMode : int {
  kBlendNormal = 0,
  kBlendOpaque = 1,    // writes without blending
  kBlendAdd = 2,
  kBlendSubtract = 3,
  kBlendMultiply = 4,
  kBlendCopy = 5,      // writes without blending (alpha included)
};

enum PrimitiveType : int {
  kPrimLineList = 2,
  kPrimLineStrip = 3,
  kPrimTriangleList = 4,
  kPrimTriangleStrip = 5,
  kPrimTriangleFan = 6,
};

struct TVertex {
  float x = 0, y = 0, z = 0;
  TPackedColor color = 0xffffffff;  // ARGB
  float u = 0, v = 0;
};

// Blend mode and two stored options for the untextured and vertex drawing.
class TDrawState {
 public:
  void SetBlendMode(int mode) { mBlend = mode; }
  int GetBlendMode() const { return mBlend; }
  void SetOptionA(int v) { mOptionA = v; }
  void SetOptionB(int v) { mOptionB = v; }
  int GetOptionA() const { return mOptionA; }
  int GetOptionB() const { return mOptionB; }

 private:
  int mBlend = kBlendNormal;
  int mOptionA = 0;
  int mOptionB = 0;
};

// The texture DrawVertices samples; none draws flat colour.
class TBasicEffect {
 public:
  void SetTexture(std::shared_ptr<TTexture> t) { mTexture = std::move(t); }
  const std::shared_ptr<TTexture>& GetTexture() const { return mTexture; }

 private:
  std::shared_ptr<TTexture> mTexture;
};

class TRenderer {
 public:
  // Null while the engine has no renderer.
  static TRenderer* GetInstance();
  // Engine service hooks.
  static void StartService();
  static void StopService();

  // A 2D block; false when there is nothing to draw on. Blocks nest.
  bool Begin2d();
  void End2d();
  bool In2d() const { return mDepth2d > 0; }

  // Viewport rectangles are absolute (screen or target); drawing inside is
  // relative to the viewport's top-left.
  void PushViewport(const TIntRect& r);
  void PopViewport();
  TIntRect GetViewport() const;
  // Clip rectangles are absolute too.
  void PushClipRect(const TIntRect& r);
  void PopClipRect();
  TIntRect GetClipRect() const;  // the whole target when none is pushed

  // Fills on the current target with the draw state's blend mode.
  void FillRect(const TIntRect& r, const TFloatColor& c);
  void FillRect(const TIntRect& r, TPackedColor c);
  // Draws vertices with the current effect's texture and the draw state's blend mode.
  void DrawVertices(int primitive, const TVertex* v, int count);
  void DrawVertices(int primitive, const std::vector<TVertex>& v) { DrawVertices(primitive, v.data(), static_cast<int>(v.size())); }

  // Draws a texture (or its source part; empty = all) stretched over dst, in the
  // current viewport, with an alpha and a blend mode. Windows draw their images so.
  void DrawTexture(const std::shared_ptr<TTexture>& t, const TIntRect& dst, const TIntRect& src = {},
                   float alpha = 1.0f, int blendMode = kBlendNormal);

  // Renders into a texture made as a render target until EndRenderTarget. Nests.
  bool BeginRenderTarget(const std::shared_ptr<TTexture>& target);
  void EndRenderTarget();
  bool InRenderTarget() const { return !mTargets.empty(); }

  TDrawState& GetDrawState() { return mState; }
  TBasicEffect& GetEffect() { return mEffect; }

  // Renderer options are stored; none changes the drawing.
  void SetOption(const std::string& key, const std::string& value) { mOptions[key] = value; }
  std::string GetOption(const std::string& key) const;

  // Largest texture side the renderer takes (images beyond it stay CPU-only).
  int GetMaxTextureSize() const;
  void SetMaxTextureSizeForTest(int size) { mMaxOverride = size; }  // 0: the renderer's own

  SDL_Renderer* GetSDLRenderer() const { return mSDL; }
  // Changes whenever the renderer's textures were lost (reset, restart).
  uint64_t GetGeneration() const { return mGeneration; }
  // Re-creates every texture from its CPU copy (the texture-reset task).
  void RebuildTextures();

  // Internal: the SDL blend mode of one of ours, and setting it (false when the
  // renderer lacks it and draws it blended instead).
  static int ToSDLBlend(int mode);
  bool SetTextureBlend(SDL_Texture* t, int mode);
  void SetDrawBlend(int mode);
  // An empty clip is pushed: nothing is drawn.
  bool ClipIsEmpty() const;
  // A draw went to the current target (it now holds newer pixels than its CPU copy).
  void NoteDrawn();
  // Reads a texture's GPU pixels (ARGB32, tightly packed).
  bool ReadTexture(TTexture& t, uint32_t* out);
  // Current target size in logical pixels.
  int TargetWidth() const;
  int TargetHeight() const;

 private:
  struct Target {
    std::shared_ptr<TTexture> texture;
    std::vector<TIntRect> viewports;
    std::vector<TIntRect> clips;
  };
  void Apply();  // viewport and clip to SDL

  SDL_Renderer* mSDL = nullptr;
  int mDepth2d = 0;
  std::vector<TIntRect> mViewports;
  std::vector<TIntRect> mClips;
  std::vector<Target> mTargets;
  TDrawState mState;
  TBasicEffect mEffect;
  std::map<std::string, std::string> mOptions;
  int mMaxOverride = 0;
  uint64_t mGeneration = 1;
  bool mWarnedBlend = false;
};

}  // namespace engine
