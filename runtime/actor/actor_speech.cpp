// An actor speaks: a line of text near its mouth (or in the choice box when it
// is the conversation actor), optionally in a bubble and with its voice line,
// and the talking flag that picks its talk animation. Also the offer of answers.
#include <cmath>
#include <vector>

#include "framework/asset_cache.h"
#include "framework/lua_obj.h"
#include "framework/sfx_manager.h"
#include "framework/vocabulary.h"
#include "platform/render/sprite.h"
#include "platform/render/text_sprite.h"
#include "runtime/actor/actor.h"
#include "runtime/game/game_hud.h"
#include "runtime/scene/scene.h"

namespace {

// Speech text and bubbles are drawn over the actors' layers.
constexpr int kTextLayer = 1;
constexpr int kBubbleLayer = 1999;
// A bubble whose text would start above this screen row flips down (BUBBLE_AUTOVFLIP).
constexpr float kAutoVFlipRow = 6;

bool Has(const tGirl& g, AFLAG f) { return g.HasFlag(static_cast<uint32_t>(f)); }

bool IsEllipsis(const std::string& text) { return text == "..." || text == "\xE2\x80\xA6"; }

// Bounds of the laid-out text when drawn at (0, 0), scale 1.
engine::TIntRect MeasureAtOrigin(const engine::TTextSprite& sprite) {
  engine::TDrawParams at;
  at.SetPosition(0, 0);
  return sprite.GetTextBounds(at);
}

bool FacesWest(int dir) {
  return dir == static_cast<int>(DIR::SW) || dir == static_cast<int>(DIR::W) || dir == static_cast<int>(DIR::NW);
}

// Shifts [lo, hi) by the least amount that brings it inside [minLo, maxHi): low edge first.
float ClampShift(int lo, int hi, int minLo, int maxHi) {
  if (lo < minLo) return static_cast<float>(minLo - lo);
  if (hi > maxHi) return static_cast<float>(maxHi - hi);
  return 0;
}

}  // namespace

// --- styles --------------------------------------------------------------------

int tGirl::SetSaySpec(zuLuaState& L) {
  saySpec = ReadSpeechSpecArg(L.GetState(), 2);
  return 0;
}

int tGirl::ModifySaySpec(zuLuaState& L) {
  ModifySpeechSpecArg(L.GetState(), 2, saySpec, "sayspec");
  return 0;
}

// --- lines ---------------------------------------------------------------------

void tGirl::Say(const std::string& id, int duration) {
  if (id.empty()) {
    StopSpeech();
    ClearEmotion();
    return;
  }
  tScene* active = GetActiveScene();
  const std::string text = active ? active->LookupStringOrKey(id) : id;
  if (!Has(*this, AFLAG::AFLAG_NO_VOX))
    if (tSFXManager* sfx = tSFXManager::GetInstance()) sfx->PlayVox(id, text);
  SayRaw(text, duration);
}

void tGirl::SayRawEx(const std::string& text, int duration, bool background) {
  backgroundLine = background;
  DetachSpeechSprites();
  tScene* active = GetActiveScene();
  // A spoken line ends the offer of answers; a line in the background does not.
  if (!background && active) active->ClearChoices();

  if (text.empty()) {
    StopSpeech();
  } else {
    if (active && active->conversationActor == this) {
      // The conversation actor's line goes into the choice box, in the box's own style.
      active->choices.ShowLine(text, this);
    } else {
      const std::string shown = saySpec.outline_size != 0 ? saySpec.GetOutlineTag() + text : text;
      saySpec.ApplyAnchorToFlags();
      if (IsSubtitleEnabled() || !saySpec.subtitle) {
        const bool withBubble = (saySpec.bubble & tSpeechSpec::kBubbleShow) != 0;
        int w = saySpec.box.Width(), h = saySpec.box.Height();
        if (withBubble) {
          bubbleSlot = saySpec.ChooseBubble(shown);
          w = saySpec.bubbles[bubbleSlot].box.Width();
          h = saySpec.bubbles[bubbleSlot].box.Height();
        }
        speechText = engine::TTextSprite::Create(w, h, saySpec.flags, saySpec.font, saySpec.lineheight,
                                                 saySpec.color, kTextLayer);
        speechText->SetLinePadding(saySpec.linepadding);
        speechText->SetText(shown);
        textBounds = MeasureAtOrigin(*speechText);
        if (withBubble) BuildBubble();
        PlaceSpeech();
      }
    }
    if (!IsEllipsis(text)) flags |= static_cast<uint32_t>(AFLAG::AFLAG_TALKING);
    ChooseAnim();
  }

  if (duration == -1)
    speechEndStep = -1;
  else if (duration > 0)
    speechEndStep = engine::SaturatingAdd(stepCount, duration);
  else
    speechEndStep = 0;
}

void tGirl::EndLineByTime() {
  speechEndStep = 0;
  backgroundLine = false;
  // A line that runs out takes only itself away: answers on offer stay until
  // one is clicked or a script closes them.
  tScene* active = GetActiveScene();
  if (active && active->choices.GetLineSpeaker() == this) active->ClearChoices();
  StopSpeech();
}

void tGirl::DetachSpeechSprites() {
  if (speechText) speechText->RemoveFromParent();
  if (bubbleSprite) bubbleSprite->RemoveFromParent();
  if (altTextSprite) altTextSprite->RemoveFromParent();
  speechText.reset();
  bubbleSprite.reset();
  altTextSprite.reset();
}

