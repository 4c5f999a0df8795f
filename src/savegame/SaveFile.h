#pragma once
// The saved-game file: one record, little-endian, no padding. A 16-bit path length,
// the path bytes, then the credit and the ten game fields. Any file in this layout
// reads the same, whoever wrote it; nothing else is accepted.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vn {

struct SavedGameRecordData {
    std::string path;               // where the game was written
    int32_t credit = 0;
    int16_t players = 0;
    int16_t holdsOffered = 0;       // 16-bit boolean as stored: -1 true, 0 false
    int16_t holdSpinCount = 0;
    int16_t cupRound = 0;
    std::array<int32_t, 3> rows{};       // resting stop of each reel (0..25, 25 = 0)
    std::array<int32_t, 3> nextStops{};  // stops already chosen for the next spin

    bool operator==(const SavedGameRecordData&) const = default;
};

// The machine's copy of the last record written or read.
SavedGameRecordData& SavedGameRecord();

inline constexpr size_t kSavedGameFixedBytes = 38;  // the file is this plus the path length

// The bytes of a record; empty when the path is too long for its 16-bit length.
std::vector<uint8_t> EncodeSavedGame(const SavedGameRecordData& r);
// The record in `bytes`, or nothing with the reason in `why`: too short for its own
// path length, or a value no machine could have saved. Bytes after the record are
// never looked at (an older, longer file overwritten in place leaves some).
std::optional<SavedGameRecordData> DecodeSavedGame(const uint8_t* bytes, size_t size, std::string* why = nullptr);

// A reel's resting stop from its band offset, halves to even (offset 1200 gives 25).
int32_t RowOfOffset(int32_t offset);

// Write the record to `path`: into a file beside it first, then renamed over it, so
// an old game survives any failed or interrupted write. Sets SavedGamePath only when
// the game is safely on disk. False with the reason in `err` otherwise.
bool WriteSavedGame(const std::string& path, int32_t credit, int16_t players, bool holdsOffered,
                    int16_t holdSpinCount, int16_t cupRound, int32_t row0, int32_t row1, int32_t row2,
                    int32_t next0, int32_t next1, int32_t next2, std::string* err = nullptr);

// Read the record at `path` into the variables. A missing, short or damaged file
// changes nothing (not the variables, not SavedGamePath, not the record, not the
// disk) and answers false with the reason in `err`.
bool ReadSavedGame(const std::string& path, int32_t& credit, int16_t& players, bool& holdsOffered,
                   int16_t& holdSpinCount, int16_t& cupRound, int32_t& row0, int32_t& row1, int32_t& row2,
                   int32_t& next0, int32_t& next1, int32_t& next2, std::string* err = nullptr);

// The same for a file's bytes already in memory (what the reader does once it has
// read the file; the fuzz target drives it directly).
bool ReadSavedGameBytes(const uint8_t* bytes, size_t size, int32_t& credit, int16_t& players, bool& holdsOffered,
                        int16_t& holdSpinCount, int16_t& cupRound, int32_t& row0, int32_t& row1, int32_t& row2,
                        int32_t& next0, int32_t& next1, int32_t& next2, std::string* err = nullptr);

// What tests may do to the writer: run `afterByte` after each byte of the new file
// (a slow disk, or a process killed half way through).
struct SaveFileHooks {
    std::function<void(size_t written)> afterByte;
};
SaveFileHooks& SaveFileTestHooks();

}  // namespace vn
