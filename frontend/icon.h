/*
 * Holds what one slot shows and does, filled in by its owner through setters: image, dimmed flag,
 * texts, command and target position. The mouse handlers and the animation task are overridden
 * here, and hover is kept as a bit in mHover. The text sprites start out null, so whoever asks for
 * one through a getter has to check it.
 */
#pragma once
// tIcon: one slot of an inventory strip. It shows an item image (enlarged while
// hovered), a caption box above itself while hovered and an overtext over itself,
// and runs its command when clicked.
#include <memory>
#include <string>

#include "framework/vec2.h"
#include "platform/lua_ref.h"
#include "platform/window/window.h"

namespace engine {
class TSprite;
class TTextSprite;
class TTexture;
}  // namespace engine

class tIcon : public engine::TWindow {
 public:
  tIcon() = default;
  ~tIcon() override;

  static std::unique_ptr<engine::TWindow> Create();
  // The address of Create is the class id, so it is distinct for each class and needs no table of
  // numbers.
  static engine::TClassId ClassId() { return &Create; }
  const char* GetClassName() const override { return "tIcon"; }
  bool IsKindOf(engine::TClassId id) const override { return id == ClassId() || TWindow::IsKindOf(id); }

  void Init(engine::TWindowStyle& style) override;
  void Draw() override;
  bool OnTaskAnimate() override;
  // Takes the press in any state, even when dimmed or without a command.
  bool OnMouseDown(engine::TPoint) override { return true; }
  bool OnMouseUp(engine::TPoint p) override;
  bool OnMouseMove(engine::TPoint p) override;
  bool OnMouseLeave() override;

  // No table: no text sprites.
  void SetTextStyle(const engine::TLuaTable* font);
  void SetCommand(engine::TLuaFunction f) { mCommand = std::move(f); }
  bool HasCommand() const { return mCommand.IsValid(); }

  void SetDimmed(bool d) { mDimmed = d; }
  bool IsDimmed() const { return mDimmed; }
  void SetImage(std::shared_ptr<engine::TTexture> t);
  std::shared_ptr<engine::TTexture> GetImage() const;
  void SetOvertextColor(const engine::TFloatColor& c);
  void SetOvertextAlignment(int flags);
  void SetOvertext(const std::string& text);
  void SetCaption(const std::string& text);
  // Bit 0 alone means hovered: mHover 3 gives true, 2 gives false.
  bool IsHovered() const { return (mHover & 1) != 0; }
  // Sets mSize and not the window's own size, so a caller that wants both calls SetSize as well,
  // as tIconStrip::Init does.
  void SetSize2(float w, float h) { mSize = {w, h}; }

  engine::TTextSprite* GetCaptionSprite() const { return mCaption.get(); }
  engine::TTextSprite* GetOvertextSprite() const { return mOvertext.get(); }
  void SetTarget(zuVec2 t) { mTarget = t; }
  zuVec2 GetPosition() const { return mPosition; }

 private:
  void DrawCaption(float cx, float top);

  zuVec2 mSize;
  zuVec2 mPosition, mTarget, mSpare;
  int mHover = 0;
  engine::TLuaFunction mCommand;
  std::shared_ptr<engine::TTextSprite> mOvertext, mCaption;
  std::shared_ptr<engine::TSprite> mImage;
  uint8_t mDimmed = 0;
};
