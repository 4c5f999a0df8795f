// The asset readers both platforms share (libpng, libsndfile) agree with what the
// toolkit reads: every generated bitmap gives exactly the premultiplied pixels QImage
// gives, and every sound the length SDL finds, so no pixel or timing changes with
// the platform the machine runs on.
#include <gtest/gtest.h>

#include <SDL.h>

#include <QImage>
#include <filesystem>
#include <string>

#include "headless/AssetFiles.h"

namespace {

namespace fs = std::filesystem;

// Every .png in the asset Bitmaps folder is walked and any other file is skipped; the count at the
// end keeps an empty or wrong folder from passing.
TEST(AssetReaders, EveryBitmapDecodesToTheToolkitsPixels) {
    int checked = 0;
    for (const auto& e : fs::directory_iterator(fs::path(VARNOCK_ASSET_DIR) / "Bitmaps")) {
        if (e.path().extension() != ".png") continue;
        const std::string path = e.path().string();
        QImage want(QString::fromStdString(path), "PNG");
        ASSERT_FALSE(want.isNull()) << path;
        // Both sides are compared as premultiplied ARGB 32-bit values, the layout the decoder is
        // held to.
        want = want.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        vn::BitmapPtr got = vn::DecodePngFile(path);
        ASSERT_NE(got, nullptr) << path;
        ASSERT_EQ(got->w, want.width()) << path;
        ASSERT_EQ(got->h, want.height()) << path;
        int differ = 0;
        for (int y = 0; y < want.height(); ++y) {
            const auto* line = reinterpret_cast<const uint32_t*>(want.constScanLine(y));
            // Mismatches are counted rather than asserted one by one, so a bad bitmap fails once
            // with its path instead of once per pixel.
            for (int x = 0; x < want.width(); ++x) differ += got->At(x, y) != line[x];
        }
        EXPECT_EQ(differ, 0) << path;
        ++checked;
    }
    EXPECT_GT(checked, 100);
}

// Translucent and palette pixels too, not only the opaque truecolour of our artwork.
TEST(AssetReaders, TranslucentAndPalettePixelsMatchTheToolkit) {
    const std::string dir = ::testing::TempDir();
    QImage argb(7, 5, QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
            argb.setPixel(x, y, qRgba(37 * x + 11, 53 * y + 7, 255 - 30 * x, (x * 41 + y * 57) % 256));
    // The palette and grey copies reach decoder paths that the truecolour artwork never does.
    const QImage indexed = argb.convertToFormat(QImage::Format_Indexed8);
    const QImage grey = argb.convertToFormat(QImage::Format_Grayscale8);
    int n = 0;
    for (const QImage& img : {argb, indexed, grey}) {
        const std::string path = dir + "vn-png-" + std::to_string(n++) + ".png";
        ASSERT_TRUE(img.save(QString::fromStdString(path), "PNG"));
        // The expected pixels come from reading the saved file back, since saving may change what
        // the in-memory image held.
        const QImage want = QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        vn::BitmapPtr got = vn::DecodePngFile(path);
        ASSERT_NE(got, nullptr) << path;
        for (int y = 0; y < want.height(); ++y)
            for (int x = 0; x < want.width(); ++x)
                EXPECT_EQ(got->At(x, y), want.pixel(x, y)) << path << " at " << x << "," << y;
        fs::remove(path);
    }
}

TEST(AssetReaders, ADamagedOrMissingPngIsNoBitmap) {
    const std::string path = ::testing::TempDir() + "vn-bad.png";
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    // Only a few bytes, not a complete image, so the decoder must return null rather than a
    // partial bitmap.
    std::fputs("\x89PNG\r\n\x1a\nnot really", f);
    std::fclose(f);
    EXPECT_EQ(vn::DecodePngFile(path), nullptr);
    EXPECT_EQ(vn::DecodePngFile(path + ".missing"), nullptr);
    fs::remove(path);
}

TEST(AssetReaders, EverySoundLastsWhatSdlFinds) {
    int checked = 0;
    for (const auto& e : fs::directory_iterator(fs::path(VARNOCK_ASSET_DIR) / "Sounds")) {
        if (e.path().extension() != ".wav") continue;
        const std::string path = e.path().string();
        SDL_AudioSpec spec;
        Uint8* buf = nullptr;
        Uint32 len = 0;
        ASSERT_NE(SDL_LoadWAV(path.c_str(), &spec, &buf, &len), nullptr) << path;
        // Bytes per sample frame: 16-bit stereo gives 2 * 2 = 4.
        const int bytesPerFrame = int(SDL_AUDIO_BITSIZE(spec.format) / 8) * spec.channels;
        // Whole frames first, then milliseconds, both truncating: 176400 bytes of 16-bit stereo at
        // 44100 Hz is 44100 frames, or 1000 ms, and WavDurationMs must round the same way.
        const int64_t want = int64_t(len) / bytesPerFrame * 1000 / spec.freq;
        SDL_FreeWAV(buf);
        EXPECT_EQ(vn::WavDurationMs(path), want) << path;
        // A zero length would also match a reader that fails, so every sound must last something.
        EXPECT_GT(want, 0) << path;
        ++checked;
    }
    EXPECT_GT(checked, 20);
    // A missing sound reads as 0 ms rather than as an error.
    EXPECT_EQ(vn::WavDurationMs(std::string(VARNOCK_ASSET_DIR) + "Sounds/NoSuchSound.wav"), 0);
}

}  // namespace
