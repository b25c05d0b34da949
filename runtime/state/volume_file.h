#pragma once
// The volume file "user:flashvolume.xml": three string-table rows that publish
// the music, effects and voice volumes on a 0..100 scale to content that reads
// the engine's string table ("FLASH_musicvolume", "FLASH_sfxvolume",
// "FLASH_voxvolume"). tPlayerProfile::WriteVolumeFile writes and loads it.
#include <string>

constexpr const char* kVolumeFile = "user:flashvolume.xml";

// A level 0..1000 as the file shows it: 100 x (level / 1000) cubed, truncated.
int VolumeFileValue(int level);
// The whole file for three levels (already muted to 0 where the game is muted).
std::string VolumeFileText(int musicLevel, int sfxLevel, int voxLevel);
