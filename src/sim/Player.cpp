// The player at the cabinet and the books it keeps. After every pump of the machine
// it reads the cabinet, decides (one key at most per pump) and notes every change of
// the credit with where it came from. It never writes to the machine; the only way
// in is a key press through the platform.
#include <algorithm>
#include <atomic>
#include <cstring>
#include <exception>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <utility>

#include "core/GameHooks.h"
#include "core/Machine.h"
#include "core/Random.h"
#include "core/Services.h"
#include "core/Shell.h"
#include "core/State.h"
#include "core/Trace.h"
#include "display/Messages.h"
#include "feature/FeatureBoard.h"
#include "game/BonusCommon.h"
#include "headless/Headless.h"
#include "machine/Install.h"
#include "sim/Sim.h"

namespace vn::sim {

const SourceInfo& Info(Source s) {
    using G = SourceGroup;
    static const SourceInfo kInfo[kSources] = {
        {"line", "ordinary line"},
        {"held", "held spins and jump-down"},
        {"nudges", "nudges and nudge wins"},
        {"win_gamble", "win gamble"},
        {"nudge_gamble", "nudge gamble and skill"},
        {"after_randomwin", "spin after a random win"},
        {"bonus_freespin", "free spin", G::Bonus, "FREESPIN"},
        {"bonus_respin", "respin", G::Bonus, "RESPIN"},
        {"bonus_nudges", "nudges", G::Bonus, "NUDGES"},
        {"bonus_stopwin", "stop win", G::Bonus, "STOPWIN"},
        {"bonus_randomwin", "random win", G::Bonus, "RANDOMWIN"},
        {"bonus_stopreel", "stop reel", G::Bonus, "STOPREEL"},
        {"bonus_pickreel", "pick reel", G::Bonus, "PICKREEL"},
        {"bonus_reelstepper", "reel stepper", G::Bonus, "REELSTEPPER"},
        {"bonus_teamswapwin", "team swap win", G::Bonus, "TEAMSWAPWIN"},
        {"bonus_skillwin", "skill win", G::Bonus, "SKILLWIN"},
        {"bonus_winshots", "win shots", G::Bonus, "WINSHOTS"},
        {"bonus_secret", "secret bonus", G::Bonus, "SECRET"},
        {"bonus_randomsigning", "random signing", G::Bonus, "RANDOMSIGNING"},
        {"bonus_bonussigning", "bonus signing", G::Bonus, "BONUSSIGNING"},
        {"bonus_skillsigning", "skill signing", G::Bonus, "SKILLSIGNING"},
        {"bonus_chooseteam", "choose team", G::Bonus, "CHOOSETEAM"},
        {"bonus_feature", "feature picked", G::Bonus, "FEATURE"},
        {"bonus_other", "other bonus games", G::Bonus, ""},
        {"board_cash", "cash collected", G::Board},
        {"board_nudge_win", "nudges taken as a nudge win", G::Board},
        {"board_sell_players", "players sold", G::Board},
        {"board_match", "match", G::Board},
        {"board_training", "training", G::Board},
        {"board_sponsors", "sponsors", G::Board},
        {"board_transfers", "transfers", G::Board},
        {"board_memo", "memo from the directors", G::Board},
        {"board_other", "other squares", G::Board},
    };
    return kInfo[int(s)];
}

Source BonusSource(const std::string& run) {
    for (int i = 0; i < kSources; ++i) {
        const SourceInfo& in = Info(Source(i));
        if (in.run && *in.run && run == in.run) return Source(i);
    }
    return Source::OtherBonus;
}

Source BoardSource(int square) {
    switch (square) {
        case 2: case 9: case 16: case 22: case 29: case sq::CashPanel: return Source::BoardCash;
        case 1: case 15: case 23: case 27: case sq::NudgePanel: return Source::BoardNudgeWin;
        case 8: case 31: return Source::BoardSellPlayers;
        case 3: case 21: return Source::BoardMatch;
        case 12: case 32: return Source::BoardTraining;
        case 13: return Source::BoardSponsors;
        case 24: return Source::BoardTransfers;
        case sq::Memo: return Source::BoardMemo;
        default: return Source::BoardOther;
    }
}

const SourceInfo& Info(Offer o) {
    static const SourceInfo kInfo[kOffers] = {
        {"hold", "hold offer"},
        {"nudges", "nudges awarded"},
        {"win_gamble", "win gamble"},
        {"nudge_gamble", "nudge gamble"},
        {"nudge_skill", "nudge skill"},
        {"bonus_selection", "bonus selection"},
        {"feature", "feature board"},
        {"repeat", "repeat gamble"},
    };
    return kInfo[int(o)];
}

const SourceInfo& Info(FeatureEnd e) {
    static const SourceInfo kInfo[kFeatureEnds] = {
        {"cash", "cash collected"},
        {"nudge_win", "nudge win taken"},
        {"sell_players", "players sold"},
        {"match", "match played"},
        {"side_game", "training, sponsors, transfers or memo"},
        {"other", "paid elsewhere"},
        {"nothing", "nothing paid"},
    };
    return kInfo[int(e)];
}

const SourceInfo& Info(SideGame g) {
    static const SourceInfo kInfo[kSideGames] = {
        {"match", "match"},
        {"training", "training"},
        {"sponsors", "sponsors"},
        {"transfers", "transfers"},
        {"memo", "memo from the directors"},
    };
    return kInfo[int(g)];
}

void Tally::Merge(const Tally& o) {
    games += o.games;
    stake += o.stake;
    coins += o.coins;
    coinMoney += o.coinMoney;
    paid += o.paid;
    endCredit += o.endCredit;
    for (int i = 0; i < kSources; ++i) bySource[size_t(i)] += o.bySource[size_t(i)];
    for (int i = 0; i < kOffers; ++i) offers[size_t(i)] += o.offers[size_t(i)];
    for (int i = 0; i < kSources; ++i) bonusRuns[size_t(i)] += o.bonusRuns[size_t(i)];
    for (int i = 0; i < kFeatureEnds; ++i) featureEnds[size_t(i)] += o.featureEnds[size_t(i)];
    for (size_t i = 0; i < featureBands.size(); ++i) featureBands[i] += o.featureBands[i];
    for (int i = 0; i < kSideGames; ++i) sideGames[size_t(i)] += o.sideGames[size_t(i)];
    featurePaid += o.featurePaid;
    sumGamePaid2 += o.sumGamePaid2;
    winningGames += o.winningGames;
    longestLosingRun = std::max(longestLosingRun, o.longestLosingRun);
    if (o.creditSeen) {
        creditHigh = creditSeen ? std::max(creditHigh, o.creditHigh) : o.creditHigh;
        creditLow = creditSeen ? std::min(creditLow, o.creditLow) : o.creditLow;
        creditSeen = true;
    }
    lineSpins += o.lineSpins;
    lineHits += o.lineHits;
    linePrize += o.linePrize;
    linePrize2 += o.linePrize2;
    for (auto [p, n] : o.linePrizes) linePrizes[p] += n;
    pumps += o.pumps;
    strandedNudges += o.strandedNudges;
    spinsForNothing += o.spinsForNothing;
    shortStakes += o.shortStakes;
    virtualMs += o.virtualMs;
}

namespace {

// The run is over: thrown from the pump once the last game has settled.
struct SimDone {};

// How long the same key is not pressed again for the same decision, unless the
// machine has moved on meanwhile: a press the machine is not ready for is lost, as
// at the cabinet, and the player tries again.
constexpr int64_t kRepeatMs = 100;


class Player {
public:
    Player(const Strategy& s, const ShardSpec& spec, HeadlessPlatform& plat, ShardRun& run)
        : s_(s), spec_(spec), plat_(plat), run_(run), dice_(spec.seed ^ 0x9e3779b97f4a7c15ull) {}

