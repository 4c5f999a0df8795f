#pragma once
// The dot-matrix message player, shared by both windows: a message is a base name, a
// pace and what happens after its last frame. Game code only writes a code; the
// window's tmrScreen plays it.
#include <cstdint>
#include <string>
#include <vector>

#include "core/State.h"

namespace vn {

// Codes of the base machine's panel, as game code writes them into MessageCode.
namespace msg {
enum : int32_t {
    None = 0, SpinReels = 1, NudgeNow = 2, Winner = 3, Spinning = 4, HoldSpin = 5, Bonus = 6, Feature = 7,
    TwoXBonus = 8, ThreeXBonus = 9, JumpDown = 11, Flash = 12, StopWin = 13, RandomWin = 14,
    SkillSigning = 15, AutoNudge = 16, Gamble = 17, Lose = 18, BonusSigning = 19, PickReel = 20,
    StopReel = 21, ChooseTeam = 22, ReelStepper = 23, TeamSwapWin = 24, Secret = 25, WinShots = 26,
    SkillWin = 27, TryAgain = 28, SkillNudge = 30, GambleNudge = 31,
};
}  // namespace msg

struct MessageEntry {
    int code;
    const char* base;  // frame n is the bitmap base + n ("SPINREELS2")
    int interval;      // ms per frame
    bool once;         // after the last frame the code returns to 0 (else loops)
};

// Codes, base names and paces of the base machine's panel.
const std::vector<MessageEntry>& BaseMessages();
// The feature board's panel: every message plays once.
const std::vector<MessageEntry>& FeatureMessages();
// nullptr for a code with no entry.
const MessageEntry* FindMessage(const std::vector<MessageEntry>& table, int code);

// One tick of a panel's player. `window` names the panel in the trace ("fruit",
// "feature").
void MessagePlayerTick(int32_t& code, MessagePlayerState& st, Timer& t, Control& panel,
                       const std::vector<MessageEntry>& table, const char* window);
// The feature window's player: its code is the window's own 16-bit FeatureMessageCode.
void FeatureScreenTick(int16_t& code, MessagePlayerState& st, Timer& t, Control& panel);

}  // namespace vn
