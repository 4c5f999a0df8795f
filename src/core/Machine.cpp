/*
 * Keeps the calling thread's machine in a thread-local pointer that M(), Mod() and Fruit()
 * dereference without a check, so they need a current machine. A Machine makes itself current
 * before it builds its main form, and on destruction it tears down while current, then hands the
 * thread back to the machine that was current before it, or to none. Part ids come from one
 * counter for the whole process, so every machine and thread uses the same slot for a given part
 * type. Installed() reports each hook by name with whether it is set.
 */
#include "core/Machine.h"

#include <atomic>

#include "core/Trace.h"

namespace vn {

namespace detail {
constinit thread_local Machine* currentMachine = nullptr;
}  // namespace detail

Machine& M() { return *detail::currentMachine; }
ModFruit& Mod() { return detail::currentMachine->mod; }
FrmFruit& Fruit() { return *detail::currentMachine->fruit; }

// MakeCurrent runs first so that anything FrmFruit's constructor reaches through M() lands on this
// machine.
Machine::Machine(Platform& plat) : platform(&plat), menu(DefaultPopupMenu()) {
    MakeCurrent();
    fruit = std::make_unique<FrmFruit>();
}

Machine::~Machine() {
    // Made current again because it may be destroyed while another machine is current on this
    // thread.
    Machine* was = MakeCurrent();
    // Forms unload while their machine still stands, newest first.
    while (!forms.empty()) forms.back()->Unload();
    // Torn down after the forms and before the parts, the timer list and the trace.
    fruit.reset();
    parts_.clear();
    timers.clear();
    trace::Close();
    // The thread is left with no machine rather than one that may be gone already.
    detail::currentMachine = (was == this) ? nullptr : was;
}

// A single atomic counter for all machines and threads, starting at 0, so two types asking at once
// on different threads still get distinct slots in parts_.
size_t Machine::NextPartId() {
    static std::atomic<size_t> next{0};
    return next.fetch_add(1);
}

// The returned pointer lets a caller restore the previous machine, as the destructor does.
Machine* Machine::MakeCurrent() {
    Machine* was = detail::currentMachine;
    detail::currentMachine = this;
    return was;
}

// The shell's handlers are wired before Load, so input arriving while the form loads already
// reaches them.
std::unique_ptr<Machine> NewMachine(Platform& plat) {
    auto m = std::make_unique<Machine>(plat);
    InstallShellHandlers(*m->fruit);
    m->fruit->Load();
    return m;
}

}  // namespace vn

namespace vn {

// Each pair gives a hook's name and whether a function is installed in it, in this fixed order.
std::vector<std::pair<std::string, bool>> GameHooks::Installed() const {
    return {{"winGamble", bool(winGamble)},
            {"awardNudges", bool(awardNudges)},
            {"awardFeature", bool(awardFeature)},
            {"bonusSigning", bool(bonusSigning)},
            {"randomSigning", bool(randomSigning)},
            {"bonusSelection", bool(bonusSelection)},
            {"displayFeature", bool(displayFeature)},
            {"featureHoldChance", bool(featureHoldChance)},
            {"secretBonus", bool(secretBonus)},
            {"repeatGamble", bool(repeatGamble)},
            {"pickReel", bool(pickReel)},
            {"teamSwapWin", bool(teamSwapWin)},
            {"skillSigning", bool(skillSigning)},
            {"chooseTeam", bool(chooseTeam)},
            {"winShots", bool(winShots)},
            {"openCommandLineGame", bool(openCommandLineGame)},
            {"attractClipPlay", bool(attractClipPlay)},
            {"attractClipStop", bool(attractClipStop)},
            {"attractClipOpen", bool(attractClipOpen)}};
}

std::vector<std::pair<std::string, bool>> ShellHooks::Installed() const {
    return {{"setupReels", bool(setupReels)}, {"mainHandler", bool(mainHandler)}, {"menuLoad", bool(menuLoad)},
            {"menuSave", bool(menuSave)},     {"menuSaveAs", bool(menuSaveAs)},   {"stopClip", bool(stopClip)},
            {"deleteSavedGame", bool(deleteSavedGame)}};
}

}  // namespace vn
