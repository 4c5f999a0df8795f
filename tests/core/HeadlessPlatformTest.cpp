// The headless platform's side of a window's lifecycle (once a window is taken back,
// input scripted for it reaches nobody, and the other windows carry on as before),
// and its bitmap loading from several threads.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "headless/AssetFiles.h"
#include "headless/Headless.h"

namespace vn::test {
namespace {

struct Probe {
    Window w;
    WindowHandlers h;
    std::vector<std::string> heard;
    explicit Probe(const std::string& name) {
        w.name = name;
        w.w = 100;
        w.h = 80;
        Control c;
        c.name = "lblHere";
        c.kind = ControlKind::Label;
        c.w = 100;
        c.h = 80;
        w.controls.push_back(c);
        h.keyDown = [this](int k) { heard.push_back("key " + std::to_string(k)); };
        h.click = [this](Control* c) { heard.push_back("click " + c->name); };
        h.closeRequest = [this](bool user) { heard.push_back("close"); return false; };
    }
};

TEST(HeadlessPlatform, AnUnregisteredWindowHearsNoMoreInput) {
    HeadlessPlatform plat;
    Probe a("frmA"), b("frmB");
    plat.RegisterWindow(a.w, a.h);
    plat.RegisterWindow(b.w, b.h);
    EXPECT_EQ(plat.WindowCount(), 2u);

    plat.Key(a.w, 65, 10);      // queued while the window is still there
    plat.Click(a.w, "lblHere", 10);
    plat.Key(b.w, 66, 10);
    plat.UnregisterWindow(a.w);
    EXPECT_EQ(plat.WindowCount(), 1u);
    plat.Key(a.w, 67, 20);      // queued after it went
    plat.ClickAt(a.w, 5, 5, 20);
    plat.DblClick(a.w, "lblHere", 20);
    plat.CloseBox(a.w, 20);
    plat.Key(b.w, 68, 20);
    plat.WaitEvent(INT64_MAX);
    plat.ProcessEvents();
    plat.WaitEvent(INT64_MAX);
    plat.ProcessEvents();
    plat.DeliverKey(a.w, 69);   // and straight from a test action

    EXPECT_EQ(a.heard, std::vector<std::string>{});
    EXPECT_EQ(b.heard, (std::vector<std::string>{"key 66", "key 68"}));
    // Taking back a window twice, or one never registered, is harmless.
    plat.UnregisterWindow(a.w);
    plat.UnregisterWindow(b.w);
    EXPECT_EQ(plat.WindowCount(), 0u);
}

TEST(HeadlessPlatform, AWindowCanBeRegisteredAgainAfterItWasTakenBack) {
    HeadlessPlatform plat;
    auto a = std::make_unique<Probe>("frmA");
    for (int i = 0; i < 3; ++i) {
        plat.RegisterWindow(a->w, a->h);
        plat.DeliverKey(a->w, 65 + i);
        plat.UnregisterWindow(a->w);
        plat.DeliverKey(a->w, 97 + i);
    }
    EXPECT_EQ(a->heard, (std::vector<std::string>{"key 65", "key 66", "key 67"}));
    EXPECT_EQ(plat.WindowCount(), 0u);
}

}  // namespace
}  // namespace vn::test

namespace vn::test {
namespace {

// Simulations load bitmaps from several threads at once: each name is read once and
// everyone gets the same bitmap.
TEST(HeadlessPlatform, BitmapsLoadSafelyFromSeveralThreads) {
    const std::vector<std::string> names = {"frmFruit", "picReel0", "picReel1", "picReel2", "picDigitsG"};
    std::vector<std::vector<BitmapPtr>> got(4);
    std::vector<std::thread> threads;
    for (auto& g : got)
        threads.emplace_back([&g, &names] {
            for (int round = 0; round < 20; ++round)
                for (const auto& n : names) g.push_back(LoadPngBitmap(VARNOCK_ASSET_DIR, n));
        });
    for (auto& t : threads) t.join();
    for (const auto& g : got) {
        ASSERT_EQ(g.size(), names.size() * 20);
        for (size_t i = 0; i < g.size(); ++i) {
            ASSERT_NE(g[i], nullptr) << names[i % names.size()];
            EXPECT_EQ(g[i], got[0][i]) << names[i % names.size()];
        }
    }
}

}  // namespace
}  // namespace vn::test
