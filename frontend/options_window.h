#pragma once
// TOptions: the options screen. Its sliders (effects, music and voice volume,
// walk and talk speed) act on the sound groups live while they move and play a
// sample of their kind when let go; they reach the player's preferences only
// when the script calls SaveVolumes. Its check buttons show the full-screen,
// mute, commentary and subtitle settings (the window script toggles them
// through the profile's globals).
#include <memory>

#include "platform/window/window.h"

class TOptions : public engine::TWindow {
 public:
  // One slider: its child name, its preference key and the key's default level.
  struct SliderRow {
    const char* slider;
    const char* key;
    int defaultLevel;
  };
  static const SliderRow kSliders[];
  static constexpr const char* kCommentaryAward = "garvo_ballooning";

  TOptions();
  ~TOptions() override;
  static std::unique_ptr<engine::TWindow> Create();
  static engine::TClassId ClassId() { return &Create; }
  const char* GetClassName() const override { return "TOptions"; }
  bool IsKindOf(engine::TClassId id) const override { return id == ClassId() || TWindow::IsKindOf(id); }

  void PostChildrenInit(engine::TWindowStyle& style) override;
  bool OnMessage(const engine::TMessage& message) override;

  void SaveVolumes();
};
