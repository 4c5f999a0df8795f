/*
 * Turns input on the main form into game actions: keys become menu shortcuts or clicks on the
 * form's controls, a right press over certain controls pops up the menu, and pointer moves light
 * hover images and play a sound. Alongside, it reads the command line and program options, builds
 * the pop-up menu kept in the machine, and stores the sound, video and zoom choices under the
 * "VN"/"REG" settings. Start-up seeds the random source, opens the trace, reads settings and plays
 * an intro before FruitLoad shows the window and pumps until ProgramEnd unwinds to RunProgram.
 * While the About panel is open (PanelOpen), most input is ignored.
 */
#include "core/Shell.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "core/GameHooks.h"
#include "core/Input.h"
#include "core/Machine.h"
#include "core/Random.h"
#include "core/Services.h"
#include "core/Trace.h"

namespace vn {

namespace fs = std::filesystem;

namespace {

// The cast to unsigned char keeps toupper defined for bytes above 127.
std::string Upper(std::string s) {
    for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Empty when there is no platform or it reports no folder, so paths built on it are then relative.
std::string Folder() {
    Platform* p = CurrentPlatform();
    std::string f = p ? p->ProgramFolder() : std::string();
    if (!f.empty() && f.back() != '/') f += '/';
    return f;
}

// The controls over which a right-button press pops up the menu (the coin slot only
// while the machine is empty, see MouseDown).
bool MenuArea(const Control* c) {
    // The background counts as menu area; prefixes such as "lblHold(" match every indexed element,
    // "lblHold(2)" included.
    if (!c) return true;
    static const char* kPrefixes[] = {"lblStart", "lblCollect", "lblCancel", "lblHold(", "lblNudge(", "lblWin(",
                                      "imgNudge(", "imgMan(", "imgFeatureHold", "picReel(", "picScreen",
                                      "pic7SegDisplayG"};
    for (const char* p : kPrefixes)
        if (c->name.rfind(p, 0) == 0) return true;
    return false;
}

void CallClick(const std::string& name) { Fruit().CallClick(name); }

// Order matters: menu shortcuts first, then any other Ctrl combination is dropped, then the panel
// gate, and only then is LastKey recorded and the game keys and test keys acted on.
void KeyDown(int k) {
    auto& f = Fruit();
    auto& m = Mod();
    // Menu shortcuts, as the menu would take them before the window sees the key.
    static const std::pair<int, const char*> kShortcuts[] = {
        {kCtrl | 'A', "mnuAbout"}, {kCtrl | 'L', "mnuLoad"},  {key::F2, "mnuSave"}, {key::F3, "mnuSaveAs"},
        {kCtrl | 'R', "mnuReset"}, {key::F11, "mnuSound"}, {key::F12, "mnuVideo"},
        {kCtrl | '0', "mnuZoom1"}, {kCtrl | kKeyPlus, "mnuZoomIn"}, {kCtrl | kKeyMinus, "mnuZoomOut"}};
    for (auto& [code, item] : kShortcuts) {
        if (k != code) continue;
        // While a panel covers the machine only the toggles and the zoom make sense.
        const std::string n = item;
        // Shortcuts other than sound, video and zoom are swallowed while the panel is open.
        if (m.PanelOpen && n != "mnuSound" && n != "mnuVideo" && n.rfind("mnuZoom", 0) != 0) return;
        MenuAction(item);
        return;
    }
    // Stops here before setting LastKey or reaching the test keys.
    if (k & kCtrl) return;

    if (m.PanelOpen) {
        // Delete acts only when a hook is installed, and LastKey is not updated while the panel is
        // open.
        if (k == key::Delete && M().shellHooks.deleteSavedGame) M().shellHooks.deleteSavedGame();
        return;
    }
    m.LastKey = int16_t(k);
    switch (k) {
        case key::Enter:
            if (f.NudgeMode) {
                // Double-clicks the highest lit win line, scanning 10 down to 0; when none is lit,
                // Enter does nothing.
                for (int i = 10; i >= 0; --i) {
                    if (!f.imgLitWin[i].visible) continue;
                    f.CallDblClick(f.lblWin[i].name);
                    break;
                }
            } else if (f.lblInsertCoins->enabled) {
                f.CallMouseDown("lblInsertCoins", MouseButton::Left);
            } else if (f.lblCollect->enabled) {
                // Collect sets CollectPressed and hides the cancel image instead of raising a
                // click.
                f.imgCancel->visible = false;
                f.imgCancel->tag.clear();
                f.CollectPressed = true;
            }
            break;
        case key::Space:
            // Space is ignored while RepeatRunning is set.
            if (!m.RepeatRunning && f.lblStart->enabled) CallClick("lblStart");
            break;
        case key::Esc:
            if (f.lblCancel->enabled) CallClick("lblCancel");
            break;
        case key::D1:
        case key::D2:
        case key::D3: {
            // Turns D1..D3 into 0..2, which needs the three key codes to be consecutive.
            int i = k - key::D1;
            // With no nudges left, the key holds; otherwise it nudges that reel.
            if (m.Nudges == 0 && f.lblHold[i].enabled) CallClick(f.lblHold[i].name);
            else if (f.lblNudge[i].enabled) CallClick(f.lblNudge[i].name);
            break;
        }
        default: break;
    }
    // In test mode every non-Ctrl key reaches the test handler, including keys already acted on
    // above.
    if (m.TestMode) f.CallTestKey(k);
}

void HideHovers() {
    auto& f = Fruit();
    f.imgBack->visible = false;
    // Looked up by name so that a form lacking these images is left alone.
    for (const char* n : {"imgSaveOkLit", "imgSaveBack"})
        if (Control* c = f.Find(n)) c->visible = false;
}

void MouseDown(Control* c, MouseButton b, int x, int y) {
    auto& f = Fruit();
    if (b == MouseButton::Right) {
        // The coin slot opens the menu only while credit is zero or less; the press is still
        // forwarded after the menu closes.
        bool menu = MenuArea(c) || (c == f.lblInsertCoins && Mod().Credit <= 0);
        if (menu && !Mod().PanelOpen) ShowPopupMenu();
    }
    if (c) f.CallMouseDown(c->name, b);
}

void MouseUp(Control* c, MouseButton b, int, int) {
    if (c) Fruit().CallMouseUp(c->name, b);
}

void MouseMove(Control* c, int, int) {
    auto& f = Fruit();
    const std::string n = c ? c->name : std::string();
    // Moving onto the background or these controls re-arms the pitch sound, so it plays once each
    // time the pointer comes back to lblDetectClose.
    if (!c || c == f.imgFeatureHold || c == f.lblInsertCoins || n.rfind("lblWin(", 0) == 0 ||
        c == f.pic7SegDisplayG)
        f.PitchPlayed = false;
    if (c == f.lblDetectClose && !f.PitchPlayed && Mod().SoundOn) {
        f.PitchPlayed = true;
        PlaySound("Pitch", snd::Async | snd::NoDefault);
    }
    // While the panel is open, moving over the screen or display turns the hover images off.
    if (Mod().PanelOpen && (c == f.picScreen || c == f.pic7SegDisplayG)) HideHovers();
    // The About panel's Back button lights while the pointer is over it.
    if (c == f.lblBack) f.imgBack->visible = true;
    else if (c == f.picAbout || c == f.lblTitle) f.imgBack->visible = false;
    if (c) f.CallMouseMove(c->name);
}

void Click(Control* c) {
    auto& f = Fruit();
    // Clearing PanelOpen ends the wait loop in About; this click goes nowhere else.
    if (c == f.lblBack) {
        Mod().PanelOpen = false;
        return;
    }
    // Only reached with a control, since InputMouseUp raises a click only for a non-null one.
    CallClick(c->name);
}

// InputDblClick calls this only with a control, so c is never null here.
void DblClick(Control* c) { Fruit().CallDblClick(c->name); }

// The quit path: every step runs even if an earlier one failed.
bool CloseRequest(bool userClose) {
    // Not the player's close: nothing to ask, but the window still goes and takes the
    // program with it, or the machine would play on with no window to show it.
    if (!userClose) {
        RequestProgramEnd();
        return true;
    }
    // Each step is wrapped so that a sound or dialog failure cannot stop the quit; a failed dialog
    // leaves Cancel, so the close is refused.
    try { PlaySound("Over", snd::Async | snd::NoDefault); } catch (const std::exception&) {}
    MsgResult r = MsgResult::Cancel;
    try {
        r = CurrentPlatform()->MessageBox("Ok to Quit?", "Varnock", MsgButtons::OkCancel, MsgIcon::Warning);
    } catch (const std::exception&) {}
    if (r != MsgResult::Ok) return false;
    try { if (M().shellHooks.stopClip) M().shellHooks.stopClip(); } catch (const std::exception&) {}
    // Synchronous, so the sound ends before the pump unwinds.
    try { PlaySound("IsNow", snd::Sync); } catch (const std::exception&) {}
    RequestProgramEnd();
    return true;
}
}  // namespace

// Minor and revision are joined with no dot between them: 1, 2 and 3 give "1.23".
std::string VersionText() {
    return std::to_string(VARNOCK_VERSION_MAJOR) + "." + std::to_string(VARNOCK_VERSION_MINOR) +
           std::to_string(VARNOCK_VERSION_REVISION);
}

std::string WindowCaption() { return "Varnock v" + VersionText(); }

// Absent means on; case and spaces are ignored, so " false " and "0" give false, while "00" and
// "no" give true.
bool SettingBool(const std::optional<std::string>& v) {
    if (!v) return true;
    std::string s = Upper(*v);
    s.erase(std::remove_if(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); }), s.end());
    if (s == "FALSE" || s == "0") return false;
    return true;  // "TRUE", numbers other than 0, and anything unreadable
}