    // Watch the money through the hooks the machine calls, without changing what
    // they do.
    void Attach(Machine& m) {
        f_ = m.fruit.get();
        m_ = &m.mod;
        GameHooks& g = m.gameHooks;
        if (g.winGamble) {
            Hook<void(int32_t&)> inner = g.winGamble;
            g.winGamble = [this, inner](int32_t& prize) {
                Reconcile();
                ++t().offers[size_t(Offer::WinGamble)];
                const int32_t before = prize;
                const Source from = Context();
                Depth in(inWinGamble_);
                spaces_ = 0;
                inner(prize);
                if (prize <= 0) {
                    // Lost or exchanged for the feature: the prize was won where it
                    // was won, the gamble took it back (an exchanged one comes back
                    // as the feature's pot).
                    Book(from, before);
                    Book(Source::WinGamble, -int64_t(before));
                } else {
                    split_ = {before, prize, from};
                }
            };
        }
        if (g.awardNudges) {
            Hook<void()> inner = g.awardNudges;
            g.awardNudges = [this, inner] {
                Reconcile();
                ++t().offers[size_t(Offer::Nudges)];
                nudgeOrigin_ = bonus_.empty() ? Source::Nudges : bonus_.back().source;
                spaces_ = 0;
                inner();
            };
        }
        if (g.bonusSelection) {
            Hook<void(int16_t&)> inner = g.bonusSelection;
            g.bonusSelection = [this, inner](int16_t& count) {
                Reconcile();
                ++t().offers[size_t(Offer::BonusSelection)];
                Depth in(inSelection_);
                selectionStopped_ = selectionSeen_ = false;
                spaces_ = 0;
                inner(count);
                Reconcile();
            };
        }
        if (g.repeatGamble) {
            Hook<bool(Window&)> inner = g.repeatGamble;
            g.repeatGamble = [this, inner](Window& w) {
                Reconcile();
                ++t().offers[size_t(Offer::Repeat)];
                Depth in(inRepeat_);
                NewOffer();
                return inner(w);
            };
        }
        if (g.awardFeature) {
            Hook<void(int16_t)> inner = g.awardFeature;
            g.awardFeature = [this, inner](int16_t amount) {
                if (inFeature_) return inner(amount);  // one board at a time: the machine refuses it
                Reconcile();
                CloseFeature();
                ++t().offers[size_t(Offer::Feature)];
                featureOpen_ = true;
                boardNudgeWin_ = false;
                pot_ = {};
                potSeen_ = 0;
                sideOn_ = {};
                lastSquare_ = 0;
                lastMatch_ = false;
                trainingSeen_ = false;
                {
                    Depth in(inFeature_);
                    inner(amount);
                    Reconcile();
                }
                pot_ = {};
                potSeen_ = 0;
                // A nudge win taken on the board is nudged in and paid by the base
                // machine now; it is the board's money.
                if (m_->TakenNudgeWin != -1) boardNudgeWin_ = true;
                NewOffer();
            };
        }
        m.Part<bonus::RunWatch>().seen = [this](const std::string& name, bool end) {
            if (std::uncaught_exceptions()) return;  // the run is being torn down
            end ? BonusEnds() : BonusStarts(name);
        };
    }

