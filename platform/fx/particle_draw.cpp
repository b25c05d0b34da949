// Drawing particles: one triangle list per emitter, each particle a quad centred
// on where it is, its size and colour eased from the start to the end values
// over its life. An emitter with an image draws it scaled; one without (or
// whose image is missing) draws flat squares of `pixels` a side.
#include <algorithm>
#include <vector>

#include "platform/fx/particle_system.h"
#include "platform/log.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"

namespace engine {

namespace {
float Lerp(float a, float b, float t) { return a + (b - a) * t; }
}  // namespace

void TLuaParticleSystem::Draw(float x, float y, float) {
  TRenderer* r = TRenderer::GetInstance();
  if (!r || GetParticleCount() == 0 || !r->Begin2d()) return;
  const int oldBlend = r->GetDrawState().GetBlendMode();
  const std::shared_ptr<TTexture> oldTexture = r->GetEffect().GetTexture();
  std::vector<TVertex> v;
  for (const auto& ep : mEmitters) {
    Emitter& e = *ep;
    if (e.particles.empty()) continue;
    if (!e.image.empty() && !e.textureTried) {
      e.textureTried = true;
      std::string why;
      e.texture = TTexture::Load(e.image, &why);
      if (!e.texture) Log("TLuaParticleSystem: %s: image %s: %s", mPath.c_str(), e.image.c_str(), why.c_str());
    }
    float w = e.texture ? static_cast<float>(e.texture->GetWidth()) : e.pixels;
    float h = e.texture ? static_cast<float>(e.texture->GetHeight()) : e.pixels;
    v.clear();
    v.reserve(e.particles.size() * 6);
    for (const Particle& p : e.particles) {
      float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
      float s = Lerp(e.size.lo, e.size.hi, t);
      TFloatColor c = e.color;
      if (e.hasColorEnd) {
        c = {Lerp(e.color.r, e.colorEnd.r, t), Lerp(e.color.g, e.colorEnd.g, t), Lerp(e.color.b, e.colorEnd.b, t),
             Lerp(e.color.a, e.colorEnd.a, t)};
      }
      TPackedColor col = PackColor(c);
      float cx = x + p.pos.x, cy = y + p.pos.y, hw = w * s / 2, hh = h * s / 2;
      TVertex a{cx - hw, cy - hh, 0, col, 0, 0}, b{cx + hw, cy - hh, 0, col, 1, 0};
      TVertex d{cx - hw, cy + hh, 0, col, 0, 1}, f{cx + hw, cy + hh, 0, col, 1, 1};
      v.insert(v.end(), {a, b, d, b, f, d});
    }
    r->GetEffect().SetTexture(e.texture);
    r->GetDrawState().SetBlendMode(e.blend);
    r->DrawVertices(kPrimTriangleList, v);
  }
  r->GetEffect().SetTexture(oldTexture);
  r->GetDrawState().SetBlendMode(oldBlend);
  r->End2d();
}

}  // namespace engine
