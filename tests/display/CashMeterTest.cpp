// The seven-segment cash meters: glyph layout, alignment, and the penny-by-penny ramp.
#include <cstdlib>
#include <memory>
#include <vector>

#include "display/Display.h"
#include "display/Meter.h"
#include "support/Fixture.h"

namespace vn::test {

namespace {

constexpr uint32_t kBlack = 0xFF000000u;

// A synthetic digit strip in which every pixel names its own column and row, so a
// meter pixel tells exactly which glyph pixel landed there.
std::shared_ptr<Surface> SyntheticStrip() {
    auto s = std::make_shared<Surface>(117, 13);
    for (int y = 0; y < 13; ++y)
        for (int x = 0; x < 117; ++x) s->Set(x, y, kBlack | uint32_t(x + 1) << 8 | uint32_t(y + 1));
    return s;
}

struct Glyph {
    char c;  // '0'..'9', '.' the point, 'L' the pound sign
    int x;   // left edge on the composed image
};

// The meter as it must look: each glyph's strip cell ORed in at its place, shifted by
// the copy. (On the feature meter the point's last column meets the next digit.)
std::vector<uint32_t> Expected(const Surface& strip, const std::vector<Glyph>& glyphs, int copyX) {
    Surface m(80, 13, kBlack);
    for (const Glyph& g : glyphs) {
        const int cellX = g.c == 'L' ? 108 : g.c == '.' ? 99 : 9 * (g.c - '0');
        const int cellW = g.c == '.' ? 8 : 9;
        for (int y = 0; y < 13; ++y)
            for (int dx = 0; dx < cellW; ++dx) {
                const int x = g.x + dx + copyX;
                if (x >= 0 && x < 80) m.Set(x, y, m.At(x, y) | strip.At(cellX + dx, y));  // glyphs are ORed
            }
    }
    return m.Pixels();
}

class CashMeterTest : public MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        strip = SyntheticStrip();
        plat.bitmaps["picDigitsG"] = strip;
        plat.onlyOverrides = true;
    }
    Surface& Meter() { return *fruit->pic7SegDisplayG->surface; }
    // What the base meter would show for v, composed on scratch surfaces.
    std::vector<uint32_t> BaseImage(int32_t v) {
        Surface work(94, 22), meter(80, 13);
        ComposeBaseMeter(v, work, meter, *strip);
        return meter.Pixels();
    }
    // Record the meter (and the pots) every time the machine pumps after a redraw.
    void RecordMeter(Surface& m) {
        lastGen = m.gen;
        plat.StopWhen([this, &m] {
            if (m.gen != lastGen) {
                lastGen = m.gen;
                frames.push_back(m.Pixels());
                pots.push_back(mod.FeatureCash);
            }
            return false;
        });
    }
    std::shared_ptr<Surface> strip;
    uint64_t lastGen = 0;
    std::vector<std::vector<uint32_t>> frames;
    std::vector<int32_t> pots;
};

}  // namespace

TEST_F(CashMeterTest, BaseMeterLaysOutGlyphsRightAligned) {
    struct Case { int32_t v; std::vector<Glyph> glyphs; int copyX; };
    const Case cases[] = {
        {0, {{'L', 0}, {'0', 11}, {'.', 20}, {'0', 28}, {'0', 40}}, 25},               // £0.00
        {7, {{'L', 0}, {'0', 11}, {'.', 20}, {'0', 28}, {'7', 40}}, 25},               // £0.07
        {1234, {{'L', 0}, {'1', 11}, {'2', 22}, {'.', 31}, {'3', 39}, {'4', 51}}, 14},  // £12.34
        {20500, {{'L', 0}, {'2', 11}, {'0', 22}, {'5', 33}, {'.', 42}, {'0', 50}, {'0', 62}}, 3},
        // £1000.00: the copy starts 8 px left of the meter, leaving one pound column.
        {100000, {{'L', 0}, {'1', 11}, {'0', 22}, {'0', 33}, {'0', 44}, {'.', 53}, {'0', 61}, {'0', 73}}, -8},
    };
    Surface work(94, 22), meter(80, 13);
    for (const Case& c : cases) {
        ComposeBaseMeter(c.v, work, meter, *strip);
        EXPECT_EQ(meter.Pixels(), Expected(*strip, c.glyphs, c.copyX)) << "value " << c.v;
        // Six black columns on the right, whatever the value.
        for (int x = 74; x < 80; ++x) EXPECT_EQ(meter.At(x, 6), kBlack) << "value " << c.v;
    }
    ComposeBaseMeter(100000, work, meter, *strip);
    EXPECT_EQ(meter.At(0, 0), strip->At(116, 0));  // the pound sign's last column
}

