/*
 * Runs the save and load panel and the file handling behind it. InstallSavePanel builds the
 * panel's controls once and wires their events. OpenSavePanel fills the list from
 * SavedGamesFolder, keeps that folder with a trailing slash in the name box's tag, and marks the
 * heading's tag "Load" or "Save". ConfirmSavePanel reads that tag and either loads through
 * LoadGame or saves through SaveGameTo. QuickSave saves straight to the last game's path when it
 * passes QuickSavePathSafe, and OpenCommandLineGame fills the name box and tag itself before
 * calling ConfirmSavePanel.
 */
#include "savegame/SavePanel.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <unistd.h>

#include "core/Machine.h"
#include "core/Services.h"
#include "core/Shell.h"
#include "core/State.h"
#include "core/Trace.h"
#include "display/Display.h"
#include "display/Messages.h"
#include "game/Trail.h"
#include "reels/Reels.h"
#include "reels/Spin.h"
#include "savegame/SaveFile.h"

namespace vn {

namespace fs = std::filesystem;

namespace {

constexpr size_t kNameMax = 20;   // what the name box takes
// A file name's length limit; SaveNameProblem keeps the name plus ".vnb" within it.
constexpr size_t kFileNameMax = 255;
const char* const kExt = ".vnb";

std::string Upper(std::string s) {
    for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Only spaces are cut, and a name made only of spaces becomes empty, which the OK button and
// ConfirmSavePanel treat as no name: "  CUP " gives "CUP".
std::string Trim(const std::string& s) {
    const size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    const size_t b = s.find_last_not_of(' ');
    return s.substr(a, b - a + 1);
}

// Needs more than the four extension characters, so a file called just ".vnb" is not a game;
// letter case is ignored.
bool EndsWithExt(const std::string& n) { return n.size() > 4 && Upper(n.substr(n.size() - 4)) == ".VNB"; }

Control& C(const char* n) { return Fruit()[n]; }

bool Writable(const std::string& dir) {
    std::error_code ec;
    // The error_code overloads keep a missing or unreadable folder from throwing; both write and
    // search rights are needed to create a file inside.
    return fs::is_directory(dir, ec) && ::access(dir.c_str(), W_OK | X_OK) == 0;
}

bool MakeFolder(const std::string& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    return Writable(dir);
}

void Tell(const std::string& text, const std::string& title) {
    CurrentPlatform()->MessageBox(text, title, MsgButtons::Ok, MsgIcon::Critical);
}

void TraceGame(const char* ev, const std::string& path, bool ok, const std::string& error) {
    if (!trace::On()) return;
    trace::Ev e(ev);
    e.Str("path", path).Bool("ok", ok);
    if (ok) {
        // On success this reads the machine's record, which WriteSavedGame and ReadSavedGame have
        // just set to the game handled.
        const SavedGameRecordData& r = SavedGameRecord();
        e.Num("credit", r.credit).Num("players", r.players).Bool("holds", r.holdsOffered != 0)
            .Num("holdspins", r.holdSpinCount).Num("cupround", r.cupRound)
            .Nums("rows", {r.rows[0], r.rows[1], r.rows[2]})
            .Nums("stops", {r.nextStops[0], r.nextStops[1], r.nextStops[2]});
    } else {
        e.Str("error", error);
    }
    e.Emit();
}

// The file a name stands for: name + ".vnb", or, on a disk that tells letter cases
// apart, the same name with the extension in other letters ("CUP.VNB" named whole
// on the command line, or a game copied from a case-blind disk).
std::string GameFile(const std::string& folder, const std::string& name) {
    // The lower-case form comes first and is also the fallback, so a name with no file behind it
    // makes the reader report a missing file.
    const std::string plain = folder + name + kExt;
    std::error_code ec;
    if (fs::exists(plain, ec)) return plain;
    // Example: "CUP.VNB" gives a plain "CUP.VNB.vnb" that is absent, then finds "CUP.VNB" itself
    // as a regular file and uses it.
    if (EndsWithExt(name) && fs::is_regular_file(folder + name, ec)) return folder + name;
    for (const char* ext : {".VNB", ".Vnb"})
        if (fs::exists(folder + name + ext, ec)) return folder + name + ext;
    return plain;
}

void UpdateOkButton() {
    // The dim OK image shows only while the trimmed name is non-empty; hovering it brings up the
    // lit image, the only one that confirms, so OK needs a name.
    C("imgSaveOkDim").visible = !Trim(C("txtFileName").caption).empty();
}

void NameChanged() {
    Control& t = C("txtFileName");
    if (t.caption.size() > kNameMax) t.caption.resize(kNameMax);
    UpdateOkButton();
}

void ListPicked() {
    Control& l = C("lstFiles");
    // listIndex is -1 when nothing is selected, so both ends are checked before indexing.
    if (l.listIndex < 0 || size_t(l.listIndex) >= l.items.size()) return;
    // Filling the name box even while it is hidden for loading is what gives ConfirmSavePanel a
    // name, and NameChanged then lights the OK button.
    C("txtFileName").caption = l.items[size_t(l.listIndex)];
    NameChanged();
}

// Write the machine's saved fields to `path`; a failure is told, not swallowed.
bool SaveGameTo(const std::string& path) {
    auto& f = Fruit();
    auto& m = Mod();
    std::string err;
    // Each reel's saved row is its band offset turned into a stop by RowOfOffset; the next spin's
    // stops are saved from ReelTarget as they stand.
    const bool ok = WriteSavedGame(path, m.Credit, m.Players, m.HoldsOffered, m.HoldSpinCount, m.CupRound,
                                   RowOfOffset(f.ReelOffset[0]), RowOfOffset(f.ReelOffset[1]),
                                   RowOfOffset(f.ReelOffset[2]), f.ReelTarget[0], f.ReelTarget[1], f.ReelTarget[2],
                                   &err);
    TraceGame("save", path, ok, err);
    if (!ok) Tell("The game could not be saved to \"" + path + "\": " + err + ".", "Save Game");
    return ok;
}

void SetHolds(bool on) {
    if (Mod().HoldsOffered == on) return;
    Mod().HoldsOffered = on;
    if (trace::On()) trace::Ev("holds").Bool("offered", on).Emit();
}

// Put the machine into the game saved at folder + name. The file is read and checked
// before anything changes: a file that cannot be loaded leaves the machine as it was.
void LoadGame(const std::string& folder, const std::string& name) {
    auto& f = Fruit();
    auto& m = Mod();
    // The name is checked before any path is built from it, so a name with a slash or ".." never
    // reaches the file system.
    if (const std::string why = SaveNameProblem(name); !why.empty()) {
        TraceGame("load", folder + name + kExt, false, why);
        Tell("\"" + name + "\" cannot be loaded: " + why + ". Nothing was changed.", "Load Game");
        return;
    }
    const std::string path = GameFile(folder, name);
    int32_t credit = 0;
    int16_t players = 0, holdSpins = 0, cup = 0;
    bool holds = false;
    std::array<int32_t, 3> rows{}, stops{};
    std::string err;
    // Everything is read into locals first; the machine changes only after ReadSavedGame succeeds.
    if (!ReadSavedGame(path, credit, players, holds, holdSpins, cup, rows[0], rows[1], rows[2], stops[0], stops[1],
                       stops[2], &err)) {
        TraceGame("load", path, false, err);
        Tell("The saved game \"" + name + "\" could not be loaded: " + err + ". Nothing was changed.", "Load Game");
        return;
    }
    TraceGame("load", path, true, {});

    ClearAllLights();
    if (M().gameHooks.attractClipStop) M().gameHooks.attractClipStop();
    f.ccrpAnimation1->visible = false;
    f.ClipPlaying = false;
    f.tmrDemo.SetEnabled(false);
    f.imgLogo->visible = true;

    C("picSave").visible = false;
    f.picAbout->visible = false;

    f.NudgeMode = false;
    if (m.Nudges != 0) {
        m.Nudges = 0;
        if (trace::On()) trace::Ev("nudges").Num("value", 0).Emit();
    }
    for (int i = 0; i < 5; ++i) f.imgNudge[i].enabled = false;
    f.lblCancel->enabled = false;

    const int32_t before = m.Credit;
    m.Credit = credit;
    if (trace::On() && m.Credit != before) trace::Ev("credit").Num("value", m.Credit).Emit();
    m.Players = players;
    SetHolds(holds);
    m.HoldSpinCount = holdSpins;
    m.CupRound = cup;
    for (size_t i = 0; i < 3; ++i) {
        // ReelTarget gets the saved resting rows for the spin below to stop on, and LoadedTarget
        // keeps the stops the saved game had already chosen for its next spin.
        f.ReelTarget[i] = rows[i];
        f.LoadedTarget[i] = stops[i];
    }

    f.GameLoaded = true;
    int32_t shown = m.Credit;
    DisplayCash(shown, true);
    DisplayFeature(true);

    // The spin that puts the reels back belongs to the loaded game: holds taken and a
    // symbol promised in the old game would stop it short of the saved rows, and the
    // spin's own bookkeeping would drop the saved hold offer and hold-spin count.
    f.ReelHeld.fill(false);
    f.ForcedCode = -1;
    int32_t spinTime = 0;
    SpinReels(false, -1, true, spinTime, true);
    SetHolds(holds);
    m.HoldSpinCount = holdSpins;

    for (int i = 0; i < kReels; ++i) {
        f.lblNudge[i].enabled = false;
        f.lblNudge[i].visible = false;
    }
    // The lamps and message follow the loaded hold offer: hold labels and Cancel when holds are
    // offered, otherwise the plain spin prompt.
    if (m.HoldsOffered) {
        for (int i = 0; i < kReels; ++i) {
            f.lblHold[i].enabled = true;
            f.lblHold[i].visible = true;
        }
        m.MessageCode = msg::HoldSpin;
        f.imgCancel->enabled = true;
    } else {
        for (int i = 0; i < kReels; ++i) {
            f.lblHold[i].enabled = false;
            f.lblHold[i].visible = false;
        }
        m.MessageCode = msg::SpinReels;
        f.imgCancel->enabled = false;
    }
    f.lblStart->enabled = true;
    m.ButtonLampsLive = true;
    f.imgInsertCoins->enabled = false;
    f.tmrFlashButtons.SetEnabled(true);
    m.PanelOpen = false;
    CurrentPlatform()->FocusWindow(f);
}

// Quick save goes only where a game of ours can be: a ".vnb" file with a sound name
// in a "Saved Games" folder. The path comes from the file last loaded, so it is input.
bool QuickSavePathSafe(const std::string& path) {
    // A path with no slash has no folder and is refused. Example: "/games/Saved Games/CUP.vnb"
    // splits into "CUP.vnb", whose name "CUP" passes SaveNameProblem, and a folder whose last part
    // is "Saved Games".
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return false;
    const std::string file = path.substr(slash + 1);
    if (!EndsWithExt(file) || !SaveNameProblem(file.substr(0, file.size() - 4)).empty()) return false;
    const std::string folder = path.substr(0, slash);
    const size_t up = folder.rfind('/');
    // The folder's last part must be exactly "Saved Games", and the folder must hold no "/../"
    // step.
    return folder.substr(up == std::string::npos ? 0 : up + 1) == "Saved Games" && folder.find("/../") == std::string::npos;
}

}  // namespace

SavedGamesPlace& SavedGamesSettings() { return M().Part<SavedGamesPlace>(); }

std::string SavedGamesFolder() {
    // A configured programFolder wins over the platform's own; a trailing slash is added only if
    // missing.
    std::string base = SavedGamesSettings().programFolder;
    if (base.empty() && CurrentPlatform()) base = CurrentPlatform()->ProgramFolder();
    if (!base.empty() && base.back() != '/') base += '/';
    const std::string beside = base + "Saved Games";
    // The folder beside the program is used when it exists or can be made, and is writable.
    if (MakeFolder(beside)) return beside;
    // An installed program's folder is not the player's to write in.
    std::string data;
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x == '/') data = x;
    else if (const char* h = std::getenv("HOME"); h && *h) data = std::string(h) + "/.local/share";
    // With neither variable set, the beside folder is returned anyway, and a save there fails with
    // the system's reason.
    if (data.empty()) return beside;
    const std::string user = data + "/Varnock/Saved Games";
    MakeFolder(user);
    return user;
}

std::vector<std::string> ListSavedGames(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string n = it->path().filename().string();
        std::error_code ec2;
        // The extension may be in any case and only regular files count; the entry keeps
        // everything before the last four characters, and GameFile finds the file again from it.
        if (!EndsWithExt(n) || !it->is_regular_file(ec2)) continue;
        // The whole name, dots and all, so that the entry loads the file it came from.
        names.push_back(n.substr(0, n.size() - 4));
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string SaveNameProblem(const std::string& name) {
    // An empty name passes every check here; callers trim and reject empty names first.
    if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos)
        return "a name may not contain / or \\";
    if (name.find("..") != std::string::npos) return "a name may not contain ..";
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7F) return "a name may not contain control characters";
    // With kFileNameMax at 255, a 251-character name fits, while 252 + 4 = 256 is refused.
    if (name.size() + 4 > kFileNameMax) return "the name is too long";
    return {};
}

