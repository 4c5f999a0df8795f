#pragma once
// The feature board window, frmFeature: loaded for one feature and unloaded after it.
// The board game itself is not built yet: the window opens, the feature ends at once
// and the window closes, so the award around it runs in full.
#include <cstdint>
#include <memory>

#include "core/Form.h"

namespace vn {

struct FrmFeature : Form {
    FrmFeature();

    Control* picScreen;

    // Size, centre, caption and system menu, as the window's load handler sets them.
    void FormLoad();
    // Runs the whole feature and returns when it is over, with the window hidden.
    void MainHandler();
};

// The board of the feature now running (null between features).
FrmFeature* CurrentFeatureBoard();

// Award the feature: `amount` in pence is carried into it as its pot (the gambled
// prize exchanged for it), and gives as many nudges as its rung number.
void AwardFeature(int16_t amount);

// The feature award's hook and test key F.
void InstallFeature();

}  // namespace vn