// A case-blind substring test, with TESTMODE taking precedence over a saved game; a .vnb argument
// stores the whole string as the path, and anything else clears CommandLine.
void ParseCommandLine(const std::string& args) {
    Mod().CommandLine = args;
    const std::string up = Upper(args);
    if (up.find("TESTMODE") != std::string::npos) {
        Mod().TestMode = true;
    } else if (up.find(".VNB") != std::string::npos) {
        Mod().SavedGamePath = args;
    } else {
        Mod().CommandLine.clear();
    }
}

// Help or version returns at once, even after an unknown option; only the first unknown option is
// named. For {"-x", "TESTMODE"} the action is Bad with "unknown option '-x'" and no args.
ProgramOptions ReadProgramOptions(const std::vector<std::string>& argv) {
    ProgramOptions o;
    bool plain = false;  // after "--" every argument is the game's
    for (const std::string& a : argv) {
        const std::string up = Upper(a);
        // Whatever the rules read stays theirs, however it is spelt: "-testmode" and a
        // saved game called "-cup.vnb" are not options.
        const bool rules = up.find("TESTMODE") != std::string::npos || up.find(".VNB") != std::string::npos;
        // A lone "-" is not an option and passes through as an argument.
        if (!plain && !rules && a.size() > 1 && a[0] == '-') {
            if (a == "--") {
                plain = true;
                continue;
            }
            if (a == "--help" || a == "-h" || a == "-?") {
                o.action = ProgramOptions::Help;
                return o;
            }
            if (a == "--version" || a == "-v") {
                o.action = ProgramOptions::Version;
                return o;
            }
            if (o.action != ProgramOptions::Bad) {
                o.action = ProgramOptions::Bad;
                o.message = "unknown option '" + a + "'";
            }
            continue;
        }
        // Arguments are joined with single spaces.
        if (!o.args.empty()) o.args += ' ';
        o.args += a;
    }
    if (o.action == ProgramOptions::Bad) o.args.clear();
    return o;
}