    void OnPump() {
        if (m_->Credit != credit_) Reconcile();
        const int64_t now = plat_.Tick();
        if (now - progressAt_ > kStuckMs) Stuck(now);
        // Most pumps are passes of a plain spin, where nothing is on offer: nothing to
        // look at further (the walk of Current would find nothing to answer).
        const FrmFruit& f = *f_;
        if (f.tmrFlashButtons.tag.size() == 1 && f.tmrFlashButtons.tag[0] == '1' && m_->MessageCode == msg::Spinning &&
            m_->Credit > 0 && !(inFeature_ | inRepeat_ | inWinGamble_ | inSelection_) && bonus_.empty()) {
            board_ = nullptr;
            pending_.key = 0;
            lastKey_ = 0;
            return;
        }
        Decide(now);
    }

    // What the player does at this pump, if anything.
    [[gnu::noinline]] void Decide(int64_t now) {
        const Decision d = Current();
        if (board_) WatchBoard();
        // A press whose handling pumps is not followed by another for the same
        // decision meanwhile (it would pile up presses inside presses); a new decision
        // it raises (a gamble from a nudge) is answered.
        if (d != Decision::Count && delivering_[size_t(d)]) return;
        // The last game is over once the machine asks for the next one.
        if (t().games >= spec_.games && (d == Decision::Start || d == Decision::HoldOffer || d == Decision::Coin) &&
            !split_.prize && !lent_)
            throw SimDone{};
        if (d == Decision::Count) {
            pending_.key = 0;
            lastKey_ = 0;
            return;
        }
        if (d != lastDecision_) {
            lastDecision_ = d;
            lastKey_ = 0;
            presses_ = 0;
            memo_ = 0;
            offerAt_ = now;
            if (d == Decision::NudgeGamble || d == Decision::NudgeSkill) {
                if (d == Decision::NudgeGamble) ++t().offers[size_t(Offer::NudgeGamble)];
                else ++t().offers[size_t(Offer::NudgeSkill)];
                nudgeOrigin_ = Source::NudgeGamble;
            }
        }
        if (pending_.key) {
            if (pending_.decision != d) {
                pending_.key = 0;
            } else {
                if (now < pending_.at) return;
                const int k = pending_.key;
                pending_.key = 0;
                Deliver(d, k);
                return;
            }
        }
        View v{*f_, *m_, dice_, spaces_, board_, bonus_.empty() ? "" : bonus_.back().name->c_str(), presses_, &memo_,
               now - offerAt_};
        const Press p = s_.answer[size_t(d)](v);
        if (!p.key) return;
        if (p.key == lastKey_ && now < lastAt_ + kRepeatMs) return;
        if (p.delayMs > 0) {
            pending_ = {d, p.key, now + p.delayMs};
            plat_.At(pending_.at, [] {});
            if (spec_.recordInputs) run_.wakes.push_back(pending_.at);
            return;
        }
        Deliver(d, p.key);
    }

    void Finish() {
        Reconcile();
        EndGame();
        CloseFeature();
        t().endCredit = m_->Credit;
    }

