#pragma once
// The machine-wide state (modFruit) and the base window's form state. Every part of
// the machine talks to every other through these variables: a handler sets a
// request, the routine that waits for it polls it.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "core/Form.h"
#include "core/Window.h"

namespace vn {

// Win ladder tags from rung 0 upwards; a rung's prize is its tag read as a number.
inline constexpr std::array<const char*, 11> kWinTags = {
    "FEATURE", "20", "40", "80", "120", "180", "200", "240", "300", "400", "800"};
inline constexpr int kCoin = 200;
inline constexpr int kStake = 10;
inline constexpr int kTrailLength = 14;
inline constexpr int kReels = 3;
inline constexpr int kStops = 25;
inline constexpr int kRowPx = 48;
inline constexpr int kBandPx = kStops * kRowPx;  // 1200

// Key codes as recorded in LastKey (virtual-key codes).
namespace key {
constexpr int Enter = 13, Esc = 27, Space = 32, Left = 37, Up = 38, Right = 39, Down = 40,
              Delete = 46, D0 = 48, D1 = 49, D2 = 50, D3 = 51, A = 65, S = 83, Num0 = 96,
              Num1 = 97, Num2 = 98, Num3 = 99, F2 = 113, F3 = 114, F11 = 122, F12 = 123;
}

struct SavedGameRecordData;  // file image, defined with the saved-game code

struct ModFruit {
    int32_t Credit = 0;
    int16_t Nudges = 0;
    int16_t Players = 0;
    int16_t HoldSpinCount = 0;
    bool HoldsOffered = false;
    int16_t CupRound = 0;
    int32_t FeatureCash = 0;
    bool FeatureOver = false;
    bool RepeatHeld = false;
    bool ContractHeld = false;
    int16_t TakenNudgeWin = 0;
    int16_t LastKey = 0;
    bool RepeatRunning = false;
    int32_t MessageCode = 0;
    bool PanelOpen = false;
    bool ButtonLampsLive = false;
    bool SoundOn = false;
    bool VideoOn = false;
    bool TestMode = false;
    std::string CommandLine;
    std::string SavedGamePath;
    bool ResetRequested = false;
    bool PortraitReels = false;

    bool operator==(const ModFruit&) const = default;
};

// Message player state of one panel (last code seen, frame counter).
struct MessagePlayerState {
    int32_t lastCode = 0;
    int frame = 0;
    int lampPhase = 0;
    int trailShown = 0;
    int32_t tracedCode = 0;  // the code the trace last reported for this panel
};

// The base machine window: its controls (named as on the cabinet) and its form state.
struct FrmFruit : Form {
    FrmFruit();

    // --- controls ---
    ControlArray picStatic, picReel, chkReelDir;
    Control* cmdTopBottom;
    Control* picScreen;
    Control* ccrpAnimation1;
    Control* pic7SegDisplayG;
    Control* picDigitsG;
    Control* lblInsertCoins;
    Control* imgInsertCoins;
    Control* imgLogo;
    Control* imgFeatureHold;
    Control* lblDetectClose;
    Control* lblStart;
    Control* imgStart;
    Control* lblCollect;
    Control* imgCollect;
    Control* lblCancel;
    Control* imgCancel;
    ControlArray lblHold, lblNudge, imgNudgeButton, imgNudge;
    Control* imgLose;
    ControlArray imgLitWin, lblWin, imgMan;
    Control* picAbout;
    Control* lblTitle;
    Control* lblBack;
    Control* imgBack;

    Timer tmrScreen, tmrFlashButtons, tmrFlashWin, tmrDemo, tmrPause;

    // --- form state ---
    std::array<int32_t, 3> ReelStep{};
    std::array<int32_t, 3> ReelOffset{};
    std::array<int32_t, 3> ReelTarget{};
    std::array<int32_t, 3> LoadedTarget{};
    std::array<bool, 3> ReelHeld{};
    std::array<int16_t, 3> ReelNudgeWay{};
    std::array<std::array<int32_t, 25>, 3> ReelStrip{};
    int16_t SpinPacing = 0;
    int16_t ForcedCode = 0;
    bool LineDone = false;
    bool GameLoaded = false;
    bool StartPressed = false;
    bool CollectPressed = false;
    bool CancelPressed = false;
    bool GameBusy = false;
    bool FeatureWon = false;
    bool NudgeMode = false;
    bool HoldToggleMode = false;
    int16_t HoldChoice = 0;
    int16_t BonusPick = 0;
    bool ClipPlaying = false;
    bool PitchPlayed = false;
    bool NudgedBonus = false;
    MessagePlayerState screen;

    // Put every form-level variable back to its value at window load.
    void ResetFormState();
};

// The machine running on this thread and its parts (see core/Machine.h).
class Machine;
Machine& M();
ModFruit& Mod();
FrmFruit& Fruit();

// Text before the first `delim` in `text`; `text` keeps what follows it. Without
// the delimiter the whole text is returned and `text` is left empty.
std::string SplitAt(std::string& text, const std::string& delim);

// Control-array name helper: Indexed("imgMan", 3) == "imgMan(3)".
std::string Indexed(const std::string& base, int i);
// Bitmap name of a lamp overlay: the control name without its brackets ("imgMan3").
std::string LampBitmapName(const std::string& controlName);

}  // namespace vn
