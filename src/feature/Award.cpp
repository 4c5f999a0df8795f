// The feature award: the FEATURE rung flashes, the base machine gives way to the
// feature board for as long as the feature runs, and comes back with the trail and
// the nudge offer cleared.
#include <cstdlib>
#include <memory>

#include "core/GameHooks.h"
#include "core/Machine.h"
#include "core/Services.h"
#include "core/State.h"
#include "core/Trace.h"
#include "display/Display.h"
#include "display/Messages.h"
#include "feature/FeatureBoard.h"
#include "game/Trail.h"
#include "reels/WinLine.h"

namespace vn {

namespace {

// The feature now running: its board while it is loaded. A second award asked for
// while one runs (a test key pressed during the first) is not started: one board at
// a time.
struct FeatureRun {
    bool running = false;
    FrmFeature* board = nullptr;
};
FeatureRun& Running() { return M().Part<FeatureRun>(); }

void ShowFruit(bool show) {
    auto& f = Fruit();
    if (CurrentPlatform()) CurrentPlatform()->ShowWindow(f, show);
    f.visible = show;
    if (trace::On()) trace::Ev("window").Str("name", "frmFruit").Bool("visible", show).Emit();
}

void SetNudges(int v) {
    if (Mod().Nudges == v) return;
    Mod().Nudges = int16_t(v);
    if (trace::On()) trace::Ev("nudges").Num("value", v).Emit();
}

}  // namespace

FrmFeature* CurrentFeatureBoard() {
    if (!CurrentMachine()) return nullptr;
    return Running().board;
}

void AwardFeature(int16_t amount) {
    FeatureRun& run = Running();
    if (run.running) return;
    run.running = true;
    struct Done {
        FeatureRun& r;
        ~Done() {
            r.running = false;
            r.board = nullptr;
        }
    } done{run};

    auto& f = Fruit();
    auto& m = Mod();
    PlaySound("Yeah", snd::Async | snd::NoDefault);
    // A carried prize gives as many nudges as its rung number.
    for (int i = 1; i <= 10; ++i) {
        if (std::atoi(f.lblWin[i].tag.c_str()) == amount) {
            SetNudges(i);
            break;
        }
    }
    if (m.FeatureCash != amount && trace::On()) trace::Ev("featurecash").Num("value", amount).Emit();
    m.FeatureCash = amount;

    f.tmrFlashButtons.SetEnabled(false);
    f.lblCancel->enabled = false;
    for (int i = 0; i < kReels; ++i) {
        f.lblHold[i].enabled = false;
        f.lblHold[i].visible = false;
    }
    f.FeatureWon = true;

    f.imgLitWin[0].enabled = true;
    f.tmrFlashWin.SetEnabled(true);
    Pause(1000);
    m.MessageCode = msg::Feature;
    f.tmrScreen.SetEnabled(true);
    Pause(1500);
    f.tmrFlashWin.SetEnabled(false);

    if (trace::On())
        trace::Ev("feature").Str("phase", "start").Num("cash", m.FeatureCash).Num("nudgewin", m.TakenNudgeWin)
            .Bool("repeat", m.RepeatHeld).Num("nudges", m.Nudges).Emit();
    {
        auto board = std::make_unique<FrmFeature>();
        run.board = board.get();
        board->Load();
        board->FormLoad();
        f.imgLitWin[0].enabled = false;
        ShowFruit(false);
        board->MainHandler();
        while (board->visible) PumpWait();
        run.board = nullptr;
        board->Unload();
    }

    ShowFruit(true);
    for (int i = 0; i < kTrailLength; ++i) f.imgMan[i].visible = false;
    m.Players = 0;
    TracePlayersIfChanged();
    SetNudges(0);
    // The award ends any nudge offer it interrupted: with the nudges gone, an offer
    // left standing would show nudge buttons with nothing to spend and keep Start
    // and Cancel from coming back.
    f.NudgeMode = false;
    for (int i = 0; i < kReels; ++i) {
        f.lblNudge[i].enabled = false;
        f.lblNudge[i].visible = false;
    }
    for (int i = 0; i < f.imgNudge.Count(); ++i) f.imgNudge[i].enabled = false;
    ClearAllLights();
    f.imgFeatureHold->visible = false;
    DisplayFeature(false);

    f.GameBusy = false;
    f.imgLitWin[0].visible = false;
    f.lblStart->enabled = true;
    f.tmrFlashButtons.tag.clear();
    f.tmrFlashButtons.SetEnabled(true);
    if (trace::On())
        trace::Ev("feature").Str("phase", "end").Num("cash", m.FeatureCash).Num("nudgewin", m.TakenNudgeWin)
            .Bool("repeat", m.RepeatHeld).Emit();
}

void InstallFeature() { Fruit().testKeys['F'] = [] { AwardFeature(0); }; }

}  // namespace vn
