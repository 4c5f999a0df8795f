// Reel symbols, 48x48 on the white of the reel band: nine fruits, nine portrait
// heads for the second set, and the three marks (a player, a football, a BONUS band)
// laid over them. Picture n: 1..36 fruits (code + 1), 37..72 portraits (code + 37),
// where code = fruit + 9 * mark.
#include "Art.h"

#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace artgen {
namespace {

// Shared dark brown pen colour for the outlines of the fruits and the portrait heads.
const QColor kOutline(40, 24, 20);

QRadialGradient Shade(QPointF c, double r, QColor base) {
    QRadialGradient g(c - QPointF(r * 0.35, r * 0.4), r * 1.35);
    g.setColorAt(0.0, base.lighter(175));
    g.setColorAt(0.35, base);
    g.setColorAt(1.0, base.darker(190));
    return g;
}

// Draws the leaf in its own rotated frame, base at the origin and tip at (len, 0); save and
// restore keep the translate and rotate from leaking into the caller's later drawing.
void Leaf(QPainter& p, QPointF base, double angleDeg, double len) {
    p.save();
    p.translate(base);
    p.rotate(angleDeg);
    QPainterPath s;
    s.moveTo(0, 0);
    // The two quadratic halves meet at both ends and form a lens whose widest point is about 0.19
    // len either side of the midrib.
    s.quadTo(len * 0.5, -len * 0.38, len, 0);
    s.quadTo(len * 0.5, len * 0.38, 0, 0);
    QLinearGradient g(QPointF(0, -len * 0.3), QPointF(0, len * 0.3));
    g.setColorAt(0, QColor(120, 210, 70));
    g.setColorAt(1, QColor(30, 120, 30));
    p.setPen(QPen(QColor(20, 70, 20), 1.1));
    p.setBrush(g);
    p.drawPath(s);
    p.setPen(QPen(QColor(20, 90, 20), 0.8));
    p.drawLine(QPointF(1, 0), QPointF(len * 0.85, 0));
    p.restore();
}

// Soft white highlight fading from alpha at the centre to nothing at radius max(rx, ry); it leaves
// the pen off and this brush set, so anything drawn after it must set its own pen and brush.
void Gloss(QPainter& p, QPointF c, double rx, double ry, int alpha = 170) {
    QRadialGradient g(c, std::max(rx, ry));
    g.setColorAt(0, QColor(255, 255, 255, alpha));
    g.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(c, rx, ry);
}

// Both stems are drawn before the fruit so each cherry covers the lower end of its stem; they meet
// at (29, 7), where the leaf is anchored.
void Cherry(QPainter& p) {
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(50, 110, 30), 2.2, Qt::SolidLine, Qt::RoundCap));
    QPainterPath st;
    st.moveTo(15, 30);
    st.cubicTo(17, 20, 23, 12, 29, 7);
    st.moveTo(32, 33);
    st.cubicTo(32, 22, 30, 14, 29, 7);
    p.drawPath(st);
    Leaf(p, QPointF(29, 7), -10, 14);
    // Each cherry gets its own Shade centred on itself, so the highlight sits on the upper left of
    // each one.
    const QPointF c[2] = {QPointF(15, 33), QPointF(32, 35)};
    for (const QPointF& q : c) {
        p.setPen(QPen(kOutline, 1.4));
        p.setBrush(Shade(q, 10, QColor(220, 20, 30)));
        p.drawEllipse(q, 10, 9.5);
        Gloss(p, q + QPointF(-3.5, -3.5), 3, 2.2);
    }
}

