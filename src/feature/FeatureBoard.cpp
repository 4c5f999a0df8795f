#include "feature/FeatureBoard.h"

#include "core/Machine.h"
#include "core/Platform.h"
#include "core/Services.h"
#include "core/Shell.h"
#include "core/State.h"
#include "core/Trace.h"

namespace vn {

namespace {

void ShowBoard(FrmFeature& w, bool show) {
    if (CurrentPlatform()) CurrentPlatform()->ShowWindow(w, show);
    w.visible = show;
    if (trace::On()) trace::Ev("window").Str("name", "frmFeature").Bool("visible", show).Emit();
}

}  // namespace

FrmFeature::FrmFeature() {
    name = "frmFeature";
    background = "frmFeature";
    picScreen = &Add("picScreen", ControlKind::Picture, 182, 511, 230, 30);
    // Every key only tells the board loop what was pressed.
    handlers.keyDown = [](int k) { Mod().LastKey = int16_t(k); };
    // The player cannot close the board while the feature runs.
    handlers.closeRequest = [](bool) { return Mod().FeatureOver; };
}

void FrmFeature::FormLoad() {
    caption = WindowCaption() + " - Feature";
    w = 9195 / 15;
    h = 8730 / 15;
    if (CurrentPlatform()) CurrentPlatform()->CenterWindow(*this);
    TrimSystemMenu(*this, false, false, false, false, false, true, true);
}

void FrmFeature::MainHandler() {
    auto& m = Mod();
    m.FeatureOver = false;
    m.ContractHeld = false;
    m.RepeatHeld = false;
    m.TakenNudgeWin = -1;
    ShowBoard(*this, true);
    DoEvents();

    // Nothing to play on the board yet: the feature is over as soon as it is shown,
    // and what was not taken is lost, as at the end of every feature.
    m.FeatureOver = true;
    if (m.FeatureCash != 0) {
        m.FeatureCash = 0;
        if (trace::On()) trace::Ev("featurecash").Num("value", 0).Emit();
    }
    if (m.Nudges != 0) {
        m.Nudges = 0;
        if (trace::On()) trace::Ev("nudges").Num("value", 0).Emit();
    }
    ShowBoard(*this, false);
}

}  // namespace vn
