#pragma once
// A feature board of its own, loaded as the feature award loads it, for running the
// board's routines alone on the virtual clock.
#include <memory>

#include "feature/FeatureBoard.h"
#include "support/Fixture.h"

namespace vn::test {

class BoardFixture : public MachineTest {
protected:
    void TearDown() override {
        if (board) board->Unload();
        board.reset();
        MachineTest::TearDown();
    }

    FrmFeature& Board() {
        if (!board) {
            board = std::make_unique<FrmFeature>();
            board->Load();
            board->FormLoad();
            board->LoadSquares();
            board->DrawFixtures();
        }
        return *board;
    }

    std::unique_ptr<FrmFeature> board;
};

}  // namespace vn::test