void OpenSavePanel(const std::string& mode) {
    auto& f = Fruit();
    Mod().PanelOpen = true;
    const std::string folder = SavedGamesFolder();
    Control& txt = C("txtFileName");
    // Every later path is built as this tag plus a name, so this slash separates folder and file.
    txt.tag = folder + "/";
    f.picAbout->x = 0;
    f.picAbout->y = 0;
    f.picAbout->visible = true;

    Control& list = C("lstFiles");
    list.items = ListSavedGames(folder);
    list.listIndex = -1;

    const bool load = mode == "Load";
    Control& heading = C("lblLoadSave");
    heading.caption = load ? "-Load Game-" : "-Save Game-";
    heading.tag = load ? "Load" : "Save";
    C("lblFileName").visible = !load;
    txt.caption.clear();
    txt.visible = !load;
    UpdateOkButton();
    C("imgSaveOkLit").visible = false;

    Control& panel = C("picSave");
    panel.x = 36;
    panel.y = 120;
    panel.visible = true;
    // Typing goes to the name box; when loading, the arrow keys move in the list.
    CurrentPlatform()->FocusControl(f, load ? list : txt);
}

namespace {
// The keys go back to the machine once the panel's boxes are gone.
void GiveBackFocus() { CurrentPlatform()->FocusWindow(Fruit()); }
}  // namespace

