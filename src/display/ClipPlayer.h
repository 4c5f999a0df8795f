#pragma once
// The attract clip player behind ccrpAnimation1: it opens Sounds/VN.avi, plays it in
// place over the message panel (looping, its own default) and stops.
#include <string>

namespace vn {

// Open a clip; a missing or unreadable file leaves the player empty (play then fails).
bool ClipOpen(const std::string& path);
// Start playing from the first frame; false when no clip is open.
bool ClipPlay();
void ClipStop();
bool ClipRunning();
// Wire the player to the game's attract hooks and the quit path.
void InstallClipPlayer();
// Open the attract clip from the Sounds folder beside the program.
void OpenAttractClip();

}  // namespace vn
