#pragma once
// The base machine's game cycle: start-up and restart, the wait for a coin, one game
// after another, and the offers between games. The cabinet's buttons only record
// requests; the cycle (or whatever routine is running) acts on them.
#include "core/Machine.h"
#include "core/Window.h"

namespace vn {

// The cycle itself; it never returns (the program ends by unwinding out of it).
void MainHandler();
// Offer holds for the next spin: at random (chance 0.3) or, with blnForce, always.
bool HoldOffer(bool blnForce);
// The 1-in-10 chance of nudges after a losing game.
bool NudgeOffer();
// Switch off the nudge ladder and the lit pictures of the play buttons.
void HideButtons();

// Button handlers, exposed for the keys and the tests.
void CoinSlotDown(MouseButton b);
void StartClick();
void CollectClick();
void CancelClick();
void HoldClick(int i);

// Wire the cycle to the cabinet's buttons and test keys.
void InstallGameCycle();

}  // namespace vn
