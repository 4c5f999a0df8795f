// The real Qt window on the offscreen platform: caption, size, the pop-up menu, and
// the quit confirmation ending the program.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QSettings>
#include <QMenu>
#include <QMessageBox>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "core/Machine.h"
#include "core/Services.h"
#include "core/Shell.h"
#include "core/State.h"
#include "machine/Install.h"
#include "platform/QtPlatform.h"

namespace vn::test {
namespace {

QWidget* MachineWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowTitle().startsWith("Varnock v") && w->isVisible()) return w;
    return nullptr;
}

// Answer the next message box with `button` once it is up.
void AnswerBox(QMessageBox::StandardButton button, QString* text) {
    QTimer::singleShot(200, [button, text] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return AnswerBox(button, text);
        if (text) *text = box->text();
        box->button(button)->click();
    });
}

TEST(QtWindow, ShowsTheMachineAndQuitsOnlyWhenConfirmed) {
    QtPlatform plat;
    auto machine = NewMachine(plat);
    InstallMachine();
    Mod().SoundOn = false;

    QString caption, firstBox, secondBox;
    QSize size;
    bool menuShown = false, stillRunningAfterCancel = false;
    // A script of the player's actions, run by Qt's own timers inside the
    // machine's waits.
    QTimer::singleShot(500, [&] {
        QWidget* w = MachineWindow();
        ASSERT_NE(w, nullptr);
        caption = w->windowTitle();
        size = w->size();
        QTimer::singleShot(300, [&] {
            if (auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                menuShown = true;
                m->close();
            }
        });
        CurrentPlatform()->ProcessEvents();  // nothing: just proves re-entrant pumping is harmless here
        vn::Fruit().handlers.mouseDown(nullptr, MouseButton::Right, 10, 10);
    });
    QTimer::singleShot(1500, [&] {
        AnswerBox(QMessageBox::Cancel, &firstBox);
        MachineWindow()->close();
    });
    QTimer::singleShot(3000, [&] {
        stillRunningAfterCancel = MachineWindow() != nullptr;
        AnswerBox(QMessageBox::Ok, &secondBox);
        MachineWindow()->close();
    });
    // Owned by the test, so it cannot fire into a later one.
    QTimer failsafe;
    failsafe.setSingleShot(true);
    QObject::connect(&failsafe, &QTimer::timeout, [] { ADD_FAILURE() << "the program did not end"; RequestProgramEnd(); });
    failsafe.start(20000);

    const int rc = RunProgram(plat, "");
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(caption, "Varnock v1.05");
    EXPECT_EQ(size, QSize(536, 377));
    EXPECT_TRUE(menuShown);
    EXPECT_EQ(firstBox, "Ok to Quit?");
    EXPECT_TRUE(stillRunningAfterCancel);
    EXPECT_EQ(secondBox, "Ok to Quit?");
    EXPECT_EQ(MachineWindow(), nullptr);
}

// The program closing its own window (as the system does when the session ends) asks
// nothing and ends the program all the same.
TEST(QtWindow, ACloseNotFromThePlayerEndsTheProgramWithoutAsking) {
    QtPlatform plat;
    auto machine = NewMachine(plat);
    InstallMachine();
    bool asked = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            asked = true;
            box->reject();
        }
    });
    watch.start(100);
    QTimer close;
    close.setSingleShot(true);
    QObject::connect(&close, &QTimer::timeout, [] { CurrentPlatform()->CloseWindow(vn::Fruit()); });
    close.start(500);
    QTimer failsafe;
    failsafe.setSingleShot(true);
    QObject::connect(&failsafe, &QTimer::timeout, [] { ADD_FAILURE() << "the program did not end"; RequestProgramEnd(); });
    failsafe.start(20000);

    EXPECT_EQ(RunProgram(plat, ""), 0);
    EXPECT_FALSE(asked);
    EXPECT_EQ(MachineWindow(), nullptr);
}

// Trimming the system menu of a window already on screen leaves it on screen, and
// takes its close button.
TEST(QtWindow, TrimmingTheSystemMenuKeepsTheWindowShown) {
    QtPlatform plat;
    Window w;
    w.name = "frmTrim";
    w.caption = "Trim test";
    w.w = 100;
    w.h = 80;
    WindowHandlers h;
    plat.RegisterWindow(w, h);
    plat.ShowWindow(w, true);
    auto machine = NewMachine(plat);
    TrimSystemMenu(w, false, false, false, false, false, true, true);
    QWidget* view = nullptr;
    for (QWidget* t : QApplication::topLevelWidgets())
        if (t->windowTitle() == "Trim test") view = t;
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isVisible());
    EXPECT_FALSE(view->windowFlags() & Qt::WindowCloseButtonHint);
    plat.ShowWindow(w, false);
}