    // Close the books of the game that ran since the last stake.
    void EndGame() {
        if (!inGame_) return;
        inGame_ = false;
        Tally& x = t();
        x.sumGamePaid2 += gamePaid_ * gamePaid_;
        if (gamePaid_ > 0) {
            ++x.winningGames;
            losingRun_ = 0;
        } else {
            x.longestLosingRun = std::max(x.longestLosingRun, ++losingRun_);
        }
        if (gameKind_ == Source::Line) {
            ++x.lineSpins;
            x.linePrize += gameLine_;
            x.linePrize2 += gameLine_ * gameLine_;
            if (gameLine_ > 0) ++x.lineHits;
            ++x.linePrizes[gameLine_];
        }
        gamePaid_ = gameLine_ = 0;
        plat_.sounds.clear();
        plat_.messageBoxes.clear();
        if (spec_.onGame) spec_.onGame(x.games);
    }

private:
    // Counts how deep the player is inside a routine, also when it is left by a throw.
    struct Depth {
        int& n;
        explicit Depth(int& x) : n(x) { ++n; }
        ~Depth() { --n; }
    };

    Tally& t() { return run_.tally; }

    // A new offer came up: the player's memory of the last one goes.
    void NewOffer() {
        spaces_ = presses_ = memo_ = 0;
        lastKey_ = 0;
        pending_.key = 0;
    }

    void BonusStarts(const std::string& name) {
        Reconcile();
        const Source s = BonusSource(name);
        ++t().bonusRuns[size_t(s)];
        bonus_.push_back({&name, s, m_->Nudges});
        NewOffer();
    }

    void BonusEnds() {
        if (bonus_.empty()) return;
        Reconcile();
        const RunningBonus b = bonus_.back();
        bonus_.pop_back();
        // Nudges a bonus gave are spent after it: what they win is the bonus's.
        if (m_->Nudges > 0 && b.nudgesAtStart == 0) nudgeOrigin_ = b.source;
        // The spin a free spin or respin starts at once is that bonus's game.
        if (b.source == Source::FreeSpin || b.source == Source::Respin) context_ = bonusSpin_ = b.source;
        // The random win draws the next spin's stops afresh, and not as the machine
        // draws them after a game (those never repeat a stop): that spin is not an
        // ordinary one.
        if (b.source == Source::RandomWin) afterRandomWin_ = true;
        NewOffer();
    }

    // Where money paid now comes from: the square the ball stands on while the board
    // runs, the board's nudge win after it, the innermost bonus game, else the spin.
    Source Context() {
        // All money while a feature runs is the board's, also what its last steps
        // pay as its window closes: by the square the ball was last seen on.
        if (inFeature_) {
            LookAtBoard();
            return BoardSource(lastSquare_);
        }
        if (boardNudgeWin_) return Source::BoardNudgeWin;
        if (!bonus_.empty()) return bonus_.back().source;
        return context_;
    }

    Decision Current() {
        const FrmFruit& f = *f_;
        const ModFruit& m = *m_;
        const std::string& busy = f.tmrFlashButtons.tag;
        const bool ready = !f.GameBusy && !(busy.size() == 1 && busy[0] == '1');
        LookAtBoard();
        if (board_) {
            if (inRepeat_) return Decision::Repeat;
            if (!board_->WaitingForKey()) return Decision::BoardChase;
            const int s = board_->BallSquare;
            if (s == 3 || s == 21) return Decision::Match;
            if (s != 8 && s != 31 && BoardSquares()[size_t(s)].group == SquareGroup::TakeFeature)
                return Decision::SideGame;
            return Decision::BoardOffer;
        }
        if (inRepeat_) return Decision::Repeat;
        if (inWinGamble_ && m.MessageCode == msg::Gamble && f.lblCollect->enabled) return Decision::WinGamble;
        if (m.MessageCode == msg::GambleNudge) return Decision::NudgeGamble;
        if (m.MessageCode == msg::SkillNudge) return Decision::NudgeSkill;
        if (!bonus_.empty()) {
            switch (bonus_.back().source) {
                case Source::PickReel:
                case Source::ReelStepper: return f.HoldToggleMode ? Decision::BonusReels : Decision::Count;
                case Source::Secret: return Decision::SecretCode;
                // These run by themselves.
                case Source::FeatureBonus:
                case Source::BonusNudges:
                case Source::FreeSpin:
                case Source::Respin:
                case Source::BonusSigning:
                case Source::TeamSwapWin: return Decision::Count;
                default: return Decision::BonusGame;
            }
        }
        // The selection rolls once its panel timer stops; one Space stops it.
        // Space before the first pick would end it with none: a player waits for the
        // panel to show one.
        if (inSelection_) {
            if (selectionStopped_ || f.tmrScreen.Enabled()) return Decision::Count;
            if (!selectionSeen_) {
                selectionSeen_ = true;
                selectionPicture_ = f.picScreen->picture;
                return Decision::Count;
            }
            return f.picScreen->picture != selectionPicture_ ? Decision::BonusSelection : Decision::Count;
        }
        if (f.NudgeMode) {
            if (m.Nudges > 0 && f.lblNudge[0].enabled && ready) return Decision::Nudges;
            return Decision::Count;
        }
        // Nudges left on the meter with no nudge offer (a spin that a bonus started at
        // once took over the offer): the machine takes no coin while they stand, even
        // on an empty credit, and Start is lit.
        if (m.Nudges != 0) return f.lblStart->enabled && ready ? Decision::StrandedNudges : Decision::Count;
        // The coin slot is lit once the machine has started up.
        if (m.Credit <= 0)
            return f.lblInsertCoins->enabled && f.lblInsertCoins->visible ? Decision::Coin : Decision::Count;
        if (f.lblStart->enabled && ready) return m.HoldsOffered ? Decision::HoldOffer : Decision::Start;
        return Decision::Count;
    }

