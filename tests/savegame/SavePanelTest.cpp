// The save and load panel, quick save, delete and the game named on the command line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <random>

#include "core/Input.h"
#include "core/Trace.h"
#include "display/Messages.h"
#include "savegame/SaveSupport.h"

namespace vn::test {
namespace {

Control& Ctl(FrmFruit* f, const char* n) { return (*f)[n]; }

// Save As opens the panel over the About backdrop with the name box focused and the
// folder's games listed by their whole names.
TEST_F(SaveTest, SaveAsOpensThePanelOverTheAboutBackdrop) {
    fs::create_directories(Folder() + "dir.vnb");
    PutFile(Folder() + "b.vnb", {0});
    PutFile(Folder() + "my.game.vnb", {0});
    PutFile(Folder() + "notes.txt", {0});
    MenuAction("mnuSaveAs");
    EXPECT_TRUE(Mod().PanelOpen);
    EXPECT_TRUE(fruit->picAbout->visible);
    EXPECT_EQ(fruit->picAbout->x, 0);
    Control& panel = Ctl(fruit, "picSave");
    EXPECT_TRUE(panel.visible);
    EXPECT_EQ(std::tie(panel.x, panel.y, panel.w, panel.h), std::make_tuple(36, 120, 460, 150));
    EXPECT_EQ(Ctl(fruit, "lblLoadSave").caption, "-Save Game-");
    EXPECT_EQ(Ctl(fruit, "lblLoadSave").tag, "Save");
    EXPECT_TRUE(Ctl(fruit, "lblFileName").visible);
    EXPECT_TRUE(Ctl(fruit, "txtFileName").visible);
    EXPECT_EQ(Ctl(fruit, "txtFileName").tag, Folder());
    EXPECT_EQ(plat.focusedControl, "frmFruit.txtFileName");
    EXPECT_EQ(Ctl(fruit, "lstFiles").items, (std::vector<std::string>{"b", "my.game"}))
        << "a name with a dot is listed whole, so it loads the file it came from";
    EXPECT_FALSE(Ctl(fruit, "imgSaveOkDim").visible) << "no name, no OK";
    Type("  ");
    EXPECT_FALSE(Ctl(fruit, "imgSaveOkDim").visible);
    Type("x");
    EXPECT_TRUE(Ctl(fruit, "imgSaveOkDim").visible);
    Type("a name much longer than the box takes");
    EXPECT_EQ(Ctl(fruit, "txtFileName").caption.size(), 20u);

    plat.DeliverKey(*fruit, kCtrl | 'L');  // a panel is up: the menu's shortcuts wait
    EXPECT_EQ(Ctl(fruit, "lblLoadSave").tag, "Save");
    CloseSavePanel();
    MenuAction("mnuLoad");
    EXPECT_EQ(Ctl(fruit, "lblLoadSave").caption, "-Load Game-");
    EXPECT_FALSE(Ctl(fruit, "lblFileName").visible);
    EXPECT_FALSE(Ctl(fruit, "txtFileName").visible);
    EXPECT_EQ(Ctl(fruit, "txtFileName").caption, "");
    EXPECT_EQ(plat.focusedControl, "frmFruit.lstFiles") << "Load puts the focus in the list";
}

// Saving writes the machine's fields under the trimmed name; the reels' rows come
// from their offsets.
TEST_F(SaveTest, SaveAsWritesTheTrimmedNameWithTheReelRows) {
    Mod().Credit = 1234;
    Mod().Players = 5;
    Mod().CupRound = 2;
    fruit->ReelOffset = {96, 1200, 0};
    fruit->ReelTarget = {3, 4, 5};
    SaveAs("  Cup  ");
    EXPECT_FALSE(Mod().PanelOpen);
    EXPECT_FALSE(Ctl(fruit, "picSave").visible);
    EXPECT_FALSE(fruit->picAbout->visible);
    const std::string path = Folder() + "Cup.vnb";
    ASSERT_TRUE(fs::exists(path));
    EXPECT_EQ(Mod().SavedGamePath, path);
    const auto b = FileBytes(path);
    const auto r = DecodeSavedGame(b.data(), b.size());
    ASSERT_TRUE(r);
    EXPECT_EQ(r->path, path);
    EXPECT_EQ(r->credit, 1234);
    EXPECT_EQ(r->rows, (std::array<int32_t, 3>{2, 25, 0}));
    EXPECT_EQ(r->nextStops, (std::array<int32_t, 3>{3, 4, 5}));
    // A dotted name gets ".vnb" after the whole name.
    SaveAs("my.game");
    EXPECT_TRUE(fs::exists(Folder() + "my.game.vnb"));
}

// A name in the list asks before it is overwritten; No keeps the panel with the name.
TEST_F(SaveTest, OverwriteAsksAndNoKeepsThePanel) {
    SaveAs("Cup");
    Mod().Credit = 50;
    plat.msgAnswers = {MsgResult::No};
    SaveAs("Cup");
    ASSERT_EQ(plat.messageBoxes.size(), 1u);
    EXPECT_EQ(plat.messageBoxes[0].text, "File Exists, do you want to overwrite it?");
    EXPECT_EQ(plat.messageBoxes[0].title, "Save Game");
    EXPECT_EQ(plat.messageBoxes[0].buttons, MsgButtons::YesNo);
    EXPECT_TRUE(Mod().PanelOpen);
    EXPECT_TRUE(Ctl(fruit, "picSave").visible);
    EXPECT_EQ(Ctl(fruit, "txtFileName").caption, "Cup");
    const auto old = FileBytes(Folder() + "Cup.vnb");
    EXPECT_EQ(DecodeSavedGame(old.data(), old.size())->credit, 0) << "still the old game";
    plat.msgAnswers = {MsgResult::Yes};
    PressOk();
    EXPECT_FALSE(Mod().PanelOpen);
    const auto b = FileBytes(Folder() + "Cup.vnb");
    EXPECT_EQ(DecodeSavedGame(b.data(), b.size())->credit, 50);
}

// BUSTVIEW in Save mode turns the portrait reels on and writes nothing; in Load mode
// it is just a name.
TEST_F(SaveTest, BustviewSwitchesThePicturesOnlyWhenSaving) {
    SaveAs("bustView");
    EXPECT_TRUE(Mod().PortraitReels);
    EXPECT_FALSE(Mod().PanelOpen);
    EXPECT_FALSE(Ctl(fruit, "picSave").visible);
    EXPECT_EQ(SoundNames().back(), "Up");
    EXPECT_TRUE(ListSavedGames(Folder()).empty());
    EXPECT_TRUE(plat.messageBoxes.empty());

    Mod().PortraitReels = false;
    MenuAction("mnuLoad");
    Type("BUSTVIEW");
    PressOk();
    EXPECT_FALSE(Mod().PortraitReels);
    ASSERT_EQ(plat.messageBoxes.size(), 1u) << "an ordinary name whose game does not exist";
    EXPECT_EQ(plat.messageBoxes[0].title, "Load Game");
    EXPECT_TRUE(ListSavedGames(Folder()).empty()) << "loading a missing game never makes its file";
}

// An empty name only clears PanelOpen.
TEST_F(SaveTest, AnEmptyNameOnlyClearsPanelOpen) {
    MenuAction("mnuSaveAs");
    Type("   ");
    ConfirmSavePanel();
    EXPECT_FALSE(Mod().PanelOpen);
    EXPECT_TRUE(Ctl(fruit, "picSave").visible);
    EXPECT_TRUE(ListSavedGames(Folder()).empty());
}

// A name that would leave the folder, or that no file can carry, is refused with a
// message; the panel stays up and nothing is written anywhere.
TEST_F(SaveTest, UnsafeNamesAreRefused) {
    const std::string names[] = {"../Cup", "a/b", "..", "a\\b", std::string("tab\there"), "bell\a", "x\x7f",
                                 std::string(252, 'n')};
    for (const std::string& n : names) {
        plat.messageBoxes.clear();
        MenuAction("mnuSaveAs");
        (*fruit)["txtFileName"].caption = n;  // as typed or pasted, beyond the box's limit
        ConfirmSavePanel();
        ASSERT_EQ(plat.messageBoxes.size(), 1u) << n;
        EXPECT_EQ(plat.messageBoxes[0].title, "Save Game");
        EXPECT_NE(plat.messageBoxes[0].text.find("cannot be used"), std::string::npos);
        EXPECT_TRUE(Mod().PanelOpen) << "the panel stays for another name";
        CloseSavePanel();
    }
    size_t files = 0;
    for (auto& e : fs::recursive_directory_iterator(root)) files += e.is_regular_file();
    EXPECT_EQ(files, 0u);
    EXPECT_EQ(SaveNameProblem("Cup 2. final"), "");
}

// A save that fails says so instead of failing silently.
TEST_F(SaveTest, AFailedSaveTellsThePlayer) {
    MenuAction("mnuSaveAs");
    (*fruit)["txtFileName"].tag = root + "/gone/";
    Type("Cup");
    PressOk();
    ASSERT_EQ(plat.messageBoxes.size(), 1u);
    EXPECT_NE(plat.messageBoxes[0].text.find("could not be saved"), std::string::npos);
    EXPECT_EQ(Mod().SavedGamePath, "") << "only a game on disk is the current game";
}

// Quick save: no current game acts as Save As; otherwise it asks, then writes there.
TEST_F(SaveTest, QuickSaveAsksThenWritesTheCurrentGame) {
    MenuAction("mnuSave");
    EXPECT_TRUE(Mod().PanelOpen);
    EXPECT_EQ(Ctl(fruit, "lblLoadSave").tag, "Save");
    Type("Cup.v2");
    PressOk();
    const std::string path = Folder() + "Cup.v2.vnb";
    ASSERT_EQ(Mod().SavedGamePath, path);

    Mod().Credit = 70;
    plat.msgAnswers = {MsgResult::Cancel, MsgResult::Ok};
    MenuAction("mnuSave");
    ASSERT_EQ(plat.messageBoxes.size(), 1u);
    EXPECT_EQ(plat.messageBoxes[0].text, "Ok to Save Current Game?");
    EXPECT_EQ(plat.messageBoxes[0].title, "Save Game: Cup");
    EXPECT_EQ(DecodeSavedGame(FileBytes(path).data(), FileBytes(path).size())->credit, 0);
    MenuAction("mnuSave");
    EXPECT_EQ(DecodeSavedGame(FileBytes(path).data(), FileBytes(path).size())->credit, 70);
    EXPECT_FALSE(Mod().PanelOpen);

    // A current game that points outside a Saved Games folder (a crafted file's path)
    // is not written to: quick save asks for a name instead.
    Mod().SavedGamePath = root + "/elsewhere.vnb";
    MenuAction("mnuSave");
    EXPECT_TRUE(Mod().PanelOpen);
    EXPECT_FALSE(fs::exists(root + "/elsewhere.vnb"));
}

// A load puts back everything the game carries and leaves the machine ready to spin.
TEST_F(SaveTest, LoadPutsTheGameBack) {
    const struct {
        bool holds;
    } cases[] = {{true}, {false}};
    for (auto c : cases) {
        Mod().Credit = 480;
        Mod().Players = 9;
        Mod().HoldsOffered = c.holds;
        Mod().HoldSpinCount = 2;
        Mod().CupRound = 1;
        fruit->ReelOffset = {240, 0, 1152};
        fruit->ReelTarget = {7, 8, 9};
        SaveAs("Cup");
        // Another game played meanwhile.
        Mod().Credit = 10;
        Mod().Players = 1;
        Mod().HoldsOffered = !c.holds;
        Mod().HoldSpinCount = 0;
        Mod().CupRound = 0;
        Mod().Nudges = 3;
        fruit->NudgeMode = true;
        fruit->ReelHeld = {true, false, true};
        fruit->ForcedCode = 4;
        fruit->ReelOffset = {48, 48, 48};
        Mod().SavedGamePath.clear();

        ASSERT_TRUE(LoadFromList("Cup"));
        EXPECT_EQ(Mod().Credit, 480);
        EXPECT_EQ(Mod().Players, 9);
        EXPECT_EQ(Mod().HoldsOffered, c.holds);
        EXPECT_EQ(Mod().HoldSpinCount, 2);
        EXPECT_EQ(Mod().CupRound, 1);
        EXPECT_EQ(Mod().Nudges, 0);
        EXPECT_FALSE(fruit->NudgeMode);
        for (size_t k = 0; k < 3; ++k)
            EXPECT_EQ(fruit->ReelOffset[k] % 1200, (std::array<int32_t, 3>{240, 0, 1152}[k])) << "reel " << k;
        EXPECT_EQ(fruit->ReelTarget, (std::array<int32_t, 3>{5, 0, 24})) << "the saved rows were the spin's targets";
        EXPECT_EQ(fruit->LoadedTarget, (std::array<int32_t, 3>{7, 8, 9}));
        EXPECT_TRUE(fruit->GameLoaded);
        EXPECT_EQ(Mod().SavedGamePath, Folder() + "Cup.vnb");
        EXPECT_FALSE(Mod().PanelOpen);
        EXPECT_FALSE(Ctl(fruit, "picSave").visible);
        EXPECT_TRUE(fruit->lblStart->enabled);
        EXPECT_TRUE(Mod().ButtonLampsLive);
        EXPECT_FALSE(fruit->imgInsertCoins->enabled);
        EXPECT_TRUE(fruit->tmrFlashButtons.Enabled());
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(fruit->lblHold[i].enabled, c.holds);
            EXPECT_EQ(fruit->lblHold[i].visible, c.holds);
            EXPECT_FALSE(fruit->lblNudge[i].enabled);
        }
        EXPECT_EQ(fruit->imgCancel->enabled, c.holds);
        EXPECT_EQ(Mod().MessageCode, c.holds ? msg::HoldSpin : msg::SpinReels);
        plat.msgAnswers = {MsgResult::Yes};  // the next round's save overwrites
    }
}

// Random machine states saved and loaded through the panel come back field for field.
TEST_F(SaveTest, RoundTripThroughThePanel) {
    std::mt19937 gen(99);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen); };
    for (int i = 0; i < 25; ++i) {
        const int32_t credit = pick(0, 2000000);
        const auto players = int16_t(pick(0, 14)), spins = int16_t(pick(0, 2)), cup = int16_t(pick(0, 3));
        const bool holds = pick(0, 1);
        const std::array<int32_t, 3> rows{pick(0, 25), pick(0, 25), pick(0, 25)};
        const std::array<int32_t, 3> next{pick(0, 24), pick(0, 24), pick(0, 24)};
        Mod().Credit = credit;
        Mod().Players = players;
        Mod().HoldsOffered = holds;
        Mod().HoldSpinCount = spins;
        Mod().CupRound = cup;
        for (size_t k = 0; k < 3; ++k) {
            fruit->ReelOffset[k] = rows[k] * 48;
            fruit->ReelTarget[k] = next[k];
        }
        const std::string name = "g" + std::to_string(i);
        SaveAs(name);
        Mod().Credit = 1;
        Mod().Players = 0;
        Mod().HoldsOffered = !holds;
        Mod().HoldSpinCount = int16_t((spins + 1) % 3);
        Mod().CupRound = int16_t((cup + 1) % 4);
        fruit->ReelOffset = {pick(1, 24) * 48, pick(1, 24) * 48, pick(1, 24) * 48};
        ASSERT_TRUE(LoadFromList(name));
        EXPECT_EQ(Mod().Credit, credit);
        EXPECT_EQ(Mod().Players, players);
        EXPECT_EQ(Mod().HoldsOffered, holds);
        EXPECT_EQ(Mod().HoldSpinCount, spins);
        EXPECT_EQ(Mod().CupRound, cup);
        for (size_t k = 0; k < 3; ++k) EXPECT_EQ(fruit->ReelOffset[k] / 48 % 25, rows[k] % 25) << i << " reel " << k;
        EXPECT_EQ(fruit->LoadedTarget, next);
    }
}

