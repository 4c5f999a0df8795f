/*
 * Parses a RIFF AVI held in memory. A recursive chunk walk gathers timing from avih and strh, the
 * format and palette from the first video strf, and the positions of stream 0's frame chunks.
 * ParseAviClip then converts each frame into an opaque ARGB Surface with the top row first.
 * LoadAviClip reads the whole file, up to a size cap, and passes the bytes to ParseAviClip.
 */
#include "display/AviClip.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace vn {
namespace {

// Limits that keep a corrupt header from asking for absurd amounts of memory.
constexpr int kMaxSide = 4096;
constexpr size_t kMaxFrames = 10000;
constexpr size_t kMaxFile = size_t(256) << 20;

// Little-endian, as RIFF stores its numbers.
uint32_t U32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
uint16_t U16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
bool Is(const uint8_t* p, const char* id) { return std::memcmp(p, id, 4) == 0; }

struct Reader {
    Reader(const uint8_t* d, size_t n) : data(d), size(n) {}
    const uint8_t* data;
    size_t size;
    uint32_t usPerFrame = 0, scale = 0, rate = 0;
    bool haveFormat = false, inVideo = false;
    int width = 0, height = 0, bits = 0;
    bool topDown = false;
    std::vector<uint32_t> palette;
    std::vector<std::pair<size_t, size_t>> frames;  // offset, length

    // Walks the chunks in [begin, end); false on any chunk that overruns.
    bool Walk(size_t begin, size_t end, int depth) {
        // Caps the nesting depth, so a file of nested LIST chunks cannot recurse without limit.
        if (depth > 8) return false;
        size_t at = begin;
        while (at + 8 <= end) {
            const uint8_t* id = data + at;
            const size_t len = U32(data + at + 4);
            const size_t body = at + 8;
            // The check is written as a subtraction: body <= end always holds here, so a huge len
            // cannot wrap the sum.
            if (len > end - body) return false;
            if (Is(id, "LIST") || Is(id, "RIFF")) {
                // A LIST or RIFF body opens with a four-byte form type, and the walk skips over
                // it.
                if (len < 4) return false;
                if (!Walk(body + 4, body + len, depth + 1)) return false;
            } else if (!Chunk(id, body, len)) {
                return false;
            }
            // Chunks are padded to an even length. A 5-byte body means the next chunk starts 6
            // bytes after it.
            at = body + len + (len & 1);
        }
        return true;
    }

    bool Chunk(const uint8_t* id, size_t body, size_t len) {
        const uint8_t* p = data + body;
        if (Is(id, "avih")) {
            if (len < 4) return false;
            usPerFrame = U32(p);
        } else if (Is(id, "strh")) {
            if (len < 28) return false;
            // A strf applies to the strh just before it, so this flag decides whether the format
            // is read.
            inVideo = Is(p, "vids");
            if (inVideo) {
                scale = U32(p + 20);
                rate = U32(p + 24);
            }
        } else if (Is(id, "strf")) {
            // Returning true skips the chunk without failing the walk.
            if (!inVideo || haveFormat) return true;  // only the first video stream
            if (len < 40) return false;
            // BITMAPINFOHEADER fields: width at offset 4, height at 8, bit count at 14,
            // compression at 16 and colours used at 32.
            const int32_t w = int32_t(U32(p + 4)), h = int32_t(U32(p + 8));
            bits = U16(p + 14);
            const uint32_t compression = U32(p + 16);
            if (compression != 0) return false;  // only uncompressed frames
            if (bits != 8 && bits != 24 && bits != 32) return false;
            if (w <= 0 || w > kMaxSide || h == 0 || h < -kMaxSide || h > kMaxSide) return false;
            width = w;
            height = h < 0 ? -h : h;
            topDown = h < 0;
            if (bits == 8) {
                const uint32_t headerSize = U32(p);
                uint32_t used = U32(p + 32);
                if (used == 0 || used > 256) used = 256;
                // The palette follows a header of headerSize bytes, with 4 bytes per entry. For
                // len 1064 and headerSize 40, that gives (1064 - 40) / 4 = 256 entries.
                if (headerSize < 40 || headerSize > len) return false;
                const size_t avail = (len - headerSize) / 4;
                if (avail < used) used = uint32_t(avail);
                if (used == 0) return false;
                // Entries past the stored count stay opaque black, so any byte value indexes a
                // defined colour.
                palette.assign(256, 0xFF000000u);
                for (uint32_t i = 0; i < used; ++i) {
                    const uint8_t* q = p + headerSize + 4 * i;
                    // Each entry is stored as blue, green, red, then an unused byte.
                    palette[i] = 0xFF000000u | uint32_t(q[2]) << 16 | uint32_t(q[1]) << 8 | q[0];
                }
            }
            haveFormat = true;
        } else if (id[0] == '0' && id[1] == '0' && id[2] == 'd' && (id[3] == 'b' || id[3] == 'c')) {
            if (frames.size() >= kMaxFrames) return false;
            frames.emplace_back(body, len);
        }
        return true;
    }
};

}  // namespace

