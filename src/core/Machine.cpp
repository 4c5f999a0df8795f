#include "core/Machine.h"

#include "core/Trace.h"

namespace vn {

namespace {
thread_local Machine* t_current = nullptr;
}  // namespace

Machine* CurrentMachine() { return t_current; }
Machine& M() { return *t_current; }
ModFruit& Mod() { return t_current->mod; }
FrmFruit& Fruit() { return *t_current->fruit; }

Machine::Machine(Platform& plat) : platform(&plat), menu(DefaultPopupMenu()) {
    MakeCurrent();
    fruit = std::make_unique<FrmFruit>();
}

Machine::~Machine() {
    Machine* was = MakeCurrent();
    // Forms unload while their machine still stands, newest first.
    while (!forms.empty()) forms.back()->Unload();
    fruit.reset();
    parts_.clear();
    timers.clear();
    trace::Close();
    // The thread is left with no machine rather than one that may be gone already.
    t_current = (was == this) ? nullptr : was;
}

Machine* Machine::MakeCurrent() {
    Machine* was = t_current;
    t_current = this;
    return was;
}

std::unique_ptr<Machine> NewMachine(Platform& plat) {
    auto m = std::make_unique<Machine>(plat);
    InstallShellHandlers(*m->fruit);
    m->fruit->Load();
    return m;
}

}  // namespace vn
