/*
 * Wraps a surface's pixels in a Qt image, sharing rather than copying them.
 */
#include "platform/Assets.h"

#include <QImage>

namespace vn {

QImage SurfaceImage(const Surface& s) {
    // Each row is w*4 bytes: four bytes per pixel, no padding.
    return QImage(reinterpret_cast<const uchar*>(s.Pixels().data()), s.w, s.h, s.w * 4, QImage::Format_ARGB32_Premultiplied);
}

}  // namespace vn