std::string HelpText(bool savedGames) {
    std::string t = "Usage: varnock [OPTION] [TESTMODE]";
    if (savedGames) t += " [FILE.vnb]";
    t += "\nA British pub fruit machine with a football feature board.\n\n";
    t += "  TESTMODE       add the developers' test keys\n";
    if (savedGames) t += "  FILE.vnb       open that saved game at start\n";
    t += "  -h, --help     show this help and exit\n"
         "  -v, --version  show the version and exit\n"
         "  --             what follows is not an option\n\n"
         "Keys: Space spin, Enter coin or collect, Esc cancel, 1 2 3 hold or nudge,\n"
         "Ctrl+plus and Ctrl+minus zoom, Ctrl+0 actual size; right-click for the menu.\n";
    return t;
}

void SplitSavedGamePath(const std::string& cmd, std::string& folder, std::string& nameBox) {
    // Cut up to and including each separator until none is left; the first cut is
    // always made, so a bare name without any separator gives an empty name.
    std::string rest = cmd;
    std::string name;
    SplitAt(rest, "/");
    name = rest;
    while (name.find('/') != std::string::npos) SplitAt(name, "/");
    if (rest.empty()) name.clear();
    // The folder is cmd with the name cut from its end, so it keeps its trailing separator.
    folder = cmd.substr(0, cmd.size() - name.size());
    std::string n = name;
    nameBox = SplitAt(n, ".vnb");
}