bool ParseAviClip(const uint8_t* data, size_t size, AviClip& out) {
    out = AviClip{};
    if (!data || size < 12 || !Is(data, "RIFF") || !Is(data + 8, "AVI ")) return false;
    size_t riffEnd = size_t(U32(data + 4)) + 8;
    if (riffEnd > size) riffEnd = size;  // tolerate a header that overstates, not the chunks
    Reader r(data, size);
    if (!r.Walk(12, riffEnd, 0)) return false;
    if (!r.haveFormat || r.frames.empty()) return false;

    // Rows are padded to 4 bytes. For example, 230 pixels at 8 bits take 232 bytes, and at 24 bits
    // take 692.
    const size_t stride = (size_t(r.width) * size_t(r.bits / 8) + 3) & ~size_t(3);
    const size_t need = stride * size_t(r.height);
    AviClip clip;
    clip.width = r.width;
    clip.height = r.height;
    // 100000 microseconds per frame rounds to 100 ms. With scale 1 and rate 10, (1000 + 5) / 10
    // also gives 100.
    if (r.usPerFrame > 0) clip.frameMs = int((r.usPerFrame + 500) / 1000);
    else if (r.rate > 0 && r.scale > 0) clip.frameMs = int((1000ull * r.scale + r.rate / 2) / r.rate);
    if (clip.frameMs <= 0) clip.frameMs = 1;
    for (const auto& [off, len] : r.frames) {
        if (len == 0) continue;  // an empty chunk repeats the previous frame
        // One frame too short for the format fails the whole clip.
        if (len < need) return false;
        Surface s(r.width, r.height);
        for (int y = 0; y < r.height; ++y) {
            // Positive-height frames store the bottom row first, so that row is flipped to the
            // top.
            const int srcRow = r.topDown ? y : r.height - 1 - y;
            const uint8_t* row = data + off + size_t(srcRow) * stride;
            uint32_t* dst = s.MutablePixels().data() + size_t(y) * size_t(r.width);
            for (int x = 0; x < r.width; ++x) {
                if (r.bits == 8) {
                    dst[x] = r.palette[row[x]];
                } else {
                    const uint8_t* q = row + size_t(x) * size_t(r.bits / 8);
                    // 24- and 32-bit pixels take blue, green and red from the first three bytes. A
                    // 32-bit pixel's fourth byte is ignored.
                    dst[x] = 0xFF000000u | uint32_t(q[2]) << 16 | uint32_t(q[1]) << 8 | q[0];
                }
            }
        }
        clip.frames.push_back(std::move(s));
    }
    if (clip.frames.empty()) return false;
    // `out` stays empty, as set on entry, unless every check passed.
    out = std::move(clip);
    return true;
}

bool LoadAviClip(const std::string& path, AviClip& out) {
    out = AviClip{};
    std::ifstream f(path, std::ios::binary);
    if (!f) return false;
    f.seekg(0, std::ios::end);
    const std::streamoff n = f.tellg();
    // tellg returns -1 on failure, so this also rejects an unreadable size and an empty file.
    if (n <= 0 || size_t(n) > kMaxFile) return false;
    f.seekg(0, std::ios::beg);
    std::vector<uint8_t> bytes(static_cast<size_t>(n));
    if (!f.read(reinterpret_cast<char*>(bytes.data()), n)) return false;
    return ParseAviClip(bytes.data(), bytes.size(), out);
}

}  // namespace vn