// The crease and the stem start at the same point (24, 11), the top of the plum's outline.
void Plum(QPainter& p) {
    QPointF c(24, 28);
    p.setPen(QPen(kOutline, 1.4));
    p.setBrush(Shade(c, 17, QColor(130, 40, 160)));
    p.drawEllipse(c, 16, 17.5);
    p.setPen(QPen(QColor(80, 20, 100, 200), 1.3));
    p.setBrush(Qt::NoBrush);
    QPainterPath crease;
    crease.moveTo(24, 11);
    crease.cubicTo(30, 20, 30, 34, 25, 45);
    p.drawPath(crease);
    Gloss(p, QPointF(17, 21), 5, 7, 140);
    p.setPen(QPen(QColor(90, 60, 20), 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(24, 11), QPointF(26, 4));
    Leaf(p, QPointF(25.5, 6), -25, 13);
}

// A lemon outline built from two cubic curves between the pointed ends at (4, 27) and (44, 25);
// the two small knobs are drawn at those ends.
void Lemon(QPainter& p) {
    QPainterPath s;
    s.moveTo(4, 27);
    s.cubicTo(8, 12, 40, 10, 44, 25);
    s.cubicTo(41, 40, 8, 42, 4, 27);
    p.setPen(QPen(QColor(120, 90, 0), 1.4));
    p.setBrush(Shade(QPointF(24, 26), 20, QColor(250, 220, 30)));
    p.drawPath(s);
    p.setBrush(QColor(230, 200, 20));
    p.drawEllipse(QPointF(4, 27), 2.2, 1.8);
    p.drawEllipse(QPointF(44, 25), 2.2, 1.8);
    Gloss(p, QPointF(18, 20), 8, 3.5, 170);
    Leaf(p, QPointF(30, 15), -40, 12);
}

// Dimples are drawn with no pen and a translucent darker orange, so they tint the shaded peel
// rather than cover it.
void Orange(QPainter& p) {
    QPointF c(24, 28);
    p.setPen(QPen(QColor(120, 50, 0), 1.4));
    p.setBrush(Shade(c, 18, QColor(255, 140, 10)));
    p.drawEllipse(c, 17.5, 17);
    // Peel dimples.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 90, 0, 110));
    // Nine fixed dimple positions, each drawn with radius 0.9.
    const QPointF dots[] = {{14, 30}, {20, 37}, {29, 38}, {35, 31}, {33, 22}, {27, 33}, {19, 24}, {24, 42}, {37, 37}};
    for (const QPointF& d : dots) p.drawEllipse(d, 0.9, 0.9);
    Gloss(p, QPointF(17, 21), 6, 4.5, 180);
    p.setPen(QPen(QColor(90, 60, 20), 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(24, 12), QPointF(24, 8));
    Leaf(p, QPointF(24, 9), -30, 15);
}

// Three nested lower half discs share the centre (24, 17): diameters 44, 38 and 34 give a 3 px
// green rind, a 2 px pale band and then the red.
void Melon(QPainter& p) {
    // A slice: flesh on top, rind below, seeds in the red.
    QPointF c(24, 17);
    p.setPen(QPen(QColor(20, 70, 20), 1.4));
    p.setBrush(QColor(40, 130, 40));
    // Qt angles are in sixteenths of a degree: start 180 and span 180 sweep from the left through
    // the bottom to the right, which gives the lower half.
    p.drawPie(QRectF(c.x() - 22, c.y() - 22, 44, 44), 180 * 16, 180 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(170, 230, 140));
    p.drawPie(QRectF(c.x() - 19, c.y() - 19, 38, 38), 180 * 16, 180 * 16);
    QRadialGradient g(c + QPointF(0, 4), 18);
    g.setColorAt(0, QColor(255, 90, 90));
    g.setColorAt(1, QColor(220, 20, 40));
    p.setBrush(g);
    p.drawPie(QRectF(c.x() - 17, c.y() - 17, 34, 34), 180 * 16, 180 * 16);
    p.setPen(QPen(QColor(20, 70, 20), 1.4));
    p.setBrush(Qt::NoBrush);
    // The flat top edge across the full 44 px width closes the half discs with one outline.
    p.drawLine(QPointF(2, 17), QPointF(46, 17));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(25, 15, 10));
    const QPointF seeds[] = {{14, 22}, {20, 27}, {28, 27}, {34, 22}, {24, 21}, {17, 31}, {31, 31}};
    for (const QPointF& s : seeds) p.drawEllipse(s, 1.2, 1.8);
    Gloss(p, QPointF(16, 21), 5, 2, 120);
}

// The outline runs from the crown at (24, 6) down the left side, along the rim at y 38 and back up
// the right side.
void Bell(QPainter& p) {
    QPainterPath s;
    s.moveTo(24, 6);
    s.cubicTo(13, 6, 12, 18, 12, 26);
    s.cubicTo(12, 32, 9, 35, 5, 38);
    s.lineTo(43, 38);
    s.cubicTo(39, 35, 36, 32, 36, 26);
    s.cubicTo(36, 18, 35, 6, 24, 6);
    s.closeSubpath();
    QLinearGradient g(QPointF(6, 0), QPointF(42, 0));
    g.setColorAt(0, QColor(160, 100, 10));
    g.setColorAt(0.3, QColor(255, 230, 110));
    g.setColorAt(0.6, QColor(235, 170, 30));
    g.setColorAt(1, QColor(140, 85, 5));
    p.setPen(QPen(QColor(90, 55, 0), 1.4));
    p.setBrush(QColor(230, 170, 40));
    // Drawn before the body so the bell and its rim hide the top of the clapper and only the part
    // below y 40 shows.
    p.drawEllipse(QPointF(24, 41.5), 4.5, 4.5);  // clapper
    p.setBrush(g);
    p.drawPath(s);
    p.drawRoundedRect(QRectF(4, 36, 40, 4), 2, 2);
    p.drawEllipse(QPointF(24, 5), 3, 2.5);
    Gloss(p, QPointF(18, 18), 3, 8, 160);
}

// One gradient plate with white BAR text scaled to 0.82 of the plate height: 16.4 for the single
// bar (height 20) and about 13.9 for each of the double bar's plates (height 17).
void BarPlate(QPainter& p, const QRectF& r, const QColor& c) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, c.lighter(150));
    g.setColorAt(0.5, c);
    g.setColorAt(1, c.darker(170));
    p.setPen(QPen(QColor(10, 10, 10), 1.6));
    p.setBrush(g);
    p.drawRoundedRect(r, 3, 3);
    OutlinedText(p, "BAR", Font(r.height() * 0.82, true), r.center().x(), r.center().y(),
                 QBrush(Qt::white), QColor(0, 0, 0), 2.2);
}

