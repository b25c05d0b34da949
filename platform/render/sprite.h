#pragma once
// TSprite: a node of the drawing tree. A sprite draws its texture (if any) with
// its parameters combined with its parent's, then its children in ascending
// layer order, stable for equal layers (insertion order), sorted at draw time.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/draw_params.h"

namespace engine {

class TTexture;

class TSprite : public std::enable_shared_from_this<TSprite> {
 public:
  static std::shared_ptr<TSprite> Create(int layer = 0, std::shared_ptr<TTexture> texture = {});
  explicit TSprite(int layer = 0, std::shared_ptr<TTexture> texture = {});
  virtual ~TSprite();
  TSprite(const TSprite&) = delete;
  TSprite& operator=(const TSprite&) = delete;

  // Draws this sprite and its descendants down to depth levels (-1 = all, 0 = itself only).
  virtual void Draw(const TDrawParams& parent, int depth = -1);

  // Adds a child (once; a child of another sprite moves here).
  void AddChild(const std::shared_ptr<TSprite>& child);
  void RemoveChild(TSprite* child);
  void RemoveAllChildren();
  // Removes this sprite from its parent (it may go away if nothing else holds it).
  void RemoveFromParent();
  TSprite* GetParent() const { return mParent; }
  const std::vector<std::shared_ptr<TSprite>>& GetChildren() const { return mChildren; }

  void SetLayer(int layer);
  int GetLayer() const { return mLayer; }
  void SetVisible(bool v) { mVisible = v; }
  bool IsVisible() const { return mVisible; }

  void SetTexture(std::shared_ptr<TTexture> t) { mTexture = std::move(t); }
  const std::shared_ptr<TTexture>& GetTexture() const { return mTexture; }

  TDrawParams& GetDrawParams() { return mParams; }
  const TDrawParams& GetDrawParams() const { return mParams; }
  void SetDrawParams(const TDrawParams& p) { mParams = p; }

  // This sprite's parameters combined with the parent's (transform, tint, alpha).
  static TDrawParams Combine(const TDrawParams& local, const TDrawParams& parent);

 protected:
  // Draws this sprite's own picture with the combined parameters.
  virtual void DrawSelf(const TDrawParams& combined);
  // Draws the children in layer order with the combined parameters.
  void DrawChildren(const TDrawParams& combined, int depth);
  // The children in drawing order (ascending layer, then insertion order).
  const std::vector<std::shared_ptr<TSprite>>& SortedChildren();

 private:
  int mLayer;
  bool mVisible = true;
  std::shared_ptr<TTexture> mTexture;
  TDrawParams mParams;
  TSprite* mParent = nullptr;
  uint64_t mSeq = 0;  // insertion order under the parent
  std::vector<std::shared_ptr<TSprite>> mChildren;
  uint64_t mNextSeq = 0;
  bool mDirty = false;  // children need sorting
};

// Draws the source rectangle of a texture as a quad: the rectangle's top-left at
// -origin in local space, mirrored by the flags, then transformed. Shared by the
// sprite classes.
void DrawTextureQuad(TTexture& texture, const TIntRect& source, TVec2 origin, const TDrawParams& params,
                     int blendMode);
// Draws the source rectangle onto four screen corners (top-left, top-right,
// bottom-right, bottom-left), colour-modulated.
void DrawTexturedCorners(TTexture& texture, const TIntRect& source, const TVec2 corners[4], const TFloatColor& color,
                         int blendMode);

}  // namespace engine