void CloseSavePanel() {
    C("picSave").visible = false;
    Fruit().picAbout->visible = false;
    Mod().PanelOpen = false;
    GiveBackFocus();
}

void ConfirmSavePanel() {
    auto& m = Mod();
    Control& txt = C("txtFileName");
    const std::string name = Trim(txt.caption);
    if (name.empty()) {
        m.PanelOpen = false;
        return;
    }
    if (C("lblLoadSave").tag == "Load") {
        // LoadGame hides the panel only after a successful load, so a failed load leaves the panel
        // up for another choice.
        LoadGame(txt.tag, name);
        return;
    }
    // This name, in any letter case, turns on PortraitReels and rebuilds the reels instead of
    // saving a game.
    if (Upper(name) == "BUSTVIEW") {
        m.PortraitReels = true;
        SetupReels();
        PlaySound("Up", snd::Async | snd::NoDefault);
        CloseSavePanel();
        return;
    }
    if (const std::string why = SaveNameProblem(name); !why.empty()) {
        TraceGame("save", txt.tag + name + kExt, false, why);
        Tell("\"" + name + "\" cannot be used as the name of a saved game: " + why + ".", "Save Game");
        return;  // the panel stays up for another name
    }
    const auto& items = C("lstFiles").items;
    // The overwrite question is asked only when the name matches a list entry exactly, letter case
    // included, and the list is the one read when the panel opened.
    if (std::find(items.begin(), items.end(), name) != items.end() &&
        CurrentPlatform()->MessageBox("File Exists, do you want to overwrite it?", "Save Game", MsgButtons::YesNo,
                                      MsgIcon::Question) != MsgResult::Yes)
        return;
    // The panel closes whether or not the save succeeded; SaveGameTo has already shown any
    // failure.
    SaveGameTo(txt.tag + name + kExt);
    CloseSavePanel();
}

