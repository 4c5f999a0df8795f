// The seven-segment cash meters: glyph layout, alignment, and the penny-by-penny ramp.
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
    return m.px;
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
        return meter.px;
    }
    // Record the meter (and the pots) every time the machine pumps after a redraw.
    void RecordMeter(Surface& m) {
        lastGen = m.gen;
        plat.StopWhen([this, &m] {
            if (m.gen != lastGen) {
                lastGen = m.gen;
                frames.push_back(m.px);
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
        EXPECT_EQ(meter.px, Expected(*strip, c.glyphs, c.copyX)) << "value " << c.v;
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
        EXPECT_EQ(meter.px, nines);
    }
    int32_t big = 1000000;
    EXPECT_NO_THROW(DisplayCash(big, false));
    EXPECT_EQ(mod.Credit, 1000000) << "the credit itself is kept";
    EXPECT_EQ(Meter().px, nines);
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
        EXPECT_EQ(meter.px, Expected(*strip, c.glyphs, c.copyX)) << "value " << c.v;
    }
}

TEST_F(CashMeterTest, DisplayCashStoresTheCreditItDraws) {
    mod.Credit = 340;
    int32_t amount = -25;
    DisplayCash(amount, false);
    EXPECT_EQ(amount, 0);  // the caller's variable is mended too
    EXPECT_EQ(mod.Credit, 0);
    EXPECT_EQ(Meter().px, BaseImage(0));

    fruit->tmrFlashButtons.SetEnabled(false);
    amount = 1234;
    DisplayCash(amount, false);
    EXPECT_EQ(mod.Credit, 1234);
    EXPECT_EQ(Meter().px, Expected(*strip, {{'L', 0}, {'1', 11}, {'2', 22}, {'.', 31}, {'3', 39}, {'4', 51}}, 14));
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
        return m.px;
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
    EXPECT_EQ(Meter().px, BaseImage(0));
}

}  // namespace vn::test
