#pragma once
// The sound and input queries the actors' resume test reads, at one place
// until the sound manager and the start-up hook land (actor_pending.cpp).
namespace pending {

bool IsMusicQuiteDone();
bool IsMusicDone();
bool IsVoxQuiteDone();
bool IsVoxDone();
bool IsBGVoxQuiteDone();
bool IsBGVoxDone();
bool IsMouseButtonDown();

}  // namespace pending

#include <memory>
#include <string>

namespace engine {
class TAnimatedTexture;
}

namespace pending {
// The animation asset of a content path, from the image and animation cache.
std::shared_ptr<engine::TAnimatedTexture> GetAnimationAsset(const std::string& path);
}  // namespace pending
