#pragma once
// Pieces shared by the feature board's pictures: the board, the pitch panel and the
// match TV. Everything here is drawn at the pixel sizes the feature window uses.
#include "Art.h"

#include <QRect>

namespace artgen {

// Our club's kit, the same as the figures of the base window's trail.
Kit HomeKit(bool lit = true);
// The visitors, so the two sides of a clip read apart at a glance.
Kit AwayKit();

// The largest bold condensed type (at most maxPx) that fits every line into r,
// drawn centred, line under line.
void FitLines(QPainter& p, const QRectF& r, const QStringList& lines, double maxPx, const QBrush& ink,
              const QColor& outline = QColor(0, 0, 0, 0), double outlineWidth = 0);

// A copy of `img` with its pixels made fully transparent (0,0,0,0) where `mask` is
// white, and the classic mask itself: black where the picture draws, white where the
// ground shows through. Pictures drawn "through their mask" come in these pairs.
QImage Cutout(const QImage& img, const QImage& coverage);
QImage MaskOf(const QImage& coverage);

// Generators of the feature window (Board.cpp, Pitch.cpp, TvClips.cpp).
void MakeBoard(Sink& sink);
void MakePitch(Sink& sink);
void MakeTvClips(Sink& sink);

// The board with every lamp off, for the contact sheet and the cut-outs.
QImage BoardBackground();
// The pitch panel with every cell dim.
QImage PitchBackground();
// Where a lit picture of the board sits in the window ((-1,-1) for none), and where
// pitch cell n sits on the pitch panel.
QPoint BoardPlace(const QString& name);
QPoint PitchCellPlace(int n);

}  // namespace artgen