// A file that cannot be loaded leaves the machine exactly as it was and says so.
TEST_F(SaveTest, ABadFileLeavesTheMachineAsItWas) {
    fs::create_directories(Folder());
    const std::vector<std::pair<std::string, std::vector<uint8_t>>> files = {
        {"empty", {}},
        {"short", {10, 0, 'a'}},
        {"negative", [] {
             auto b = EncodeSavedGame({"p", -5});
             return b;
         }()},
    };
    for (const auto& [name, bytes] : files) PutFile(Folder() + name + ".vnb", bytes);
    Mod().Credit = 330;
    Mod().Players = 4;
    Mod().SavedGamePath = "/somewhere/Saved Games/Old.vnb";
    fruit->ReelOffset = {96, 96, 96};
    for (const auto& name : {std::string("empty"), std::string("short"), std::string("negative")}) {
        plat.messageBoxes.clear();
        MenuAction("mnuLoad");
        const SavedView before = View();
        ASSERT_TRUE(LoadFromList(name));
        EXPECT_EQ(View(), before) << name;
        ASSERT_EQ(plat.messageBoxes.size(), 1u) << name;
        EXPECT_NE(plat.messageBoxes[0].text.find("could not be loaded"), std::string::npos);
        EXPECT_NE(plat.messageBoxes[0].text.find("Nothing was changed"), std::string::npos);
        EXPECT_TRUE(Ctl(fruit, "picSave").visible) << "the panel stays for another choice";
        CloseSavePanel();
    }
}

