// The gambles played on the board's small lit panels: the directors' memo (one stop),
// the transfers (sell or buy until DONE; the pot keeps what they make and the
// feature goes on) and the sponsors (prizes until DONE, then paid and the end).
// Each is a light chaser stopped with Space.
#include <algorithm>
#include <string>

#include "core/Machine.h"
#include "core/Random.h"
#include "core/Services.h"
#include "core/Trace.h"
#include "display/Display.h"
#include "feature/FeatureBoard.h"

namespace vn {

namespace {

constexpr int kSlowMs = 1000;  // test mode: every step after an S is this much longer

void Sound(const char* name) { PlaySound(name, snd::Async | snd::NoDefault); }

// The memo's and the transfers' light: 1 and 3 a quarter each, 2 a half.
int16_t DrawOfThree() { return int16_t(rnd::RoundHalfEven(2 * rnd::R() + 1)); }

void TracePanel(const char* name, int lit, const char* what, int32_t pot) {
    if (trace::On()) trace::Ev("panel").Str("name", name).Num("lit", lit).Str("outcome", what).Num("pot", pot).Emit();
}

}  // namespace

void FrmFeature::PlayMemo() {
    auto& m = Mod();
    FeatureMessageCode = fmsg::Memo;
    picMemo[0].visible = true;
    Pause(500);
    m.LastKey = 0;
    int16_t lit = 1, previous = 0;
    bool slow = false;
    do {
        picMemo[lit].visible = false;
        lit = DrawOfThree();
        picMemo[lit].visible = true;
        if (lit != previous) Sound("Tick");
        TimedWait(150 + SlowDownExtra(slow, kSlowMs));
        previous = lit;
    } while (m.LastKey != key::Space);
    Pause(500);
    switch (lit) {
        case 1:
            TracePanel("memo", lit, "sacked", m.FeatureCash);
            Sound("Lose");
            // The board loop ends the feature, unless a held contract extension saves it.
            m.FeatureOver = true;
            break;
        case 2:
            Sound("Up");
            DisplayFeatureCash(100, true);
            TracePanel("memo", lit, "confidence", m.FeatureCash);
            break;
        default:
            TracePanel("memo", lit, "improve", m.FeatureCash);
            Sound("Gamble");
            break;
    }
    for (int i = 0; i < picMemo.Count(); ++i) picMemo[i].visible = false;
    m.LastKey = 0;
}

void FrmFeature::PlayTransfers() {
    auto& m = Mod();
    FeatureMessageCode = fmsg::Transfers;
    picTransfer[0].visible = true;
    Pause(500);
    int16_t lit = 3, ticked = 0;
    for (;;) {
        m.LastKey = 0;
        int lastSeen = 0;
        do {
            // The bigger the squad, the faster the lights run.
            const int step = (lastSeen == key::S && m.TestMode) ? 1100
                             : m.Players < 5                     ? 400
                             : m.Players <= 10                   ? 300
                                                                 : 100;
            picTransfer[lit].visible = false;
            lit = DrawOfThree();
            picTransfer[lit].visible = true;
            if (lit != ticked) {
                Sound("Tick");
                ticked = lit;
            }
            TimedWait(step);
            lastSeen = m.LastKey;
        } while (lastSeen != key::Space);
        Pause(500);
        if (lit == 3) {
            TracePanel("transfers", lit, "done", m.FeatureCash);
            break;
        }
        if (lit == 1) {
            if (m.Players - 1 < 0) {
                SetPlayers(0);
                Sound("Down");
            } else {
                SetPlayers(m.Players - 1);
                Sound("Up");
                DisplayFeatureCash(50, true);
            }
            imgMan[m.Players].visible = false;
            TracePanel("transfers", lit, "sell", m.FeatureCash);
        } else {
            // A buy costs 10p of the pot when it holds that much, and nothing otherwise.
            if (m.FeatureCash >= 10) DisplayFeatureCash(-10, true);
            SetPlayers(std::min(m.Players + 1, kTeam));
            imgMan[m.Players - 1].visible = true;
            TracePanel("transfers", lit, "buy", m.FeatureCash);
        }
        // The figures now show the squad; the next count of the players starts from it.
        PlayersShown = m.Players;
    }
    for (int i = 0; i < picTransfer.Count(); ++i) picTransfer[i].visible = false;
    m.LastKey = 0;
    TransfersDone = true;
}

void FrmFeature::PlaySponsors() {
    auto& m = Mod();
    FeatureMessageCode = fmsg::Sponsors;
    DisplayFeatureCash(-m.FeatureCash, true);
    picSponsors[0].visible = true;
    Pause(500);
    // Draws 1, 6 and 7 all light DONE.
    auto light = [](int16_t lit) { return lit == 1 || lit > 5 ? 1 : int(lit); };
    int16_t lit = 1;
    for (;;) {
        m.LastKey = 0;
        bool slow = false;
        do {
            Sound("Tick");
            picSponsors[light(lit)].visible = false;
            lit = int16_t(rnd::RoundHalfEven(rnd::R() * 6 + 1));
            picSponsors[light(lit)].visible = true;
            TimedWait(100 + SlowDownExtra(slow, kSlowMs));
        } while (m.LastKey != key::Space);
        constexpr int32_t kPrize[] = {0, 0, 40, 80, 120, 160};
        const int32_t prize = light(lit) == 1 ? 0 : kPrize[lit];
        if (prize) {
            Sound("Up");
            DisplayFeatureCash(prize, true);
        }
        TracePanel("sponsors", lit, prize ? "prize" : "done", m.FeatureCash);
        Pause(500);
        if (!prize) break;
    }
    Sound("Down");
    for (int i = 0; i < picSponsors.Count(); ++i) picSponsors[i].visible = false;
    m.LastKey = 0;
    DisplayCashValue(m.Credit + m.FeatureCash, false);
    DisplayFeatureCash(-m.FeatureCash, true);
    CopyCreditMeter();
    m.FeatureOver = true;
}

}  // namespace vn
