// The saved-game file, byte for byte, and the reader's refusal of anything a machine
// could not have written.
#include <gtest/gtest.h>

#include <csignal>
#include <random>

#include <sys/wait.h>
#include <unistd.h>

#include "savegame/SaveSupport.h"

namespace vn::test {
namespace {

SavedGameRecordData Sample(const std::string& path = "/games/Saved Games/Cup.vnb") {
    SavedGameRecordData r;
    r.path = path;
    r.credit = 0x01020304;
    r.players = 7;
    r.holdsOffered = -1;
    r.holdSpinCount = 2;
    r.cupRound = 3;
    r.rows = {2, 25, 0};
    r.nextStops = {24, 0, 13};
    return r;
}

// A 22-character path gives a 60-byte file: the length first, the path, then the
// fields little-endian from byte 24.
TEST(SavedGameFormat, LayoutIsByteForByte) {
    const std::string path = "/a/Saved Games/Cup.vnb";
    ASSERT_EQ(path.size(), 22u);
    const auto b = EncodeSavedGame(Sample(path));
    ASSERT_EQ(b.size(), 60u);
    EXPECT_EQ(b[0], 22);
    EXPECT_EQ(b[1], 0);
    EXPECT_EQ(std::string(b.begin() + 2, b.begin() + 24), path);
    EXPECT_EQ((std::vector<uint8_t>(b.begin() + 24, b.begin() + 28)), (std::vector<uint8_t>{4, 3, 2, 1}));
    EXPECT_EQ((std::vector<uint8_t>(b.begin() + 28, b.begin() + 36)),
              (std::vector<uint8_t>{7, 0, 0xFF, 0xFF, 2, 0, 3, 0}))
        << "players, holds offered as -1, hold-spin count, cup round: 16 bits each";
    EXPECT_EQ((std::vector<uint8_t>(b.begin() + 36, b.begin() + 48)),
              (std::vector<uint8_t>{2, 0, 0, 0, 25, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ((std::vector<uint8_t>(b.begin() + 48, b.begin() + 60)),
              (std::vector<uint8_t>{24, 0, 0, 0, 0, 0, 0, 0, 13, 0, 0, 0}));
}

// Rows are the offsets over 48 with halves to even; a reel at the band's end is row 25.
TEST(SavedGameFormat, RowsFromOffsetsHalvesToEven) {
    const struct { int32_t offset, row; } cases[] = {
        {96, 2}, {1200, 25}, {0, 0}, {24, 0}, {72, 2}, {120, 2}, {168, 4}, {98, 2}, {1176, 24}};
    for (auto c : cases) EXPECT_EQ(RowOfOffset(c.offset), c.row) << c.offset;
}

// Everything the file can say that no machine could hold is refused, with the reason.
TEST(SavedGameFormat, DamagedRecordsAreRefused) {
    const auto good = EncodeSavedGame(Sample("p"));  // path of 1 byte: fields from byte 3
    auto with = [&](size_t at, std::vector<uint8_t> v) {
        auto b = good;
        std::copy(v.begin(), v.end(), b.begin() + long(at));
        return b;
    };
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"one byte", {0}},
        {"path length beyond the file", with(0, {0xFF, 0xFF})},
        {"one byte short", std::vector<uint8_t>(good.begin(), good.end() - 1)},
        {"negative credit", with(3, {0xFF, 0xFF, 0xFF, 0xFF})},
        {"15 players", with(7, {15, 0})},
        {"negative players", with(7, {0xFF, 0xFF})},
        {"hold-spin count 3", with(11, {3, 0})},
        {"cup round 4", with(13, {4, 0})},
        {"cup round -1", with(13, {0xFF, 0xFF})},
        {"row 26", with(15, {26, 0, 0, 0})},
        {"row -1", with(19, {0xFF, 0xFF, 0xFF, 0xFF})},
        {"stop 25", with(27, {25, 0, 0, 0})},
        {"stop -1", with(35, {0xFF, 0xFF, 0xFF, 0xFF})},
    };
    for (const auto& c : cases) {
        std::string why;
        EXPECT_FALSE(DecodeSavedGame(c.bytes.data(), c.bytes.size(), &why)) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
    }
    ASSERT_TRUE(DecodeSavedGame(good.data(), good.size()));
    EXPECT_EQ(*DecodeSavedGame(good.data(), good.size()), Sample("p"));
    // An older, longer game overwritten in place leaves bytes after the record: unread.
    auto longer = good;
    longer.insert(longer.end(), {9, 9, 9, 9, 9});
    EXPECT_EQ(*DecodeSavedGame(longer.data(), longer.size()), Sample("p"));
    // The biggest credit is a credit: kept, the meter shows what it can.
    EXPECT_TRUE(DecodeSavedGame(with(3, {0xFF, 0xFF, 0xFF, 0x7F}).data(), good.size()));
}

// Random records written and read back give the same fields.
TEST_F(SaveTest, WrittenRecordsReadBackTheSame) {
    std::mt19937 gen(2024);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen); };
    for (int i = 0; i < 150; ++i) {
        const std::string path = Folder() + "g" + std::to_string(i % 7) + ".vnb";
        fs::create_directories(Folder());
        const int32_t credit = pick(0, INT32_MAX);
        const auto players = int16_t(pick(0, 14)), spins = int16_t(pick(0, 2)), cup = int16_t(pick(0, 3));
        const bool holds = pick(0, 1);
        const std::array<int32_t, 3> rows{pick(0, 25), pick(0, 25), pick(0, 25)};
        const std::array<int32_t, 3> stops{pick(0, 24), pick(0, 24), pick(0, 24)};
        ASSERT_TRUE(WriteSavedGame(path, credit, players, holds, spins, cup, rows[0], rows[1], rows[2], stops[0],
                                   stops[1], stops[2]));
        EXPECT_EQ(FileBytes(path).size(), 38 + path.size());
        Mod().SavedGamePath.clear();
        int32_t c = -1, r0 = -1, r1 = -1, r2 = -1, s0 = -1, s1 = -1, s2 = -1;
        int16_t p = -1, sp = -1, cu = -1;
        bool h = !holds;
        ASSERT_TRUE(ReadSavedGame(path, c, p, h, sp, cu, r0, r1, r2, s0, s1, s2));
        EXPECT_EQ(std::tie(c, p, h, sp, cu), std::tie(credit, players, holds, spins, cup));
        EXPECT_EQ((std::array<int32_t, 3>{r0, r1, r2}), rows);
        EXPECT_EQ((std::array<int32_t, 3>{s0, s1, s2}), stops);
        EXPECT_EQ(Mod().SavedGamePath, path);
    }
}

// The reader changes nothing when the file cannot be loaded, and never creates it.
TEST_F(SaveTest, AFileThatCannotBeReadChangesNothing) {
    fs::create_directories(Folder());
    Mod().SavedGamePath = "before";
    SavedGameRecord().path = "record before";
    const SavedView before = View();
    const std::string missing = Folder() + "missing.vnb";
    int32_t credit = 5, rows[3] = {1, 1, 1}, stops[3] = {1, 1, 1};
    int16_t players = 5, spins = 1, cup = 1;
    bool holds = true;
    std::string err;
    EXPECT_FALSE(ReadSavedGame(missing, credit, players, holds, spins, cup, rows[0], rows[1], rows[2], stops[0],
                               stops[1], stops[2], &err));
    EXPECT_EQ(err, "the file does not exist");
    EXPECT_FALSE(fs::exists(missing)) << "a load never makes a file";
    EXPECT_FALSE(ReadSavedGame(Folder(), credit, players, holds, spins, cup, rows[0], rows[1], rows[2], stops[0],
                               stops[1], stops[2], &err))
        << "a folder is no game";
    EXPECT_EQ(credit, 5);
    EXPECT_EQ(players, 5);
    EXPECT_EQ(View(), before);
}

// Fuzzing the reader: whatever the bytes, no crash, and a refused file leaves the
// machine exactly as it was. (The long run is tools/fuzz_savegame under the sanitizers.)
TEST_F(SaveTest, RandomBytesNeverHurtTheReader) {
    std::mt19937_64 gen(77);
    const auto good = EncodeSavedGame(Sample("/x/Saved Games/Fuzz.vnb"));
    Mod().Credit = 123;
    Mod().SavedGamePath = "kept";
    int accepted = 0;
    for (int i = 0; i < 5000; ++i) {
        std::vector<uint8_t> b;
        if (i % 2) {
            b = good;  // a real record with a few bytes changed, cut or grown
            for (int k = int(gen() % 4); k >= 0; --k) b[gen() % b.size()] = uint8_t(gen());
            if (gen() % 4 == 0) b.resize(gen() % (b.size() + 8));
        } else {
            b.resize(gen() % 80);
            for (auto& x : b) x = uint8_t(gen());
            if (b.size() >= 2 && gen() % 2) b[1] = 0, b[0] = uint8_t(b[0] % 48);
        }
        const SavedView before = View();
        int32_t c = Mod().Credit, r[3] = {}, s[3] = {};
        int16_t p = Mod().Players, sp = 0, cu = 0;
        bool h = false;
        if (ReadSavedGameBytes(b.data(), b.size(), c, p, h, sp, cu, r[0], r[1], r[2], s[0], s[1], s[2])) {
            ++accepted;
            EXPECT_GE(c, 0);
            EXPECT_TRUE(p >= 0 && p <= 14 && cu >= 0 && cu <= 3);
            SavedGameRecord() = before.record;
            Mod().SavedGamePath = "kept";
        } else {
            ASSERT_EQ(View(), before) << "input " << i;
        }
    }
    EXPECT_GT(accepted, 0) << "the loop also reaches files that load";
}

// A save is written beside the old game and renamed over it: killing the program in
// the middle of the write leaves the old game whole.
TEST_F(SaveTest, KilledMidSaveTheOldGameSurvives) {
    fs::create_directories(Folder());
    const std::string path = Folder() + "Cup.vnb";
    ASSERT_TRUE(WriteSavedGame(path, 500, 3, false, 0, 1, 2, 3, 4, 5, 6, 7));
    const auto old = FileBytes(path);

    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A slow disk: after 20 bytes of the new game, say so and stall.
        SaveFileTestHooks().afterByte = [&](size_t n) {
            if (n != 20) return;
            const char c = 'x';
            (void)!::write(ready[1], &c, 1);
            for (;;) ::pause();
        };
        WriteSavedGame(path, 999999, 14, true, 2, 3, 25, 25, 25, 24, 24, 24);
        ::_exit(0);
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(FileBytes(path), old) << "the old game is untouched";
    int32_t credit = 0, r[3], s[3];
    int16_t p, sp, cu;
    bool h;
    EXPECT_TRUE(ReadSavedGame(path, credit, p, h, sp, cu, r[0], r[1], r[2], s[0], s[1], s[2]));
    EXPECT_EQ(credit, 500);
    EXPECT_EQ(ListSavedGames(Folder()), std::vector<std::string>{"Cup"}) << "the half-written file is not a game";
    // The next save finishes what the killed one started.
    EXPECT_TRUE(WriteSavedGame(path, 700, 3, false, 0, 1, 2, 3, 4, 5, 6, 7));
    EXPECT_FALSE(fs::exists(path + ".part"));
}

}  // namespace
}  // namespace vn::test