void Bar(QPainter& p) { BarPlate(p, QRectF(3, 14, 42, 20), QColor(30, 170, 50)); }

// Two plates of height 17 at y 5 and 26 leave a 4 px gap between them.
void DoubleBar(QPainter& p) {
    BarPlate(p, QRectF(3, 5, 42, 17), QColor(215, 25, 30));
    BarPlate(p, QRectF(3, 26, 42, 17), QColor(215, 25, 30));
}

// The glyph is turned into a path, so its size comes from the scaling below and not from the font
// size of 52.
void Seven(QPainter& p) {
    QPainterPath s;
    s.addText(0, 0, Font(52, true, false, true), "7");
    QRectF b = s.boundingRect();
    // QTransform applies these in reverse: the glyph's bounding box centre moves to the origin,
    // the glyph is scaled to 40 px tall and then moved to (24, 24.5).
    QTransform t;
    t.translate(24, 24.5);
    t.scale(40.0 / b.height(), 40.0 / b.height());
    t.translate(-b.center().x(), -b.center().y());
    s = t.map(s);
    // A 4 px dark stroke with no fill is drawn first; the fill drawn over it covers the inner
    // half, leaving a 2 px dark rim outside the glyph.
    p.setPen(QPen(QColor(30, 0, 0), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(s);
    QLinearGradient g(QPointF(0, 5), QPointF(0, 45));
    g.setColorAt(0, QColor(255, 110, 90));
    g.setColorAt(0.45, QColor(230, 20, 20));
    g.setColorAt(1, QColor(140, 0, 0));
    // The second pass fills the glyph with the red gradient and adds a thin gold edge on top of
    // the dark rim.
    p.setPen(QPen(QColor(255, 215, 80), 1.2));
    p.setBrush(g);
    p.drawPath(s);
}

// --- portraits ------------------------------------------------------------------

struct Face {
    // Colours for one head; trim is the collar's V lines.
    QColor skin, hair, shirt, trim;
    int hairStyle;  // 0 side parting, 1 curly, 2 bald, 3 spiky, 4 long, 5 flat top, 6 mullet, 7 quiff, 8 headband
    bool moustache;
};

// Indexed by the fruit number 0..8, and each entry's hairStyle equals its own index, so every hair
// style is used exactly once.
const Face kFaces[9] = {
    {QColor(245, 200, 165), QColor(90, 55, 25), QColor(220, 30, 30), Qt::white, 0, false},
    {QColor(140, 90, 60), QColor(25, 18, 12), QColor(255, 215, 0), QColor(20, 60, 160), 1, false},
    {QColor(240, 195, 160), QColor(110, 80, 50), QColor(30, 90, 200), Qt::white, 2, true},
    {QColor(250, 210, 180), QColor(240, 200, 80), QColor(20, 140, 60), Qt::white, 3, false},
    {QColor(235, 190, 150), QColor(60, 35, 20), QColor(120, 30, 120), QColor(255, 215, 0), 4, false},
    {QColor(95, 60, 40), QColor(15, 10, 8), QColor(250, 120, 20), Qt::black, 5, false},
    {QColor(245, 205, 175), QColor(200, 90, 30), QColor(0, 150, 200), Qt::white, 6, true},
    {QColor(225, 175, 135), QColor(30, 20, 15), QColor(250, 250, 250), QColor(200, 20, 20), 7, false},
    {QColor(245, 200, 170), QColor(150, 110, 60), QColor(30, 30, 30), QColor(255, 255, 255), 8, false},
};

// Draw order sets what covers what: shirt, then neck, ears and head, then hair over the head, then
// the face on top, so brows and eyes are never hidden by the hair.
void Portrait(QPainter& p, const Face& f) {
    // Shirt and collar.
    QPainterPath body;
    body.moveTo(6, 48);
    body.cubicTo(6, 38, 14, 35, 24, 35);
    body.cubicTo(34, 35, 42, 38, 42, 48);
    body.closeSubpath();
    p.setPen(QPen(kOutline, 1.2));
    p.setBrush(f.shirt);
    p.drawPath(body);
    p.setPen(QPen(f.trim, 2.2));
    p.drawLine(QPointF(18, 36.5), QPointF(24, 42));
    p.drawLine(QPointF(30, 36.5), QPointF(24, 42));
    // Neck and head.
    p.setPen(QPen(kOutline, 1.2));
    // The ears use the head's gradient brush and are drawn before the head, so the head ellipse
    // covers their inner halves.
    p.setBrush(f.skin.darker(115));
    p.drawRect(QRectF(20, 30, 8, 7));
    p.setBrush(Shade(QPointF(24, 21), 13, f.skin));
    p.drawEllipse(QPointF(10.5, 21), 2.5, 3.5);  // ears
    p.drawEllipse(QPointF(37.5, 21), 2.5, 3.5);
    p.drawEllipse(QPointF(24, 20), 13, 14.5);
    // Hair.
    p.setBrush(f.hair);
    // Hair styles outside 0..8 match no case and draw no hair.
    p.setPen(QPen(f.hair.darker(150), 1));
    switch (f.hairStyle) {
        case 0: {
            QPainterPath h;
            h.moveTo(11, 18);
            h.cubicTo(10, 5, 36, 2, 37, 17);
            h.cubicTo(30, 10, 22, 13, 17, 9);
            h.cubicTo(15, 13, 13, 15, 11, 18);
            p.drawPath(h);
            break;
        }
        // Nine curls at angles π to 2π in steps of π/8; with y pointing down they run over the top
        // of the head from (12, 14) through (24, 5) to (36, 14).
        case 1:
            for (int i = 0; i < 9; ++i) {
                double a = M_PI + i * M_PI / 8;
                p.drawEllipse(QPointF(24 + std::cos(a) * 12, 14 + std::sin(a) * 9), 5, 5);
            }
            break;
        case 2:
            // Two chords, the left half of one ellipse and the right half of the other, leave side
            // tufts and a bare crown.
            p.drawChord(QRectF(10, 12, 6, 14), 90 * 16, 180 * 16);
            p.drawChord(QRectF(32, 12, 6, 14), -90 * 16, 180 * 16);
            break;
        case 3:
            // Seven spikes 4 px apart; the tip height alternates between 1.5 and 3.5 with i % 2.
            for (int i = 0; i < 7; ++i) {
                double x = 12 + i * 4;
                QPolygonF sp;
                sp << QPointF(x - 3, 13) << QPointF(x + 0.5, 1.5 + (i % 2) * 2) << QPointF(x + 4, 13);
                p.drawPolygon(sp);
            }
            break;
        case 4: {
            QPainterPath h;
            h.moveTo(10, 32);
            h.cubicTo(6, 10, 14, 4, 24, 4.5);
            h.cubicTo(34, 4, 42, 10, 38, 32);
            h.cubicTo(36, 22, 35, 14, 24, 12);
            h.cubicTo(13, 14, 12, 22, 10, 32);
            p.drawPath(h);
            break;
        }
        case 5:
            p.drawRect(QRectF(11, 2.5, 26, 10));
            break;
        case 6: {
            QPainterPath h;
            h.moveTo(11, 17);
            h.cubicTo(10, 4, 38, 4, 37, 17);
            h.lineTo(39, 31);
            h.lineTo(35, 27);
            h.cubicTo(34, 14, 14, 14, 13, 27);
            h.lineTo(9, 31);
            h.closeSubpath();
            p.drawPath(h);
            break;
        }
        case 7: {
            QPainterPath h;
            h.moveTo(11, 17);
            h.cubicTo(8, 2, 30, -3, 39, 8);
            h.cubicTo(33, 8, 36, 12, 37, 17);
            h.cubicTo(30, 11, 17, 11, 11, 17);
            p.drawPath(h);
            break;
        }
        case 8:
            // The upper half of an ellipse as hair, then a red band drawn across it as the
            // headband.
            p.drawChord(QRectF(11, 4, 26, 20), 0, 180 * 16);
            p.setBrush(QColor(230, 30, 30));
            p.setPen(QPen(QColor(120, 0, 0), 0.8));
            p.drawRect(QRectF(11, 11, 26, 4));
            break;
    }
    // Eyes, brows, nose and a grin.
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(19, 20), 2.8, 2.2);
    p.drawEllipse(QPointF(29, 20), 2.8, 2.2);
    p.setBrush(QColor(30, 30, 60));
    p.drawEllipse(QPointF(19.6, 20.2), 1.3, 1.5);
    p.drawEllipse(QPointF(29.6, 20.2), 1.3, 1.5);
    p.setPen(QPen(f.hair.darker(120), 1.3, Qt::SolidLine, Qt::RoundCap));
    // The bool comparison adds 0 or 1, so the spiky style's brows sit 1 px higher at their outer
    // ends.
    p.drawLine(QPointF(16, 16.5 - (f.hairStyle == 3)), QPointF(21.5, 17));
    p.drawLine(QPointF(26.5, 17), QPointF(32, 16.5 - (f.hairStyle == 3)));
    p.setPen(QPen(f.skin.darker(150), 1.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(24, 21), QPointF(25.5, 25.5));
    p.drawLine(QPointF(25.5, 25.5), QPointF(23.5, 26));
    if (f.moustache) {
        p.setPen(Qt::NoPen);
        p.setBrush(f.hair);
        // The upper half of a chord fills the space between the nose and the mouth.
        p.drawChord(QRectF(18, 25.5, 12, 5), 0, 180 * 16);
    }
    // A quadratic curve closed back to its start gives a white half-moon grin with a dark red
    // edge.
    p.setPen(QPen(QColor(120, 30, 30), 1.4, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::white);
    QPainterPath m;
    m.moveTo(19.5, 28.5);
    m.quadTo(24, 32.5, 28.5, 28.5);
    m.closeSubpath();
    p.drawPath(m);
}

// --- marks ----------------------------------------------------------------------

void ManMark(QPainter& p) {
    // A little player with a white halo, bottom right.
    QRectF box(35, 25.5, 11.5, 22);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 235));
    // The halo is a little larger than the figure's box and nearly opaque (alpha 235), so the
    // player stands out from the picture under it.
    p.drawRoundedRect(box.adjusted(-1.8, -1.5, 1.5, 0.5), 4, 4);
    PlayerFigure(p, box, TeamKit(QColor(70, 40, 20)), false);
}

// A white disc of radius 9.5 behind the football at (39, 39) separates it from the picture
// underneath.
void BallMark(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(39, 39), 9.5, 9.5);
    Football(p, QPointF(39, 39), 8);
}

