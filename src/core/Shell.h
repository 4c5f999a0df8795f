#pragma once
// Start-up, settings, command line, the base window's keys, mouse and pop-up menu,
// quit, Reset, Sound, Video, About and the intro sound.
#include <functional>
#include <string>
#include <vector>

#include "core/Hook.h"
#include "core/Platform.h"
#include "core/State.h"

namespace vn {

// Routines of later subsystems that the shell calls; each stays a no-op (or, for the
// game cycle, an idle pump) until its subsystem fills it in. One set per machine.
struct ShellHooks {
    Hook<void()> setupReels;
    Hook<void()> mainHandler;
    Hook<void()> menuLoad, menuSave, menuSaveAs;
    Hook<void()> stopClip;
    Hook<void()> deleteSavedGame;  // Delete key while a panel is open

    // Every hook by name with whether it is installed.
    std::vector<std::pair<std::string, bool>> Installed() const;
};

// The caption: "Varnock v" + major + "." + minor followed directly by the revision.
std::string VersionText();
std::string WindowCaption();

// Start-up steps up to (not including) loading the window. `args` is the command
// line as one text.
void StartUp(const std::string& args);
// Interpret the command line into TestMode / SavedGamePath / CommandLine.
void ParseCommandLine(const std::string& args);

// What the process's arguments ask for before anything starts: the usual --help and
// --version, a mistyped option, or a game run with the rest as the rules' command line.
struct ProgramOptions {
    enum Action { Run, Help, Version, Bad } action = Run;
    std::string args;     // Run: the arguments for ParseCommandLine, joined by spaces
    std::string message;  // Bad: what was wrong, for stderr
};
ProgramOptions ReadProgramOptions(const std::vector<std::string>& argv);
// The --help text; the saved-game line only when the machine can open saved games.
std::string HelpText(bool savedGames);
// Split a command line that names a saved game into its folder (with the trailing
// separator) and the text for the name box (the file name cut at ".vnb").
void SplitSavedGamePath(const std::string& cmd, std::string& folder, std::string& nameBox);
// "True"/"FALSE"/... read as a boolean; anything unreadable gives the default TRUE.
bool SettingBool(const std::optional<std::string>& v);

void PlayIntro(bool firstRun);
// Window load: caption, menu checks, size and centre, reels, show, then the game
// cycle, which never returns (the program ends by ProgramEnd).
void FruitLoad();
// The whole program on the given platform: start-up, window, game cycle; returns the
// exit code once the quit was confirmed.
int RunProgram(Platform& plat, const std::string& args);

// The pop-up menu's entries as a new machine has them (nothing checked).
std::vector<MenuItem> DefaultPopupMenu();
// The current machine's pop-up menu entries with their check marks.
std::vector<MenuItem>& PopupMenuItems();
void ShowPopupMenu();
// The zoom setting (key "Z": "1", "2", "3" or "Fit"); anything else gives 1x.
Zoom ZoomFromSetting(const std::optional<std::string>& v);
std::string ZoomSettingText(Zoom z);
// Draw the windows at `z`, tick it on the View menu and remember it in the settings.
void ChooseZoom(Zoom z, bool save = true);
Zoom CurrentZoom();
void MenuAction(const std::string& item);
void About();
void TrimSystemMenu(Window& w, bool p0, bool p1, bool p2, bool p3, bool p4, bool p5, bool p6);

// Wire frmFruit's input handlers to the shell (keys, mouse, close, menu).
void InstallShellHandlers(FrmFruit& f);

}  // namespace vn
