#include "support/Fixture.h"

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

void MachineTest::TearDown() { machine.reset(); }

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
                  PlayFeaturesWithSpace();
              });
}

}  // namespace vn::test