// The band is drawn in a frame rotated 13 degrees about (24, 39.5); at 60 px wide it runs past
// both sides of the 48 px picture, and the image edges clip it.
void BonusMark(QPainter& p) {
    p.save();
    p.translate(24, 39.5);
    p.rotate(-13);
    QRectF band(-30, -6, 60, 12);
    QLinearGradient g(band.topLeft(), band.bottomLeft());
    g.setColorAt(0, QColor(255, 230, 60));
    g.setColorAt(1, QColor(235, 140, 0));
    p.setPen(QPen(QColor(120, 20, 0), 1.3));
    p.setBrush(g);
    p.drawRect(band);
    OutlinedText(p, "BONUS", Font(10.5, true), 0, 0.3, QBrush(QColor(210, 10, 20)), Qt::white, 2.6);
    p.restore();
}

// fruit must be 0..8; SymbolPicture makes sure of that with % 9. Outside that range the fruit
// switch draws nothing.
void DrawFruit(QPainter& p, int fruit, bool portrait) {
    if (portrait) {
        Portrait(p, kFaces[fruit]);
        return;
    }
    switch (fruit) {
        case 0: Cherry(p); break;
        case 1: Plum(p); break;
        case 2: Lemon(p); break;
        case 3: Orange(p); break;
        case 4: Melon(p); break;
        case 5: Bell(p); break;
        case 6: Bar(p); break;
        case 7: DoubleBar(p); break;
        case 8: Seven(p); break;
    }
}

}  // namespace

