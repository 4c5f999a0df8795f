#include "reels/Reels.h"

#include <array>
#include <memory>
#include <string>

#include "core/Machine.h"
#include "core/Random.h"
#include "core/Services.h"
#include "core/Shell.h"
#include "core/State.h"

namespace vn {

namespace {

// The three strips, top to bottom; fixed for every run of the machine.
constexpr std::array<std::array<int32_t, kStops>, kReels> kStrip = {{
    {21, 0, 17, 23, 1, 34, 2, 3, 9, 2, 5, 12, 8, 19, 4, 3, 0, 10, 18, 6, 2, 13, 1, 23, 7},
    {23, 8, 12, 0, 25, 11, 6, 9, 4, 32, 1, 24, 1, 7, 2, 10, 3, 18, 2, 4, 17, 3, 18, 4, 6},
    {6, 9, 7, 31, 1, 9, 4, 1, 20, 0, 5, 21, 6, 14, 0, 33, 12, 19, 2, 16, 0, 26, 11, 1, 22},
}};

constexpr int kWindowW = 55;
constexpr int kWindowH = 144;
constexpr int kBandX = 2;  // the band slice sits two pixels in from the window's left edge

// A reel window shows its supplied resting picture until it is first drawn; from then
// on it is a surface of its own. Seed that surface from the picture so the margins
// either side of the band keep the artwork's look. Made once, so kept out of line
// from the draw of every pass.
[[gnu::noinline]] Surface& ReelWindowSurface(int i) {
    Control& c = Fruit().picReel[i];
    if (!c.surface) {
        auto s = std::make_shared<Surface>(kWindowW, kWindowH, 0xFFFFFFFFu);
        if (BitmapPtr start = CurrentPlatform() ? CurrentPlatform()->LoadBitmap("picReel" + std::to_string(i)) : nullptr)
            s->Draw(*start, 0, 0);
        // Showing an offset copies the band slice over the window's band column; the
        // margins keep the picture.
        const Surface* band = Fruit().picStatic[i].surface.get();
        s->SetComposer([band](Surface& win, int64_t o) {
            const int d = kBandPx - int(o);
            if (d > kWindowH) {
                win.Copy(*band, 0, int(o), 48, kWindowH, kBandX, 0);
            } else {
                if (d > 0) win.Copy(*band, 0, int(o), 48, d, kBandX, 0);
                win.Copy(*band, 0, 0, 48, kWindowH - d, kBandX, d);
            }
        });
        c.surface = s;
    }
    return *c.surface;
}

// Offsets leave a band at either end and come back at the other.
int32_t Wrap(int32_t o) {
    if (o < 0) o += kBandPx;
    if (o > kBandPx) o -= kBandPx;
    return o;
}

}  // namespace

int FruitOf(int code) {
    if (code >= 27) return code - 27;
    if (code >= 18) return code - 18;
    if (code >= 9) return code - 9;
    return code;
}

void SetupReels() {
    auto& f = Fruit();
    for (int i = 0; i < kReels; ++i)
        for (int j = 0; j < kStops; ++j) f.ReelStrip[size_t(i)][size_t(j)] = kStrip[size_t(i)][size_t(j)];

    const int base = Mod().PortraitReels ? 37 : 1;
    for (int i = 0; i < kReels; ++i) {
        // A reel window still waiting to be composed shows the band as it was drawn.
        if (f.picReel[i].surface) f.picReel[i].surface->Realise();
        Control& band = f.picStatic[i];
        if (!band.surface) band.surface = std::make_shared<Surface>(48, kBandPx, 0xFFFFFFFFu);
        Surface& s = *band.surface;
        s.Clear(0xFFFFFFFFu);
        for (int j = 0; j < kStops; ++j) {
            const int picture = f.ReelStrip[size_t(i)][size_t(j)] + base;
            // A missing symbol leaves its cell white rather than stopping the load.
            if (BitmapPtr b = CurrentPlatform() ? CurrentPlatform()->LoadBitmap("Fruit" + std::to_string(picture)) : nullptr)
                s.Draw(*b, 0, kRowPx * j);
        }
    }
}

void DrawReel(int i) {
    auto& f = Fruit();
    // Movers keep offsets in 0..1200; one that strays still draws its true position
    // instead of reading outside the band.
    int o = f.ReelOffset[size_t(i)] % kBandPx;
    if (o < 0) o += kBandPx;
    // A spin draws every pass; the band slice is copied only when someone looks, and
    // then for the position of the latest draw. Every pass of every spin comes here,
    // so the window made on the first draw is used straight away.
    const SurfacePtr& made = f.picReel[i].surface;
    (made ? *made : ReelWindowSurface(i)).Show(o);
}

int LineRow(int i) {
    const double o = Fruit().ReelOffset[size_t(i)];
    int n = int(rnd::RoundHalfEven(o / kRowPx + 1));
    if (n > 24) n -= kStops;
    // A stray offset must not index outside the strip: take it round the band.
    return ((n % kStops) + kStops) % kStops;
}

int LineFruit(int i) { return FruitOf(Fruit().ReelStrip[size_t(i)][size_t(LineRow(i))]); }

void ShakeReels(int which) {
    // Only a reel 0..2 or all three (3) can jolt; anything else would move memory
    // that is not a reel.
    if (which < 0 || which > 3) return;
    auto& f = Fruit();
    const int first = which == 3 ? 0 : which;
    const int last = which == 3 ? 2 : which;
    std::array<int32_t, kReels> kept = f.ReelOffset;
    for (int step = 0; step < 3; ++step) {
        for (int i = first; i <= last; ++i) {
            int32_t& o = f.ReelOffset[size_t(i)];
            if (step == 0) o = Wrap(o - 4);
            else if (step == 1) o = Wrap(o + 8);
            else o = kept[size_t(i)];
            DrawReel(i);
        }
        TimedWait(25);
    }
}

void InstallReelControls() {
    auto& f = Fruit();
    for (int i = 0; i < kReels; ++i) {
        const std::string name = f.chkReelDir[i].name;
        f.onClick[name] = [i] {
            Control& chk = Fruit().chkReelDir[i];
            chk.checked = !chk.checked;  // a push-button toggle flips on every click
            Fruit().ReelStep[size_t(i)] = chk.checked ? 4 : -4;
            chk.caption = chk.checked ? "Up" : "Down";
        };
    }
    f.onClick[f.cmdTopBottom->name] = [] {
        auto& fr = Fruit();
        Control& b = *fr.cmdTopBottom;
        int top = 0;
        if (b.caption != "Bottom") {
            b.caption = "Bottom";
        } else {
            b.caption = "Top";
            // Bottom: the band's foot 30 pixels above the window's bottom edge.
            top = fr.h - fr.picStatic[0].h - 30;
        }
        for (int i = 0; i < kReels; ++i) fr.picStatic[i].y = top;
    };
}

}  // namespace vn