// Taking a window back destroys its view, and input the view had queued for the
// machine is dropped with it.
TEST(QtWindow, UnregisteringAWindowTakesItsViewAway) {
    QtPlatform plat;
    Window w;
    w.name = "frmGone";
    w.caption = "Gone test";
    w.w = 100;
    w.h = 80;
    int keys = 0;
    WindowHandlers h;
    h.keyDown = [&keys](int) { ++keys; };
    plat.RegisterWindow(w, h);
    plat.ShowWindow(w, true);
    auto view = [] {
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->windowTitle() == "Gone test") return t;
        return static_cast<QWidget*>(nullptr);
    };
    QWidget* shown = view();
    ASSERT_NE(shown, nullptr);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QApplication::sendEvent(shown, &press);
    plat.ProcessEvents();
    EXPECT_EQ(keys, 1) << "a key reaches a registered window";
    QApplication::sendEvent(shown, &press);
    plat.UnregisterWindow(w);
    EXPECT_EQ(view(), nullptr);
    plat.ProcessEvents();
    EXPECT_EQ(keys, 1) << "the key queued before the window went reaches nobody";
    plat.UnregisterWindow(w);  // a second time is harmless
}

TEST(QtWindow, SettingsPersistAcrossRuns) {
    {
        QtPlatform a;
        a.SaveSetting("VN", "REG", "S", "False");
        a.SaveSetting("VN", "REG", "V", "True");
    }
    QtPlatform b;
    EXPECT_EQ(b.GetSetting("VN", "REG", "S").value_or("?"), "False");
    EXPECT_EQ(b.GetSetting("VN", "REG", "V").value_or("?"), "True");
    b.SaveSetting("VN", "REG", "S", "True");
}

TEST(QtWindow, ADamagedSettingsFileGivesTheDefaultsAndIsRewritten) {
    QtPlatform p;
    p.SaveSetting("VN", "REG", "S", "False");  // makes sure the file exists where we look
    const QString path = QSettings(QSettings::IniFormat, QSettings::UserScope, "VN", "VN").fileName();
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        static const char damaged[] = "\x00\xff[REG\nS=\x01\x02\n\x7f garbage ===\n";
        f.write(QByteArray(damaged, sizeof damaged - 1));
    }
    EXPECT_TRUE(SettingBool(p.GetSetting("VN", "REG", "S")));
    EXPECT_TRUE(SettingBool(p.GetSetting("VN", "REG", "V")));
    p.SaveSetting("VN", "REG", "V", "False");
    EXPECT_EQ(p.GetSetting("VN", "REG", "V").value_or("?"), "False");
}

}  // namespace
}  // namespace vn::test

namespace vn::test {
// Real sound output through SDL, captured by its disk driver: the one channel plays
// what it is given, and the next sound replaces a loop.
TEST(QtSound, PlaysThroughSdlOnOneChannel) {
    const std::string raw = ::testing::TempDir() + "vn-audio.raw";
    std::remove(raw.c_str());
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
    {
        QtPlatform plat;
        const std::string dir = VARNOCK_ASSET_DIR "Sounds/";
        plat.PlaySoundFile(dir + "Spin.wav", snd::Async | snd::Loop | snd::NoDefault);
        QThread::msleep(300);
        EXPECT_TRUE(plat.SoundPlaying()) << "a loop plays on";
        plat.PlaySoundFile(dir + "Click.wav", snd::Async | snd::NoDefault);
        QThread::msleep(400);
        EXPECT_FALSE(plat.SoundPlaying()) << "the click replaced the loop and ended";
        plat.PlaySoundFile(dir + "NoSuchSound.wav", snd::Async | snd::NoDefault);
        EXPECT_FALSE(plat.SoundPlaying());
    }
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    FILE* f = std::fopen(raw.c_str(), "rb");
    ASSERT_NE(f, nullptr) << "SDL's disk driver wrote nothing";
    std::vector<int16_t> pcm(200000);
    const size_t n = std::fread(pcm.data(), 2, pcm.size(), f);
    std::fclose(f);
    int peak = 0;
    for (size_t i = 0; i < n; ++i) peak = std::max(peak, std::abs(int(pcm[i])));
    EXPECT_GT(n, 1000u);
    EXPECT_GT(peak, 1000) << "the output carried sound, not silence";
}
}  // namespace vn::test
