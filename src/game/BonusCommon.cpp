#include "game/BonusCommon.h"

#include "core/GameHooks.h"
#include "core/Machine.h"
#include "core/Services.h"
#include "core/State.h"
#include "core/Trace.h"
#include "reels/Spin.h"
#include "reels/WinLine.h"

namespace vn::bonus {

void WaitUntil(int64_t deadline) {
    do {
        PumpWait(deadline);
    } while (Tick() < deadline);
}

void DecidedSpin(int16_t want) {
    // The aim overwrites the stops drawn at random after the last game. Left there,
    // the next paid spin would land the bonus's win a second time, so the drawn
    // stops are put back once the reels have landed.
    auto& f = Fruit();
    const auto drawn = f.ReelTarget;
    int32_t spinTime = 0;
    SpinReels(true, want, true, spinTime, true);
    f.ReelTarget = drawn;
}

void PlayersChanged() { TracePlayersIfChanged(); }

void AwardFeature(int16_t amount) {
    if (M().gameHooks.awardFeature) M().gameHooks.awardFeature(amount);
}

bool SlowKey() { return Mod().TestMode && Mod().LastKey == key::S; }

Run::Run(const char* name) : name_(name), creditAtStart_(Mod().Credit) {
    if (const RunWatch& w = M().Part<RunWatch>(); w.seen) w.seen(name_, false);
    if (trace::On()) trace::Ev("bonus").Str("name", name_).Str("phase", "start").Emit();
}

Run::~Run() {
    // What the bonus brought to the credit, its own prizes and those of the bonuses
    // it started.
    if (trace::On() && CurrentMachine())
        trace::Ev("bonus").Str("name", name_).Str("phase", "end").Num("paid", Mod().Credit - creditAtStart_).Emit();
    if (Machine* m = CurrentMachine())
        if (const RunWatch& w = m->Part<RunWatch>(); w.seen) w.seen(name_, true);
}

}  // namespace vn::bonus
