/*
 * Plays one animation over the whole screen, picking each frame from the platform clock, so a slow
 * game skips film frames and does not stretch the film. Each host is in a shared list from
 * construction to destruction, and OfferEvent and DrawPlaying walk that list. There is no update
 * call: the end of a film is noticed when IsPlaying, GetFrameIndex or Draw next runs CheckEnd.
 */
#include "platform/fx/flash_host.h"

#include <algorithm>
#include <vector>

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/render/animated_texture.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"
#include "platform/sound/sound.h"

namespace engine {

namespace {
// Holds plain pointers and owns none of them. As a function static it exists as soon as the first
// host is constructed.
std::vector<TFlashHost*>& Hosts() {
  static std::vector<TFlashHost*> hosts;
  return hosts;
}
}  // namespace

TFlashHost::TFlashHost(const std::string& name) : mName(name) { Hosts().push_back(this); }

TFlashHost::~TFlashHost() {
  Stop();
  std::erase(Hosts(), this);
}

bool TFlashHost::Start(int firstFrame, int fillScreen, int withSound) {
  Stop();
  std::string file = "movies/" + mName + ".xml";
  if (!FileExists(file)) {
    Log("TFlashHost: no movie %s", file.c_str());
    return false;
  }
  mMovie = TAnimatedTexture::Load(file);  // a damaged file is reported by the loader
  if (!mMovie) return false;
  if (mMovie->GetAnimationCount() == 0) {
    Log("TFlashHost: %s has no animation to play", file.c_str());
    mMovie.reset();
    return false;
  }
  mFilm = mMovie->GetAnimation(0);
  // With 10 frames, a firstFrame of 12 becomes 9 and -3 becomes 0.
  mFirst = std::clamp(firstFrame, 0, static_cast<int>(mFilm->frames.size()) - 1);
  mFill = fillScreen != 0;
  mStart = GetPlatformTimeMs();
  mPlaying = true;
  std::string soundFile = "movies/" + mName + ".ogg";
  // A missing sound does not fail Start; mSound stays null and the film runs silent.
  if (withSound && FileExists(soundFile)) {
    if (auto s = TSound::Get(soundFile + "?group=1", 1)) mSound = s->Play(false, 0);
    // The game pauses itself under a movie; the film's sound plays on.
    if (mSound) mSound->SetPausable(false);
  }
  return true;
}

void TFlashHost::Stop() {
  if (mSound) mSound->Stop();
  mSound.reset();
  // mMovie is kept, since mFilm points into it; mPlaying is what guards their use.
  mPlaying = false;
}

void TFlashHost::CheckEnd() {
  if (!mPlaying) return;
  if (mFilm->loop) {
    // A looping film without sound has no end of its own and runs until an event or the owner
    // stops it.
    if (mSound && mSound->HasEnded()) Stop();
    return;
  }
  // Starting at frame 4 of 10 with 50 ms a frame leaves 6 * 50 = 300 ms.
  int64_t length = static_cast<int64_t>(mFilm->frames.size() - mFirst) * std::max(1, mFilm->ms);
  if (GetPlatformTimeMs() - mStart >= length) Stop();
}

bool TFlashHost::IsPlaying() {
  CheckEnd();
  return mPlaying;
}

int TFlashHost::GetFrameIndex() {
  if (!IsPlaying()) return -1;
  // At 50 ms a frame and mFirst 4, 130 ms gives 2 + 4 = 6. In a looping film of 10 frames, 350 ms
  // gives 11 and wraps to 1, so later rounds include the frames before mFirst.
  int64_t n = (GetPlatformTimeMs() - mStart) / std::max(1, mFilm->ms) + mFirst;
  int count = static_cast<int>(mFilm->frames.size());
  return static_cast<int>(mFilm->loop ? n % count : std::min<int64_t>(n, count - 1));
}

bool TFlashHost::HandleEvent(const TEvent& e) {
  if (!mPlaying) return false;
  bool ends = (e.type == kEventKeyDown && e.code == kKeyEscape) || e.type == kEventLeftDown ||
              (e.type == kEventExtendedMouse && e.code == 1);
  if (ends) Stop();
  return ends;
}

void TFlashHost::Draw() {
  int index = GetFrameIndex();
  TRenderer* r = TRenderer::GetInstance();
  // Begin2d is tested last, so no early return leaves a 2d pass open without its End2d.
  if (index < 0 || !r || !r->Begin2d()) return;
  const TAnimFrame* f = mMovie->GetFrame(mFilm->frames[static_cast<size_t>(index)]);
  r->PushClipRect({0, 0, kScreenWidth, kScreenHeight});
  int oldBlend = r->GetDrawState().GetBlendMode();
  // Black hides the game's picture, also around a film smaller than the screen.
  r->GetDrawState().SetBlendMode(kBlendOpaque);
  r->FillRect({0, 0, kScreenWidth, kScreenHeight}, TPackedColor{0xff000000});
  r->GetDrawState().SetBlendMode(oldBlend);
  if (f && f->texture) {
    float w = static_cast<float>(f->source.Width()), h = static_cast<float>(f->source.Height());
    TDrawParams p;
    if (mFill) {
      p.SetScale(kScreenWidth / w, kScreenHeight / h);
      p.SetPosition(0, 0);
    } else {
      p.SetPosition((kScreenWidth - w) / 2, (kScreenHeight - h) / 2);
    }
    DrawTextureQuad(*f->texture, f->source, {0, 0}, p, kBlendNormal);
  }
  r->PopClipRect();
  r->End2d();
}

void TFlashHost::OfferEvent(const TEvent& e) {
  std::vector<TFlashHost*> hosts = Hosts();  // a host may go while it handles the event
  // The copied pointer may be dead by now, so it is looked up in the live list before it is used.
  for (TFlashHost* h : hosts)
    if (std::find(Hosts().begin(), Hosts().end(), h) != Hosts().end()) h->HandleEvent(e);
}

// Hosts draw in order of construction, the newest on top. Draw may stop a host but does not take
// it off the list.
void TFlashHost::DrawPlaying() {
  for (TFlashHost* h : Hosts()) h->Draw();
}

}  // namespace engine
