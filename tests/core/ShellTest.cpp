// The shell around the game: command line, settings, intro sound, keys, menu, quit.
#include <filesystem>
#include <fstream>
#include <set>
#include <unistd.h>

#include "core/Machine.h"
#include "core/GameHooks.h"
#include "core/Input.h"
#include "support/Fixture.h"

namespace vn::test {
namespace fs = std::filesystem;

// Each case gives the text, the delimiter, the head SplitAt should return and the rest it should
// leave in the string it was given; SplitAt cuts its argument in place, so "a/b/c" cut at "/"
// returns "a" and leaves "b/c".
TEST(SplitAt, CutsAtTheFirstDelimiterOnly) {
    struct Case { const char* text; const char* delim; const char* head; const char* rest; };
    const Case cases[] = {
        {"a/b/c", "/", "a", "b/c"},
        {"abc", "/", "abc", ""},          // no delimiter: everything returned, nothing left
        {"Cup.vnb", ".vnb", "Cup", ""},
        {"Cup.VNB", ".vnb", "Cup.VNB", ""},  // exact, case-sensitive
        {"/x", "/", "", "x"},
    };
    for (const Case& c : cases) {
        std::string t = c.text;
        // The head is checked first and the string only afterwards, because the call is what
        // shortens t; the next line sees what is left behind the first delimiter.
        EXPECT_EQ(SplitAt(t, c.delim), c.head) << c.text;
        EXPECT_EQ(t, c.rest) << c.text;
    }
}

// Per the cases, a "TestMode" word in any case turns test mode on and hides the saved game, a path
// ending in .vnb in either case becomes the saved game, and an unknown option leaves no command
// line at all.
TEST(CommandLine, TestModeSavedGameOrNothing) {
    HeadlessPlatform plat;
    auto machine = NewMachine(plat);
    struct Case { const char* args; bool test; const char* saved; const char* cmd; };
    const Case cases[] = {
        {"please TestMode now", true, "", "please TestMode now"},
        // test mode wins, but the line (with its .vnb) is kept for the game cycle to open
        {"testmode /c/Games/Cup.vnb", true, "", "testmode /c/Games/Cup.vnb"},
        {"/c/Games/Cup.vnb", false, "/c/Games/Cup.vnb", "/c/Games/Cup.vnb"},
        {"/c/Games/CUP.VNB", false, "/c/Games/CUP.VNB", "/c/Games/CUP.VNB"},
        {"--fullscreen", false, "", ""},
        {"", false, "", ""},
    };
    for (const Case& c : cases) {
        // The machine state is reset for each case, so a TestMode or SavedGamePath set by an
        // earlier line cannot make a later case pass.
        Mod() = ModFruit{};
        ParseCommandLine(c.args);
        EXPECT_EQ(Mod().TestMode, c.test) << c.args;
        EXPECT_EQ(Mod().SavedGamePath, c.saved) << c.args;
        EXPECT_EQ(Mod().CommandLine, c.cmd) << c.args;
    }
}

// The usual options answer and leave; a mistyped one is refused instead of being read
// as a game; whatever the rules read ("TESTMODE", a .vnb name) reaches them unchanged.
TEST(CommandLine, OptionsAnswerOrAreRefusedAndTheRulesKeepTheirWords) {
    using A = ProgramOptions::Action;
    // Each case gives the arguments without a program name, the action expected and, for Run and
    // Bad, the text the rules should receive.
    struct Case { std::vector<std::string> argv; A action; const char* args; };
    const Case cases[] = {
        {{}, A::Run, ""},
        {{"--help"}, A::Help, ""},
        {{"TESTMODE", "-h"}, A::Help, ""},
        {{"--version"}, A::Version, ""},
        {{"-v"}, A::Version, ""},
        {{"please", "TestMode", "now"}, A::Run, "please TestMode now"},
        {{"/c/Games/Cup.vnb"}, A::Run, "/c/Games/Cup.vnb"},
        {{"/c/My Games/Cup Final.vnb"}, A::Run, "/c/My Games/Cup Final.vnb"},
        {{"-testmode"}, A::Run, "-testmode"},         // spelt like an option, still the rules' word
        {{"-Cup.VNB"}, A::Run, "-Cup.VNB"},
        {{"--", "--help"}, A::Run, "--help"},          // after "--" nothing is an option
        {{"--fullscreen"}, A::Bad, ""},
        {{"TESTMODE", "--bogus"}, A::Bad, ""},        // refused, not half-started
        {{"-"}, A::Run, "-"},
    };
    for (const Case& c : cases) {
        const ProgramOptions o = ReadProgramOptions(c.argv);
        // The joined arguments only label failures; the trailing space is harmless.
        std::string joined;
        for (auto& a : c.argv) joined += a + " ";
        EXPECT_EQ(o.action, c.action) << joined;
        // Help and Version answer without running, so no argument text is expected from them.
        if (c.action == A::Run || c.action == A::Bad) {
            EXPECT_EQ(o.args, c.args) << joined;
        }
        if (c.action == A::Bad) {
            // Every Bad case ends with the refused option, so the message must name that last
            // argument for the user to see what was wrong.
            EXPECT_NE(o.message.find(c.argv.back()), std::string::npos) << o.message;
        }
    }
}

// Help promises saved games only when the machine can open them.
TEST(CommandLine, HelpNamesSavedGamesOnlyWhenTheyExist) {
    // The flag says whether the machine can open saved games; without it no .vnb is mentioned,
    // while the version option is listed either way.
    EXPECT_EQ(HelpText(false).find(".vnb"), std::string::npos);
    EXPECT_NE(HelpText(true).find("FILE.vnb"), std::string::npos);
    EXPECT_NE(HelpText(false).find("--version"), std::string::npos);
}

// SplitSavedGamePath puts everything up to the last separator into the folder and the stem into
// the name, cutting only a lower-case .vnb.
TEST(CommandLine, SavedGameNameIsCutFromItsFolder) {
    struct Case { const char* cmd; const char* folder; const char* name; };
    const Case cases[] = {
        {"/c/Games/Cup.vnb", "/c/Games/", "Cup"},
        {"/c/Games/CUP.VNB", "/c/Games/", "CUP.VNB"},  // capitals are recognised but not cut
        {"Cup.vnb", "Cup.vnb", ""},                     // no separator: the first cut takes it all
        {"/c/My Games/Cup Final.vnb", "/c/My Games/", "Cup Final"},
    };
    for (const Case& c : cases) {
        std::string folder, name;
        SplitSavedGamePath(c.cmd, folder, name);
        EXPECT_EQ(folder, c.folder) << c.cmd;
        EXPECT_EQ(name, c.name) << c.cmd;
    }
}

// Only a recognised false word, in any case, gives false; an absent, empty or unreadable setting
// falls back to true.
TEST(Settings, ReadAsBooleansWithTrueAsDefault) {
    EXPECT_TRUE(SettingBool(std::nullopt));
    EXPECT_TRUE(SettingBool("True"));
    EXPECT_TRUE(SettingBool("TRUE"));
    EXPECT_FALSE(SettingBool("False"));
    EXPECT_FALSE(SettingBool("false"));
    EXPECT_TRUE(SettingBool("\x01garbage"));  // unreadable: the default
    EXPECT_TRUE(SettingBool(""));
}

// A silent mono 16-bit 22050 Hz WAV of `ms` milliseconds.
void WriteWav(const fs::path& p, int ms) {
    // One 16-bit mono frame is two bytes, so 300 ms gives 22050 * 300 / 1000 = 6615 frames and
    // 13230 data bytes.
    const uint32_t frames = uint32_t(22050 * ms / 1000), data = frames * 2;
    std::ofstream f(p, std::ios::binary);
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    // The RIFF size counts the 36 header bytes after the RIFF chunk header plus the data; the fmt
    // chunk is 16 bytes long, format 1 is PCM and the second 1 is one channel.
    f.write("RIFF", 4); u32(36 + data); f.write("WAVEfmt ", 8); u32(16); u16(1); u16(1);
    // The byte rate is 22050 frames times 2 bytes = 44100, with a block of 2 bytes and 16 bits per
    // sample, matching what the art tests require of real sounds.
    u32(22050); u32(44100); u16(2); u16(16); f.write("data", 4); u32(data);
    // The data is all zeros, so the sound is silent; only its length matters to the tests.
    std::vector<char> zeros(data);
    f.write(zeros.data(), data);
}

// A program folder of our own with chosen sound files.
class FolderTest : public MachineTest {
protected:
    // The folder name carries the process id and the test's name, so runs of the test binary side
    // by side never share a folder; anything left from an earlier run is removed first.
    void MakeFolder(std::initializer_list<std::string> sounds) {
        dir = fs::temp_directory_path() / ("vn-shell-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "Sounds");
        for (const auto& s : sounds) WriteWav(dir / "Sounds" / (s + ".wav"), 300);
        folderPlat = std::make_unique<HeadlessPlatform>(dir.string());
        machine.reset();  // its windows belong to the fixture's own platform
        machine = NewMachine(*folderPlat);
        // The fixture's fruit pointer is moved to the new machine's form, so the fixture's helpers
        // act on the machine that uses this folder.
        fruit = machine->fruit.get();
        // Sound is switched on for the new machine, so PlaySound calls reach folderPlat and can be
        // recorded.
        Mod().SoundOn = true;
    }
    // The folder goes before the base teardown, so a failing test still leaves nothing in the
    // temporary directory.
    void TearDown() override {
        fs::remove_all(dir);
        MachineTest::TearDown();
    }
    // The names come from this folder's platform, not from the fixture's own platform, which the
    // machine no longer uses.
    std::vector<std::string> Played() {
        std::vector<std::string> v;
        for (auto& s : folderPlat->sounds) v.push_back(s.name);
        return v;
    }
    fs::path dir;
    std::unique_ptr<HeadlessPlatform> folderPlat;
};

// First runs and later runs alternate, and with only Intro1 present every one of the 20 draws must
// pick it.
TEST_F(FolderTest, IntroWithOneFileAlwaysPlaysIntro1) {
    MakeFolder({"Intro1"});
    for (int i = 0; i < 20; ++i) PlayIntro(i % 2 == 0);
    for (auto& n : Played()) EXPECT_EQ(n, "Intro1");
    EXPECT_EQ(Played().size(), 20u);
}

TEST_F(FolderTest, IntroWithThreeFilesNeverDrawsTheLast) {
    MakeFolder({"Intro1", "Intro2", "Intro3"});
    PlayIntro(true);
    ASSERT_EQ(Played().size(), 1u);
    EXPECT_EQ(Played()[0], "Intro1");  // the first run always opens with intro 1
    std::set<std::string> seen;
    // Two hundred later draws must show Intro1 and Intro2 and never Intro3: the picker draws below
    // the count of files.
    for (int i = 0; i < 200; ++i) PlayIntro(false);
    for (auto& n : Played()) seen.insert(n);
    EXPECT_EQ(seen, (std::set<std::string>{"Intro1", "Intro2"}));
}

// The Sounds folder is deleted after the platform was made, so PlayIntro has to cope with a folder
// that has gone by the time it plays.
TEST_F(FolderTest, NoSoundsFolderMeansNoIntroAndNoError) {
    MakeFolder({});
    fs::remove_all(dir / "Sounds");
    PlayIntro(true);
    EXPECT_TRUE(Played().empty());
}

// Pause pumps events while it waits: the click scripted for tick 400 runs inside the pause, which
// returns only once tick 1000 is reached.
TEST_F(MachineTest, PauseHandlesAClickBeforeItReturns) {
    int64_t clickedAt = -1;
    fruit->onClick["lblStart"] = [&] { clickedAt = Tick(); };
    plat.Click(*fruit, "lblStart", 400);
    Pause(1000);
    EXPECT_EQ(clickedAt, 400);
    EXPECT_GE(Tick(), 1000);
}

// The inner pause, started at 300, runs to 1300; by then the outer deadline of 500 has passed, so
// both return together.
TEST_F(MachineTest, APauseStartedInsideAPauseEndsBothTogether) {
    plat.At(300, [] { Pause(1000); });
    Pause(500);
    EXPECT_GE(Tick(), 1300);
}

TEST_F(FolderTest, SoundChannelRules) {
    MakeFolder({"Spin", "Click", "Whistle", "IsNow"});
    auto& plat = *folderPlat;
    // This lambda reads folderPlat, not the fixture's platform that the fixture's SoundNames
    // reads.
    auto SoundNames = [&] { return Played(); };
    PlaySound("Spin", snd::Async | snd::Loop | snd::NoDefault);
    // Waiting 5000 ms, far past the 300 ms file, proves the loop goes on rather than ending with
    // the file.
    TimedWait(5000);
    EXPECT_TRUE(plat.SoundPlaying()) << "a loop keeps going";
    PlaySound("Click", snd::Async | snd::NoDefault);
    TimedWait(1000);
    EXPECT_FALSE(plat.SoundPlaying()) << "the next sound ends the loop";

    PlaySound("Spin", snd::Async | snd::Loop | snd::NoDefault);
    // A NoStop sound is dropped while the Spin loop plays, so Spin stays the last sound recorded.
    PlaySound("Whistle", snd::NoStop);
    EXPECT_EQ(SoundNames().back(), "Spin") << "no-stop is skipped while a sound plays";

    const int64_t t0 = Tick();
    // A synchronous sound moves the clock on by the file's length, 300 ms here.
    PlaySound("IsNow", snd::Sync);
    EXPECT_GT(Tick(), t0) << "a synchronous sound takes its length";

    // With sound off even a synchronous sound is neither recorded nor waited for.
    Mod().SoundOn = false;
    const size_t n = plat.sounds.size();
    const int64_t t1 = Tick();
    PlaySound("IsNow", snd::Sync);
    EXPECT_EQ(plat.sounds.size(), n) << "with sound off nothing reaches the platform";
    EXPECT_EQ(Tick(), t1);
}

// A missing sound is still recorded; without NoDefault it is marked as a default beep.
TEST_F(MachineTest, MissingSoundBeepsUnlessNoDefault) {
    PlaySound("NoSuchSound", snd::Async | snd::NoDefault);
    PlaySound("NoSuchSound", snd::Async);
    ASSERT_EQ(plat.sounds.size(), 2u);
    EXPECT_FALSE(plat.sounds[0].defaultBeep);
    EXPECT_TRUE(plat.sounds[1].defaultBeep);
}

// A 1000 ms message box with a 100 ms timer must see 10 ticks, showing that the timers are pumped
// while the box waits.
TEST_F(MachineTest, TimersKeepTickingWhileAMessageBoxIsOpen) {
    int ticks = 0;
    fruit->tmrFlashWin.onTick = [&] { ++ticks; };
    fruit->tmrFlashWin.SetInterval(100);
    fruit->tmrFlashWin.SetEnabled(true);
    plat.msgBoxDelay = 1000;
    CurrentPlatform()->MessageBox("x", "y", MsgButtons::Ok, MsgIcon::None);
    EXPECT_EQ(ticks, 10);
}

// With Cancel chosen, the close is refused; "Over" plays before the question, and the credit, the
// nudges and the pressed Start stay as they were.
TEST_F(MachineTest, QuitAsksAndCancelChangesNothing) {
    Mod().Credit = 130;
    Mod().Nudges = 2;
    fruit->StartPressed = true;
    plat.msgAnswers = {MsgResult::Cancel};
    EXPECT_FALSE(plat.DeliverClose(*fruit, true));
    ASSERT_EQ(plat.messageBoxes.size(), 1u);
    EXPECT_EQ(plat.messageBoxes[0].text, "Ok to Quit?");
    EXPECT_EQ(plat.messageBoxes[0].title, "Varnock");
    EXPECT_EQ(plat.messageBoxes[0].icon, MsgIcon::Warning);
    EXPECT_EQ(SoundNames(), std::vector<std::string>{"Over"});
    EXPECT_EQ(Mod().Credit, 130);
    EXPECT_EQ(Mod().Nudges, 2);
    EXPECT_TRUE(fruit->StartPressed);
    EXPECT_NO_THROW(DoEvents());
}

// Confirming plays IsNow synchronously; the program ends by throwing ProgramEnd at the next pump
// rather than inside the close.
TEST_F(MachineTest, QuitConfirmedPlaysIsNowAndEndsAtTheNextPump) {
    EXPECT_TRUE(plat.DeliverClose(*fruit, true));
    EXPECT_EQ(SoundNames(), (std::vector<std::string>{"Over", "IsNow"}));
    EXPECT_EQ(plat.sounds[1].flags, snd::Sync);
    EXPECT_THROW(DoEvents(), ProgramEnd);
}

TEST_F(MachineTest, QuitWithSoundOffIsSilentButStillAsks) {
    Mod().SoundOn = false;
    EXPECT_TRUE(plat.DeliverClose(*fruit, true));
    EXPECT_TRUE(plat.sounds.empty());
    EXPECT_EQ(plat.messageBoxes.size(), 1u);
}

// A close the program makes itself skips the question and the sounds but still ends the program at
// the next pump.
TEST_F(MachineTest, ACloseNotFromTheUserIsNotQuestioned) {
    EXPECT_TRUE(plat.DeliverClose(*fruit, false));
    EXPECT_TRUE(plat.messageBoxes.empty());
    EXPECT_TRUE(plat.sounds.empty());
    EXPECT_THROW(DoEvents(), ProgramEnd) << "the window is gone, and the program with it";
    fruit->visible = true;
    CurrentPlatform()->CloseWindow(*fruit);  // the program's own close goes the same way
    EXPECT_FALSE(fruit->visible);
    EXPECT_TRUE(plat.messageBoxes.empty());
}

// Input that arrives together with the confirmed quit is never handled: a second
// click on the close box does not ask again, a key does not reach the machine.
TEST_F(MachineTest, NothingIsHandledAfterTheQuitIsConfirmed) {
    // Everything is queued for tick 100; the first close box is confirmed, and the second close
    // box, the key and the click must then be dropped.
    int starts = 0;
    fruit->onClick["lblStart"] = [&] { ++starts; };
    plat.CloseBox(*fruit, 100);
    plat.CloseBox(*fruit, 100);
    plat.Key(*fruit, key::Space, 100);
    plat.Click(*fruit, "lblStart", 100);
    // The pause does not finish normally, because the program ends at the pump that handles the
    // close.
    EXPECT_FALSE(Run([] { Pause(1000); }));
    EXPECT_EQ(plat.messageBoxes.size(), 1u);
    EXPECT_EQ(Mod().LastKey, 0);
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(SoundNames(), (std::vector<std::string>{"Over", "IsNow"}));
}

// Entries read caption|shortcut; "-" is a separator and & marks the access letter.
TEST_F(MachineTest, RightClickOpensTheMenuWithItsEntries) {
    plat.DeliverDown(*fruit, "lblStart", MouseButton::Right);
    ASSERT_EQ(plat.menus.size(), 1u);
    std::vector<std::string> caps;
    for (auto& i : plat.menus[0]) caps.push_back(i.caption + "|" + i.shortcut);
    EXPECT_EQ(caps, (std::vector<std::string>{"A&bout|Ctrl+A", "-|", "&Load..|Ctrl+L", "&Save..|F2",
                                              "Save &As..|F3", "&Reset|Ctrl+R", "-|", "S&ound|F11",
                                              "&Video|F12", "-|", "V&iew|"}));
    // Every entry's routine exists, so none is greyed out.
    for (auto& i : plat.menus[0]) EXPECT_TRUE(i.enabled) << i.name;
    // The coin slot opens it only while the machine is empty.
    fruit->lblInsertCoins->visible = true;
    fruit->lblInsertCoins->enabled = true;
    // With credit left, a right click on the coin slot opens no menu; at zero credit it opens a
    // second one.
    Mod().Credit = 50;
    plat.DeliverDown(*fruit, "lblInsertCoins", MouseButton::Right);
    EXPECT_EQ(plat.menus.size(), 1u);
    Mod().Credit = 0;
    plat.DeliverDown(*fruit, "lblInsertCoins", MouseButton::Right);
    EXPECT_EQ(plat.menus.size(), 2u);
}

TEST_F(MachineTest, SoundAndVideoTogglesAreSaved) {
    Mod().SoundOn = true;
    // The sound entry's tick is set to match SoundOn first, so the toggle starts from a menu that
    // agrees with the state.
    for (auto& i : PopupMenuItems())
        if (i.name == "mnuSound") i.checked = true;
    MenuAction("mnuSound");
    EXPECT_FALSE(Mod().SoundOn);
    EXPECT_EQ(plat.settings["VN/REG/S"], "False");
    // The Click plays before sound goes off; turning sound back on adds nothing, as the unchanged
    // count of 1 shows.
    EXPECT_EQ(SoundNames(), std::vector<std::string>{"Click"}) << "turning sound off is still heard";
    MenuAction("mnuSound");
    EXPECT_TRUE(Mod().SoundOn);
    EXPECT_EQ(plat.settings["VN/REG/S"], "True");
    EXPECT_EQ(plat.sounds.size(), 1u);
    MenuAction("mnuVideo");
    EXPECT_EQ(plat.settings["VN/REG/V"], Mod().VideoOn ? "True" : "False");
}

// The zoom is the player's choice from the View menu or Ctrl+plus/minus/0, kept in the
// settings beside S and V; a setting it cannot read opens the machine at its design size.
TEST(Zoom, SettingIsReadWithTheDesignSizeAsDefault) {
    // Only 1, 2, 3 and Fit are read, with Fit trimmed and in any case; "4", "0", "True", empty and
    // "2" followed by a NUL all fall back to X1.
    struct Case { std::optional<std::string> v; Zoom z; };
    const Case cases[] = {
        {std::nullopt, Zoom::X1}, {"1", Zoom::X1}, {"2", Zoom::X2}, {"3", Zoom::X3}, {"Fit", Zoom::Fit},
        {" fit ", Zoom::Fit}, {"4", Zoom::X1}, {"0", Zoom::X1}, {"True", Zoom::X1}, {"", Zoom::X1},
        {std::string("2\0", 2), Zoom::X1},
    };
    for (const Case& c : cases) EXPECT_EQ(ZoomFromSetting(c.v), c.z) << (c.v ? *c.v : "(absent)");
    // Each zoom written as setting text must read back as the same zoom.
    for (Zoom z : {Zoom::X1, Zoom::X2, Zoom::X3, Zoom::Fit}) EXPECT_EQ(ZoomFromSetting(ZoomSettingText(z)), z);
}

TEST_F(MachineTest, ViewMenuAndZoomKeysChooseOneSizeAndRememberIt) {
    plat.DeliverDown(*fruit, "lblStart", MouseButton::Right);
    ASSERT_EQ(plat.menus.size(), 1u);
    std::vector<std::string> view;
    // The View submenu is the last top entry; a checked item is marked "*" and an empty name is a
    // separator.
    for (auto& i : plat.menus[0].back().items) view.push_back(i.name + (i.checked ? "*" : ""));
    EXPECT_EQ(view, (std::vector<std::string>{"mnuZoom1*", "mnuZoom2", "mnuZoom3", "mnuZoomFit", "", "mnuZoomIn",
                                              "mnuZoomOut"}));
    // key (or menu entry) -> the size chosen and the setting written; S and V untouched
    struct Step { int key; const char* item; Zoom z; const char* setting; };
    // Ctrl+plus climbs X1, X2, X3, Fit and stops at Fit, Ctrl+minus steps back, and Ctrl+0 returns
    // to X1.
    const Step steps[] = {
        {kCtrl | kKeyPlus, nullptr, Zoom::X2, "2"},
        {kCtrl | kKeyPlus, nullptr, Zoom::X3, "3"},
        {kCtrl | kKeyPlus, nullptr, Zoom::Fit, "Fit"},
        {kCtrl | kKeyPlus, nullptr, Zoom::Fit, "Fit"},  // the largest stays
        {kCtrl | kKeyMinus, nullptr, Zoom::X3, "3"},
        {kCtrl | '0', nullptr, Zoom::X1, "1"},
        {kCtrl | kKeyMinus, nullptr, Zoom::X1, "1"},  // the smallest stays
        {0, "mnuZoomFit", Zoom::Fit, "Fit"},
        {0, "mnuZoom2", Zoom::X2, "2"},
    };
    // LastKey is saved so the test can show that zoom keys never reach the game's key record.
    const int16_t lastKey = Mod().LastKey;
    for (const Step& st : steps) {
        if (st.item) MenuAction(st.item);
        else plat.DeliverKey(*fruit, st.key);
        EXPECT_EQ(CurrentZoom(), st.z) << (st.item ? st.item : std::to_string(st.key));
        EXPECT_EQ(plat.settings["VN/REG/Z"], st.setting);
        // The ticks are counted across every submenu, so a stale tick anywhere would show up as a
        // count above 1.
        int checked = 0;
        for (const char* n : {"mnuZoom1", "mnuZoom2", "mnuZoom3", "mnuZoomFit"})
            for (auto& top : PopupMenuItems())
                for (auto& i : top.items) checked += i.name == n && i.checked;
        EXPECT_EQ(checked, 1) << "one size is ticked";
    }
    EXPECT_EQ(Mod().LastKey, lastKey) << "zoom keys are not the game's keys";
    EXPECT_EQ(plat.settings.count("VN/REG/S"), 0u);
    EXPECT_EQ(plat.settings.count("VN/REG/V"), 0u);
    // Zooming while a panel covers the machine is harmless and allowed.
    Mod().PanelOpen = true;
    plat.DeliverKey(*fruit, kCtrl | '0');
    EXPECT_EQ(CurrentZoom(), Zoom::X1);
}

// The first answer cancels and nothing is requested; the second reset shows the second box, whose
// Ok requests the reset and puts 200 credits in.
TEST_F(MachineTest, ResetAsksThenRestartsWithCredit200) {
    plat.msgAnswers = {MsgResult::Cancel, MsgResult::Ok};
    MenuAction("mnuReset");
    EXPECT_FALSE(Mod().ResetRequested);
    MenuAction("mnuReset");
    EXPECT_EQ(plat.messageBoxes[1].text, "Ok to Reset Varnock?");
    EXPECT_EQ(plat.messageBoxes[1].title, "Reset Game");
    EXPECT_TRUE(Mod().ResetRequested);
    EXPECT_EQ(Mod().Credit, 200);
}

TEST_F(MachineTest, AboutPanelWaitsForBackAndRestoresTheMessage) {
    Mod().MessageCode = 5;
    fruit->caption = WindowCaption();
    // At 2000 the panel is up and the message code is cleared while it shows.
    plat.At(2000, [&] { EXPECT_TRUE(fruit->picAbout->visible); EXPECT_EQ(Mod().MessageCode, 0); });
    plat.Move(*fruit, "lblBack", 2500);
    // Moving over Back at 2500 lights its image by 2600.
    plat.At(2600, [&] { EXPECT_TRUE(fruit->imgBack->visible); });
    plat.Click(*fruit, "lblBack", 3000);
    fruit->tmrFlashButtons.SetInterval(250);  // something ticking, as on the real machine
    fruit->tmrFlashButtons.SetEnabled(true);
    About();
    // About returns at the click's own tick of 3000; the flashing timer does not hold it open.
    EXPECT_EQ(Tick(), 3000);
    EXPECT_FALSE(fruit->picAbout->visible);
    EXPECT_EQ(fruit->lblTitle->caption, "Varnock v1.05");
    EXPECT_EQ(Mod().MessageCode, 5);
}

TEST_F(MachineTest, KeysWhileAPanelIsOpenAreNotRecorded) {
    Mod().PanelOpen = true;
    Mod().LastKey = 0;
    plat.DeliverKey(*fruit, key::Space);
    EXPECT_EQ(Mod().LastKey, 0);
    Mod().PanelOpen = false;
    plat.DeliverKey(*fruit, key::Space);
    EXPECT_EQ(Mod().LastKey, key::Space);
}

// With rungs 4 and 7 lit in nudge mode, Enter double-clicks rung 7 and does not touch the coin
// slot; outside nudge mode Enter presses the coin slot.
TEST_F(MachineTest, EnterWithALitRungTakesItInsteadOfACoin) {
    int coins = 0, taken = -1;
    fruit->onMouseDown["lblInsertCoins"] = [&](MouseButton) { ++coins; };
    for (int i = 0; i < 11; ++i) fruit->onDblClick[fruit->lblWin[i].name] = [&, i] { taken = i; };
    fruit->lblInsertCoins->enabled = true;
    fruit->NudgeMode = true;
    fruit->imgLitWin[4].visible = true;
    fruit->imgLitWin[7].visible = true;
    plat.DeliverKey(*fruit, key::Enter);
    EXPECT_EQ(taken, 7);
    EXPECT_EQ(coins, 0);
    fruit->NudgeMode = false;
    plat.DeliverKey(*fruit, key::Enter);
    EXPECT_EQ(coins, 1);
}

// A second move over the corner in the same visit plays nothing; moving over a hidden image counts
// as leaving, so the next visit plays Pitch again.
TEST_F(MachineTest, PitchPlaysOncePerVisitOfTheCorner) {
    plat.DeliverMove(*fruit, "lblDetectClose");
    plat.DeliverMove(*fruit, "lblDetectClose");
    EXPECT_EQ(SoundNames(), std::vector<std::string>{"Pitch"});
    plat.DeliverMove(*fruit, "imgFeatureHold");  // hidden: the pointer is over the background
    plat.DeliverMove(*fruit, "lblDetectClose");
    EXPECT_EQ(SoundNames(), (std::vector<std::string>{"Pitch", "Pitch"}));
}

// Handlers in testKeys are called only while TestMode is set.
TEST_F(MachineTest, TestKeysActOnlyInTestMode) {
    int calls = 0;
    fruit->testKeys['H'] = [&] { ++calls; };
    plat.DeliverKey(*fruit, 'H');
    EXPECT_EQ(calls, 0);
    Mod().TestMode = true;
    plat.DeliverKey(*fruit, 'H');
    EXPECT_EQ(calls, 1);
}

TEST_F(MachineTest, WindowLoadShowsTheCaptionAndIdlesWithoutSpinning) {
    // The run is stopped at one minute, so Run reports it did not finish.
    plat.StopAt(60000);
    EXPECT_FALSE(Run([] { FruitLoad(); }));
    EXPECT_TRUE(fruit->visible);
    EXPECT_EQ(fruit->caption, "Varnock v1.05");
    EXPECT_EQ(fruit->w, 536);
    EXPECT_EQ(fruit->h, 377);
    // The lamps, the panel and the attract show wake the pump a few dozen times a
    // second; a spinning wait would pump without bound.
    EXPECT_LT(plat.pumps, 60 * 100) << "waiting a minute must not spin the pump";
}

// The remembered zoom of 3 is applied and the setting is left as it was; the window keeps its
// design size of 536.
TEST_F(MachineTest, WindowLoadOpensAtTheRememberedZoomWithoutRewritingIt) {
    plat.settings["VN/REG/Z"] = "3";
    plat.StopAt(1000);
    EXPECT_FALSE(Run([] { FruitLoad(); }));
    EXPECT_EQ(CurrentZoom(), Zoom::X3);
    EXPECT_EQ(fruit->w, 536) << "the window's own size stays the design size";
    EXPECT_EQ(plat.settings["VN/REG/Z"], "3");
}

}  // namespace vn::test

namespace vn::test {
TEST_F(MachineTest, ADoubleClickIsOneClickThenADoubleClick) {
    std::vector<std::string> seen;
    fruit->onClick["lblStart"] = [&] { seen.push_back("click"); };
    fruit->onDblClick["lblStart"] = [&] { seen.push_back("dblclick"); };
    fruit->onMouseUp["lblStart"] = [&](MouseButton) { seen.push_back("up"); };
    // One double click gives the sequence up, click, double click, up.
    plat.DeliverDblClick(*fruit, "lblStart");
    EXPECT_EQ(seen, (std::vector<std::string>{"up", "click", "dblclick", "up"}));
}
}  // namespace vn::test

namespace vn::test {
// M adds a player, 3 to 4, and exactly the first four of the 14 trail figures show.
TEST_F(MachineTest, TestKeyMSignsAPlayerOntoTheTrail) {
    Mod().TestMode = true;
    Mod().Players = 3;
    plat.DeliverKey(*fruit, 'M');
    EXPECT_EQ(Mod().Players, 4);
    for (int i = 0; i < 14; ++i) EXPECT_EQ(fruit->imgMan[i].visible, i < 4) << i;
}
}  // namespace vn::test

namespace vn::test {
// A pause of zero or negative length returns at once without moving the clock from 0.
TEST_F(MachineTest, APauseOfNoLengthReturns) {
    Pause(0);
    Pause(-5);
    EXPECT_EQ(Tick(), 0);
}
}  // namespace vn::test