// Credits past the meter's six digits (a saved game may hold one) show all nines.
TEST_F(CashMeterTest, BaseMeterStopsAtAllNines) {
    const auto nines = Expected(*strip, {{'L', 0}, {'9', 11}, {'9', 22}, {'9', 33}, {'9', 44}, {'.', 53},
                                         {'9', 61}, {'9', 73}}, -8);
    for (int32_t v : {999999, 1000000, 1000001, 12345678, 2147483647}) {
        SCOPED_TRACE(v);
        Surface work(94, 22), meter(80, 13);
        EXPECT_NO_THROW(ComposeBaseMeter(v, work, meter, *strip));
        EXPECT_EQ(meter.Pixels(), nines);
    }
    int32_t big = 1000000;
    EXPECT_NO_THROW(DisplayCash(big, false));
    EXPECT_EQ(mod.Credit, 1000000) << "the credit itself is kept";
    EXPECT_EQ(Meter().Pixels(), nines);
}

TEST_F(CashMeterTest, FeatureMeterLaysOutGlyphsCentred) {
    struct Case { int32_t v; std::vector<Glyph> glyphs; int copyX; };
    const Case cases[] = {
        {0, {{'L', 0}, {'0', 11}, {'.', 21}, {'0', 28}, {'0', 40}}, 15},
        {1234, {{'L', 0}, {'1', 11}, {'2', 22}, {'.', 32}, {'3', 39}, {'4', 51}}, 10},
        {99999, {{'L', 0}, {'9', 11}, {'9', 22}, {'9', 33}, {'.', 43}, {'9', 50}, {'9', 62}}, 4},
    };
    Surface work(94, 22), meter(80, 13, 0xFFFFFFFFu);
    for (const Case& c : cases) {
        ComposeFeatureMeter(c.v, work, meter, *strip);
        EXPECT_EQ(meter.Pixels(), Expected(*strip, c.glyphs, c.copyX)) << "value " << c.v;
    }
}

TEST_F(CashMeterTest, DisplayCashStoresTheCreditItDraws) {
    mod.Credit = 340;
    int32_t amount = -25;
    DisplayCash(amount, false);
    EXPECT_EQ(amount, 0);  // the caller's variable is mended too
    EXPECT_EQ(mod.Credit, 0);
    EXPECT_EQ(Meter().Pixels(), BaseImage(0));

    fruit->tmrFlashButtons.SetEnabled(false);
    amount = 1234;
    DisplayCash(amount, false);
    EXPECT_EQ(mod.Credit, 1234);
    EXPECT_EQ(Meter().Pixels(), Expected(*strip, {{'L', 0}, {'1', 11}, {'2', 22}, {'.', 31}, {'3', 39}, {'4', 51}}, 14));
    EXPECT_TRUE(fruit->tmrFlashButtons.Enabled());  // every meter update re-arms the button lamps
}