void QuickSave() {
    const std::string path = Mod().SavedGamePath;
    // Without a last path, or with one outside a "Saved Games" folder, quick save falls back to
    // the full panel.
    if (path.empty() || !QuickSavePathSafe(path)) {
        OpenSavePanel("Save");
        return;
    }
    std::string name = path.substr(path.rfind('/') + 1);
    name = SplitAt(name, ".");
    if (CurrentPlatform()->MessageBox("Ok to Save Current Game?", "Save Game: " + name, MsgButtons::OkCancel,
                                      MsgIcon::Question) != MsgResult::Ok)
        return;
    SaveGameTo(path);
}

void DeleteSavedGame() {
    Control& list = C("lstFiles");
    if (!C("picSave").visible || list.listIndex < 0 || size_t(list.listIndex) >= list.items.size()) return;
    const std::string entry = list.items[size_t(list.listIndex)];
    if (CurrentPlatform()->MessageBox("Delete " + entry + " Save Game?", "Delete Saved Game", MsgButtons::YesNo,
                                      MsgIcon::Critical) != MsgResult::Yes)
        return;
    const std::string path = GameFile(C("txtFileName").tag, entry);
    std::error_code ec;
    std::error_code probe;
    // Deletion counts as done if remove succeeded or nothing is left at the path; symlink_status
    // sees a dangling link as still there.
    const bool gone = fs::remove(path, ec) || !fs::exists(fs::symlink_status(path, probe));
    if (!gone) {
        Tell("The saved game \"" + entry + "\" could not be deleted: " + ec.message() + ".", "Delete Saved Game");
        return;
    }
    // The entry leaves the list only once the file is gone, and the selection is reset because the
    // index no longer names it.
    list.items.erase(list.items.begin() + list.listIndex);
    list.listIndex = -1;
}

