// The attract clip reader: the generated clip loads as panel-sized frames, every
// supported pixel layout decodes the right way up, and broken files are refused
// without a crash.
#include <gtest/gtest.h>

#include "display/AviClip.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Numbers are written little-endian, lowest byte first, which is how RIFF stores every number.
void Put32(Bytes& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
}
void Put16(Bytes& b, uint16_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
void PutId(Bytes& b, const char* id) { b.insert(b.end(), id, id + 4); }
// A RIFF chunk is a four-byte id, the body length, the body, and one zero pad byte when the length
// is odd; the length field keeps the unpadded size.
Bytes Chunk(const char* id, const Bytes& body) {
    Bytes b;
    PutId(b, id);
    Put32(b, uint32_t(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    if (body.size() % 2) b.push_back(0);
    return b;
}
// A LIST is a chunk whose body begins with its own four-byte type.
Bytes List(const char* type, const Bytes& body) {
    Bytes inner;
    PutId(inner, type);
    inner.insert(inner.end(), body.begin(), body.end());
    return Chunk("LIST", inner);
}

// A small clip: width x |height|, `bits` per pixel, frames given top row first as
// 0xRRGGBB; height < 0 stores rows top-down.
Bytes MakeAvi(int w, int h, int bits, const std::vector<std::vector<uint32_t>>& frames,
              uint32_t usPerFrame = 100000) {
    const int rows = h < 0 ? -h : h;
    // Rows are padded to a multiple of four bytes: 3 pixels at 24 bits is 9 bytes, stored as 12;
    // at 32 bits they take exactly 12.
    const int stride = (w * bits / 8 + 3) & ~3;
    Bytes avih;
    // The main header's first field is microseconds per frame; the layout test passes 40000 and
    // expects frameMs 40 back, and the default 100000 would give 100.
    Put32(avih, usPerFrame);
    for (int i = 0; i < 13; ++i) Put32(avih, 0);
    Bytes strh;
    PutId(strh, "vids");
    PutId(strh, "DIB ");
    for (int i = 0; i < 3; ++i) Put32(strh, 0);
    Put32(strh, 1);
    Put32(strh, 10);
    for (int i = 0; i < 7; ++i) Put32(strh, 0);
    Bytes strf;
    // The stream format starts with its own size, then the width and a signed height whose sign
    // picks the row order; the rest, compression included, stays zero, meaning uncompressed.
    Put32(strf, 40);
    Put32(strf, uint32_t(w));
    Put32(strf, uint32_t(h));
    Put16(strf, 1);
    Put16(strf, uint16_t(bits));
    for (int i = 0; i < 6; ++i) Put32(strf, 0);
    Bytes hdrl = Chunk("avih", avih);
    Bytes strl = Chunk("strh", strh);
    Bytes f = Chunk("strf", strf);
    strl.insert(strl.end(), f.begin(), f.end());
    Bytes sl = List("strl", strl);
    hdrl.insert(hdrl.end(), sl.begin(), sl.end());
    Bytes movi;
    for (const auto& px : frames) {
        Bytes data(size_t(stride * rows), 0);
        for (int y = 0; y < rows; ++y) {
            // With a positive height the file stores rows bottom-up, so picture row 0 lands in
            // file row rows-1.
            int fileRow = h < 0 ? y : rows - 1 - y;
            for (int x = 0; x < w; ++x) {
                uint32_t c = px[size_t(y * w + x)];
                uint8_t* q = &data[size_t(fileRow * stride + x * bits / 8)];
                // Colours go in low byte first, so blue, green, red; the fourth byte of a 32-bit
                // pixel stays zero, yet the tests expect opaque pixels back.
                q[0] = uint8_t(c);
                q[1] = uint8_t(c >> 8);
                q[2] = uint8_t(c >> 16);
            }
        }
        // Each frame is its own 00db chunk inside the movi list, in the order given.
        Bytes c = Chunk("00db", data);
        movi.insert(movi.end(), c.begin(), c.end());
    }
    Bytes body;
    PutId(body, "AVI ");
    Bytes l1 = List("hdrl", hdrl), l2 = List("movi", movi);
    body.insert(body.end(), l1.begin(), l1.end());
    body.insert(body.end(), l2.begin(), l2.end());
    return Chunk("RIFF", body);
}

std::string TempFile(const std::string& tag, const Bytes& b) {
    std::string path = testing::TempDir() + "artclip_" + tag + ".avi";
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
    return path;
}

TEST(AviClip, TheGeneratedAttractClipLoadsAsPanelSizedFrames) {
    vn::AviClip clip;
    ASSERT_TRUE(vn::LoadAviClip(std::string(VARNOCK_ASSET_DIR) + "Sounds/VN.avi", clip));
    EXPECT_EQ(clip.width, 230);
    EXPECT_EQ(clip.height, 30);
    EXPECT_EQ(clip.frameMs, 100);
    ASSERT_GE(clip.frames.size(), 20u);  // a couple of seconds at ten frames a second
    for (const vn::Surface& s : clip.frames) {
        EXPECT_EQ(s.w, 230);
        EXPECT_EQ(s.h, 30);
        // The top byte of each pixel is its alpha.
        for (uint32_t p : s.Pixels()) ASSERT_EQ(p >> 24, 0xFFu) << "frames are opaque";
    }
    // It animates: not every frame is the same picture.
    bool differs = false;
    for (const vn::Surface& s : clip.frames) differs |= s.Pixels() != clip.frames.front().Pixels();
    EXPECT_TRUE(differs);
}

TEST(AviClip, DecodesEachPixelLayoutTheRightWayUp) {
    // 3x2 picture: a red top row and a blue bottom row with one green pixel.
    const std::vector<uint32_t> px = {0xFF0000, 0xFF0000, 0xFF0000, 0x0000FF, 0x00FF00, 0x0000FF};
    struct Case {
        int bits, h;
    } cases[] = {{24, 2}, {32, 2}, {24, -2}, {32, -2}};
    // Both pixel sizes in both row orders must give the same picture, checked at the top corners
    // and at the lone green pixel.
    for (const Case& c : cases) {
        Bytes b = MakeAvi(3, c.h, c.bits, {px, px}, 40000);
        vn::AviClip clip;
        ASSERT_TRUE(vn::ParseAviClip(b.data(), b.size(), clip)) << c.bits << " bits, height " << c.h;
        ASSERT_EQ(clip.frames.size(), 2u);
        EXPECT_EQ(clip.frameMs, 40);
        const vn::Surface& s = clip.frames[0];
        EXPECT_EQ(s.At(0, 0), 0xFFFF0000u) << c.bits << "/" << c.h;
        EXPECT_EQ(s.At(2, 0), 0xFFFF0000u) << c.bits << "/" << c.h;
        EXPECT_EQ(s.At(0, 1), 0xFF0000FFu) << c.bits << "/" << c.h;
        EXPECT_EQ(s.At(1, 1), 0xFF00FF00u) << c.bits << "/" << c.h;
    }
}

TEST(AviClip, MissingShortAndCorruptFilesAreRefused) {
    vn::AviClip clip;
    EXPECT_FALSE(vn::LoadAviClip(testing::TempDir() + "no_such_clip.avi", clip));
    // An empty file on disk must be refused just like a missing one.
    EXPECT_FALSE(vn::LoadAviClip(TempFile("empty", {}), clip));

    const Bytes good = MakeAvi(4, 3, 24, {std::vector<uint32_t>(12, 0x123456)});
    ASSERT_TRUE(vn::ParseAviClip(good.data(), good.size(), clip));

    // Every truncation of a good file is refused (and none crashes).
    for (size_t n = 0; n < good.size(); ++n) {
        // Every proper prefix is parsed, from zero bytes up to one byte short of the whole file.
        Bytes cut(good.begin(), good.begin() + long(n));
        vn::AviClip c;
        EXPECT_FALSE(vn::ParseAviClip(cut.data(), cut.size(), c)) << "cut at " << n;
        // A refused parse must leave no frames behind, not even those read before the cut.
        EXPECT_TRUE(c.frames.empty());
    }
    EXPECT_FALSE(vn::LoadAviClip(TempFile("short", Bytes(good.begin(), good.begin() + 100)), clip));

    // Bad magic, compressed frames, absurd sizes, a chunk length past the end.
    auto patched = [&](size_t at, const char* bytes, size_t n) {
        Bytes b = good;
        // Bytes that would fall past the end are dropped, so a patch never grows the file.
        for (size_t i = 0; i < n && at + i < b.size(); ++i) b[at + i] = uint8_t(bytes[i]);
        return b;
    };
    auto find = [&](const char* id) {
        for (size_t i = 0; i + 4 <= good.size(); ++i)
            if (std::memcmp(&good[i], id, 4) == 0) return i;
        // When the id is absent the offset is 0, which would patch the file header instead.
        return size_t(0);
    };
    // Eight bytes past the id skip it and its length, landing on the start of the stream format
    // body that the offsets below count from.
    const size_t strf = find("strf") + 8;
    const std::vector<Bytes> broken = {
        patched(0, "RIFX", 4),
        patched(8, "WAVE", 4),
        patched(strf + 16, "MJPG", 4),                  // compressed
        patched(strf + 14, "\x10\x00", 2),              // 16 bits per pixel
        patched(strf + 4, "\xff\xff\xff\x7f", 4),       // enormous width
        patched(strf + 8, "\x00\x00\x00\x00", 4),       // zero height
        patched(find("00db") + 4, "\xff\xff\xff\x0f", 4),  // frame runs past the end
        patched(find("00db") + 4, "\x02\x00\x00\x00", 4),  // frame too small for the picture
    };
    for (size_t i = 0; i < broken.size(); ++i) {
        vn::AviClip c;
        // Each broken file is tried both from memory and through a file on disk, so both entry
        // points must refuse it.
        EXPECT_FALSE(vn::ParseAviClip(broken[i].data(), broken[i].size(), c)) << "case " << i;
        EXPECT_FALSE(vn::LoadAviClip(TempFile("broken" + std::to_string(i), broken[i]), c)) << "case " << i;
    }

    // Noise is refused too.
    Bytes noise(5000);
    uint32_t s = 12345;
    for (uint8_t& v : noise) {
        s = s * 1664525u + 1013904223u;
        // A fixed seed makes the noise the same on every run.
        v = uint8_t(s >> 24);
    }
    // The noise is given a RIFF/AVI header, so the parser has to get past the magic and fail on
    // the chunks that follow.
    std::memcpy(noise.data(), "RIFF\x80\x13\x00\x00" "AVI ", 12);
    EXPECT_FALSE(vn::ParseAviClip(noise.data(), noise.size(), clip));
}

}  // namespace
