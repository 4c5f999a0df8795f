// TRAINING: the pot is given up for a skill game. A chaser picks SHOOT or PENALTIES;
// SHOOT spells the word three times over, each whole word earning a penalty kick,
// and PENALTIES is five kicks at a goal whose ball runs among seven spots. The
// winnings go to the credit and the feature ends.
#include <string>

#include "core/Machine.h"
#include "core/Random.h"
#include "core/Services.h"
#include "core/Trace.h"
#include "display/Display.h"
#include "feature/FeatureBoard.h"

namespace vn {

namespace {

constexpr int kLetters = 5;
constexpr int kSpots = 7;
constexpr int kTriesPerLetter = 3;
constexpr int kSlowMs = 1000;  // test mode: every step after an S is this much longer

// What a goal spot is worth: the corners 20p, the posts and top right 50p, the top
// centre £1; the two diving keepers save.
constexpr int32_t kSpotPrize[kSpots] = {20, 50, 0, 100, 50, 0, 20};

void Sound(const char* name, bool waiting = false) {
    PlaySound(name, (waiting ? snd::Sync : snd::Async) | snd::NoDefault);
}

// Toggle a lamp `times` times, `ms` apart: the flourish after a stop.
void Flicker(Control& c, int times, int ms) {
    for (int i = 0; i < times; ++i) {
        c.visible = !c.visible;
        TimedWait(ms);
    }
}

}  // namespace

void FrmFeature::PlayTraining() {
    auto& m = Mod();
    // The square stops flashing for the rest of the feature: the games play over it.
    tmrFlashSquare.SetEnabled(false);
    tmrFlashSquare.tag = "1";
    FeatureMessageCode = fmsg::Training;
    DisplayFeatureCash(-m.FeatureCash, true);
    Pause(500);
    picSquare[BallSquare].visible = false;
    m.LastKey = 0;

    bool penalties = false;
    bool slow = false;
    do {
        penalties = rnd::Round(1) == 0;
        picShoot[0].visible = !penalties;
        picPenalties->visible = penalties;
        TimedWait(100 + SlowDownExtra(slow, kSlowMs));
    } while (m.LastKey != key::Space);
    picShoot[0].visible = false;
    if (trace::On()) trace::Ev("training").Str("phase", "chosen").Str("game", penalties ? "penalties" : "shoot").Emit();
    if (penalties) PlayPenalties(5, true);
    else PlayShoot(3);
    m.FeatureOver = true;
}

void FrmFeature::PlayShoot(int16_t words) {
    auto& m = Mod();
    FeatureMessageCode = fmsg::Shooting;
    DisplayFeatureCash(-m.FeatureCash, true);
    picShoot[0].visible = false;
    Pause(500);
    for (int word = 1; word <= words; ++word) {
        int failedAt = 0;
        for (int n = 1; n <= kLetters && !failedAt; ++n) {
            bool slow = false;  // the slow-down lasts for the letter, over its tries
            for (int tries = 1;; ++tries) {
                m.LastKey = 0;
                Control& letter = picShoot[n];
                letter.visible = false;
                do {
                    letter.visible = !letter.visible;
                    Sound("Tick");
                    TimedWait(100 + SlowDownExtra(slow, kSlowMs));
                } while (m.LastKey != key::Space);
                Pause(500);
                const bool hit = letter.visible;
                if (trace::On()) trace::Ev("training").Str("phase", "letter").Num("word", word).Num("letter", n)
                                  .Num("try", tries).Bool("hit", hit).Emit();
                if (hit) {
                    Sound("Up", true);
                    break;
                }
                Sound("Down", true);
                if (tries == kTriesPerLetter) {
                    failedAt = n;
                    break;
                }
            }
        }
        if (!failedAt) {
            for (int n = 1; n <= kLetters; ++n) picShoot[n].visible = false;
            Flicker(picShoot[0], 10, 50);
            picShoot[0].visible = true;
            PlayPenalties(1, false);
            picShoot[0].visible = false;
        } else {
            Sound("Miss");
            for (int n = failedAt; n >= 1; --n) {
                Flicker(picShoot[n], 10, 50);
                picShoot[n].visible = false;
            }
        }
        Pause(500);
        for (int n = 0; n <= kLetters; ++n) picShoot[n].visible = false;
    }
    const int32_t won = m.FeatureCash;
    DisplayCashValue(m.Credit + m.FeatureCash, false);
    DisplayFeatureCash(-m.FeatureCash, true);
    CopyCreditMeter();
    if (trace::On()) trace::Ev("training").Str("phase", "paid").Str("game", "shoot").Num("paid", won).Emit();
    m.LastKey = 0;
    Pause(500);
}

void FrmFeature::PlayPenalties(int16_t kicks, bool standalone) {
    auto& m = Mod();
    FeatureMessageCode = fmsg::Penalties;
    picPenalties->visible = true;
    if (standalone) DisplayFeatureCash(-m.FeatureCash, true);
    picGoal[0].visible = true;
    Pause(500);
    int spot = 0;
    for (int kick = 1; kick <= kicks; ++kick) {
        m.LastKey = 0;
        bool slow = false;
        do {
            picGoal[spot].visible = false;
            spot = rnd::Round(kSpots - 1);
            picGoal[spot].visible = true;
            Sound("Tick");
            TimedWait(100 + SlowDownExtra(slow, kSlowMs));
        } while (m.LastKey != key::Space);
        Flicker(picGoal[spot], 10, 50);
        picGoal[spot].visible = true;
        Pause(500);
        const int32_t prize = kSpotPrize[spot];
        if (trace::On()) trace::Ev("training").Str("phase", "kick").Num("kick", kick).Num("spot", spot)
                          .Num("prize", prize).Bool("standalone", standalone).Emit();
        if (prize == 0) {
            Sound("Down");
        } else {
            Sound("Up");
            DisplayFeatureCash(prize, true);
        }
        Pause(500);
    }
    for (int i = 0; i < kSpots; ++i) picGoal[i].visible = false;
    m.LastKey = 0;
    if (standalone) {
        Pause(1500);
        const int32_t won = m.FeatureCash;
        DisplayCashValue(m.Credit + m.FeatureCash, false);
        DisplayFeatureCash(-m.FeatureCash, true);
        CopyCreditMeter();
        if (trace::On()) trace::Ev("training").Str("phase", "paid").Str("game", "penalties").Num("paid", won).Emit();
        Pause(500);
    }
    picPenalties->visible = false;
}

}  // namespace vn