TEST_F(CashMeterTest, RampDrawsEveryPennyInTurn) {
    struct Case { int32_t from, to; bool ramp; std::vector<int32_t> drawn; };
    const Case cases[] = {
        {95, 105, true, {95, 96, 97, 98, 99, 100, 101, 102, 103, 104, 105}},
        {105, 95, true, {105, 104, 103, 102, 101, 100, 99, 98, 97, 96, 95}},
        {100, 100, true, {100}},  // nothing to count: drawn once
        {95, 105, false, {105}},
    };
    for (const Case& c : cases) {
        mod.Credit = c.from;
        frames.clear();
        RecordMeter(Meter());
        int32_t amount = c.to;
        DisplayCash(amount, c.ramp);
        std::vector<std::vector<uint32_t>> want;
        for (int32_t v : c.drawn) want.push_back(BaseImage(v));
        EXPECT_EQ(frames, want) << c.from << " to " << c.to;
        EXPECT_EQ(mod.Credit, c.to);
        EXPECT_TRUE(fruit->tmrFlashButtons.Enabled());
    }
}

// A ramp steps the meter many times between two looks: each look shows the value of
// that moment, composed once, and nothing is composed while nobody looks.
TEST_F(CashMeterTest, ARampLookedAtMidwayShowsThatMomentsValue) {
    mod.Credit = 95;
    Surface& m = Meter();
    const uint64_t startGen = m.gen;
    const uint64_t composed = m.Compositions();
    std::vector<uint32_t> midway;
    plat.StopWhen([&] {
        if (m.gen - startGen == 5 && midway.empty()) midway = m.Pixels();  // 95..99 shown so far
        return false;
    });
    int32_t amount = 105;
    DisplayCash(amount, true);
    EXPECT_EQ(midway, BaseImage(99));
    EXPECT_EQ(m.Compositions(), composed + 1);
    EXPECT_EQ(m.Pixels(), BaseImage(105));
    EXPECT_EQ(m.Compositions(), composed + 2);
    // Looking again without a change composes nothing more.
    EXPECT_EQ(m.Pixels(), BaseImage(105));
    EXPECT_EQ(m.Compositions(), composed + 2);
}

// The hidden work picture holds the glyphs of the value the meter shows, whichever of
// the two is looked at first.
TEST_F(CashMeterTest, TheWorkPictureHoldsTheGlyphsOfTheShownValue) {
    Surface work(94, 22), meter(80, 13);
    ComposeBaseMeter(1234, work, meter, *strip);
    int32_t amount = 1234;
    DisplayCash(amount, false);
    EXPECT_EQ((*fruit)["pic7SegG"].surface->Pixels(), work.Pixels());
    EXPECT_FALSE(Meter().Stale()) << "composing the work picture composed the meter";
    EXPECT_EQ(Meter().Pixels(), meter.Pixels());
    amount = 1200;
    DisplayCash(amount, false);
    ComposeBaseMeter(1200, work, meter, *strip);
    EXPECT_EQ(Meter().Pixels(), meter.Pixels());
    EXPECT_EQ((*fruit)["pic7SegG"].surface->Pixels(), work.Pixels());
}

TEST_F(CashMeterTest, RampHoldsTheButtonLampsUntilTheFirstStepIsShown) {
    bool enabledDuringFirstStep = true;
    plat.When([] { return true; }, [&] { enabledDuringFirstStep = fruit->tmrFlashButtons.Enabled(); });
    mod.Credit = 10;
    int32_t amount = 12;
    DisplayCash(amount, true);
    EXPECT_FALSE(enabledDuringFirstStep);
    EXPECT_TRUE(fruit->tmrFlashButtons.Enabled());
}

