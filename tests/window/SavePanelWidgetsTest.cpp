// The save panel's list and name box are real widgets on the real window: typing,
// Enter, choosing and Delete reach the machine, and what the machine sets shows.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QTimer>
#include <filesystem>

#include <unistd.h>

#include "core/Machine.h"
#include "core/Services.h"
#include "core/Shell.h"
#include "core/State.h"
#include "machine/Install.h"
#include "platform/QtPlatform.h"
#include "savegame/SavePanel.h"

namespace vn::test {
namespace {

namespace fs = std::filesystem;

QWidget* View() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowTitle() == "Save panel test" && w->isVisible()) return w;
    return nullptr;
}

// Sends the press and the release straight to the given widget instead of through focus, so the
// key reaches exactly that widget; the text argument carries the typed character for printable
// keys and is empty for keys such as Return or Delete.
void Key(QWidget* to, int key, const QString& text = {}) {
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(to, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(to, &up);
}

// Runs the platform's event loop a fixed three times, not until some condition holds, so that
// changes queued between the widgets and the machine have passed through before the next check.
void Pump() {
    for (int i = 0; i < 3; ++i) CurrentPlatform()->ProcessEvents();
}

TEST(SavePanelWidgets, TypingChoosingAndDeletingReachTheMachine) {
    // The folder name carries the process id and is removed before and after use, so two runs at
    // once, or a run left over from a crash, do not see each other's saved games.
    const std::string root = (fs::temp_directory_path() / ("vn-widgets-" + std::to_string(::getpid()))).string();
    fs::remove_all(root);
    fs::create_directories(root);
    QtPlatform plat;
    auto machine = NewMachine(plat);
    InstallMachine();
    Mod().SoundOn = false;
    SavedGamesSettings().programFolder = root;
    // This caption must match the string that View() searches for.
    Fruit().caption = "Save panel test";
    plat.ShowWindow(Fruit(), true);
    Pump();
    QWidget* view = View();
    ASSERT_NE(view, nullptr);

    MenuAction("mnuSaveAs");
    Pump();
    auto* edit = view->findChild<QLineEdit*>();
    auto* list = view->findChild<QListWidget*>();
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(edit->isVisible());
    // The expected position is the sum of two offsets, 36 + 134 = 170 across and 120 + 103 = 223
    // down, with the control's own size of 179 by 17.
    EXPECT_EQ(edit->geometry(), QRect(36 + 134, 120 + 103, 179, 17)) << "over its control on the shown panel";
    EXPECT_EQ(view->focusWidget(), edit) << "Save puts the focus in the name box";
    EXPECT_EQ(edit->maxLength(), 20);

    for (QChar ch : QString("Cup")) Key(edit, ch.unicode(), QString(ch));
    EXPECT_EQ(edit->text(), "Cup");
    Pump();
    EXPECT_EQ(Fruit()["txtFileName"].caption, "Cup") << "typing reaches the control";
    EXPECT_TRUE(Fruit()["imgSaveOkDim"].visible);
    Key(edit, Qt::Key_Return);
    Pump();
    EXPECT_TRUE(fs::exists(root + "/Saved Games/Cup.vnb")) << "Enter in the name box is OK";
    EXPECT_FALSE(Mod().PanelOpen);
    EXPECT_FALSE(edit->isVisible());

    Mod().Credit = 0;
    MenuAction("mnuLoad");
    Pump();
    EXPECT_FALSE(edit->isVisible()) << "Load has no name box";
    // The folder is fresh, so the one game saved above is the only entry.
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), "Cup");
    // The machine's own changes show in the widgets.
    Fruit()["lstFiles"].items = {"Cup", "Other"};
    Fruit()["lstFiles"].listIndex = 1;
    Pump();
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->currentRow(), 1);

    // Delete in the list asks about the selected game; No keeps it.
    QString asked;
    QTimer::singleShot(200, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            asked = box->text();
            box->button(QMessageBox::No)->click();
        }
    });
    Key(list, Qt::Key_Delete);
    Pump();
    EXPECT_EQ(asked, "Delete Other Save Game?");
    EXPECT_EQ(list->count(), 2);

    // The test expects the credit to be 0 after the load, so a different value here shows that the
    // load replaced it.
    Mod().Credit = 5;  // a game played since the save
    // Emits the list's signal directly instead of building two mouse events.
    emit list->itemDoubleClicked(list->item(0));
    Pump();
    EXPECT_EQ(Mod().Credit, 0) << "a double-click loads the game";
    EXPECT_FALSE(Mod().PanelOpen);
    EXPECT_FALSE(list->isVisible());
    // The machine is released before its save folder is deleted.
    machine.reset();
    fs::remove_all(root);
}

}  // namespace
}  // namespace vn::test
