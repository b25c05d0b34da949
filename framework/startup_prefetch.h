#pragma once
// The first menu's pictures decoded on the picture workers while SDL starts the
// window and the renderer and the profile opens. The names come from the text
// of the front-end script and of the first layout it names (no code runs); init's
// layout then takes them through TTexture::Load, and whatever it did not take
// is dropped when init ends. The sounds those texts name are found the same way,
// for init to queue once the sound device is open.
#include <functional>
#include <string>
#include <vector>

struct tStartupNames {
  std::vector<std::string> pictures;  // decoded when a layout is built
  std::vector<std::string> layouts;   // "*.lua" files the text names
  std::vector<std::string> sounds;    // literals under "audio/": sounds the scripts may load as they run
  std::vector<std::string> built;     // names called with a table, `TextEdit{ ... }`: what a layout builds
};

// From a script's text: every literal given as an `image` or as a button's
// `normal` picture (the other states and masks are decoded when first used),
// every literal naming a ".lua" file, every literal under "audio/" and every
// name called with a table constructor.
tStartupNames StartupNamesIn(const std::string& scriptText);

// Queues the pointer's picture, then the pictures of frontEndScript and of the
// first existing layout it names; answers how many were queued. found, when
// given, gets the names of both texts (the layouts only the front-end's).
int PrefetchStartupPictures(const std::string& frontEndScript, const std::string& cursorImage,
                            tStartupNames* found = nullptr);

// The same on a thread of its own, so that the main thread starts SDL meanwhile;
// before and after run there around it (what else to start off the main thread).
void StartStartupPrefetch(const std::string& frontEndScript, const std::string& cursorImage,
                          std::function<void()> before = {}, std::function<void()> after = {});
// Waits for it (init does, before anything loads a picture), logs what it
// logged, and answers the names it found; empty when none was started.
tStartupNames FinishStartupPrefetch();
