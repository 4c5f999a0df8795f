#pragma once
// The feature board window, frmFeature: loaded for one feature (and its repeats) and
// unloaded after it, so everything it keeps starts afresh with every feature. The
// board loop, its instruments, the squares' actions and the collects all run on it.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/Form.h"
#include "core/State.h"

namespace vn {

inline constexpr int kSquares = 34;
inline constexpr int kFixtures = 8;
inline constexpr int kTeam = 14;
// Square numbers of the board's side squares that other routines name.
namespace sq {
constexpr int Start = 0, RepeatChance = 7, ExtendContract = 11, Memo = 17, Walk2 = 20, NudgePanel = 40,
              CashPanel = 50;
}

// Codes of the board's own panel (FeatureMessageCode); every message plays once.
namespace fmsg {
enum : int16_t {
    None = 0, MoveOn = 1, Rolling = 2, StopASquare = 3, NoMoney = 4, RepeatAwarded = 5, Sacked = 6,
    SellPlayers = 7, ContractExtended = 8, Sponsors = 9, Memo = 10, Transfers = 11, Relegated = 12,
    ContractOver = 13, PlayGame = 14, Training = 15, Bonus = 19, NotEnoughPlayers = 20, NoNudgeWin = 21,
    P20 = 22, CollectCash = 32, TakeNudges = 33, CollectFeature = 34, Or = 35, PlayCupGame = 36,
};
// Training's own panel messages.
constexpr int16_t Penalties = 16, Shooting = 17;
}

// What a square is, for the offers and the Enter key.
enum class SquareGroup { None, Cash, Nudge, TakeFeature, MoveOnAtOnce };

struct SquareInfo {
    const char* label;  // the text printed on the square
    int left, top;      // window pixels
    SquareGroup group;
};
// The board, square by square from START leftwards round to RELEGATED.
const std::array<SquareInfo, kSquares>& BoardSquares();

struct FrmFeature : Form {
    FrmFeature();

    // --- controls (see the layout table) ---
    ControlArray picSquare, picFixture, imgMan;
    Control* picBallHolder;
    Control* picNudges;
    Control* imgNudges;
    Control* picCash;
    Control* imgCash;
    Control* picScreen;
    Control* pic7SegDisplayG;
    Control* pic7SegG;
    Control* picArrow;

    Timer tmrScreen, tmrFlashSquare;

    // --- form state ---
    int16_t BallSquare = 0;
    bool OnFeatureSquare = false;
    bool RollBusy = false;
    bool FastFlash = false;
    int16_t FeatureMessageCode = 0;
    bool TransfersDone = false;
    bool MatchActive = false;  // a match is on: the pitch cell flashes, collects wait
    bool FlashPhase = false;
    int16_t LastFlashed = 0;
    int16_t FastFlashTicks = 0;
    int32_t DiceOffset = 0;
    int32_t NudgeBandOffset = 0;
    bool NudgeZeroLatch = false;
    int16_t NudgesShown = 0;
    int16_t PlayersShown = 0;
    int16_t NudgeWinOffer = 0;
    // A pointer collect is running: a second one waits its turn by being ignored.
    bool Collecting = false;
    MessagePlayerState screen;
    int arrowShown = 0;  // the arrow the arrow ball shows, 0 = the empty ball

    // Size, centre, caption and system menu, as the window's load handler sets them.
    void FormLoad();
    // Runs the whole feature and returns when it is over, with the window hidden.
    void MainHandler();
    void LoadSquares();

    // Instruments.
    void RollDice(bool move, int16_t v);
    void MoveBall(int16_t n);
    void DrawFixtures();
    bool TickFixture(int16_t n);
    void ShowAllPlayers();
    void ShowPlayers();
    void ShowNudges(bool reset);
    bool AllFixturesTicked() const;

    // Squares.
    void LandOnSquare(int16_t s);
    void SpinArrow(int16_t d);
    void WalkSide(int16_t a, int16_t b);

    // Prizes and collect.
    void CollectSquare(int16_t s);
    void SellPlayers();
    void FlashSquareTick();

    // The pot's meter and the copy of the credit meter.
    void DisplayFeatureCash(int32_t delta, bool ramp);
    void CopyCreditMeter();
    void SetNudges(int v);
    void SetPlayers(int v);
    // The board loop stands waiting for the player's next key.
    bool WaitingForKey() const { return waitingForKey_; }

    // Training and the panel gambles: their lamps and their games.
    ControlArray picShoot, picGoal, picMemo, picTransfer, picSponsors;
    Control* picPenalties = nullptr;
    void PlayTraining();
    void PlayShoot(int16_t words);
    void PlayPenalties(int16_t kicks, bool standalone);
    void PlayMemo();
    void PlayTransfers();
    void PlaySponsors();

    // --- the match on the pitch panel, its set pieces and its TV ---
    Control* picPlayGame = nullptr;
    ControlArray picPG;
    Control* picPGScore = nullptr;
    Control* picRef = nullptr;
    Control* picPGBallHolder = nullptr;
    Control* picPGPenalty = nullptr;
    int16_t PitchCell = 0;
    int16_t OurGoals = 0;
    int16_t TheirGoals = 0;
    bool YellowCardHeld = false;
    bool ExtraTimePlayed = false;
    bool SkipClips = false;
    bool PitchDiceRolled = false;     // the pitch dice has rolled once since the window loaded
    bool MatchWaitingForKey = false;  // a match turn stands waiting for the player's key
    void PlayMatch(bool cup);
    void RollPitchDice(bool move, int16_t v);
    void MovePitchBall(int16_t n);
    void DrawScoreboard();
    void LandOnCell(int16_t cell);
    void TvOn();
    void TvOff();
    void PlayReferee(int16_t kind);
    void PlayClip(int16_t number);
    void FlashGoal();
    void TakePenalty(int16_t kicks, bool against);
    bool PlayShootOut();
    void PlayThrowIn(int16_t cell);
    void PlayCorner(int16_t cell);
    void PlayFreeKick(int16_t cell);
    // The match total moves by `delta` pence (reported to the trace).
    void MatchCash(int32_t delta);

private:
    void IdleStep(int& p, int16_t squareMessage);
    void ActOnKey(int k);
    void PotCut(double f);
    void LosingEnd(int16_t m);
    void ExtraFixture();
    void SetOfferTips(const std::string& nudgeTip, bool nudges);
    void WireInput();

    void ActOnMatchKey(int k);
    void PlayFrames(const std::string& base, int first, int step, int ms,
                    const std::function<void(int frame)>& atFrame = {});
    void SetPiece(int kind, int16_t cell);
    void LosePlayer();

    bool waitingForKey_ = false;  // the board loop waits for the next key
    bool pointerRolled_ = false;  // the ball holder's double-click played this turn
};

// The board of the feature now running (null between features).
FrmFeature* CurrentFeatureBoard();

// Award the feature: `amount` in pence is carried into it as its pot (the gambled
// prize exchanged for it), and gives as many nudges as its rung number.
void AwardFeature(int16_t amount);

// The feature award's hook and test key F.
void InstallFeature();

}  // namespace vn
