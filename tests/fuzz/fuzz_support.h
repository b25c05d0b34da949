#pragma once
// What the fuzz targets share: scratch folders that outlive a run (libFuzzer ends
// without running exit handlers), the input written where the loader looks for it,
// and the engine started headless for loaders that need a window manager.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace garvo_fuzz {

// A folder named for the target and the build tree (in /dev/shm where there is one,
// else below the working folder), emptied and made afresh.
std::filesystem::path ScratchDir(const std::string& name);
void WriteFile(const std::filesystem::path& path, const uint8_t* data, size_t size);
void WriteFile(const std::filesystem::path& path, const std::string& text);
// Removes everything inside dir.
void EmptyDir(const std::filesystem::path& dir);

// Mounts content and user folders (nothing else starts); aborts when they cannot be.
void StartFiles(const std::filesystem::path& content, const std::filesystem::path& user);
// The setting the stores want before they open.
void SetEncryptionKey();
// The whole engine headless on that content, with "encryptionkey" set; aborts when it
// cannot start. withWindows: each frame updates and draws the window manager, as the game's do.
void StartEngine(const std::filesystem::path& content, const std::filesystem::path& user, bool withWindows = false);
// One frame of the engine loop.
void Frame();

}  // namespace garvo_fuzz