// Worked example: number 50 is a portrait, code 13, fruit 4, mark 1, so it gives the long-haired
// head with the player mark; number 12 gives code 11, the lemon with the player mark.
QImage SymbolPicture(int number) {
    const bool portrait = number > 36;
    const int code = (number - 1) % 36, fruit = code % 9, mark = code / 9;
    QImage img(48, 48, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // save and restore wrap only the fruit, so the marks below are drawn in untransformed 48x48
    // coordinates.
    p.save();
    if (mark == 1 || mark == 2) {
        // Leave the corner to the mark: the picture shrinks a little up and left.
        p.translate(2, 1);
        // Scale 0.86 squeezes the 48 px picture to about 41.3 px, placed from (2, 1), which leaves
        // room at the lower right for a player or ball mark.
        p.scale(0.86, 0.86);
    } else if (mark == 3) {
        // Leave the lower part to the band.
        p.translate(6.5, 0);
        // Scale 0.73 gives 35 px, and the 6.5 px shift centres it horizontally ((48 - 35) / 2),
        // which leaves y 35..48 free for the BONUS band.
        p.scale(0.73, 0.73);
    }
    DrawFruit(p, fruit, portrait);
    p.restore();
    // Each mark is drawn after the fruit so it always lies on top.
    if (mark == 1) ManMark(p);
    if (mark == 2) BallMark(p);
    if (mark == 3) BonusMark(p);
    p.end();
    return img;
}

// The outputs are named Fruit1..Fruit72, picReel0..2, a white blank the same 55x144 size as a reel
// picture, and the shade overlay.
void MakeSymbols(Sink& sink) {
    for (int n = 1; n <= 72; ++n) sink.Bitmap(QString("Fruit%1").arg(n), SymbolPicture(n));
    for (int r = 0; r < 3; ++r) sink.Bitmap(QString("picReel%1").arg(r), ReelAtRest(r));
    // Same size and format as ReelAtRest's image, so it can stand in for a reel with no symbols.
    QImage blank(55, 144, QImage::Format_RGB32);
    blank.fill(Qt::white);
    sink.Bitmap("picReelBlank", blank);
    sink.Bitmap("imgReelShade", ReelShade());
}

// The reel strips, as the machine lays them out (rows 0..2 are all the start
// pictures need, but the whole table keeps the picture honest if that changes).
static const int kStrip[25][3] = {
    {21, 23, 6}, {0, 8, 9},   {17, 12, 7},  {23, 0, 31}, {1, 25, 1},   {34, 11, 9},  {2, 6, 4},
    {3, 9, 1},   {9, 4, 20},  {2, 32, 0},   {5, 1, 5},   {12, 24, 21}, {8, 1, 6},    {19, 7, 14},
    {4, 2, 0},   {3, 10, 33}, {0, 3, 12},   {10, 18, 19}, {18, 2, 2},  {6, 4, 16},   {2, 17, 0},
    {13, 3, 26}, {1, 18, 11}, {23, 4, 1},   {7, 6, 22}};

// Builds one reel's resting picture from three 48 px rows, 144 px in all, drawn 2 px in from the
// left of the 55 px strip.
QImage ReelAtRest(int reel) {
    QImage img(55, 144, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    // Strip codes run 0..35 and the + 1 turns them into picture numbers 1..36, so reels at rest
    // only show the fruit set, never portraits.
    for (int row = 0; row < 3; ++row) p.drawImage(2, 48 * row, SymbolPicture(kStrip[row][reel] + 1));
    p.end();
    return img;
}

QImage ReelShade() {
    // The reel is a drum seen through a flat window: the surface turns away from the
    // eye towards the top and bottom edges and gets less light there, and the lamp
    // above the glass leaves a soft streak across the middle row. One translucent
    // picture laid over the window gives that look while the symbols underneath stay
    // exactly as drawn. Worked out per pixel, so it is the same on every build.
    const int w = 55, h = 144;
    const double turn = 65.0 * M_PI / 180.0;  // how far round the drum the window shows
    const double lineY = 71.0;                // the highlight sits on the win line, a touch above
    QImage img(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y) {
        // t runs from about -0.993 at the top row through 0 at the middle to about 0.993 at the
        // bottom, sampled at pixel centres.
        const double t = (y + 0.5) / h * 2.0 - 1.0;
        // Normalised so the drum term is 0 at the centre and 1 at t = ±1. At the top row, t·turn ≈
        // -1.127 and away ≈ 0.5696 / 0.5774 ≈ 0.99, so drum ≈ 0.66·0.98 ≈ 0.65, an alpha of about
        // 165.
        const double away = (1.0 - std::cos(t * turn)) / (1.0 - std::cos(turn));
        const double drum = 0.66 * std::pow(away, 1.35);
        // A Gaussian of width 9 px centred on y 71; at y 71 it gives about 0.17, and 27 px away it
        // has fallen to almost nothing.
        const double gloss = 0.17 * std::exp(-std::pow((y + 0.5 - lineY) / 9.0, 2.0));
        for (int x = 0; x < w; ++x) {
            // The window's frame throws a narrow shadow on the drum at either side.
            const double side = 0.22 * (std::exp(-(x + 0.5) / 2.2) + std::exp(-(w - x - 0.5) / 2.2));
            // Drum and side shadows combine like stacked translucent layers: together they let
            // through the product of what each lets through.
            const double dark = 1.0 - (1.0 - drum) * (1.0 - side);
            // Darkening first, then the light on top of it, as one layer.
            const double a = 1.0 - (1.0 - dark) * (1.0 - gloss);
            const int alpha = std::clamp(int(std::lround(a * 255.0)), 0, 255);
            // With straight alpha, a pixel of value grey and coverage a adds grey·a of light, and
            // grey = 255·gloss / a makes that exactly 255·gloss. In the middle of the win line
            // gloss ≈ a ≈ 0.17, so the pixel is white at alpha about 43. The a > 0 test keeps the
            // division away from zero.
            const int grey = a > 0 ? std::clamp(int(std::lround(255.0 * gloss / a)), 0, 255) : 0;
            // Lit pixels get 6 more blue, a slightly cool tint; fully dark pixels stay pure black.
            img.setPixel(x, y, qRgba(grey, grey, std::min(255, grey + 6 * (grey > 0)), alpha));
        }
    }
    return img;
}

}  // namespace artgen
