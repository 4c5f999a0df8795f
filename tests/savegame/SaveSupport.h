#pragma once
// A machine whose saved games live in a folder of the test's own.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "savegame/SaveFile.h"
#include "savegame/SavePanel.h"
#include "support/Fixture.h"

namespace vn::test {

namespace fs = std::filesystem;

std::string NewTempFolder(const std::string& tag);
std::vector<uint8_t> FileBytes(const std::string& path);
void PutFile(const std::string& path, const std::vector<uint8_t>& bytes);

// Everything a load may touch, to compare a machine before and after.
struct SavedView {
    ModFruit mod;
    std::array<int32_t, 3> offset, target, loaded;
    bool gameLoaded, nudgeMode;
    SavedGameRecordData record;
    bool operator==(const SavedView&) const = default;
};

class SaveTest : public MachineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    SavedView View();
    // The name box as a player leaves it, with the change it raises.
    void Type(const std::string& name);
    // Point at OK and click it, as a player does.
    void PressOk();
    // Save As under `name` (answers to questions queued beforehand).
    void SaveAs(const std::string& name);
    // Load through the panel: pick `name` in the list and double-click it.
    bool LoadFromList(const std::string& name);
    std::string Folder() const { return root + "/Saved Games/"; }

    std::string root;
};

}  // namespace vn::test
