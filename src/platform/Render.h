#pragma once
// Draws a window from its control list: background, then every shown control in
// z-order (named bitmaps and drawn surfaces), captions of visible opaque labels.
#include <QImage>

#include "core/Platform.h"
#include "core/Window.h"

class QPainter;

namespace vn {

void PaintWindow(QPainter& p, Platform& plat, Window& w);
QImage RenderWindow(Platform& plat, Window& w);
// A cheap fingerprint of everything that shows, so views repaint only on change.
uint64_t WindowSignature(Window& w);

}  // namespace vn