    void Deliver(Decision d, int k) {
        lastKey_ = k;
        lastAt_ = plat_.Tick();
        if (k == key::Space) ++spaces_;
        ++presses_;
        if (spec_.recordInputs) run_.inputs.push_back({plat_.pumps, k, board_ != nullptr});
        if (d == Decision::StrandedNudges && k == key::Space) {
            ++t().strandedNudges;
            if (m_->Credit <= 0) {
                // The spin takes no stake: it is no paid game, and no game's prize.
                ++t().spinsForNothing;
                EndGame();
                afterRandomWin_ = false;
                context_ = Source::Line;
            }
        }
        if (d == Decision::Start || d == Decision::HoldOffer || d == Decision::StrandedNudges) {
            if (k == key::Space) {
                // The spin that follows: ordinary, or made on a hold offer (with holds,
                // or bringing back a symbol nudged in earlier). It counts from its stake:
                // a press the machine was not ready for starts nothing, and what is paid
                // meanwhile (a nudge win from the board) is not this spin's.
                const bool held = f_->ReelHeld[0] || f_->ReelHeld[1] || f_->ReelHeld[2];
                const bool promised = m_->HoldsOffered && f_->ForcedCode != -1;
                pressContext_ = held || promised ? Source::Held : Source::Line;
                if (d == Decision::HoldOffer) ++t().offers[size_t(Offer::Hold)];
            }
        } else if (d == Decision::Nudges) {
            context_ = nudgeOrigin_;
        } else if (d == Decision::BonusSelection && k == key::Space) {
            selectionStopped_ = true;
        }
        const bool coin = d == Decision::Coin;
        coin_ = coin;
        // Keys go to the window in front: the board while a feature runs. What the
        // key sets off may pump; the player does not press again meanwhile.
        ++delivering_[size_t(d)];
        struct Pop {
            int& n;
            ~Pop() { --n; }
        } pop{delivering_[size_t(d)]};
        // A hold is pressed with its key unless nudges stand (then the keys nudge and
        // the pointer clicks the button).
        if (k < 0 && m_->Nudges == 0) plat_.DeliverKey(*f_, key::D1 - 1 - k);
        else if (k < 0) plat_.DeliverClick(*f_, f_->lblHold[-1 - k].name);
        else if (board_) plat_.DeliverKey(*board_, k);
        else plat_.DeliverKey(*f_, k);
        Reconcile();
        coin_ = false;
    }

