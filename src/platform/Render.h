#pragma once
// Draws a window from its control list: background, then every shown control in
// z-order (named bitmaps and drawn surfaces), captions of visible opaque labels.
#include <QImage>

#include "core/Platform.h"
#include "core/Window.h"

class QPainter;

namespace vn {

// Paint the part of the window inside `area` (the whole window by default).
void PaintWindow(QPainter& p, Platform& plat, Window& w, QRect area = {});
QImage RenderWindow(Platform& plat, Window& w);
// A cheap fingerprint of how a control shows (0 when it does not), so views repaint
// only the controls that changed.
uint64_t ControlSignature(const Window& w, const Control& c);

}  // namespace vn
