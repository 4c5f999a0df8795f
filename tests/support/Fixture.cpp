/*
 * Sets up and supports each machine test. SetUp makes the machine current, installs its routines,
 * fixes the seed and turns sound and video on. The trace helpers give a test its own trace file,
 * pick out an event's lines, and read numbers from them. Run turns the two stop exceptions into a
 * false result.
 */
#include "support/Fixture.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "core/Trace.h"

#include "feature/FeatureBoard.h"

namespace vn::test {

void MachineTest::SetUp() {
    machine->MakeCurrent();
    InstallMachine();
    rnd::Seed(12345);
    rnd::ClearForced();
    Mod().SoundOn = true;
    Mod().VideoOn = true;
}

void MachineTest::TearDown() {
    if (!tracePath.empty()) {
        trace::Close();
        std::remove(tracePath.c_str());
    }
    machine.reset();
}

void MachineTest::TraceToFile(const std::string& prefix) {
    std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
    // A slash in a parameterised test's name would otherwise be read as a directory in the file
    // name.
    for (char& ch : name)
        if (ch == '/') ch = '_';
    tracePath = testing::TempDir() + prefix + "_trace_" + name + ".jsonl";
    RestartTrace();
}

void MachineTest::RestartTrace() {
    trace::Close();
    // Removing the old file before Init makes the restarted trace begin empty.
    std::remove(tracePath.c_str());
    trace::Init(tracePath);
}

std::vector<std::string> MachineTest::TraceLines(const std::string& ev) const {
    std::ifstream in(tracePath);
    std::vector<std::string> out;
    for (std::string l; std::getline(in, l);)
        if (l.find("\"ev\":\"" + ev + "\"") != std::string::npos) out.push_back(l);
    return out;
}

long MachineTest::Field(const std::string& line, const std::string& key) {
    const auto at = line.find("\"" + key + "\":");
    if (at == std::string::npos) return -999;
    // The +3 skips the two quotes and the colon: for key "n" in "n":42, it starts reading at 4. A
    // value that is not a number reads as 0.
    return std::atol(line.c_str() + at + key.size() + 3);
}

std::vector<std::string> MachineTest::SoundNames() const {
    std::vector<std::string> v;
    for (const auto& s : plat.sounds) v.push_back(s.name);
    return v;
}

bool MachineTest::Run(const std::function<void()>& body) {
    try {
        body();
        return true;
    } catch (const HeadlessStop&) {
        return false;
    } catch (const ProgramEnd&) {
        return false;
    }
}

void MachineTest::PlayFeaturesWithSpace() {
    // Space also stops the walk of GO FOR A WALK and the board's REPEAT gamble.
    plat.When([] { return CurrentFeatureBoard() && CurrentFeatureBoard()->visible && Mod().LastKey == 0; },
              [this] {
                  plat.DeliverKey(*CurrentFeatureBoard(), key::Space);
                  // Registers the same rule again from inside its action, so later waits of the
                  // board are answered too.
                  PlayFeaturesWithSpace();
              });
}

}  // namespace vn::test