    void Reconcile() {
        const int32_t c = m_->Credit;
        if (c == credit_) return;
        // The board as it is now: it may have closed since the player last looked.
        LookAtBoard();
        const int64_t d = int64_t(c) - credit_;
        credit_ = c;
        progressAt_ = plat_.Tick();
        Tally& x = t();
        if (!x.creditSeen || c > x.creditHigh) x.creditHigh = c;
        if (!x.creditSeen || c < x.creditLow) x.creditLow = c;
        x.creditSeen = true;
        if (d < 0 && !inFeature_) {
            // Off the board only a spin takes money: the stake of a new game, unless
            // a free spin takes back what its bonus put on the meter for it.
            const int64_t lent = std::min<int64_t>(lent_, -d);
            lent_ -= lent;
            const int64_t stake = -d - lent;
            // Which spin this is shows when it takes its stake: the one a bonus started
            // at once, else the one the player's last press of Start asked for.
            const bool afterRandomWin = std::exchange(afterRandomWin_, false);
            const Source spin = std::exchange(bonusSpin_, Source::Count);
            if (stake == 0) return;
            context_ = spin != Source::Count ? spin
                       : afterRandomWin && pressContext_ == Source::Line ? Source::AfterRandomWin
                                                                         : pressContext_;
            EndGame();
            inGame_ = true;
            gameKind_ = context_;
            boardNudgeWin_ = false;
            ++x.games;
            x.stake += stake;
            if (stake < kStake) ++x.shortStakes;
            if (spec_.traceFile.size() && x.games == spec_.traceGames + 1) trace::Close();
            return;
        }
        if (d > 0 && !bonus_.empty() &&
            (bonus_.back().source == Source::FreeSpin || bonus_.back().source == Source::Respin)) {
            // A free spin (or a respin on an empty credit) shows the stake on the meter
            // for the spin to take back: no prize, and the spin is no paid game.
            lent_ += d;
            return;
        }
        if (d < 0) {
            // On the board the credit also falls: the match gives goals away. It is
            // the board's money going back, not a stake.
            x.paid += d;
            if (inGame_) gamePaid_ += d;
            Book(Context(), d);
            return;
        }
        if (coin_) {
            ++x.coins;
            x.coinMoney += d;
            return;
        }
        x.paid += d;
        if (inGame_) gamePaid_ += d;
        if (split_.prize && d == split_.paid) {
            Book(split_.from, split_.prize);
            Book(Source::WinGamble, d - split_.prize);
        } else if (inFeature_ && !lastMatch_ && potSeen_ > 0 && d == potSeen_) {
            // The pot went into the credit: each penny is the square's that put it in.
            for (int i = 0; i < kSources; ++i)
                if (pot_[size_t(i)]) Book(Source(i), pot_[size_t(i)]);
        } else {
            Book(Context(), d);
        }
        split_ = {};
    }

    void Book(Source s, int64_t amount) {
        t().bySource[size_t(s)] += amount;
        if (s == Source::Line && inGame_ && gameKind_ == Source::Line) gameLine_ += amount;
        if (featureOpen_ && Info(s).group == SourceGroup::Board) featureBy_[size_t(s)] += amount;
    }

    // The feature's board, if it is open, and where its ball and its match stood.
    void LookAtBoard() {
        board_ = inFeature_ ? CurrentFeatureBoard() : nullptr;
        if (!board_) return;
        lastSquare_ = board_->BallSquare;
        lastMatch_ = board_->MatchActive;
    }

    // The board as the player sees it: which side game's panel is lit, and what the
    // pot holds, by the squares that put it in.
    void WatchBoard() {
        FrmFeature& b = *board_;
        const std::array<bool, kSideGames> on = {
            b.MatchActive, b.picShoot[0].visible || b.picPenalties->visible, b.picSponsors[0].visible,
            b.picTransfer[0].visible, b.picMemo[0].visible};
        for (size_t i = 0; i < on.size(); ++i) {
            // Training ends the feature; its lamps flicker as it plays.
            if (on[i] && !sideOn_[i] && (SideGame(i) != SideGame::Training || !trainingSeen_))
                ++t().sideGames[i];
            if (on[i] && SideGame(i) == SideGame::Training) trainingSeen_ = true;
            sideOn_[i] = on[i];
        }
        const int64_t pot = m_->FeatureCash;
        if (b.MatchActive) {
            // The match plays for the credit with the pot given up: what stands in it
            // after the match is the match's.
            pot_ = {};
            pot_[size_t(Source::BoardMatch)] = std::max<int64_t>(pot, 0);
            potSeen_ = pot_[size_t(Source::BoardMatch)];
            return;
        }
        if (pot == potSeen_) return;
        if (pot > potSeen_) {
            // The pot the feature starts with (a win exchanged for it) is cash too.
            Source s = BoardSource(b.BallSquare);
            if (s == Source::BoardOther) s = Source::BoardCash;
            pot_[size_t(s)] += pot - potSeen_;
        } else if (pot <= 0) {
            pot_ = {};
        } else {
            // Part of the pot went (a transfer bought, a gamble lost): each square's
            // share shrinks alike, the pennies left over from the largest shares.
            const int64_t cut = potSeen_ - pot;
            std::array<int64_t, kSources> take{};
            int64_t taken = 0;
            for (size_t i = 0; i < take.size(); ++i) taken += take[i] = pot_[i] * cut / potSeen_;
            while (taken < cut) {
                size_t big = 0;
                for (size_t i = 1; i < take.size(); ++i)
                    if (pot_[i] - take[i] > pot_[big] - take[big]) big = i;
                ++take[big];
                ++taken;
            }
            for (size_t i = 0; i < take.size(); ++i) pot_[i] -= take[i];
        }
        potSeen_ = std::max<int64_t>(pot, 0);
    }

