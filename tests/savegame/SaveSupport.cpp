/*
 * Helpers for the save tests, which drive the save panel the way a player does. SetUp gives each
 * test its own temporary root and points the saved games folder there, and TearDown deletes that
 * root. SaveAs opens Save As, types the name and presses OK. LoadFromList opens Load, selects the
 * name in the list and double-clicks it.
 */
#include "savegame/SaveSupport.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iterator>

#include <unistd.h>

namespace vn::test {

std::string NewTempFolder(const std::string& tag) {
    // The process id and this counter keep folders apart, both between processes and between
    // calls.
    static std::atomic<int> n{0};
    const fs::path p = fs::temp_directory_path() /
                       ("vn-" + tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
    // Anything left under the same name by an earlier run is cleared first.
    fs::remove_all(p);
    fs::create_directories(p);
    return p.string();
}

// A missing file reads as an empty vector.
std::vector<uint8_t> FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void PutFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

void SaveTest::SetUp() {
    MachineTest::SetUp();
    root = NewTempFolder("save");
    SavedGamesSettings().programFolder = root;
}

void SaveTest::TearDown() {
    MachineTest::TearDown();
    // The error_code keeps a failed removal from throwing.
    std::error_code ec;
    fs::remove_all(root, ec);
}

SavedView SaveTest::View() {
    return {Mod(),           fruit->ReelOffset, fruit->ReelTarget, fruit->LoadedTarget,
            fruit->GameLoaded, fruit->NudgeMode, SavedGameRecord()};
}

void SaveTest::Type(const std::string& name) {
    (*fruit)["txtFileName"].caption = name;
    fruit->CallChange("txtFileName");
}

void SaveTest::PressOk() {
    // Hovering over the dim OK first shows the lit image, and the lit image is what takes the
    // click.
    plat.DeliverMove(*fruit, "imgSaveOkDim");
    plat.DeliverClick(*fruit, "imgSaveOkLit");
}

void SaveTest::SaveAs(const std::string& name) {
    MenuAction("mnuSaveAs");
    Type(name);
    PressOk();
}

bool SaveTest::LoadFromList(const std::string& name) {
    MenuAction("mnuLoad");
    Control& list = (*fruit)["lstFiles"];
    auto it = std::find(list.items.begin(), list.items.end(), name);
    // Returns false when the name is not listed, so callers can assert on it.
    if (it == list.items.end()) return false;
    list.listIndex = int(it - list.items.begin());
    return Run([&] { plat.DeliverDblClick(*fruit, "lstFiles"); });
}

}  // namespace vn::test
