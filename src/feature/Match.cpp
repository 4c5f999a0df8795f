// PLAY GAME: a football match on the pitch panel. The pitch dice moves the match ball
// along a snake of 42 cells from KICKOFF to FULL TIME; every cell it stops on is an
// event of the match. The money runs straight into the credit as the match goes, and
// a result bonus follows at the end; a cup match drawn plays extra time and then a
// penalty shoot-out.
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "core/Machine.h"
#include "core/Random.h"
#include "core/Services.h"
#include "core/Trace.h"
#include "display/Display.h"
#include "feature/BoardCommon.h"
#include "feature/FeatureBoard.h"

namespace vn {

namespace {

constexpr int kCells = 42;
constexpr int kFullTime = 41;
constexpr int kDiceTop = 266;    // the pitch dice shows 1 to 6: from band row 266 on it repeats row 38 on
constexpr int kDiceRows = 114;   // three cells of the band show through its window
constexpr int kGlyph = 21;       // a scoreboard lamp digit is 21x24
constexpr int kSeparator = 210;  // the scoreboard's separator cell

// The pitch dice as it shows `offset`: its background, then the number band through
// the mask, 26 pixels above the top edge.
void ComposePitchDice(Surface& s, int64_t offset) {
    s.Clear();
    if (BitmapPtr bg = board::Bitmap("picPGBGBall")) s.Draw(*bg, 0, 0);
    BitmapPtr band = board::Bitmap("picStatic");
    BitmapPtr mask = board::Bitmap("picStaticMask");
    if (!band || !mask) return;
    const int off = int(offset);
    const int first = std::min(kDiceRows, std::max(0, kDiceTop - off));
    auto rows = [&](int from, int n, int y) {
        if (n <= 0) return;
        s.Copy(*mask, 0, from, 38, n, 0, y, CopyOp::And);
        s.Copy(*band, 0, from, 38, n, 0, y, CopyOp::Or);
    };
    rows(off, first, -26);
    rows(38, kDiceRows - first, -26 + first);
}

// One lamp glyph of the scoreboard (a digit, or the separator cell) at x, through its mask.
void ScoreGlyph(Surface& s, int cellX, int x) {
    BitmapPtr digits = board::Bitmap("picPGScores");
    BitmapPtr mask = board::Bitmap("picPGScoresMask");
    if (!digits || !mask) return;
    s.Copy(*mask, cellX, 0, kGlyph, 24, x, 35, CopyOp::And);
    s.Copy(*digits, cellX, 0, kGlyph, 24, x, 35, CopyOp::Or);
}

void ScoreNumber(Surface& s, int goals, int oneAt, int tensAt) {
    // Two lamp digits are all the board has room for.
    goals = std::clamp(goals, 0, 99);
    if (goals < 10) {
        ScoreGlyph(s, kGlyph * goals, oneAt);
    } else {
        ScoreGlyph(s, kGlyph * (goals / 10), tensAt);
        ScoreGlyph(s, kGlyph * (goals % 10), tensAt + 18);
    }
}

const char* Outcome(int ours, int theirs) { return ours > theirs ? "win" : ours < theirs ? "loss" : "draw"; }

void TraceMatch(const char* phase, const FrmFeature& w) {
    if (trace::On())
        trace::Ev("match").Str("phase", phase).Num("cell", w.PitchCell).Num("ours", w.OurGoals)
            .Num("theirs", w.TheirGoals).Num("cash", Mod().FeatureCash).Emit();
}

// The credit takes the match total: never below nothing, though the total may be.
void ShowMatchTotal(FrmFeature& w) {
    int32_t shown = std::max<int32_t>(Mod().FeatureCash, 0);
    DisplayCash(shown, false);
    w.CopyCreditMeter();
}

// A result bonus paid straight into the credit on top of the match total.
void PayBonus(FrmFeature& w, int32_t bonus) {
    int32_t v = Mod().FeatureCash + bonus;
    DisplayCash(v, false);
    w.CopyCreditMeter();
    if (trace::On()) trace::Ev("match").Str("phase", "money").Num("bonus", bonus).Num("credit", Mod().Credit).Emit();
}

}  // namespace

void FrmFeature::MatchCash(int32_t delta) {
    auto& m = Mod();
    // The match total is kept in full: a credit above £327.67 at kick-off still counts right.
    m.FeatureCash += delta;
    if (delta != 0 && trace::On()) trace::Ev("featurecash").Num("value", m.FeatureCash).Emit();
}

void FrmFeature::LosePlayer() {
    SetPlayers(Mod().Players - 1);
    ShowPlayers();
}

void FrmFeature::PlayMatch(bool cup) {
    auto& m = Mod();
    const int32_t creditBefore = m.Credit;
    picPlayGame->x = 1530 / 15;
    picPlayGame->y = 750 / 15;
    ExtraTimePlayed = false;
    for (;;) {
        // Kick-off, and the restart for extra time.
        picPlayGame->visible = true;
        MatchActive = true;
        PitchCell = 0;
        if (ExtraTimePlayed) {
            for (int i = 0; i < kCells; ++i) picPG[i].visible = false;
            TraceMatch("extratime", *this);
        } else {
            YellowCardHeld = false;
            OurGoals = 0;
            TheirGoals = 0;
            for (int i = 0; i < kCells; ++i) {
                picPG[i].picture = "PG" + std::to_string(i);
                picPG[i].visible = false;
            }
            RollPitchDice(false, 0);
            DrawScoreboard();
            picPlayGame->visible = true;
            Pause(500);
            MatchCash(m.Credit + 200 - m.FeatureCash);
            if (cup) {
                m.CupRound = int16_t(m.CupRound + 1);
                if (m.CupRound == 4) m.CupRound = 0;
                MatchCash(100 * m.CupRound + 100);
                if (m.CupRound >= 1 && m.CupRound <= 3) {
                    PlayClip(int16_t(23 + m.CupRound));
                    MatchCash(250 * m.CupRound);
                }
            }
            if (trace::On())
                trace::Ev("match").Str("phase", "start").Str("kind", cup ? "cup" : "league").Num("round", m.CupRound)
                    .Num("cash", m.FeatureCash).Num("players", m.Players).Emit();
            int32_t v = m.FeatureCash;
            DisplayCash(v, false);
            CopyCreditMeter();
        }
        TvOn();
        PlayReferee(1);
        TvOff();

        do {
            FeatureMessageCode = fmsg::MoveOn;
            MatchWaitingForKey = true;
            while (m.LastKey == 0 && !m.FeatureOver) PumpWait();
            MatchWaitingForKey = false;
            SkipClips = false;
            ActOnMatchKey(m.LastKey);
            ShowMatchTotal(*this);
            const int k = rnd::Round(5);
            if (k >= 1 && k <= 3) PlaySound("Chant" + std::to_string(k), snd::Async | snd::NoDefault);
        } while (!m.FeatureOver && picPlayGame->visible);

        // A debt run up in the match is dropped before the bonus.
        const int32_t total = m.FeatureCash;
        DisplayCash(m.FeatureCash, true);
        if (m.FeatureCash != total && trace::On()) trace::Ev("featurecash").Num("value", m.FeatureCash).Emit();

        if (!cup) {
            if (trace::On())
                trace::Ev("match").Str("phase", "result").Str("kind", "league")
                    .Str("outcome", Outcome(OurGoals, TheirGoals)).Num("ours", OurGoals).Num("theirs", TheirGoals).Emit();
            if (OurGoals > TheirGoals) PayBonus(*this, 100);
            else if (OurGoals == TheirGoals) PayBonus(*this, 50);
            break;
        }
        const int16_t round = m.CupRound;
        if (trace::On())
            trace::Ev("match").Str("phase", "result").Str("kind", "cup").Num("round", round)
                .Str("outcome", Outcome(OurGoals, TheirGoals)).Num("ours", OurGoals).Num("theirs", TheirGoals)
                .Bool("extratime", ExtraTimePlayed).Emit();
        if (round == 0) break;  // after a won final there is nothing more to win
        if (OurGoals > TheirGoals) {
            PayBonus(*this, 100 + 100 * round);
            break;
        }
        if (OurGoals < TheirGoals) {
            m.CupRound = 0;
            break;
        }
        // A side with no players left plays no extra time: the shoot-out settles it.
        if (!ExtraTimePlayed && m.Players > 0) {
            ExtraTimePlayed = true;
            m.FeatureOver = false;
            continue;
        }
        ExtraTimePlayed = true;
        const bool won = PlayShootOut();
        if (trace::On())
            trace::Ev("match").Str("phase", "shootout").Str("outcome", won ? "win" : "loss").Num("ours", OurGoals)
                .Num("theirs", TheirGoals).Emit();
        if (won) {
            PayBonus(*this, 100 + 100 * round);
        } else {
            PayBonus(*this, 50 + 50 * round);
            m.CupRound = 0;
        }
        break;
    }
    m.LastKey = 0;
    m.ContractHeld = false;
    MatchActive = false;
    // The match ends the feature; the board says what it paid, as every collect does.
    m.FeatureOver = true;
    board::TraceCollect(BallSquare, "playgame", m.Credit - creditBefore);
}

void FrmFeature::ActOnMatchKey(int k) {
    auto& m = Mod();
    if (k == key::Space) {
        RollPitchDice(true, 0);
        LandOnCell(PitchCell);
        return;
    }
    if (m.TestMode) {
        if (k >= '1' && k <= '6') {
            RollPitchDice(true, int16_t(k - 48));
            LandOnCell(PitchCell);
        } else if (k == 'Y' || k == 'R' || k == key::Num1 || k == key::Num2) {
            TvOn();
            PlayReferee(int16_t(k == 'Y' ? 3 : k == 'R' ? 4 : k == key::Num1 ? 1 : 2));
            TvOff();
        }
    }
    m.LastKey = 0;
}

void FrmFeature::RollPitchDice(bool move, int16_t v) {
    Mod().LastKey = 0;
    if (v == 0) v = int16_t(rnd::Int(5) + 1);
    int c = v - 2;
    if (c < 1) c += 6;
    const int32_t target = 38 * c + 38;
    FeatureMessageCode = fmsg::Rolling;
    PlaySound("Spin", snd::Async | snd::Loop | snd::NoDefault);
    if (!picPGBallHolder->surface || !picPGBallHolder->surface->HasComposer()) {
        picPGBallHolder->surface = std::make_shared<Surface>(picPGBallHolder->w, picPGBallHolder->h);
        picPGBallHolder->surface->SetComposer(ComposePitchDice);
    }
    Surface& dice = *picPGBallHolder->surface;
    int hits = 0;
    for (bool last = false; !last;) {
        const int64_t t0 = Tick();
        if (std::abs(target - DiceOffset) < 5) {
            ++hits;
            // The first roll of the window stops at once, so the dice shows a face at kick-off.
            if (hits == 3 || !PitchDiceRolled) {
                DiceOffset = target;
                last = true;
            }
        }
        DiceOffset -= 5;
        if (DiceOffset > kDiceTop) DiceOffset = 38;
        if (DiceOffset <= 38) DiceOffset = kDiceTop;
        dice.Show(DiceOffset);
        board::WaitUntil(t0 + 15);
    }
    PitchDiceRolled = true;
    PlaySound("Stop1", snd::Async | snd::NoDefault);
    if (move) {
        MovePitchBall(v);
        if (trace::On()) trace::Ev("match").Str("phase", "roll").Num("value", v).Num("cell", PitchCell).Emit();
    }
}

void FrmFeature::MovePitchBall(int16_t n) {
    tmrFlashSquare.tag = "1";
    tmrFlashSquare.SetEnabled(false);
    const int target = std::min(PitchCell + n, kFullTime);
    while (PitchCell != target) {
        PlaySound("Tick", snd::Async | snd::NoDefault);
        TimedWait(150);
        picPG[PitchCell].visible = false;
        PitchCell = int16_t(std::min(PitchCell + 1, kFullTime));
        picPG[PitchCell].visible = true;
    }
    tmrFlashSquare.SetEnabled(true);
    tmrFlashSquare.tag.clear();
}

void FrmFeature::DrawScoreboard() {
    auto s = std::make_shared<Surface>(130, 74);
    if (BitmapPtr bg = board::Bitmap("picPGScoreBG")) s->Draw(*bg, 0, 0);
    ScoreGlyph(*s, kSeparator, 52);
    ScoreNumber(*s, OurGoals, 18, 8);
    ScoreNumber(*s, TheirGoals, 90, 80);
    picPGScore->picture.clear();
    picPGScore->surface = s;
}

void FrmFeature::LandOnCell(int16_t cell) {
    auto& m = Mod();
    auto whistle = [this](int n) { PlayReferee(int16_t(n)); };
    auto card = [this](bool red, bool playerLost) {
        PlayReferee(red ? 4 : 3);
        if (trace::On())
            trace::Ev("match").Str("phase", "card").Str("colour", red ? "red" : "yellow").Num("cell", PitchCell)
                .Bool("playerlost", playerLost).Emit();
    };
    auto goal = [&](bool ours) {
        MatchCash(ours ? 100 : -50);
        if (ours) ++OurGoals;
        else ++TheirGoals;
        TraceMatch(ours ? "goal" : "conceded", *this);
        Pause(500);
        TvOn();
        PlayClip(1);
        FlashGoal();
        DrawScoreboard();
        whistle(1);
        TvOff();
    };
    switch (cell) {
        case 1:
        case 14:
        case 20:
        case 40:  // BOOKING
            TvOn();
            whistle(1);
            if (rnd::Int(6) != 0) {
                MatchCash(-10);
                const bool second = YellowCardHeld;
                card(false, false);
                if (second) {
                    card(true, true);
                    LosePlayer();
                    YellowCardHeld = false;
                } else {
                    YellowCardHeld = true;
                }
            } else {
                MatchCash(-30);
                card(true, true);
                LosePlayer();
            }
            TvOff();
            break;
        case 2:
        case 28:  // GOOD TACKLE
            TvOn();
            PlayClip(9);
            TvOff();
            break;
        case 3:
        case 25:  // SENT OFF
            MatchCash(-30);
            TvOn();
            whistle(1);
            card(true, true);
            TvOff();
            LosePlayer();
            break;
        case 5:
        case 36:  // CORNER
            TvOn();
            whistle(1);
            TvOff();
            PlayCorner(cell);
            break;
        case 6:
        case 38:  // KEEPING POSSESSION
            TvOn();
            PlayClip(21);
            TvOff();
            break;
        case 7:
        case 18:
        case 23:
        case 32: goal(true); break;
        case 8:
        case 26:  // FOUL: a card costs money, never a player
            TvOn();
            PlayClip(10);
            whistle(1);
            if (rnd::Int(2) == 0) {
                if (rnd::Int(3) != 0) {
                    MatchCash(-10);
                    card(false, false);
                } else {
                    MatchCash(-30);
                    card(true, false);
                }
            }
            TvOff();
            break;
        case 9:
        case 12:
        case 17:
        case 33: goal(false); break;
        case 11:
        case 27:  // FREE KICK
            TvOn();
            PlayClip(5);
            whistle(1);
            TvOff();
            PlayFreeKick(cell);
            break;
        case 13:
        case 19:  // GOOD SAVE
            TvOn();
            PlayClip(8);
            TvOff();
            break;
        case 16:  // PENALTY FOR
            TvOn();
            whistle(1);
            TvOff();
            TakePenalty(1, false);
            break;
        case 21:
        case 37:  // INJURY
            TvOn();
            PlayClip(10);
            TvOff();
            break;
        case 22:
        case 30:  // SUB: a fresh player, a clean sheet
            YellowCardHeld = false;
            TvOn();
            whistle(1);
            TvOff();
            break;
        case 29:
        case 35:  // THROW ON
            TvOn();
            whistle(1);
            TvOff();
            PlayThrowIn(cell);
            break;
        case 39:  // PENALTY AGAINST
            TvOn();
            whistle(1);
            TvOff();
            TakePenalty(1, true);
            break;
        case kFullTime:
            TvOn();
            whistle(2);
            TvOff();
            Pause(500);
            m.FeatureOver = true;
            picPlayGame->visible = false;
            TraceMatch("fulltime", *this);
            break;
        default: break;  // KICKOFF, GOOD CONTROL, GOOD SHOT, GOOD PASS
    }
    if (m.Players <= 0 && !m.FeatureOver) {
        m.FeatureOver = true;
        TraceMatch("noplayers", *this);
    }
}

}  // namespace vn