// Delete: nothing without a selection; a vanished file's entry goes; No keeps it.
TEST_F(SaveTest, DeleteAsksAndRemovesTheEntry) {
    PutFile((fs::create_directories(Folder()), Folder() + "a.vnb"), {0});
    PutFile(Folder() + "b.vnb", {0});
    MenuAction("mnuLoad");
    plat.DeliverKey(*fruit, key::Delete);
    EXPECT_TRUE(plat.messageBoxes.empty()) << "nothing selected, nothing asked";

    Control& list = Ctl(fruit, "lstFiles");
    list.listIndex = 0;
    plat.msgAnswers = {MsgResult::No};
    plat.DeliverKey(*fruit, key::Delete);
    ASSERT_EQ(plat.messageBoxes.size(), 1u);
    EXPECT_EQ(plat.messageBoxes[0].text, "Delete a Save Game?");
    EXPECT_EQ(plat.messageBoxes[0].title, "Delete Saved Game");
    EXPECT_EQ(plat.messageBoxes[0].icon, MsgIcon::Critical);
    EXPECT_TRUE(fs::exists(Folder() + "a.vnb"));

    plat.msgAnswers = {MsgResult::Yes};
    plat.DeliverKey(*fruit, key::Delete);
    EXPECT_FALSE(fs::exists(Folder() + "a.vnb"));
    EXPECT_EQ(list.items, std::vector<std::string>{"b"});

    fs::remove(Folder() + "b.vnb");  // gone behind the panel's back
    list.listIndex = 0;
    plat.msgAnswers = {MsgResult::Yes};
    plat.DeliverKey(*fruit, key::Delete);
    EXPECT_TRUE(list.items.empty());
    EXPECT_EQ(plat.messageBoxes.size(), 3u) << "the entry of a vanished file just goes";

    // A file that will not go is reported, and its entry stays.
    fs::create_directories(Folder() + "stuck.vnb/inside");
    list.items = {"stuck"};
    list.listIndex = 0;
    plat.msgAnswers = {MsgResult::Yes};
    plat.DeliverKey(*fruit, key::Delete);
    ASSERT_EQ(plat.messageBoxes.size(), 5u);
    EXPECT_NE(plat.messageBoxes[4].text.find("could not be deleted"), std::string::npos);
    EXPECT_EQ(list.items, std::vector<std::string>{"stuck"});
}