void PlayIntro(bool firstRun) {
    const std::string dir = Folder() + "Sounds/";
    int count = 0;
    std::error_code ec;
    if (fs::is_directory(dir, ec)) {
        for (auto& e : fs::directory_iterator(dir, ec)) {
            const std::string n = e.path().filename().string();
            // "Intro*.wav" in any letter case: a folder copied from a case-blind disk may say "INTRO1.WAV".
            if (n.size() >= 9 && Upper(n.substr(0, 5)) == "INTRO" && Upper(n.substr(n.size() - 4)) == ".WAV") ++count;
        }
    }
    if (count == 0) return;
    int found = 0;
    for (int tries = 0; tries < 10 && !found; ++tries) {
        // The first run always tries Intro1; otherwise rnd::Int(count - 1) + 1 gives 1..count-1,
        // so with three files it picks 1 or 2, and with one file Int(0) still draws and gives 1.
        int n = (tries == 0 && firstRun) ? 1 : rnd::Int(count - 1) + 1;
        if (fs::exists(dir + "Intro" + std::to_string(n) + ".wav", ec)) found = n;
    }
    if (found) PlaySound("Intro" + std::to_string(found), snd::Async | snd::NoDefault);
}

// Separators have empty names; sound, video and the zoom sizes are checkable, and Actual Size
// starts checked.
std::vector<MenuItem> DefaultPopupMenu() {
    return {
        {"mnuAbout", "A&bout", "Ctrl+A"},
        {"", "-", ""},
        {"mnuLoad", "&Load..", "Ctrl+L"},
        {"mnuSave", "&Save..", "F2"},
        {"mnuSaveAs", "Save &As..", "F3"},
        {"mnuReset", "&Reset", "Ctrl+R"},
        {"", "-", ""},
        {"mnuSound", "S&ound", "F11", false, true},
        {"mnuVideo", "&Video", "F12", false, true},
        {"", "-", ""},
        {"mnuView", "V&iew", "", false, false, true,
         {
             {"mnuZoom1", "&Actual Size (1\u00d7)", "Ctrl+0", true, true},
             {"mnuZoom2", "&2\u00d7", "", false, true},
             {"mnuZoom3", "&3\u00d7", "", false, true},
             {"mnuZoomFit", "&Fit to Screen", "", false, true},
             {"", "-", ""},
             {"mnuZoomIn", "Zoom &In", "Ctrl++"},
             {"mnuZoomOut", "Zoom &Out", "Ctrl+-"},
         }},
    };
}

std::vector<MenuItem>& PopupMenuItems() { return M().menu; }

// Depth-first search that returns the first match, submenus included.
static MenuItem* FindItem(std::vector<MenuItem>& items, const std::string& n) {
    for (auto& i : items) {
        if (i.name == n) return &i;
        if (MenuItem* sub = FindItem(i.items, n)) return sub;
    }
    return nullptr;
}

// An unknown name throws std::out_of_range carrying that name.
static MenuItem& Item(const std::string& n) {
    if (MenuItem* i = FindItem(PopupMenuItems(), n)) return *i;
    throw std::out_of_range(n);
}

namespace {
// The View menu's sizes, smallest first; Ctrl+plus and Ctrl+minus step along them.
struct ZoomEntry {
    Zoom zoom;
    const char* item;
    const char* setting;
};
// This order is the stepping order, with Fit as the largest; settings store the third field.
constexpr ZoomEntry kZooms[] = {
    {Zoom::X1, "mnuZoom1", "1"}, {Zoom::X2, "mnuZoom2", "2"}, {Zoom::X3, "mnuZoom3", "3"}, {Zoom::Fit, "mnuZoomFit", "Fit"}};
constexpr int kZoomCount = int(std::size(kZooms));

// A zoom not in the table maps to index 0.
int ZoomIndex(Zoom z) {
    for (int i = 0; i < kZoomCount; ++i)
        if (kZooms[i].zoom == z) return i;
    return 0;
}
}  // namespace