    // A feature's books close when the next game is staked or the next feature comes:
    // its nudge win is paid in between.
    void CloseFeature() {
        if (!featureOpen_) return;
        featureOpen_ = false;
        Tally& x = t();
        int64_t total = 0;
        int best = -1;
        for (int i = 0; i < kSources; ++i) {
            const int64_t v = featureBy_[size_t(i)];
            total += v;
            if (v > 0 && (best < 0 || v > featureBy_[size_t(best)])) best = i;
        }
        featureBy_ = {};
        x.featurePaid += total;
        size_t band = 0;
        while (band + 1 < kFeatureBands.size() && total > kFeatureBands[band]) ++band;
        ++x.featureBands[band];
        FeatureEnd e = FeatureEnd::Nothing;
        switch (best < 0 ? Source::Count : Source(best)) {
            case Source::BoardCash: e = FeatureEnd::Cash; break;
            case Source::BoardNudgeWin: e = FeatureEnd::NudgeWin; break;
            case Source::BoardSellPlayers: e = FeatureEnd::SellPlayers; break;
            case Source::BoardMatch: e = FeatureEnd::Match; break;
            case Source::BoardTraining:
            case Source::BoardSponsors:
            case Source::BoardTransfers:
            case Source::BoardMemo: e = FeatureEnd::SideGame; break;
            case Source::Count: break;
            default: e = FeatureEnd::Other; break;
        }
        ++x.featureEnds[size_t(e)];
    }

    [[noreturn]] void Stuck(int64_t now) {
        const Decision d = Current();
        const std::string where = d == Decision::Count ? "nothing to answer" : DecisionName(d);
        char b[512];
        std::snprintf(b, sizeof b,
                      "the machine made no progress for %lld virtual minutes (seed %llu, game %lld, at %lld ms): "
                      "waiting as '%s', message %d, bonus '%s', feature board %s; credit %d, nudges %d, "
                      "start %s, game busy %s, buttons '%s', nudge mode %s",
                      static_cast<long long>((now - progressAt_) / 60000), static_cast<unsigned long long>(spec_.seed),
                      static_cast<long long>(t().games), static_cast<long long>(now), where.c_str(),
                      int(m_->MessageCode), bonus_.empty() ? "" : bonus_.back().name->c_str(),
                      board_ ? (board_->WaitingForKey() ? "waiting for a key" : "busy") : "not running",
                      int(m_->Credit), int(m_->Nudges), f_->lblStart->enabled ? "lit" : "dark",
                      f_->GameBusy ? "yes" : "no", f_->tmrFlashButtons.tag.c_str(), f_->NudgeMode ? "on" : "off");
        throw std::runtime_error(b);
    }

    const Strategy& s_;
    const ShardSpec& spec_;
    HeadlessPlatform& plat_;
    ShardRun& run_;
    std::mt19937_64 dice_;
    FrmFruit* f_ = nullptr;
    ModFruit* m_ = nullptr;
    FrmFeature* board_ = nullptr;  // the feature's board, as last looked at
    int lastSquare_ = 0;           // the square its ball stood on then
    bool lastMatch_ = false;       // whether a match was on then

    struct Pending {
        Decision decision = Decision::Count;
        int key = 0;
        int64_t at = 0;
    } pending_;
    Decision lastDecision_ = Decision::Count;
    int lastKey_ = 0;
    int64_t lastAt_ = 0;
    int spaces_ = 0, presses_ = 0, memo_ = 0;
    int64_t offerAt_ = 0;
    int inWinGamble_ = 0, inSelection_ = 0, inRepeat_ = 0, inFeature_ = 0;
    std::array<int, kDecisions> delivering_{};  // presses being handled now, by decision
    bool selectionStopped_ = false, selectionSeen_ = false;
    std::string selectionPicture_;  // the panel as the selection began to roll
    bool coin_ = false;
    bool afterRandomWin_ = false;
    Source pressContext_ = Source::Line;  // the spin the player's last press of Start asked for
    Source bonusSpin_ = Source::Count;    // the spin a free spin or respin started at once  // the next spin goes to stops a random win drew
    int64_t lent_ = 0;  // put on the meter by a free spin's bonus for the spin to take back
    std::array<int64_t, kSources> pot_{};  // the board's pot by the source that put it in
    int64_t potSeen_ = 0;                  // the pot as last looked at (the sum of pot_)
    std::array<bool, kSideGames> sideOn_{};  // side game panels lit at the last look
    bool trainingSeen_ = false;
    int64_t progressAt_ = 0;  // virtual time of the last stake or change of the credit

    struct RunningBonus {
        const std::string* name;  // the run's own name, alive while it runs
        Source source;
        int16_t nudgesAtStart;
    };
    std::vector<RunningBonus> bonus_;