// Hover lights of OK and Back.
TEST_F(SaveTest, HoverLightsFollowThePointer) {
    MenuAction("mnuSaveAs");
    Type("Cup");
    Control &lit = Ctl(fruit, "imgSaveOkLit"), &back = Ctl(fruit, "imgSaveBack");
    EXPECT_TRUE(back.visible) << "Back starts lit";
    plat.DeliverMove(*fruit, "imgSaveOkDim");
    EXPECT_TRUE(lit.visible);
    plat.DeliverMove(*fruit, "imgSaveOkLit");
    EXPECT_FALSE(back.visible);
    plat.DeliverMove(*fruit, "lblSaveBack");
    EXPECT_FALSE(lit.visible);
    EXPECT_TRUE(back.visible);
    plat.DeliverMove(*fruit, "lstFiles");
    EXPECT_FALSE(lit.visible || back.visible);
    plat.DeliverClick(*fruit, "lblSaveBack");
    EXPECT_FALSE(Mod().PanelOpen);
    EXPECT_FALSE(Ctl(fruit, "picSave").visible);
    EXPECT_FALSE(fruit->picAbout->visible);
}

// A game copied to another folder and opened from the command line remembers the
// folder it was saved in: quick save writes there.
TEST_F(SaveTest, CommandLineLoadOfACopyQuickSavesToTheFirstFolder) {
    Mod().Credit = 260;
    Mod().Players = 3;
    SaveAs("Cup");
    const std::string copy = NewTempFolder("copy");
    fs::copy_file(Folder() + "Cup.vnb", copy + "/Cup.vnb");
    Mod() .Credit = 0;
    Mod().Players = 0;
    Mod().SavedGamePath.clear();
    ParseCommandLine(copy + "/Cup.vnb");
    EXPECT_EQ(Mod().SavedGamePath, copy + "/Cup.vnb");
    EXPECT_TRUE(Run([] { M().gameHooks.openCommandLineGame(); }));
    EXPECT_EQ(Mod().CommandLine, copy + "/") << "a restart does not load it again";
    EXPECT_EQ(Ctl(fruit, "txtFileName").caption, "Cup");
    EXPECT_EQ(Mod().Credit, 260);
    EXPECT_EQ(Mod().Players, 3);
    EXPECT_FALSE(Ctl(fruit, "picSave").visible) << "the panel is not shown for it";
    EXPECT_EQ(Mod().SavedGamePath, Folder() + "Cup.vnb");
    Mod().Credit = 990;
    MenuAction("mnuSave");
    auto first = FileBytes(Folder() + "Cup.vnb"), copied = FileBytes(copy + "/Cup.vnb");
    EXPECT_EQ(DecodeSavedGame(first.data(), first.size())->credit, 990);
    EXPECT_EQ(DecodeSavedGame(copied.data(), copied.size())->credit, 260);
    fs::remove_all(copy);
}

