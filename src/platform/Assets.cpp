#include "platform/Assets.h"

#include <SDL.h>

#include <QImage>
#include <map>
#include <mutex>

namespace vn {

BitmapPtr LoadPngBitmap(const std::string& folder, const std::string& name) {
    static std::map<std::string, BitmapPtr> cache;
    static std::mutex m;
    std::lock_guard lock(m);
    std::string path = folder;
    if (!path.empty() && path.back() != '/') path += '/';
    path += "Bitmaps/" + name + ".png";
    auto it = cache.find(path);
    if (it != cache.end()) return it->second;
    QImage img;
    BitmapPtr out;
    if (img.load(QString::fromStdString(path), "PNG")) {
        // Premultiplied is what the painter blits without converting; for the opaque
        // pixels of our artwork it holds the same values as plain ARGB.
        img = img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        auto s = std::make_shared<Surface>(img.width(), img.height());
        for (int y = 0; y < img.height(); ++y) {
            const auto* line = reinterpret_cast<const uint32_t*>(img.constScanLine(y));
            std::copy(line, line + img.width(), s->MutablePixels().begin() + size_t(y) * size_t(img.width()));
        }
        out = s;
    }
    cache[path] = out;  // a missing file stays missing for the run: no retry storms
    return out;
}

int64_t WavDurationMs(const std::string& path) {
    SDL_AudioSpec spec;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    if (!SDL_LoadWAV(path.c_str(), &spec, &buf, &len)) return 0;
    const int bytesPerFrame = int(SDL_AUDIO_BITSIZE(spec.format) / 8) * spec.channels;
    int64_t ms = (bytesPerFrame > 0 && spec.freq > 0) ? int64_t(len) / bytesPerFrame * 1000 / spec.freq : 0;
    SDL_FreeWAV(buf);
    return ms;
}

QImage SurfaceImage(const Surface& s) {
    return QImage(reinterpret_cast<const uchar*>(s.Pixels().data()), s.w, s.h, s.w * 4, QImage::Format_ARGB32_Premultiplied);
}

}  // namespace vn