// " fit " gives Fit and "2" gives X2; anything unmatched gives X1.
Zoom ZoomFromSetting(const std::optional<std::string>& v) {
    if (!v) return Zoom::X1;
    std::string s = Upper(*v);
    s.erase(std::remove_if(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); }), s.end());
    for (const ZoomEntry& e : kZooms)
        if (s == Upper(e.setting)) return e.zoom;
    return Zoom::X1;  // absent, damaged or from a later version: the design size
}

std::string ZoomSettingText(Zoom z) { return kZooms[ZoomIndex(z)].setting; }

// The first checked size in table order wins, and X1 when none is checked.
Zoom CurrentZoom() {
    for (const ZoomEntry& e : kZooms)
        if (MenuItem* i = FindItem(PopupMenuItems(), e.item); i && i->checked) return e.zoom;
    return Zoom::X1;
}

// Leaves exactly the chosen size checked; FruitLoad passes save = false so restoring the setting
// does not write it again.
void ChooseZoom(Zoom z, bool save) {
    for (const ZoomEntry& e : kZooms)
        if (MenuItem* i = FindItem(PopupMenuItems(), e.item)) i->checked = e.zoom == z;
    Platform* platform = CurrentPlatform();
    platform->SetZoom(z);
    if (save) platform->SaveSetting("VN", "REG", "Z", ZoomSettingText(z));
    if (trace::On()) trace::Ev("zoom").Str("value", ZoomSettingText(z)).Emit();
}

void ShowPopupMenu() {
    // An entry whose routine the machine does not have yet is shown greyed out
    // rather than doing nothing when chosen.
    const ShellHooks& h = M().shellHooks;
    // Refreshed before every showing, as hooks may be installed later.
    Item("mnuLoad").enabled = bool(h.menuLoad);
    Item("mnuSave").enabled = bool(h.menuSave);
    Item("mnuSaveAs").enabled = bool(h.menuSaveAs);
    std::string choice = CurrentPlatform()->PopupMenu(Fruit(), PopupMenuItems());
    if (!choice.empty()) MenuAction(choice);
}

// Unknown names, mnuView included, do nothing.
void MenuAction(const std::string& item) {
    auto& m = Mod();
    Platform* platform = CurrentPlatform();
    auto& hooks = M().shellHooks;
    if (item == "mnuAbout") {
        About();
    } else if (item == "mnuReset") {
        if (platform->MessageBox("Ok to Reset Varnock?", "Reset Game", MsgButtons::OkCancel, MsgIcon::Question) ==
            MsgResult::Ok) {
            if (m.SoundOn) PlayIntro(false);
            const int32_t before = m.Credit;
            // Traced only when the credit actually changed; ResetRequested only flags the reset.
            m.Credit = 200;
            if (trace::On() && m.Credit != before) trace::Ev("credit").Num("value", m.Credit).Emit();
            m.ResetRequested = true;
        }
    } else if (item == "mnuSound") {
        MenuItem& mi = Item("mnuSound");
        mi.checked = !mi.checked;
        // Played while sound is still on, so turning sound off is heard and ends any loop.
        if (!mi.checked) PlaySound("Click", snd::Async);
        m.SoundOn = mi.checked;
        platform->SaveSetting("VN", "REG", "S", mi.checked ? "True" : "False");
    } else if (item == "mnuVideo") {
        MenuItem& mi = Item("mnuVideo");
        mi.checked = !mi.checked;
        m.VideoOn = mi.checked;
        platform->SaveSetting("VN", "REG", "V", mi.checked ? "True" : "False");
    } else if (item == "mnuZoomIn" || item == "mnuZoomOut") {
        // At 3× (index 2) zoom in gives Fit; at Fit or at 1× the clamp leaves the index where it
        // is and ChooseZoom is not called.
        const int i = std::clamp(ZoomIndex(CurrentZoom()) + (item == "mnuZoomIn" ? 1 : -1), 0, kZoomCount - 1);
        if (kZooms[i].zoom != CurrentZoom()) ChooseZoom(kZooms[i].zoom);
    } else if (item.rfind("mnuZoom", 0) == 0) {
        for (const ZoomEntry& e : kZooms)
            if (item == e.item) ChooseZoom(e.zoom);
    } else if (item == "mnuLoad") {
        if (hooks.menuLoad) hooks.menuLoad();
    } else if (item == "mnuSave") {
        if (hooks.menuSave) hooks.menuSave();
    } else if (item == "mnuSaveAs") {
        if (hooks.menuSaveAs) hooks.menuSaveAs();
    }
}

