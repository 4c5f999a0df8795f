#pragma once
// The save and load panel over the base machine: the list of saved games, the name
// box, OK and Back; quick save; delete; the game named on the command line.
#include <string>
#include <vector>

namespace vn {

// Where this machine keeps its games. Tests point programFolder at a folder of their
// own; empty means the program's folder.
struct SavedGamesPlace {
    std::string programFolder;
};
SavedGamesPlace& SavedGamesSettings();

// The "Saved Games" folder (no trailing separator), created if missing: beside the
// program, or in the user's data folder ($XDG_DATA_HOME, else ~/.local/share, then
// "Varnock/Saved Games") when the program's folder cannot take it.
std::string SavedGamesFolder();
// The games in `folder`: each "*.vnb" file's whole name without its extension, sorted.
std::vector<std::string> ListSavedGames(const std::string& folder);
// Why `name` cannot name a saved game ("" when it can): path separators, "..",
// control characters, or too long for a file name.
std::string SaveNameProblem(const std::string& name);

void OpenSavePanel(const std::string& mode);  // "Load" or "Save"
void ConfirmSavePanel();
void QuickSave();
void DeleteSavedGame();
void CloseSavePanel();
// The saved game named on the command line, loaded without showing the panel.
void OpenCommandLineGame();

// Add the panel's controls to frmFruit (once) and wire their input.
void InstallSavePanel();

}  // namespace vn
