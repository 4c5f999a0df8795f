/*
 * Packs a saved game into a fixed little-endian record and moves it to and from disk.
 * WriteSavedGame builds the record from its arguments, encodes it and writes it to a side file
 * that is then renamed over the target. ReadSavedGame reads one record's worth of a regular file
 * and passes the bytes to ReadSavedGameBytes, which decodes and range-checks them before any
 * output changes. A successful write or read leaves SavedGameRecord and Mod().SavedGamePath
 * describing the record it handled.
 */
#include "savegame/SaveFile.h"

#include <cerrno>
#include <cmath>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/Machine.h"
#include "core/Random.h"
#include "core/State.h"

namespace vn {

namespace {

// The largest length the 16-bit prefix can hold; longer paths are refused, and the read buffer is
// sized from it.
constexpr size_t kMaxPath = 0xFFFF;

// Low byte first, cut to 16 bits: -1 goes out as FF FF.
void Put16(std::vector<uint8_t>& b, int32_t v) {
    const auto u = uint16_t(v);
    b.push_back(uint8_t(u & 0xFF));
    b.push_back(uint8_t(u >> 8));
}

void Put32(std::vector<uint8_t>& b, int32_t v) {
    const auto u = uint32_t(v);
    for (int s = 0; s < 32; s += 8) b.push_back(uint8_t((u >> s) & 0xFF));
}

// The int16_t cast restores the sign, so FF FF reads back as -1, the stored form of a true hold
// offer.
int16_t Get16(const uint8_t* p) { return int16_t(uint16_t(p[0] | (p[1] << 8))); }

int32_t Get32(const uint8_t* p) {
    return int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
}

// Returns false so callers can write return Fail(...) or ok = Fail(...); a null out drops the
// reason.
bool Fail(std::string* out, const std::string& why) {
    if (out) *out = why;
    return false;
}

std::string Errno(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// Loops because write may take fewer bytes than asked; EINTR retries the same span.
bool WriteAll(int fd, const std::vector<uint8_t>& bytes, std::string* err) {
    const auto& hook = SaveFileTestHooks().afterByte;
    size_t done = 0;
    while (done < bytes.size()) {
        // With a test hook the file grows a byte at a time, so a kill can land inside it.
        const size_t want = hook ? 1 : bytes.size() - done;
        const ssize_t n = ::write(fd, bytes.data() + done, want);
        if (n < 0) {
            if (errno == EINTR) continue;
            return Fail(err, Errno("write"));
        }
        done += size_t(n);
        if (hook) hook(done);
    }
    return true;
}

}  // namespace

SavedGameRecordData& SavedGameRecord() { return M().Part<SavedGameRecordData>(); }

SaveFileHooks& SaveFileTestHooks() { return M().Part<SaveFileHooks>(); }

// Halves go to even: a quotient of 2.5 rows gives 2, and 3.5 gives 4.
int32_t RowOfOffset(int32_t offset) { return int32_t(rnd::RoundHalfEven(offset / double(kRowPx))); }

// 2 bytes of length, the path, 4 of credit, four 16-bit fields, 12 of rows and 12 of stops:
// kSavedGameFixedBytes (38) plus the path.
std::vector<uint8_t> EncodeSavedGame(const SavedGameRecordData& r) {
    std::vector<uint8_t> b;
    if (r.path.size() > kMaxPath) return b;
    b.reserve(kSavedGameFixedBytes + r.path.size());
    Put16(b, int32_t(r.path.size()));
    b.insert(b.end(), r.path.begin(), r.path.end());
    Put32(b, r.credit);
    Put16(b, r.players);
    Put16(b, r.holdsOffered);
    Put16(b, r.holdSpinCount);
    Put16(b, r.cupRound);
    for (int32_t v : r.rows) Put32(b, v);
    for (int32_t v : r.nextStops) Put32(b, v);
    return b;
}

std::optional<SavedGameRecordData> DecodeSavedGame(const uint8_t* bytes, size_t size, std::string* why) {
    auto bad = [&](const std::string& w) -> std::optional<SavedGameRecordData> {
        if (why) *why = w;
        return std::nullopt;
    };
    if (size < 2) return bad(size == 0 ? "the file is empty" : "the file is too short");
    const size_t len = uint16_t(bytes[0] | (bytes[1] << 8));
    // Checking the whole length once keeps every fixed-offset read below inside the buffer: the
    // last stop ends at 2 + len + 36 = 38 + len.
    if (size < kSavedGameFixedBytes + len) return bad("the file is too short");
    SavedGameRecordData r;
    r.path.assign(reinterpret_cast<const char*>(bytes + 2), len);
    const uint8_t* p = bytes + 2 + len;
    r.credit = Get32(p);
    r.players = Get16(p + 4);
    r.holdsOffered = Get16(p + 6);
    r.holdSpinCount = Get16(p + 8);
    r.cupRound = Get16(p + 10);
    for (size_t i = 0; i < 3; ++i) r.rows[i] = Get32(p + 12 + 4 * i);
    for (size_t i = 0; i < 3; ++i) r.nextStops[i] = Get32(p + 24 + 4 * i);
    // Only what a running machine can hold: anything else is damage, and loading it
    // would put the machine where no game can go on from.
    if (r.credit < 0) return bad("the credit is negative");
    if (r.players < 0 || r.players > kTrailLength) return bad("the trail is out of range");
    if (r.holdSpinCount < 0 || r.holdSpinCount > 2) return bad("the hold-spin count is out of range");
    if (r.cupRound < 0 || r.cupRound > 3) return bad("the cup round is out of range");
    // A row may equal kStops, the wrapped form of stop 0, while a next stop must be below it.
    for (int32_t v : r.rows)
        if (v < 0 || v > kStops) return bad("a reel position is out of range");
    for (int32_t v : r.nextStops)
        if (v < 0 || v >= kStops) return bad("a reel stop is out of range");
    return r;
}

bool WriteSavedGame(const std::string& path, int32_t credit, int16_t players, bool holdsOffered,
                    int16_t holdSpinCount, int16_t cupRound, int32_t row0, int32_t row1, int32_t row2,
                    int32_t next0, int32_t next1, int32_t next2, std::string* err) {
    SavedGameRecordData r;
    r.path = path;
    r.credit = credit;
    r.players = players;
    r.holdsOffered = holdsOffered ? -1 : 0;
    r.holdSpinCount = holdSpinCount;
    r.cupRound = cupRound;
    r.rows = {row0, row1, row2};
    r.nextStops = {next0, next1, next2};
    // The machine's record takes the new values before anything is checked or written, so it holds
    // them even when this returns false.
    SavedGameRecord() = r;
    const std::vector<uint8_t> bytes = EncodeSavedGame(r);
    if (bytes.empty()) return Fail(err, "the path is too long");

    // The new game goes beside the old one and takes its place only once it is
    // complete and on disk.
    const std::string part = path + ".part";
    const int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Fail(err, Errno("open"));
    bool ok = WriteAll(fd, bytes, err);
    // fsync before rename puts the data on disk before the name points at it, so a crash cannot
    // leave the name on a partial file.
    if (ok && ::fsync(fd) != 0) ok = Fail(err, Errno("fsync"));
    // close runs even after a failed write; its failure counts only if nothing failed first, which
    // keeps the first reason.
    if (::close(fd) != 0 && ok) ok = Fail(err, Errno("close"));
    if (ok && ::rename(part.c_str(), path.c_str()) != 0) ok = Fail(err, Errno("rename"));
    if (!ok) {
        ::unlink(part.c_str());
        return false;
    }
    Mod().SavedGamePath = path;
    return true;
}

bool ReadSavedGame(const std::string& path, int32_t& credit, int16_t& players, bool& holdsOffered,
                   int16_t& holdSpinCount, int16_t& cupRound, int32_t& row0, int32_t& row1, int32_t& row2,
                   int32_t& next0, int32_t& next1, int32_t& next2, std::string* err) {
    // Read-only and non-blocking: a missing name is never created, and a pipe or
    // device under a game's name cannot hang the machine.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return Fail(err, errno == ENOENT ? "the file does not exist" : Errno("open"));
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return Fail(err, "it is not a saved-game file");
    }
    // No record is longer than this; whatever follows it is never read.
    std::vector<uint8_t> bytes(kSavedGameFixedBytes + kMaxPath + 2);
    size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // The message is built before close, which may change errno.
            const std::string e = Errno("read");
            ::close(fd);
            return Fail(err, e);
        }
        if (n == 0) break;
        got += size_t(n);
    }
    ::close(fd);
    // Only the got bytes actually read are decoded; a file longer than the buffer is never read
    // past it.
    return ReadSavedGameBytes(bytes.data(), got, credit, players, holdsOffered, holdSpinCount, cupRound, row0, row1,
                              row2, next0, next1, next2, err);
}

bool ReadSavedGameBytes(const uint8_t* bytes, size_t size, int32_t& credit, int16_t& players, bool& holdsOffered,
                        int16_t& holdSpinCount, int16_t& cupRound, int32_t& row0, int32_t& row1, int32_t& row2,
                        int32_t& next0, int32_t& next1, int32_t& next2, std::string* err) {
    std::string why;
    // Decoding first means a failure leaves the outputs, the record and SavedGamePath untouched.
    const auto r = DecodeSavedGame(bytes, size, &why);
    if (!r) return Fail(err, why);
    SavedGameRecordData& rec = SavedGameRecord();
    rec = *r;
    // SavedGamePath becomes the path stored inside the record, not the path the file was read
    // from.
    Mod().SavedGamePath = r->path;
    credit = r->credit;
    players = r->players;
    // Any nonzero stored value reads as true.
    holdsOffered = r->holdsOffered != 0;
    holdSpinCount = r->holdSpinCount;
    cupRound = r->cupRound;
    row0 = r->rows[0];
    row1 = r->rows[1];
    row2 = r->rows[2];
    next0 = r->nextStops[0];
    next1 = r->nextStops[1];
    next2 = r->nextStops[2];
    return true;
}

}  // namespace vn
