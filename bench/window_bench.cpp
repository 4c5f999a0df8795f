// How the cash meter counts on the real window: a ramp should take about a
// millisecond a penny and never more than two seconds, and its waits should leave the
// core idle (compare the real time with the CPU time).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>

#include "core/Machine.h"
#include "core/Services.h"
#include "core/Shell.h"
#include "core/State.h"
#include "display/Display.h"
#include "machine/Install.h"
#include "platform/QtPlatform.h"

namespace {

void MeterRampOnTheWindow(benchmark::State& state) {
    vn::QtPlatform plat;
    auto machine = vn::NewMachine(plat);
    vn::FrmFruit& fruit = *machine->fruit;
    vn::InstallMachine();
    plat.ShowWindow(fruit, true);  // watched: every frame presented composes the meter
    const int32_t pennies = int32_t(state.range(0));
    for (auto _ : state) {
        vn::Mod().Credit = 1000;
        int32_t to = 1000 + pennies;
        vn::DisplayCash(to, true);
    }
    plat.ShowWindow(fruit, false);
    state.counters["pennies"] = double(pennies);
}
BENCHMARK(MeterRampOnTheWindow)->Arg(10)->Arg(400)->Arg(2000)->Arg(5000)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
