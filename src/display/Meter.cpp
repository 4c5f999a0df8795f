#include "display/Meter.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "core/Random.h"
#include "core/Services.h"
#include "core/State.h"
#include "core/Trace.h"
#include "display/Display.h"

namespace vn {

namespace {

constexpr uint32_t kBlack = 0xFF000000u;

void Glyph(Surface& work, const Surface& digits, int cellX, int cellW, int x) {
    work.Copy(digits, cellX, 0, cellW, meter::GlyphH, x, 0, CopyOp::Or);
}

void Digit(Surface& work, const Surface& digits, char c, int x) {
    Glyph(work, digits, meter::DigitW * (c - '0'), meter::DigitW, x);
}

// The value as a fixed run of digits with leading zeros. The fields cannot show
// more, so larger values stop at all nines rather than losing their top digits.
std::string Digits(int32_t v, int width) {
    int32_t top = 1;
    for (int i = 0; i < width; ++i) top *= 10;
    v = std::clamp<int32_t>(v, 0, top - 1);
    std::string s = std::to_string(v);
    return std::string(size_t(width) - s.size(), '0') + s;
}

Surface& MeterSurface(Control& c) {
    if (!c.surface) c.surface = std::make_shared<Surface>(meter::MeterW, meter::MeterH, kBlack);
    return *c.surface;
}

Surface& BaseWork() {
    Control* c = Fruit().Find("pic7SegG");
    if (!c->surface) c->surface = std::make_shared<Surface>(meter::WorkW, meter::WorkH, kBlack);
    return *c->surface;
}

void TraceCredit(int32_t before) {
    if (trace::On() && Mod().Credit != before) trace::Ev("credit").Num("value", Mod().Credit).Emit();
}

}  // namespace

const Surface& DigitStrip() {
    static const Surface empty(117, 13, kBlack);
    BitmapPtr b = CurrentPlatform() ? CurrentPlatform()->LoadBitmap(Fruit().picDigitsG->picture) : nullptr;
    return b ? *b : empty;
}

namespace {
// Composes v on the work surface glyph by glyph (ORed): the pound sign, the pounds
// without leading zeros (the units always shown), the point `pointGap` past the units
// and the two pence. Returns k, the number of leading pounds digits drawn, which
// places the copy on the meter.
int ComposeGlyphs(int32_t v, int places, int pointGap, Surface& work, const Surface& digits) {
    const std::string c = Digits(v, places);
    const int leading = places - 3;  // pounds digits before the units
    work.Clear(kBlack);
    Glyph(work, digits, meter::PoundX, meter::PoundW, 0);
    int slot = 11, k = 0;
    bool drawn = false;
    for (int i = 0; i < leading; ++i) {
        if (!drawn && c[size_t(i)] == '0') continue;
        drawn = true;
        Digit(work, digits, c[size_t(i)], slot);
        slot += 11;
        ++k;
    }
    const int u = slot;
    Digit(work, digits, c[size_t(leading)], u);
    Glyph(work, digits, meter::PointX, meter::PointW, u + pointGap);
    Digit(work, digits, c[size_t(leading + 1)], u + 17);
    Digit(work, digits, c[size_t(leading + 2)], u + 29);
    return k;
}
}  // namespace

void ComposeBaseMeter(int32_t v, Surface& work, Surface& meterSurface, const Surface& digits) {
    const int k = ComposeGlyphs(v, 6, 9, work, digits);
    // Right-aligned: the last pence column always lands at x = 73.
    meterSurface.Clear(kBlack);
    meterSurface.Copy(work, 0, 0, 283, meter::GlyphH, meter::MeterW - (55 + 11 * k), 0);
    work.Touch();
}

void ComposeFeatureMeter(int32_t v, Surface& work, Surface& meterSurface, const Surface& digits) {
    // The pot's point sits one pixel further right than the credit meter's.
    const int k = ComposeGlyphs(v, 5, 10, work, digits);
    // Centred on the pot's meter.
    const int x = int(rnd::RoundHalfEven((meter::MeterW - (50 + 11 * k)) / 2.0));
    meterSurface.Clear(kBlack);
    meterSurface.Copy(work, 0, 0, 100 + 11 * k, meter::GlyphH, x, 0);
    work.Touch();
}

namespace {

// No ramp takes longer than this: past it the pennies come faster, so a big win does
// not hold the game up.
constexpr int64_t kLongestRampMs = 2000;

// Spreads a ramp of `steps` pennies over time on a platform whose meters are watched;
// on one that answers no pace (headless) every penny follows the last at once.
class RampPace {
public:
    explicit RampPace(int32_t steps) : steps_(steps) {
        const double penny = CurrentPlatform() ? CurrentPlatform()->RampPennyMs() : 0.0;
        if (penny > 0 && steps > 0) {
            total_ = std::min<int64_t>(kLongestRampMs, int64_t(penny * steps + 0.5));
            start_ = Tick();
        }
    }
    // Wait until the `done`-th penny's share of the ramp has passed. Several pennies
    // of a long ramp may share a tick of the clock; they then follow each other at once.
    void After(int32_t done) const {
        if (total_ <= 0) return;
        const int64_t due = start_ + total_ * done / steps_;
        while (Tick() < due) PumpWait(due);
    }

private:
    int32_t steps_;
    int64_t total_ = 0;
    int64_t start_ = 0;
};

// A meter shows its value through `compose`; the work picture holds the same glyphs,
// and composing either composes both.
void SetMeterComposers(Surface& shown, Surface& work,
                       void (*compose)(int32_t, Surface&, Surface&, const Surface&)) {
    shown.SetComposer([w = &work, compose](Surface& m, int64_t v) { compose(int32_t(v), *w, m, DigitStrip()); });
    work.SetComposer([m = &shown](Surface&, int64_t) { m->Realise(); });
}

void ShowOnMeter(Surface& shown, Surface& work, int32_t v) {
    shown.Show(v);
    work.Show(v);
}

}  // namespace

void ShowCreditMeter(int32_t v) {
    Surface& shown = MeterSurface(*Fruit().pic7SegDisplayG);
    Surface& work = BaseWork();
    if (!shown.HasComposer() || !work.HasComposer()) SetMeterComposers(shown, work, ComposeBaseMeter);
    ShowOnMeter(shown, work, v);
}

void DisplayCash(int32_t& lngAmount, bool blnRamp) {
    auto& f = Fruit();
    if (lngAmount < 0) lngAmount = 0;
    int32_t from = lngAmount, to = lngAmount;
    if (blnRamp) {
        f.tmrFlashButtons.SetEnabled(false);
        from = Mod().Credit;
    }
    const int32_t step = to < from ? -1 : 1;
    const RampPace pace(std::abs(to - from));
    for (int32_t v = from, done = 0;; v += step) {
        ShowCreditMeter(v);
        DoEvents();
        f.tmrFlashButtons.SetEnabled(true);
        if (v == to) break;
        pace.After(++done);
    }
    const int32_t before = Mod().Credit;
    Mod().Credit = lngAmount;
    TraceCredit(before);
}

void DisplayFeatureCash(int32_t& delta, bool ramp, Surface& work, Control& picCash) {
    const int32_t old = Mod().FeatureCash;
    const int32_t to = old + delta;
    const int32_t from = ramp ? old : to;
    Mod().FeatureCash = to;
    if (trace::On() && to != old) trace::Ev("featurecash").Num("value", to).Emit();
    const int32_t step = to > from ? 1 : -1;
    Surface& shown = MeterSurface(picCash);
    // The pot is composed when someone looks, as the credit meter is.
    SetMeterComposers(shown, work, ComposeFeatureMeter);
    const RampPace pace(std::abs(to - from));
    for (int32_t v = from, done = 0;; v += step) {
        ShowOnMeter(shown, work, v);
        DoEvents();
        if (v == to) break;
        pace.After(++done);
    }
}

}  // namespace vn
