/*
 * Turns an XML animation file into a list of frames and a list of animations that point into it by
 * index. Get hands out a shared copy and falls back on Load, which finds and reads the file and
 * has Parse fill a new object. Parse stops at the first error with a reason, and Load logs it and
 * drops the half-filled object. The lookups by name give an index, and the lookups by index give a
 * pointer into the lists.
 */
#include "platform/render/animated_texture.h"

#include <pugixml.hpp>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <sstream>

#include "platform/files.h"
#include "platform/log.h"
#include "platform/render/texture.h"

namespace engine {

namespace {
// How far a frame may be placed from its sprite: as far as the largest picture reaches.
constexpr int kMaxOffset = 32768;

bool EndsWith(const std::string& s, const std::string& e) {
  return s.size() >= e.size() && s.compare(s.size() - e.size(), e.size(), e) == 0;
}
}  // namespace

std::shared_ptr<TAnimatedTexture> TAnimatedTexture::Get(const std::string& name) {
  // Weak pointers, so the table keeps no animation alive. An expired entry is loaded again and
  // replaced, and a failed load is not remembered, so the next call tries again.
  static std::map<std::string, std::weak_ptr<TAnimatedTexture>> shared;
  if (auto it = shared.find(name); it != shared.end())
    if (auto a = it->second.lock()) return a;
  auto a = Load(name);
  if (a) shared[name] = a;
  return a;
}

std::shared_ptr<TAnimatedTexture> TAnimatedTexture::Load(const std::string& rawName,
                                                         const std::shared_ptr<TTexture>& known) {
  std::string name = rawName.substr(0, rawName.find('?'));
  std::string file;
  // "walk" tries "walk.xml" and then "walk"; a name already ending in ".xml" is tried as it
  // stands.
  for (const std::string& n : {EndsWith(name, ".xml") ? name : name + ".xml", name})
    if (FileExists(n)) {
      file = n;
      break;
    }
  if (file.empty()) return nullptr;  // not there: the caller reports it
  std::string text;
  if (!ReadWholeFile(file, text)) {
    Log("TAnimatedTexture: %s: cannot read the file", file.c_str());
    return nullptr;
  }
  auto a = std::make_shared<TAnimatedTexture>();
  std::string why;
  if (!a->Parse(file, text, why, known)) {
    Log("TAnimatedTexture: %s: %s", file.c_str(), why.c_str());
    return nullptr;
  }
  return a;
}

bool TAnimatedTexture::Parse(const std::string& fileName, const std::string& text, std::string& why,
                             const std::shared_ptr<TTexture>& known) {
  mName = fileName;
  mFrames.clear();
  mAnims.clear();
  pugi::xml_document doc;
  pugi::xml_parse_result res = doc.load_buffer(text.data(), text.size());
  if (!res) {
    why = "malformed XML at line " + std::to_string(LineOfOffset(text, res.offset)) + ": " + res.description();
    return false;
  }
  pugi::xml_node root = doc.child("animation");
  if (!root) {
    why = "no <animation> element";
    return false;
  }
  // One load per image name, so frames cut from the same sheet share one texture.
  std::map<std::string, std::shared_ptr<TTexture>> images;
  auto image = [&](const std::string& n) -> std::shared_ptr<TTexture> {
    auto it = images.find(n);
    if (it != images.end()) return it->second;
    std::string reason;
    // The same file decoded once more would be the same pixels.
    auto t = known && TTexture::FindImageFile(n) == known->GetName() ? known : TTexture::Load(n, &reason);
    if (!t) why = "cannot load image " + n + " (" + reason + ")";
    images[n] = t;
    return t;
  };
  std::string sheet = root.attribute("image").as_string();
  for (pugi::xml_node f : root.children("frame")) {
    TAnimFrame fr;
    fr.name = f.attribute("name").as_string();
    if (fr.name.empty()) {
      why = "a frame without a name";
      return false;
    }
    // A missing attribute reads as 0: without x or y the frame starts at the edge, but without w
    // or h it is refused.
    int x = f.attribute("x").as_int(), y = f.attribute("y").as_int();
    int w = f.attribute("w").as_int(), h = f.attribute("h").as_int();
    if (w <= 0 || h <= 0 || x < 0 || y < 0) {
      why = "frame '" + fr.name + "' has a bad rectangle";
      return false;
    }
    const int ox = f.attribute("ox").as_int(), oy = f.attribute("oy").as_int();
    // Widened first, because the absolute value of the lowest int does not fit in an int.
    if (std::abs(static_cast<int64_t>(ox)) > kMaxOffset || std::abs(static_cast<int64_t>(oy)) > kMaxOffset) {
      why = "frame '" + fr.name + "' is placed more than " + std::to_string(kMaxOffset) + " pixels away";
      return false;
    }
    fr.offset = {ox, oy};
    // The frame's own image wins over the sheet named on the root element.
    std::string img = f.attribute("image").as_string(sheet.c_str());
    if (img.empty()) {
      why = "frame '" + fr.name + "' has no image";
      return false;
    }
    fr.texture = image(img);
    if (!fr.texture) return false;
    // Summed in 64 bits so that a huge x cannot wrap round and pass. Passing also means the int
    // sums stored in the source rectangle below cannot overflow.
    if (int64_t{x} + w > fr.texture->GetWidth() || int64_t{y} + h > fr.texture->GetHeight()) {
      why = "frame '" + fr.name + "' lies outside its image " + img;
      return false;
    }
    fr.source = {x, y, x + w, y + h};
    mFrames.push_back(std::move(fr));
  }
  // Read after all the frames, because FindFrame searches mFrames to turn names into indexes.
  for (pugi::xml_node an : root.children("anim")) {
    TAnimation a;
    a.name = an.attribute("name").as_string();
    if (a.name.empty()) {
      why = "an animation without a name";
      return false;
    }
    a.ms = an.attribute("ms").as_int(100);
    if (a.ms < 0) {
      why = "animation '" + a.name + "' has a negative frame time";
      return false;
    }
    a.loop = an.attribute("loop").as_int(0) != 0;
    std::istringstream in(an.attribute("frames").as_string());
    std::string fn;
    // Names are split at white space and may repeat: with a as frame 0 and b as frame 1, "a b a"
    // gives 0, 1, 0.
    while (in >> fn) {
      int idx = FindFrame(fn);
      if (idx < 0) {
        why = "animation '" + a.name + "' names unknown frame '" + fn + "'";
        return false;
      }
      a.frames.push_back(idx);
    }
    if (a.frames.empty()) {
      why = "animation '" + a.name + "' has no frames";
      return false;
    }
    mAnims.push_back(std::move(a));
  }
  if (mFrames.empty()) {
    why = "no frames";
    return false;
  }
  return true;
}

// Searches in file order, so the first of two frames with the same name is found.
int TAnimatedTexture::FindFrame(const std::string& name) const {
  for (size_t i = 0; i < mFrames.size(); ++i)
    if (mFrames[i].name == name) return static_cast<int>(i);
  return -1;
}

// The pointer leads into mFrames and lasts only until the next Parse or the end of this object.
const TAnimFrame* TAnimatedTexture::GetFrame(int index) const {
  return index >= 0 && index < GetFrameCount() ? &mFrames[index] : nullptr;
}

TIntRect TAnimatedTexture::GetFrameRect(int index) const {
  const TAnimFrame* f = GetFrame(index);
  if (!f) return {};
  // A 32 by 16 frame with offset (4, -2) gives 4, -2, 36, 14.
  return {f->offset.x, f->offset.y, f->offset.x + f->source.Width(), f->offset.y + f->source.Height()};
}

int TAnimatedTexture::FindAnimation(const std::string& name) const {
  for (size_t i = 0; i < mAnims.size(); ++i)
    if (mAnims[i].name == name) return static_cast<int>(i);
  return -1;
}

// An index of -1 gives null, so a sprite can ask with its index even when it plays nothing.
const TAnimation* TAnimatedTexture::GetAnimation(int index) const {
  return index >= 0 && index < GetAnimationCount() ? &mAnims[index] : nullptr;
}

}  // namespace engine
