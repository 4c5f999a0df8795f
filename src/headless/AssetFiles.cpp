#include "headless/AssetFiles.h"

#include <png.h>
#include <sndfile.h>

#include <map>
#include <mutex>
#include <vector>

namespace vn {

// Alpha-weighted colour, rounded the way the screen's painter premultiplies, so a
// translucent pixel holds the same value whichever platform loaded it.
static uint32_t Premultiply(uint32_t p) {
    const uint32_t a = p >> 24;
    if (a == 255) return p;
    if (a == 0) return 0;
    uint32_t rb = (p & 0xff00ffu) * a;
    rb = ((rb + ((rb >> 8) & 0xff00ffu) + 0x800080u) >> 8) & 0xff00ffu;
    uint32_t g = ((p >> 8) & 0xffu) * a;
    g = (g + ((g >> 8) & 0xffu) + 0x80u) & 0xff00u;
    return (a << 24) | rb | g;
}

BitmapPtr DecodePngFile(const std::string& path) {
    // The simplified reader expands palettes, grey and transparency itself and reports
    // a damaged file as failure rather than jumping out of our frames.
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&img, path.c_str())) return nullptr;
    img.format = PNG_FORMAT_RGBA;
    if (img.width == 0 || img.height == 0 || img.width > 16384 || img.height > 16384) {
        png_image_free(&img);
        return nullptr;
    }
    std::vector<png_byte> rgba(PNG_IMAGE_SIZE(img));
    if (!png_image_finish_read(&img, nullptr, rgba.data(), 0, nullptr)) {
        png_image_free(&img);
        return nullptr;
    }
    auto s = std::make_shared<Surface>(int(img.width), int(img.height));
    const png_byte* b = rgba.data();
    for (uint32_t& px : s->MutablePixels()) {
        px = Premultiply(uint32_t(b[3]) << 24 | uint32_t(b[0]) << 16 | uint32_t(b[1]) << 8 | uint32_t(b[2]));
        b += 4;
    }
    return s;
}

BitmapPtr LoadPngBitmap(const std::string& folder, const std::string& name) {
    static std::map<std::string, BitmapPtr> cache;
    static std::mutex m;
    std::lock_guard lock(m);
    std::string path = folder;
    if (!path.empty() && path.back() != '/') path += '/';
    path += "Bitmaps/" + name + ".png";
    auto it = cache.find(path);
    if (it != cache.end()) return it->second;
    BitmapPtr out = DecodePngFile(path);
    cache[path] = out;  // a missing file stays missing for the run: no retry storms
    return out;
}

int64_t WavDurationMs(const std::string& path) {
    SF_INFO info{};
    SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
    if (!f) return 0;
    sf_close(f);
    if (info.samplerate <= 0 || info.frames <= 0) return 0;
    return int64_t(info.frames) * 1000 / info.samplerate;
}

}  // namespace vn