void tGirl::UpdateSpeechLinks(const zuVec2& screenPoint) { UpdateHoverLink(screenPoint); }

// --- bubble and placement ----------------------------------------------------------

void tGirl::BuildBubble() {
  if (bubbleSprite) bubbleSprite->RemoveFromParent();
  bubbleSprite.reset();
  if (bubbleSlot < 0 || bubbleSlot >= tSpeechSpec::kSlotCount) bubbleSlot = 0;
  const tBubbleSlot& slot = saySpec.bubbles[bubbleSlot];
  if (slot.file.empty()) return;
  const std::string path = scene ? scene->ResolvePath(slot.file) : slot.file;
  bubbleSprite = engine::TSprite::Create(kBubbleLayer, tAssetCache::GetInstance().GetImage(path));
  bubbleSprite->SetVisible(false);  // until placed
}

void tGirl::PlaceSpeech() {
  if (!speechText) return;
  const tSpeechSpec& s = saySpec;
  const zuVec2 screen = GetScreenPosition();
  const zuVec2 drawScale = GetDrawScale();
  mouthPoint = screen + zuVec2(s.mouth_in_actor.x * drawScale.x, s.mouth_in_actor.y * drawScale.y);

  const float boxW = static_cast<float>(s.box.Width()), boxH = static_cast<float>(s.box.Height());
  if (s.fixed || (scene && scene->conversationActor == this)) {
    speechPosition = zuVec2(static_cast<float>(s.box.left), static_cast<float>(s.box.top));
  } else {
    // The box's offset grows with the room scale; its size does not.
    const float bg = GetBGScale();
    float x = (s.box.left + boxW / 2) * bg - boxW / 2;
    float y = s.box.top * bg;
    if (s.anchor == static_cast<int>(ANCHOR::CENTER)) y -= boxH / 2;
    if (s.anchor == static_cast<int>(ANCHOR::BOTTOM)) y -= boxH;
    speechPosition = zuVec2(std::trunc(x) + screen.x, std::trunc(y) + screen.y);
  }

  if (s.clamp == tSpeechSpec::kClampScreen && scene) {
    const engine::TVec2 origin = speechText->GetOrigin();
    const float ox = origin.x + speechPosition.x, oy = origin.y + speechPosition.y;
    const engine::TIntRect bounds = scene->GetTextBounds();
    const int left = textBounds.left + static_cast<int>(ox), right = textBounds.right + static_cast<int>(ox);
    const int top = textBounds.top + static_cast<int>(oy), bottom = textBounds.bottom + static_cast<int>(oy);
    speechPosition.x += ClampShift(left, right, bounds.left, bounds.right);
    speechPosition.y += ClampShift(top, bottom, bounds.top, bounds.bottom);
  }

  if ((s.bubble & tSpeechSpec::kBubbleShow) && bubbleSprite) {
    const tBubbleSlot& slot = s.bubbles[bubbleSlot];
    const float slotW = static_cast<float>(slot.box.Width()), slotH = static_cast<float>(slot.box.Height());
    const bool autoFlip = (s.bubble & tSpeechSpec::kBubbleAutoFlip) && FacesWest(currentFacing);
    const bool hflip = ((s.bubble & tSpeechSpec::kBubbleForceFlip) != 0) != autoFlip;
    const float dx = slot.box.left - slot.mouth.x, dy = slot.box.top - slot.mouth.y;
    const float x = hflip ? mouthPoint.x - dx - slotW : mouthPoint.x + dx;
    float y = mouthPoint.y + dy;
    const bool vflip =
        (s.bubble & tSpeechSpec::kBubbleForceVFlip) || ((s.bubble & tSpeechSpec::kBubbleAutoVFlip) && y < kAutoVFlipRow);
    if (vflip) y = mouthPoint.y - dy - slotH;
    speechPosition = zuVec2(x, y);

    // The tail's tip sits on the mouth; mirroring turns the image about it.
    engine::TDrawParams& p = bubbleSprite->GetDrawParams();
    p.transform = engine::TMatrix3::Identity();
    p.SetPosition(mouthPoint.x, mouthPoint.y);
    p.origin = engine::TVec2{slot.mouth.x, slot.mouth.y};
    p.flags = engine::kDrawExplicit | (hflip ? engine::kDrawMirrorX : 0u) | (vflip ? engine::kDrawMirrorY : 0u);
    bubbleSprite->SetLayer(kBubbleLayer);
    bubbleSprite->SetVisible(true);
  }

  engine::TDrawParams& tp = speechText->GetDrawParams();
  tp.transform = engine::TMatrix3::Identity();
  tp.transform.Rotate(s.angle);
}

// --- answers -------------------------------------------------------------------

int tGirl::OfferChoices(zuLuaState& L) {
  lua_State* S = L.GetState();
  std::vector<std::string> list;
  if (lua_type(S, 2) == LUA_TTABLE) {
    lua_pushvalue(S, 2);
    zuLuaTable choices(S, "choices");
    for (int i = 1;; ++i) {
      std::string answer = choices.GetStringAt(i);
      if (answer.empty()) break;
      list.push_back(std::move(answer));
    }
  }
  DetachSpeechSprites();
  tScene* active = GetActiveScene();
  if (!active) return 0;
  active->ClearChoices();
  // An empty offer shows no box: there is nothing to click.
  if (!list.empty()) active->CreateChoiceText(list);
  return 0;
}