void OpenCommandLineGame() {
    auto& m = Mod();
    // A path handed over in quotes (by a launcher) names the file inside them.
    std::string line = m.CommandLine;
    if (line.size() >= 2 && line.front() == '"' && line.back() == '"') line = line.substr(1, line.size() - 2);
    std::string folder, name;
    SplitSavedGamePath(line, folder, name);
    m.CommandLine = folder;
    if (name.empty()) {
        // A bare file name carries no folder to look in; say so rather than start
        // an empty machine as if the game had been loaded.
        TraceGame("load", folder, false, "no folder in the command line");
        Tell("The saved game on the command line could not be loaded: give its full path.", "Load Game");
        return;
    }
    Control& txt = C("txtFileName");
    txt.caption = name;
    txt.tag = folder;
    // The heading's tag is set to "Load" so that ConfirmSavePanel takes the load branch even
    // though the panel was never opened.
    C("lblLoadSave").tag = "Load";
    ConfirmSavePanel();
}

void InstallSavePanel() {
    auto& f = Fruit();
    // The controls are made only once, but the handlers below are assigned on every call,
    // replacing any earlier ones.
    if (!f.Find("picSave")) {
        // Above everything, the About panel included, which it uses as its backdrop.
        Control& panel = f.Add("picSave", ControlKind::Picture, 550, 370, 460, 150, false, true);
        panel.picture = "picSave";
        const int p = f.IndexOf(panel);
        auto child = [&](const char* n, ControlKind k, int x, int y, int w, int h, bool visible) -> Control& {
            Control& c = f.Add(n, k, x, y, w, h, visible, true);
            c.parent = p;
            return c;
        };
        Control& heading = child("lblLoadSave", ControlKind::Label, 134, 1, 179, 15, true);
        heading.transparent = false;
        heading.foreColor = 0xFF000040u;
        child("lstFiles", ControlKind::List, 134, 17, 179, 86, true);
        Control& label = child("lblFileName", ControlKind::Label, 74, 104, 59, 16, true);
        label.caption = "FileName:";
        label.transparent = false;
        label.foreColor = 0xFF000040u;
        child("txtFileName", ControlKind::Text, 134, 103, 179, 17, true);
        child("imgSaveOkDim", ControlKind::Image, 202, 121, 35, 24, false).picture = "imgSaveOkDim";
        child("imgSaveOkLit", ControlKind::Image, 202, 121, 35, 24, false).picture = "imgSaveOkLit";
        child("imgSaveBack", ControlKind::Image, 4, 120, 69, 21, true).picture = "imgSaveBack";
        child("lblSaveBack", ControlKind::Label, 4, 120, 69, 21, true).transparent = true;
    }

    f.onClick["lstFiles"] = ListPicked;
    f.onChange["lstFiles"] = ListPicked;
    f.onDblClick["lstFiles"] = [] {
        ListPicked();
        ConfirmSavePanel();
    };
    f.onChange["txtFileName"] = NameChanged;
    // In the list, Enter confirms and Delete removes the selected game; the name box takes only
    // Enter, so Delete there stays a text edit.
    auto enter = [](int k) {
        if (k == key::Enter) ConfirmSavePanel();
        else if (k == key::Delete) DeleteSavedGame();
    };
    f.onControlKey["txtFileName"] = [](int k) {
        if (k == key::Enter) ConfirmSavePanel();
    };
    f.onControlKey["lstFiles"] = enter;
    // Only the lit OK image confirms; clicks on the dim one do nothing.
    f.onClick["imgSaveOkLit"] = ConfirmSavePanel;
    f.onClick["lblSaveBack"] = CloseSavePanel;

    // Hover lights: OK lights under the pointer, Back lights over itself, anywhere
    // else on the panel both go out.
    f.onMouseMove["imgSaveOkDim"] = [] { C("imgSaveOkLit").visible = true; };
    f.onMouseMove["imgSaveOkLit"] = [] { C("imgSaveBack").visible = false; };
    f.onMouseUp["imgSaveOkLit"] = [](MouseButton) { C("imgSaveBack").visible = false; };
    f.onMouseMove["lblSaveBack"] = [] {
        C("imgSaveOkLit").visible = false;
        C("imgSaveBack").visible = true;
    };
    for (const char* n : {"picSave", "lstFiles", "txtFileName"})
        f.onMouseMove[n] = [] {
            C("imgSaveOkLit").visible = false;
            C("imgSaveBack").visible = false;
        };
}

}  // namespace vn
