#pragma once
// A fresh machine on the headless platform for each test: virtual clock at 0, a fixed
// seed, the generated assets of this build, sound on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Machine.h"
#include "core/Random.h"
#include "core/Services.h"
#include "core/Shell.h"
#include "core/State.h"
#include "machine/Install.h"
#include "headless/Headless.h"

namespace vn::test {

class MachineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Names of the sounds requested so far, in order.
    std::vector<std::string> SoundNames() const;
    // Run `body` (a routine that may wait) until it returns or the run is stopped;
    // true when it returned by itself.
    bool Run(const std::function<void()>& body);
    // Every feature board that opens from now on is played by pressing Space
    // whenever it waits for one, until a losing square ends it.
    void PlayFeaturesWithSpace();

    // The trace of this test goes to a file of its own, named after `prefix` and the
    // test; TearDown closes and removes it.
    void TraceToFile(const std::string& prefix);
    // The trace file starts again empty.
    void RestartTrace();
    // The trace lines of event `ev`, in order.
    std::vector<std::string> TraceLines(const std::string& ev) const;
    // A number field of a trace line; -999 when the line has none.
    static long Field(const std::string& line, const std::string& key);

    std::string tracePath;

    HeadlessPlatform plat{VARNOCK_ASSET_DIR};
    // A new machine per test, made in the constructor so its state can be named as
    // plain members; SetUp installs its routines.
    std::unique_ptr<Machine> machine = NewMachine(plat);
    FrmFruit* fruit = machine->fruit.get();
    ModFruit& mod = machine->mod;
};

}  // namespace vn::test