// The command line's other shapes: the extension in capitals still loads its file; a
// bare name, with no folder to look in, is reported rather than ignored.
TEST_F(SaveTest, CommandLineShapes) {
    Mod().Credit = 120;
    SaveAs("Cup");
    fs::rename(Folder() + "Cup.vnb", Folder() + "CUP.VNB");
    Mod().Credit = 0;
    ParseCommandLine(Folder() + "CUP.VNB");
    EXPECT_TRUE(Run([] { M().gameHooks.openCommandLineGame(); }));
    EXPECT_EQ(Ctl(fruit, "txtFileName").caption, "CUP.VNB");
    EXPECT_EQ(Mod().Credit, 120);
    EXPECT_TRUE(plat.messageBoxes.empty());

    Mod().Credit = 0;
    ParseCommandLine("\"" + Folder() + "Cup.vnb\"");  // in quotes, as a launcher may pass it
    fs::rename(Folder() + "CUP.VNB", Folder() + "Cup.vnb");
    EXPECT_TRUE(Run([] { M().gameHooks.openCommandLineGame(); }));
    EXPECT_EQ(Mod().Credit, 120);
    EXPECT_EQ(Mod().CommandLine, Folder());

    ParseCommandLine("Cup.vnb");
    EXPECT_TRUE(Run([] { M().gameHooks.openCommandLineGame(); }));
    ASSERT_EQ(plat.messageBoxes.size(), 1u);
    EXPECT_EQ(plat.messageBoxes[0].title, "Load Game");
    EXPECT_EQ(Mod().Credit, 120);
}

