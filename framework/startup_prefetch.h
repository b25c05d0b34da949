#pragma once
// The first menu's pictures decoded on the picture workers while SDL starts the
// window and the renderer and the profile opens. The names come from the text
// of the front-end script and of the first layout it names (no code runs); init's
// layout then takes them through TTexture::Load, and whatever it did not take
// is dropped when init ends.
#include <string>
#include <vector>

struct tStartupNames {
  std::vector<std::string> pictures;  // decoded when a layout is built
  std::vector<std::string> layouts;   // "*.lua" files the text names
};

// From a script's text: every literal given as an `image` or as a button's
// `normal` picture (the other states and masks are decoded when first used),
// and every literal naming a ".lua" file.
tStartupNames StartupNamesIn(const std::string& scriptText);

// Queues the pointer's picture, then the pictures of frontEndScript and of the
// first existing layout it names; answers how many were queued.
int PrefetchStartupPictures(const std::string& frontEndScript, const std::string& cursorImage);