void About() {
    auto& f = Fruit();
    PlayIntro(false);
    // MessageCode is zeroed while the panel is up and restored after it closes.
    const int32_t saved = Mod().MessageCode;
    Mod().PanelOpen = true;
    f.picAbout->x = 0;
    f.picAbout->y = 0;
    f.lblTitle->caption = f.caption;
    f.picAbout->visible = true;
    Mod().MessageCode = 0;
    while (Mod().PanelOpen) PumpWait();
    f.picAbout->visible = false;
    if (Control* s = f.Find("picSave")) s->visible = false;
    Mod().MessageCode = saved;
}

void TrimSystemMenu(Window& w, bool p0, bool p1, bool p2, bool p3, bool p4, bool p5, bool p6) {
    // The seven flags are passed in argument order.
    const bool flags[7] = {p0, p1, p2, p3, p4, p5, p6};
    CurrentPlatform()->SetSystemMenuFlags(w, flags);
}

void InstallShellHandlers(FrmFruit& f) {
    f.handlers.keyDown = KeyDown;
    f.handlers.mouseDown = MouseDown;
    f.handlers.mouseUp = MouseUp;
    f.handlers.mouseMove = MouseMove;
    f.handlers.click = Click;
    f.handlers.dblClick = DblClick;
    f.handlers.closeRequest = CloseRequest;
    // Activating the window gives the main form the keyboard focus.
    f.handlers.activate = [] { CurrentPlatform()->FocusWindow(Fruit()); };
}

void StartUp(const std::string& args) {
    // The clock seeds by default; a non-empty VARNOCK_SEED is read in base 10, and text that does
    // not parse gives seed 0.
    uint64_t seed = uint64_t(std::chrono::system_clock::now().time_since_epoch().count());
    if (const char* s = std::getenv("VARNOCK_SEED"); s && *s) seed = std::strtoull(s, nullptr, 10);
    rnd::Seed(seed);
    trace::Init();
    // The run's first line, ahead of the intro sound, so runs appended to one file stay
    // apart; test mode is told by the same rule the command line is read by below.
    if (trace::On())
        trace::Ev("start").Str("version", VersionText()).Num("seed", int64_t(seed))
            .Bool("testmode", Upper(args).find("TESTMODE") != std::string::npos).Emit();
    Platform* platform = CurrentPlatform();
    Mod().SoundOn = SettingBool(platform->GetSetting("VN", "REG", "S"));
    Mod().VideoOn = SettingBool(platform->GetSetting("VN", "REG", "V"));
    std::error_code ec;
    // There is no "Saved Games" folder on a first run, which makes the intro try Intro1.
    const bool firstRun = !fs::is_directory(Folder() + "Saved Games", ec);
    if (Mod().SoundOn) PlayIntro(firstRun);
    ParseCommandLine(args);
}

void FruitLoad() {
    auto& f = Fruit();
    f.caption = WindowCaption();
    Item("mnuSound").checked = Mod().SoundOn;
    Item("mnuVideo").checked = Mod().VideoOn;
    // The design size in pixels, set before the zoom and centring use it.
    f.w = 536;
    f.h = 377;
    Platform* platform = CurrentPlatform();
    auto& hooks = M().shellHooks;
    // The size the player chose last time, before the window is placed, so it opens there.
    ChooseZoom(ZoomFromSetting(platform->GetSetting("VN", "REG", "Z")), false);
    platform->CenterWindow(f);
    if (hooks.setupReels) hooks.setupReels();
    platform->ShowWindow(f, true);
    if (trace::On()) trace::Ev("window").Str("name", "frmFruit").Bool("visible", true).Emit();
    if (hooks.mainHandler) hooks.mainHandler();
    // Never returns normally: only an exception, ProgramEnd among them, leaves this loop.
    for (;;) PumpWait();  // until the game cycle exists, the window idles on the pump
}

int RunProgram(Platform& plat, const std::string& args) {
    (void)plat;
    StartUp(args);
    // Only ProgramEnd is caught; any other exception passes to the caller.
    try {
        FruitLoad();
    } catch (const ProgramEnd&) {
    }
    if (trace::On()) trace::Ev("window").Str("name", "frmFruit").Bool("visible", false).Emit();
    trace::Close();
    return 0;
}

}  // namespace vn