// A program folder nobody may write in keeps its games in the user's data folder.
TEST_F(SaveTest, AnUnwritableProgramFolderFallsBackToTheDataFolder) {
    PutFile(root + "/not-a-folder", {1});
    SavedGamesSettings().programFolder = root + "/not-a-folder";
    const char* was = std::getenv("XDG_DATA_HOME");
    const std::string keep = was ? was : "";
    setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
    EXPECT_EQ(SavedGamesFolder(), root + "/data/Varnock/Saved Games");
    EXPECT_TRUE(fs::is_directory(root + "/data/Varnock/Saved Games"));
    SaveAs("Cup");
    EXPECT_TRUE(fs::exists(root + "/data/Varnock/Saved Games/Cup.vnb"));
    if (was) setenv("XDG_DATA_HOME", keep.c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
}

// Saves and loads are traced with their path, outcome and fields.
TEST_F(SaveTest, SavesAndLoadsAreTraced) {
    const std::string file = root + "/trace.jsonl";
    trace::Init(file);
    Mod().Credit = 40;
    SaveAs("Cup");
    ASSERT_TRUE(LoadFromList("Cup"));
    fs::create_directories(Folder());
    PutFile(Folder() + "bad.vnb", {1});
    ASSERT_TRUE(LoadFromList("bad"));
    trace::Close();
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);)
        if (l.find("\"ev\":\"save\"") != std::string::npos || l.find("\"ev\":\"load\"") != std::string::npos)
            lines.push_back(l);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find("\"ev\":\"save\""), std::string::npos);
    EXPECT_NE(lines[0].find("Cup.vnb"), std::string::npos);
    EXPECT_NE(lines[0].find("\"ok\":true"), std::string::npos);
    EXPECT_NE(lines[0].find("\"credit\":40"), std::string::npos);
    EXPECT_NE(lines[1].find("\"ev\":\"load\""), std::string::npos);
    EXPECT_NE(lines[1].find("\"rows\":["), std::string::npos);
    EXPECT_NE(lines[2].find("\"ok\":false"), std::string::npos);
    EXPECT_NE(lines[2].find("\"error\":"), std::string::npos);
}

}  // namespace
}  // namespace vn::test
