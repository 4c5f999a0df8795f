#pragma once
// One running machine: the shared module, the forms, the random source, the pump's
// timers, the trace and the state each subsystem keeps between its routines. A new
// Machine is complete by construction; two can live in one process, one after the
// other or one per thread, without sharing anything but the read-only asset cache.
//
// The rules reach the machine they run on through M() (and the thin accessors Mod(),
// Fruit(), CurrentPlatform()): the machine made current on this thread.
#include <cstdio>
#include <deque>
#include <memory>
#include <random>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "core/GameHooks.h"
#include "core/Platform.h"
#include "core/Shell.h"
#include "core/State.h"

namespace vn {

struct RandomSource {
    std::mt19937_64 gen{1};
    uint64_t seed = 1;
    std::deque<double> forced;  // values a test queued for the next draws
};

class Machine {
public:
    explicit Machine(Platform& plat);
    ~Machine();
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    // Make this the machine of the calling thread; returns the one it replaces.
    Machine* MakeCurrent();

    Platform* platform;
    ModFruit mod;
    std::unique_ptr<FrmFruit> fruit;
    GameHooks gameHooks;
    ShellHooks shellHooks;
    RandomSource random;
    std::vector<MenuItem> menu;  // the pop-up menu with its check marks
    std::vector<Timer*> timers;  // every timer the pump ticks
    // The earliest deadline of `timers`, good while the timer epoch stays at deadlineEpoch.
    int64_t nextDeadline = 0;
    uint64_t deadlineEpoch = ~uint64_t(0);
    std::vector<Form*> forms;    // loaded forms
    bool endRequested = false;   // the quit was confirmed: the next pump unwinds
    std::FILE* traceFile = nullptr;

    // State a subsystem keeps between its routines (lamp phases, the attract show,
    // the clip player...): made on first use, gone with the machine.
    // The pump asks for some of these on every pass, so a part is found by a number
    // its type draws once per process, not by hashing the type's name.
    template <class T>
    T& Part() {
        const size_t id = PartId<T>();
        if (id < parts_.size() && parts_[id]) return *static_cast<T*>(parts_[id].get());
        // Made before its slot is taken: a part may ask for others as it is made.
        std::shared_ptr<void> made = std::make_shared<T>();
        if (id >= parts_.size()) parts_.resize(id + 1);
        parts_[id] = std::move(made);
        return *static_cast<T*>(parts_[id].get());
    }
    size_t PartCount() const {
        size_t n = 0;
        for (const auto& p : parts_) n += p ? 1 : 0;
        return n;
    }

private:
    static size_t NextPartId();
    template <class T>
    static size_t PartId() {
        static const size_t id = NextPartId();
        return id;
    }
    std::vector<std::shared_ptr<void>> parts_;
};


namespace detail {
// Constant-initialised, so reading it is a plain thread-local load with no wrapper:
// the pump asks for it many times per pass.
extern constinit thread_local Machine* currentMachine;
}  // namespace detail

// The machine of this thread; null when there is none. M() is the same, for code
// that runs inside a machine.
inline Machine* CurrentMachine() { return detail::currentMachine; }

// A fresh machine on `plat`, made current on this thread, with frmFruit loaded and
// the shell's handlers wired; used by the app and by every test.
std::unique_ptr<Machine> NewMachine(Platform& plat);

}  // namespace vn
