// The bonus selection: the panel rolls bonus names at random until Space stops it,
// and the name showing then is played. More bonus symbols choose a table with the
// better bonuses more often and roll more slowly.
#include <array>
#include <string>
#include <vector>

#include "core/GameHooks.h"
#include "core/Machine.h"
#include "core/Random.h"
#include "core/Services.h"
#include "core/State.h"
#include "core/Trace.h"
#include "display/Display.h"
#include "display/Messages.h"
#include "game/Bonus.h"
#include "game/BonusCommon.h"
#include "game/Gambles.h"
#include "game/GameCycle.h"

namespace vn {

namespace {

constexpr int kMaxTurns = 50;

// A run of table indexes that names one pick.
struct Span {
    int last;  // highest index of the run; the run starts after the previous one
    const char* pick;
};

// One bonus symbol: r × 41 rounded, 0..41.
const std::vector<Span> kOne = {
    {3, "BONUSSIGNING"}, {5, "RANDOMWIN"},  {8, "RANDOMSIGNING"}, {10, "FEATURE"},   {11, "NUDGES"},
    {12, "CHOOSETEAM"},  {15, "FREESPIN"},  {16, "STOPWIN"},      {17, "CHOOSETEAM"}, {20, "RESPIN"},
    {23, "NUDGES"},      {26, "STOPWIN"},   {30, "SKILLSIGNING"}, {32, "PICKREEL"},  {35, "STOPREEL"},
    {37, "CHOOSETEAM"},  {39, "REELSTEPPER"}, {41, "TEAMSWAPWIN"},
};
// Two bonus symbols: r × 47 rounded, 0..47; the top two indexes keep the last pick.
const std::vector<Span> kTwo = {
    {3, "BONUSSIGNING"}, {5, "RANDOMWIN"},    {8, "RANDOMSIGNING"}, {10, "FEATURE"},  {13, "FREESPIN"},
    {14, "NUDGES"},      {16, "SKILLSIGNING"}, {17, "CHOOSETEAM"},  {20, "RESPIN"},   {23, "NUDGES"},
    {26, "STOPWIN"},     {28, "RANDOMWIN"},    {30, "FEATURE"},     {31, "STOPWIN"},  {34, "SKILLSIGNING"},
    {36, "PICKREEL"},    {39, "STOPREEL"},     {42, "CHOOSETEAM"},  {45, "REELSTEPPER"}, {47, ""},
};
// Three bonus symbols: r × 24 rounded, 0..24.
const std::vector<Span> kThree = {
    {0, "BONUSSIGNING"}, {3, "RANDOMWIN"},  {4, "RANDOMSIGNING"}, {7, "FEATURE"},     {8, "FREESPIN"},
    {9, "RESPIN"},       {11, "NUDGES"},    {12, "STOPWIN"},      {14, "SKILLSIGNING"}, {16, "PICKREEL"},
    {17, "STOPREEL"},    {20, "CHOOSETEAM"}, {22, "REELSTEPPER"}, {24, "TEAMSWAPWIN"},
};

const std::vector<Span>& Table(int count) {
    if (count == 2) return kTwo;
    if (count == 3) return kThree;
    return kOne;
}

void ShowPick(const std::string& picture) {
    auto& f = Fruit();
    // A missing picture leaves the panel as it was.
    if (CurrentPlatform() && !CurrentPlatform()->LoadBitmap(picture)) return;
    f.picScreen->picture = picture;
}

void TracePick(const std::string& pick) {
    if (trace::On()) trace::Ev("bonus").Str("name", pick.empty() ? "NONE" : pick).Str("phase", "pick").Emit();
}

// FREESPIN and RESPIN: the game cycle spins at once. The meter is shown 10p up when
// the spin is to cost nothing; the spin's stake takes it back.
void SpinAtOnce(bool free) {
    auto& f = Fruit();
    auto& m = Mod();
    bonus::Run run(free ? "FREESPIN" : "RESPIN");
    int32_t shown = (free || m.Credit <= 0) ? m.Credit + kStake : m.Credit;
    DisplayCash(shown, false);
    f.tmrScreen.SetEnabled(true);
    f.StartPressed = true;
    f.GameBusy = false;
}

}  // namespace

int BonusTableTop(int count) { return Table(count).back().last; }

int DrawBonusIndex(int count) { return rnd::Round(BonusTableTop(count)); }

std::string BonusPickName(int count, int index) {
    for (const Span& s : Table(count))
        if (index <= s.last) return s.pick;
    return "";
}

std::string BonusPickPicture(const std::string& pick) {
    static const std::array<const char*, 5> bare = {"BONUSSIGNING", "RANDOMSIGNING", "FREESPIN", "RESPIN", "NUDGES"};
    for (const char* b : bare)
        if (pick == b) return pick;
    return pick + "1";
}

void BonusSelection(int16_t& count) {
    auto& f = Fruit();
    auto& m = Mod();
    const int n = (count == 2 || count == 3) ? count : 1;

    PlaySound("Bonus", snd::Async | snd::Loop | snd::NoDefault);
    int extra = 0;
    if (n == 2) {
        m.MessageCode = msg::TwoXBonus;
        extra = 350;
    } else if (n == 3) {
        m.MessageCode = msg::ThreeXBonus;
        extra = 700;
    } else {
        m.MessageCode = msg::Bonus;
        extra = rnd::Int(10) == 1 ? 350 : 0;
    }

    Pause(1000);
    f.StartPressed = false;
    f.lblStart->enabled = false;
    f.tmrFlashButtons.SetEnabled(false);
    HideButtons();
    for (int i = 0; i < kReels; ++i) f.lblNudge[i].enabled = false;
    f.NudgeMode = false;

    Pause(1000);
    f.tmrScreen.SetEnabled(false);
    m.LastKey = 0;

    std::string pick;
    int64_t last = 0;
    for (int turns = 0;;) {
        if (bonus::SlowKey()) extra = 1000;
        bonus::WaitUntil(last + 150 + extra);
        last = Tick();
        if (m.LastKey != key::Space) {
            const int index = DrawBonusIndex(n);
            f.BonusPick = int16_t(index);
            const std::string name = BonusPickName(n, index);
            if (!name.empty()) {
                ShowPick(BonusPickPicture(name));
                pick = name;
            }
        }
        if (++turns == kMaxTurns) m.LastKey = key::Space;
        if (m.LastKey == key::Space) break;
    }

    PlaySound("Click", snd::Async | snd::NoDefault);
    m.LastKey = 0;
    TracePick(pick);
    Pause(2000);

    if (pick.empty()) {
        f.GameBusy = false;
        return;
    }
    if (pick == "FREESPIN" || pick == "RESPIN") {
        SpinAtOnce(pick == "FREESPIN");
        return;
    }
    if (pick == "NUDGES") {
        {
            bonus::Run run("NUDGES");
            AwardNudges();
        }
        f.GameBusy = false;
        return;
    }

    if (pick == "BONUSSIGNING") BonusSigning();
    else if (pick == "RANDOMWIN") {
        RandomWin();
        m.MessageCode = msg::SpinReels;
    } else if (pick == "RANDOMSIGNING") {
        m.MessageCode = msg::SpinReels;
        RandomSigning();
    } else if (pick == "FEATURE") {
        bonus::Run run("FEATURE");
        bonus::AwardFeature(0);
    }
    else if (pick == "STOPWIN") StopWin();
    else if (pick == "STOPREEL") StopReel();
    else if (pick == "PICKREEL") PickReel();
    else if (pick == "REELSTEPPER") ReelStepper();
    else if (pick == "TEAMSWAPWIN") TeamSwapWin();
    else if (pick == "SKILLSIGNING") SkillSigning();
    else if (pick == "CHOOSETEAM") ChooseTeam();

    m.MessageCode = msg::SpinReels;
    f.tmrScreen.SetEnabled(true);
    f.tmrFlashButtons.SetEnabled(true);
    f.lblStart->enabled = true;
    f.GameBusy = false;
}

}  // namespace vn
