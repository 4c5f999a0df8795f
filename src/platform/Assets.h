#pragma once
// Drawing the loaded assets with the toolkit. Loading itself is shared with the
// headless platform (headless/AssetFiles.h), so both see the same pixels.
#include "core/Surface.h"
#include "headless/AssetFiles.h"

class QImage;

namespace vn {

// Wrap a surface as an image (no copy; valid while the surface lives).
QImage SurfaceImage(const Surface& s);

}  // namespace vn