    int32_t credit_ = 0;
    Source context_ = Source::Line;
    Source nudgeOrigin_ = Source::Nudges;
    bool boardNudgeWin_ = false;
    bool featureOpen_ = false;
    std::array<int64_t, kSources> featureBy_{};
    struct Split {
        int64_t prize = 0, paid = 0;  // a gambled prize and what the gamble made of it
        Source from = Source::Line;
    } split_;
    bool inGame_ = false;
    Source gameKind_ = Source::Line;
    int64_t gamePaid_ = 0, gameLine_ = 0, losingRun_ = 0;
};

// The headless platform with the player at the cabinet after every pump.
class SimPlatform : public HeadlessPlatform {
public:
    using HeadlessPlatform::HeadlessPlatform;
    Player* player = nullptr;
    void ProcessEvents() override {
        HeadlessPlatform::ProcessEvents();
        if (player) player->OnPump();
    }
};

}  // namespace

void InstallSimulatedMachine() { InstallMachine(); }

ShardRun PlayShard(const Strategy& s, const ShardSpec& spec) {
    ShardRun run;
    SimPlatform plat(spec.assetDir);
    auto machine = NewMachine(plat);
    InstallSimulatedMachine();
    rnd::Seed(spec.seed);
    Mod().SoundOn = true;
    Mod().VideoOn = true;
    if (!spec.traceFile.empty()) trace::Init(spec.traceFile);
    Player player(s, spec, plat, run);
    player.Attach(*machine);
    plat.player = &player;
    try {
        FruitLoad();
    } catch (const SimDone&) {
    }
    plat.player = nullptr;
    player.Finish();
    trace::Close();
    // The books balance or the run is worth nothing: every penny paid has a source,
    // and what is paid is what the credit shows less the coins, plus the stakes.
    const Tally& t = run.tally;
    int64_t bySource = 0;
    for (int64_t v : t.bySource) bySource += v;
    if (bySource != t.paid || t.paid != t.endCredit - t.coinMoney + t.stake)
        throw std::runtime_error("the books do not balance (seed " + std::to_string(spec.seed) + "): paid " +
                                 std::to_string(t.paid) + ", by source " + std::to_string(bySource) + ", credit " +
                                 std::to_string(t.endCredit) + ", coins " + std::to_string(t.coinMoney) + ", stake " +
                                 std::to_string(t.stake));
    run.pumps = plat.pumps;
    run.tally.pumps = plat.pumps;
    run.tally.virtualMs = plat.Tick();
    return run;
}

int ShardCount(const Options& o) {
    if (o.shards > 0) return o.shards;
    // A fixed cut for a given number of games, whatever the threads: about ten
    // thousand games a shard, at most 256 shards.
    const int64_t n = (o.games + 9999) / 10000;
    return int(std::clamp<int64_t>(n, 1, 256));
}

uint64_t ShardSeed(uint64_t seed, int shard) {
    // SplitMix64 of the run's seed and the shard's number.
    uint64_t z = seed + 0x9e3779b97f4a7c15ull * uint64_t(shard + 1);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

Tally Simulate(const Options& o, const std::function<void(int64_t)>& progress) {
    const Strategy* s = FindStrategy(o.strategy);
    if (!s) throw std::invalid_argument("unknown strategy " + o.strategy);
    const int shards = ShardCount(o);
    std::vector<Tally> results(static_cast<size_t>(shards));
    std::atomic<int> next{0};
    std::atomic<int64_t> done{0};
    // A shard that fails stops the run; the error of the first such shard is told.
    std::mutex failed;
    int failedShard = shards;
    std::string failure;
    auto work = [&] {
        for (int i; (i = next.fetch_add(1)) < shards;) try {
            ShardSpec spec;
            spec.seed = ShardSeed(o.seed, i);
            spec.games = o.games / shards + (i < o.games % shards ? 1 : 0);
            spec.assetDir = o.assetDir;
            if (i == 0) spec.traceFile = o.traceFile;
            if (progress)
                spec.onGame = [&](int64_t g) {
                    if ((g & 255) == 0) progress(done.fetch_add(256) + 256);
                };
            if (spec.games > 0) results[size_t(i)] = PlayShard(*s, spec).tally;
        } catch (const std::exception& e) {
            std::lock_guard<std::mutex> lock(failed);
            if (i < failedShard) {
                failedShard = i;
                failure = "shard " + std::to_string(i) + ": " + e.what();
            }
            next.store(shards);
        }
    };
    const int threads = std::max(1, std::min(o.threads, shards));
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    for (auto& t : pool) t.join();
    if (failedShard < shards) throw std::runtime_error(failure);
    Tally total;
    for (const Tally& r : results) total.Merge(r);
    return total;
}

}  // namespace vn::sim
