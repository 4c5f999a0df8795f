#pragma once
// A feature board of its own for training and the panel gambles on the virtual clock,
// with a player who presses Space on cue, and watchers that note when something
// on the board changes.
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Machine.h"
#include "core/Trace.h"
#include "feature/FeatureBoard.h"
#include "reels/Reels.h"
#include "feature/BoardFixture.h"

namespace vn::test {

class SideGameTest : public BoardFixture {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        SetupReels();
        mod.TakenNudgeWin = -1;
        TraceToFile("sidegame");
        plat.StopAt(60 * 60 * 1000);
        Board();
    }

    // Every forced draw in `values` comes next, in order.
    void Draws(const std::vector<double>& values) {
        for (double v : values) rnd::Force({v});
    }
    // Press Space whenever a chase waits for it (LastKey cleared) and `when` holds;
    // `when` may also look at and advance its own plan.
    void SpaceWhen(std::function<bool()> when) {
        plat.When([when] { return Mod().LastKey == 0 && when(); },
                  [this, when] {
                      plat.DeliverKey(*board, key::Space);
                      SpaceWhen(when);
                  });
    }
    // Note the virtual time of every change of `value`, looked at on every pump.
    struct Change {
        int64_t t;
        int value;
    };
    std::shared_ptr<std::vector<Change>> Watch(std::function<int()> value) {
        auto log = std::make_shared<std::vector<Change>>();
        log->push_back({plat.Tick(), value()});
        WatchOn(value, log);
        return log;
    }
    void WatchOn(std::function<int()> value, std::shared_ptr<std::vector<Change>> log) {
        plat.When([value, log] { return value() != log->back().value; },
                  [this, value, log] {
                      log->push_back({plat.Tick(), value()});
                      WatchOn(value, log);
                  });
    }

    static bool Has(const std::string& line, const std::string& text) { return line.find(text) != std::string::npos; }
    int Count(const std::string& sound) const {
        int n = 0;
        for (const auto& s : plat.sounds) n += s.name == sound;
        return n;
    }
    int64_t FirstSoundAt(const std::string& sound, int64_t from = 0) const {
        for (const auto& s : plat.sounds)
            if (s.name == sound && s.t >= from) return s.t;
        return -1;
    }

};

}  // namespace vn::test
