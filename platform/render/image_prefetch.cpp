/*
 * Queues picture files in a job table that reads and decodes them ahead of use, and hands the
 * results over on request. Entries are keyed by the file path that FindImageFile returns, not by
 * the name a caller asked for.
 */
#include "platform/render/image_prefetch.h"

#include <pugixml.hpp>

#include <set>

#include "platform/files.h"
#include "platform/job_table.h"
#include "platform/render/texture.h"

namespace engine {

namespace {

void ReadAndDecode(TPrefetchedImage& p) {
  // When the read fails, result keeps its default kNotMine.
  p.read = ReadContentFileQuietly(p.file, p.bytes);
  if (p.read) p.result = DecodeImageDirect(p.bytes, p.image, p.why);
}

TJobTable<TPrefetchedImage>& The() {
  static TJobTable<TPrefetchedImage> table({
      ReadAndDecode,
      [](TPrefetchedImage& p) {
        // The assignment below resets every field, so the path is moved aside and put back.
        std::string file = std::move(p.file);
        p = TPrefetchedImage();
        p.file = std::move(file);
      },
  });
  return table;
}

bool EndsWith(const std::string& s, const std::string& e) {
  return s.size() >= e.size() && s.compare(s.size() - e.size(), e.size(), e) == 0;
}

}  // namespace

bool PrefetchImage(const std::string& name) {
  TPrefetchedImage p;
  p.file = TTexture::FindImageFile(name);
  // Larger files first: the longest decode bounds the load, so it should start first.
  const int64_t size = p.file.empty() ? -1 : ContentFileSize(p.file);
  // The size is tested while still signed: cast to size_t, -1 would become the largest size of
  // all.
  if (size < 0 || The().Holds(p.file)) return false;
  // A copy, because p, and p.file with it, is moved from in the call that also needs the key.
  const std::string file = p.file;
  return The().Queue(file, std::move(p), static_cast<size_t>(size));
}

int PrefetchAnimationImages(const std::string& rawName) {
  // The file TAnimatedTexture::Load would read.
  const std::string name = rawName.substr(0, rawName.find('?'));
  std::string file;
  // "walk?2" is cut to "walk", then "walk.xml" is tried before "walk".
  for (const std::string& n : {EndsWith(name, ".xml") ? name : name + ".xml", name})
    if (FileExists(n)) {
      file = n;
      break;
    }
  std::string text;
  if (file.empty() || !ReadWholeFile(file, text)) return 0;
  pugi::xml_document doc;
  if (!doc.load_buffer(text.data(), text.size())) return 0;  // the load reports a broken file
  pugi::xml_node root = doc.child("animation");
  const std::string sheet = root.attribute("image").as_string();
  // A set, so that many frames cut from one sheet ask for it once.
  std::set<std::string> images;
  if (!sheet.empty()) images.insert(sheet);
  for (pugi::xml_node f : root.children("frame")) {
    // A frame without an image attribute uses the sheet; one with an empty attribute names nothing
    // and is skipped.
    std::string img = f.attribute("image").as_string(sheet.c_str());
    if (!img.empty()) images.insert(img);
  }
  int queued = 0;
  // Pictures already waiting are refused by PrefetchImage and do not count.
  for (const std::string& img : images) queued += PrefetchImage(img) ? 1 : 0;
  return queued;
}

bool TakePrefetchedImage(const std::string& file, TPrefetchedImage& out) { return The().Take(file, out); }
bool IsImagePrefetched(const std::string& file) { return The().Holds(file); }
size_t PrefetchedImageCount() { return The().Count(); }
void FinishPrefetchedImages() { The().Finish(); }
void DropPrefetchedImages() { The().DropAll(); }

}  // namespace engine
