#include "support/Fixture.h"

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

}  // namespace vn::test
