// How fast the rules run on the headless platform: a whole paid spin with its
// evaluation (with nobody looking at the pixels, and with the reels and the meter
// looked at after every pump, as a presenting platform would), drawing a reel, and
// composing the credit meter.
#include <benchmark/benchmark.h>

#include "core/GameHooks.h"
#include "core/Machine.h"
#include "core/Random.h"
#include "core/Services.h"
#include "core/Shell.h"
#include "display/Display.h"
#include "machine/Install.h"
#include "headless/Headless.h"
#include "reels/Reels.h"
#include "reels/Spin.h"
#include "reels/WinLine.h"

namespace {

struct Machine {
    vn::HeadlessPlatform plat{VARNOCK_ASSET_DIR};
    std::unique_ptr<vn::Machine> machine;
    vn::FrmFruit* fruit;
    Machine() {
        machine = vn::NewMachine(plat);
        fruit = machine->fruit.get();
        vn::InstallMachine();
        vn::rnd::Seed(7);
        vn::Mod().SoundOn = true;
        vn::SetupReels();
        vn::M().gameHooks.winGamble = nullptr;  // pay straight away: no player to press Space
    }
};

// One paid ordinary spin and its evaluation, from a credit of £10.
void PaidSpin(Machine& m) {
    vn::Mod().Credit = 1000;
    vn::Mod().Nudges = 0;
    vn::ChooseTargets();
    int32_t t = 0;
    vn::SpinReels(false, -1, false, t, true);
    benchmark::DoNotOptimize(vn::EvaluateLine(true, false, false, false));
    m.plat.sounds.clear();
}

void PaidSpinAndEvaluation(benchmark::State& state) {
    Machine m;
    for (auto _ : state) PaidSpin(m);
}
BENCHMARK(PaidSpinAndEvaluation)->Unit(benchmark::kMicrosecond);

// The same spin with every reel window and the meter composed after every pump, as a
// window presenting each frame would compose them.
void PaidSpinAndEvaluationWatched(benchmark::State& state) {
    Machine m;
    uint64_t composed = 0;
    m.plat.StopWhen([&] {
        for (int i = 0; i < 3; ++i)
            if (const vn::SurfacePtr& s = m.fruit->picReel[i].surface) s->Realise();
        m.fruit->pic7SegDisplayG->surface->Realise();
        return false;
    });
    for (auto _ : state) PaidSpin(m);
    for (int i = 0; i < 3; ++i) composed += m.fruit->picReel[i].surface->Compositions();
    state.counters["reel_frames_per_spin"] = double(composed) / double(state.iterations());
    state.counters["pumps_per_spin"] = double(m.plat.pumps) / double(state.iterations());
}
BENCHMARK(PaidSpinAndEvaluationWatched)->Unit(benchmark::kMicrosecond);

void DrawOneReel(benchmark::State& state) {
    Machine m;
    int o = 0;
    for (auto _ : state) {
        m.fruit->ReelOffset[0] = (o += 4) % 1200;
        vn::DrawReel(0);
    }
}
BENCHMARK(DrawOneReel);

// Drawing a reel and looking at it: the band slice is copied every time.
void DrawAndComposeOneReel(benchmark::State& state) {
    Machine m;
    int o = 0;
    for (auto _ : state) {
        m.fruit->ReelOffset[0] = (o += 4) % 1200;
        vn::DrawReel(0);
        m.fruit->picReel[0].surface->Realise();
    }
}
BENCHMARK(DrawAndComposeOneReel);

void ComposeCreditMeter(benchmark::State& state) {
    Machine m;
    vn::Surface work(94, 22), meter(80, 13), digits(117, 13, 0xFFFF0000u);
    int32_t v = 0;
    for (auto _ : state) vn::ComposeBaseMeter(v++ % 1000000, work, meter, digits);
}
BENCHMARK(ComposeCreditMeter);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