TEST_F(CashMeterTest, FeaturePotAddsFirstThenCounts) {
    Control picCash;
    picCash.surface = std::make_shared<Surface>(80, 13);
    Surface work(94, 22);
    auto potImage = [&](int32_t v) {
        Surface w(94, 22), m(80, 13);
        ComposeFeatureMeter(v, w, m, *strip);
        return m.Pixels();
    };
    struct Case { int32_t pot, delta; bool ramp; std::vector<int32_t> drawn; };
    const Case cases[] = {
        {120, 0, false, {120}},          // a redraw of the pot
        {120, 40, false, {160}},
        {12, -12, true, {12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}},  // a collect counts it down
        {95, 3, true, {95, 96, 97, 98}},
    };
    for (const Case& c : cases) {
        mod.FeatureCash = c.pot;
        frames.clear();
        pots.clear();
        RecordMeter(*picCash.surface);
        int32_t delta = c.delta;
        DisplayFeatureCash(delta, c.ramp, work, picCash);
        std::vector<std::vector<uint32_t>> want;
        for (int32_t v : c.drawn) want.push_back(potImage(v));
        EXPECT_EQ(frames, want) << c.pot << " by " << c.delta;
        // The pot holds its new value from before the first step is drawn.
        EXPECT_EQ(pots, std::vector<int32_t>(c.drawn.size(), c.pot + c.delta));
        EXPECT_EQ(mod.FeatureCash, c.pot + c.delta);
    }
}

TEST_F(CashMeterTest, MeterShowsTheCreditFromTheStart) {
    // A fresh machine composes £0.00 before anything is paid.
    SetUp();
    EXPECT_EQ(Meter().Pixels(), BaseImage(0));
}

namespace {

// A platform whose meters are watched: each penny of a ramp dwells 1 ms.
struct PacedPlatform : HeadlessPlatform {
    using HeadlessPlatform::HeadlessPlatform;
    double RampPennyMs() override { return 1.0; }
};

class PacedMeterTest : public CashMeterTest {
protected:
    void SetUp() override {
        CashMeterTest::SetUp();
        paced.bitmaps = plat.bitmaps;
        paced.onlyOverrides = true;
        pacedMachine = NewMachine(paced);
        fruit = pacedMachine->fruit.get();
        InstallMachine();
    }
    PacedPlatform paced{VARNOCK_ASSET_DIR};
    std::unique_ptr<Machine> pacedMachine;
};

}  // namespace

// Where a window is watched the count is seen: a millisecond a penny, and no ramp
// longer than two seconds. The rules still show every penny in turn.
TEST_F(PacedMeterTest, ARampTakesAMillisecondAPennyAndAtMostTwoSeconds) {
    struct Case { int32_t from, to; int64_t ms; };
    const Case cases[] = {
        {10, 410, 400},     // a 400p win
        {410, 10, 400},     // counting down takes as long
        {0, 2000, 2000},    // the longest ramp still at full pace
        {0, 5000, 2000},    // past that the pennies come faster
        {100, 100, 0},      // nothing to count
    };
    for (const Case& c : cases) {
        Mod().Credit = c.from;
        Surface& m = Meter();
        const uint64_t gen0 = m.gen;
        const int64_t t0 = Tick();
        int32_t amount = c.to;
        ASSERT_TRUE(Run([&] { DisplayCash(amount, true); }));
        EXPECT_EQ(Tick() - t0, c.ms) << c.from << " to " << c.to;
        EXPECT_EQ(m.gen - gen0, uint64_t(std::abs(c.to - c.from) + 1)) << "every penny shown";
        EXPECT_EQ(Mod().Credit, c.to);
        EXPECT_EQ(m.Pixels(), BaseImage(c.to));
    }
    // Midway through a 400p count the meter shows a value of that moment.
    Mod().Credit = 10;
    std::vector<uint32_t> seen;
    const int64_t t0 = Tick();
    paced.At(t0 + 200, [&] { seen = Meter().Pixels(); });
    int32_t amount = 410;
    ASSERT_TRUE(Run([&] { DisplayCash(amount, true); }));
    bool midway = false;
    for (int32_t v = 205; v <= 215; ++v) midway |= seen == BaseImage(v);
    EXPECT_TRUE(midway);
}

// With nobody watching (headless) a count is instant on the virtual clock.
TEST_F(CashMeterTest, AnUnwatchedRampTakesNoTime) {
    Mod().Credit = 10;
    const int64_t t0 = Tick();
    int32_t amount = 5010;
    DisplayCash(amount, true);
    EXPECT_EQ(Tick(), t0);
    EXPECT_EQ(Mod().Credit, 5010);
}

}  // namespace vn::test
