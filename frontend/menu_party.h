#pragma once
// tMenuParty: a window that plays a particle effect as decoration on the menus.
// Layout keys: file (the particle script), px and py (where its particles are
// drawn). The effect runs on the clock of the window's modal, so it stands
// still while another screen lies above.
#include <cstdint>
#include <memory>

#include "platform/fx/particle_system.h"
#include "platform/window/window.h"

class tMenuParty : public engine::TWindow {
 public:
  tMenuParty();
  ~tMenuParty() override;
  static std::unique_ptr<engine::TWindow> Create();
  static engine::TClassId ClassId() { return &Create; }
  const char* GetClassName() const override { return "tMenuParty"; }
  bool IsKindOf(engine::TClassId id) const override { return id == ClassId() || TWindow::IsKindOf(id); }

  void Init(engine::TWindowStyle& style) override;
  void Draw() override;
  bool OnTaskAnimate() override;

  const engine::TLuaParticleSystem& GetParticles() const { return mParticles; }
  float GetX() const { return mX; }
  float GetY() const { return mY; }

 private:
  int32_t ModalTime() const;

  int32_t mLastTime = 0;
  float mX = 0, mY = 0, mZ = 0;
  engine::TLuaParticleSystem mParticles{nullptr};
};
