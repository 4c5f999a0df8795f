// The printed-glass cabinet of the base machine and its lamp overlays.
//
// Everything is drawn by one routine with a lit/unlit switch per lamp. The window
// background is the cabinet with every lamp off; each lamp overlay is the same
// picture with every lamp on, cropped to that lamp's rectangle. Lamp art keeps a
// margin inside its rectangle where rectangles touch, so the crops line up with the
// background pixel for pixel whatever mix of lamps the game shows.
#include "Art.h"

#include <QRadialGradient>

#include <cmath>

namespace artgen {
namespace {

// One lamp of the window. Its name is both the bitmap name handed to the sink and the key that
// DrawBackground and DrawLamp match, exactly or by prefix, to choose what to paint. x, y, w and h
// give its rectangle in window pixels, used as clip, crop and layout reference.
struct Lamp {
    const char* name;
    int x, y, w, h;
};

// Lamp rectangles of the base window in pixels.
const Lamp kLamps[] = {
    {"imgStart", 434, 289, 71, 29},        {"imgCollect", 360, 289, 67, 29},
    {"imgCancel", 21, 287, 72, 31},        {"imgNudgeButton0", 129, 288, 69, 32},
    {"imgNudgeButton1", 208, 289, 63, 29}, {"imgNudgeButton2", 285, 289, 64, 29},
    {"imgNudge0", 50, 243, 60, 18},        {"imgNudge1", 82, 192, 37, 49},
    {"imgNudge2", 37, 169, 45, 50},        {"imgNudge3", 83, 139, 46, 50},
    {"imgNudge4", 39, 115, 45, 50},        {"imgLitWin10", 398, 105, 89, 14},
    {"imgLitWin9", 398, 118, 89, 15},      {"imgLitWin8", 398, 132, 89, 15},
    {"imgLitWin7", 398, 146, 89, 16},      {"imgLitWin6", 398, 160, 89, 15},
    {"imgLitWin5", 398, 174, 89, 15},      {"imgLitWin4", 398, 188, 89, 15},
    {"imgLitWin3", 398, 203, 84, 15},      {"imgLitWin2", 398, 217, 84, 15},
    {"imgLitWin1", 398, 231, 84, 15},      {"imgLitWin0", 398, 247, 96, 14},
    {"imgLose", 409, 263, 19, 8},          {"imgMan0", 94, 8, 11, 27},
    {"imgMan1", 118, 8, 11, 27},           {"imgMan2", 142, 8, 11, 27},
    {"imgMan3", 165, 8, 11, 27},           {"imgMan4", 189, 8, 11, 27},
    {"imgMan5", 213, 8, 11, 27},           {"imgMan6", 227, 8, 39, 27},
    {"imgMan7", 268, 8, 11, 27},           {"imgMan8", 292, 8, 11, 27},
    {"imgMan9", 317, 8, 11, 27},           {"imgMan10", 342, 8, 11, 27},
    {"imgMan11", 366, 8, 11, 27},          {"imgMan12", 391, 8, 11, 27},
    {"imgMan13", 416, 8, 11, 27},          {"imgFeatureHold", 436, 13, 55, 17},
    {"imgInsertCoins", 477, 48, 33, 36},   {"imgLogo", 15, 44, 120, 40},
};

// Size of the whole picture; every lamp rectangle and drawn coordinate is in this pixel space, and
// MakeCabinet crops from it.
constexpr int kW = 536, kH = 377;
// Left edges of the three reel windows, each kReelW wide: 145–200, 215–270 and 284–339, all inside
// the dark glass area 140–344 painted under them.
const int kReelX[3] = {145, 215, 284};
// Reels span rows 115–259, so the middle row is centred on row 187, where the win line is drawn.
constexpr int kReelY = 115, kReelW = 55, kReelH = 144;

const QColor kNavyTop(14, 30, 92), kNavyMid(28, 62, 160), kNavyDeep(6, 14, 52);
const QColor kInk(30, 16, 4);

// --- background ---------------------------------------------------------------

void Recess(QPainter& p, const QRectF& r, double radius) {
    p.save();
    p.setPen(Qt::NoPen);
    // Near-black at the top fading to navy at the bottom, so the plate reads as sunk into the
    // glass; save and restore leave the caller's pen and brush untouched.
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(3, 6, 22));
    g.setColorAt(1, QColor(10, 20, 60));
    p.setBrush(g);
    p.drawRoundedRect(r, radius, radius);
    p.restore();
}

// Fills only a ring of the given width: odd-even fill of the outer and inset rounded rectangles
// leaves the centre unpainted, so callers paint the inside themselves.
void ChromeBezel(QPainter& p, const QRectF& outer, double radius, double width) {
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(ChromePaint(outer));
    QPainterPath ring;
    ring.addRoundedRect(outer, radius, radius);
    QRectF inner = outer.adjusted(width, width, -width, -width);
    // The inner radius is clamped at zero, so a bezel wider than its corner radius gets square
    // inner corners; radius 5 and width 4 give 1, radius 4 and width 5 would give 0.
    ring.addRoundedRect(inner, std::max(0.0, radius - width), std::max(0.0, radius - width));
    ring.setFillRule(Qt::OddEvenFill);
    p.drawPath(ring);
    p.restore();
}

// Eight vertices every 45°, even ones at r and odd ones at 0.22·r, make a four-pointed star; with
// r = 5 the tips are 5 px out and the waist 1.1 px.
void Sparkle(QPainter& p, QPointF c, double r, int alpha) {
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 230, alpha));
    QPolygonF star;
    for (int i = 0; i < 8; ++i) {
        double a = i * M_PI / 4;
        double rr = (i % 2) ? r * 0.22 : r;
        star << c + QPointF(std::cos(a), std::sin(a)) * rr;
    }
    p.drawPolygon(star);
    p.restore();
}

void GoldText(QPainter& p, const QString& t, const QFont& f, double cx, double cy) {
    OutlinedText(p, t, f, cx, cy, QBrush(QColor(255, 214, 90)), QColor(40, 20, 0, 230), 2.0);
}

// Paints the cabinet with no lamp. Layers go in order, each over the ones before, so moving a
// block changes what covers what; RenderCabinet draws the lamps over all of this.
void DrawBackground(QPainter& p) {
    // Glass: deep navy at the edges, royal blue behind the reels.
    QRadialGradient glass(QPointF(250, 180), 330);
    glass.setColorAt(0.0, kNavyMid);
    glass.setColorAt(0.55, kNavyTop);
    glass.setColorAt(1.0, kNavyDeep);
    p.fillRect(QRect(0, 0, kW, kH), glass);

    // Sunburst behind the reel glass, printed a shade lighter.
    p.save();
    p.setPen(Qt::NoPen);
    const QPointF sun(242, 187);
    // Steps of π/18 are 10°; taking every second step gives 18 wedges with equal gaps between. A
    // length of 600 carries every wedge past the image edges, since the farthest corner, (536,
    // 377), is about 350 px from the centre.
    for (int i = 0; i < 36; i += 2) {
        double a0 = i * M_PI / 18, a1 = (i + 1) * M_PI / 18;
        QPolygonF w;
        w << sun << sun + QPointF(std::cos(a0), std::sin(a0)) * 600
          << sun + QPointF(std::cos(a1), std::sin(a1)) * 600;
        p.setBrush(QColor(120, 160, 255, 16));
        p.drawPolygon(w);
    }
    p.restore();

    // Diagonal gloss across the glass.
    {
        // Gradient along the diagonal from top-left to bottom-right, transparent except a narrow
        // band from 0.30 to 0.42 that peaks at alpha 22 at 0.36.
        QLinearGradient gl(QPointF(0, 0), QPointF(kW, kH));
        gl.setColorAt(0.0, QColor(255, 255, 255, 0));
        gl.setColorAt(0.30, QColor(255, 255, 255, 0));
        gl.setColorAt(0.36, QColor(255, 255, 255, 22));
        gl.setColorAt(0.42, QColor(255, 255, 255, 0));
        gl.setColorAt(1.0, QColor(255, 255, 255, 0));
        p.fillRect(QRect(0, 0, kW, kH), gl);
    }

    // Outer gold trim.
    GoldRim(p, QRectF(1.5, 1.5, kW - 3, kH - 3), 8, 3);

    // Trail band along the top.
    Recess(p, QRectF(88, 4, 347, 35), 6);
    GoldRim(p, QRectF(88, 4, 347, 35), 6, 1.5);
    // A socket behind each imgMan lamp, 2.5 px wider on each side and 1.5 px taller, so its
    // outline lies outside the lamp rectangle and stays in the background under every crop. Its
    // fill, (8, 14, 40), is the outer colour of an unlit figure's backlight.
    for (const Lamp& l : kLamps) {
        if (QString(l.name).startsWith("imgMan")) {
            p.save();
            p.setPen(QPen(QColor(90, 110, 170), 1));
            p.setBrush(QColor(8, 14, 40));
            p.drawRoundedRect(QRectF(l.x - 2.5, l.y - 1.5, l.w + 5, l.h + 3), 3, 3);
            p.restore();
        }
    }
    // Arrows of the trail between the figures.
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 210, 80, 120));
    // Each arrow sits in the gap between two neighbouring figures, e.g. 108 between imgMan0
    // (94–105) and imgMan1 (118). None flank imgMan6 (227–266), whose neighbours leave only 3 and
    // 2 px.
    const int gaps[] = {108, 132, 156, 179, 203, 282, 306, 331, 356, 380, 405};
    for (int gx : gaps) {
        QPolygonF a;
        // A 4-px-wide, right-pointing triangle on rows 18–25, within the figures' rows 8–35.
        a << QPointF(gx, 18) << QPointF(gx + 4, 21.5) << QPointF(gx, 25);
        p.drawPolygon(a);
    }
    p.restore();
    GoldText(p, "SIGN", Font(11, true), 46, 13);
    GoldText(p, "PLAYERS", Font(11, true), 46, 27);

    // FEATURE HOLD lamp holder.
    Recess(p, QRectF(434, 11, 59, 21), 5);
    GoldRim(p, QRectF(434, 11, 59, 21), 5, 1);

    // The pitch corner in the top right: grass, the corner arc and a flag.
    {
        // The corner box is 26 rows high, which the four stripes of 6.5 px fill exactly.
        QRectF c(499, 0, 27, 26);
        p.save();
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 4; ++i) {
            p.setBrush(i % 2 ? QColor(40, 150, 50) : QColor(55, 175, 65));
            p.drawRect(QRectF(c.left(), c.top() + i * 6.5, c.width(), 6.5));
        }
        p.setPen(QPen(Qt::white, 1.6));
        p.drawLine(QPointF(500, 24.5), QPointF(525, 24.5));
        p.drawLine(QPointF(524.5, 1), QPointF(524.5, 25));
        p.setBrush(Qt::NoBrush);
        // Qt arc angles are in sixteenths of a degree: starting at 90° with a 90° span draws the
        // quarter from top to left of a circle of radius 8.5 centred at (524.5, 24.5), where the
        // two lines meet.
        p.drawArc(QRectF(516, 16, 17, 17), 90 * 16, 90 * 16);
        p.setPen(QPen(QColor(230, 230, 230), 1.2));
        p.drawLine(QPointF(524, 24), QPointF(524, 5));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(235, 30, 30));
        QPolygonF flag;
        flag << QPointF(524, 5) << QPointF(514, 8) << QPointF(524, 11);
        p.drawPolygon(flag);
        p.restore();
        GoldRim(p, c.adjusted(0.5, 0.5, -0.5, -0.5), 3, 1);
    }

    // Logo holder.
    Recess(p, QRectF(12, 42, 126, 44), 8);

    // Dot-matrix panel and credit meter recesses (the game draws into them).
    ChromeBezel(p, QRectF(139, 46, 240, 40), 5, 4);
    // Exactly the bezel's inner rectangle, 139+4 = 143 and 46+4 = 50, 240−8 = 232 by 40−8 = 32, so
    // black meets chrome with no gap; the credit meter below repeats this with width 3 (382, 58,
    // 80×15).
    p.fillRect(QRect(143, 50, 232, 32), Qt::black);
    ChromeBezel(p, QRectF(379, 55, 86, 21), 4, 3);
    p.fillRect(QRect(382, 58, 80, 15), Qt::black);
    GoldText(p, "CREDIT", Font(9, true), 422, 49.5);
    GoldText(p, "10p PLAY", Font(8, true, true), 422, 81);

    // Coin slot holder.
    ChromeBezel(p, QRectF(474, 45, 39, 42), 6, 3);

    // Reel glass: one chrome bezel round the three windows, dark between them.
    ChromeBezel(p, QRectF(135, 106, 214, 162), 10, 5);
    // This dark rectangle is the reel bezel's inner area (135+5 = 140, 214−10 = 204), so the reel
    // windows sit on dark with roughly 5 px showing either side.
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(8, 12, 30));
    p.drawRect(QRectF(140, 111, 204, 152));
    for (int i = 0; i < 3; ++i) {
        QRectF r(kReelX[i], kReelY, kReelW, kReelH);
        // Grey at top and bottom, white from 18% to 82%, so each reel window shades off toward its
        // ends.
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0.0, QColor(150, 150, 150));
        g.setColorAt(0.18, Qt::white);
        g.setColorAt(0.82, Qt::white);
        g.setColorAt(1.0, QColor(150, 150, 150));
        p.setBrush(g);
        p.drawRect(r);
    }
    p.restore();
    // Win line through the middle row, with arrows outside the glass.
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(235, 30, 30));
    // Three rows centred on row 187, the middle of the reels (115 + 144/2).
    p.drawRect(QRectF(140, 185.5, 204, 3));
    QPolygonF la, ra;
    // The arrow tips reach x 139 and 345, one pixel outside the dark glass at 140–344.
    la << QPointF(129, 180) << QPointF(139, 187) << QPointF(129, 194);
    ra << QPointF(355, 180) << QPointF(345, 187) << QPointF(355, 194);
    p.setPen(QPen(QColor(255, 230, 120), 1));
    p.drawPolygon(la);
    p.drawPolygon(ra);
    p.restore();

    // Win ladder plate.
    Recess(p, QRectF(393, 100, 106, 175), 7);
    GoldRim(p, QRectF(393, 100, 106, 175), 7, 1.5);
    GoldText(p, "CASH WINS", Font(10, true), 446, 93);
    OutlinedText(p, "LOSE", Font(8, true), 445, 267, QBrush(QColor(255, 120, 120)),
                 QColor(40, 0, 0), 1.5);
    // Rung sockets: a dark slot under every rung.
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(2, 4, 16));
    // A dark socket 1 px inside each rung rectangle; the lamp's pill is inset further (3 px
    // across, 2 down), so the socket shows as a dark border round the pill in both renders. The
    // LOSE socket on the next statement is 1 px larger on every side than imgLose (409, 263,
    // 19×8).
    for (const Lamp& l : kLamps) {
        QString n(l.name);
        if (n.startsWith("imgLitWin")) p.drawRoundedRect(QRectF(l.x + 1, l.y + 1, l.w - 2, l.h - 2), 4, 4);
    }
    p.drawRoundedRect(QRectF(408, 262, 21, 10), 3, 3);
    p.restore();

    // Nudge ladder: a gold zig-zag track joining the lamps.
    p.save();
    // The track's vertices are the centres of imgNudge0 to imgNudge4 in order, e.g. imgNudge0 at
    // (50+30, 243+9). It is stroked twice, 5 px gold then 2 px dark on the same points, leaving
    // 1.5 px of gold either side of a dark groove.
    p.setPen(QPen(QBrush(GoldPaint(QRectF(30, 110, 110, 160))), 5, Qt::SolidLine, Qt::RoundCap,
                  Qt::RoundJoin));
    QPolygonF track;
    track << QPointF(80, 252) << QPointF(100.5, 216.5) << QPointF(59.5, 194) << QPointF(106, 164)
          << QPointF(61.5, 140);
    p.drawPolyline(track);
    p.setPen(QPen(QColor(10, 16, 50), 2));
    p.drawPolyline(track);
    p.restore();
    for (const Lamp& l : kLamps) {
        QString n(l.name);
        // The imgNudgeButton names also start with "imgNudge", so they have to be excluded
        // explicitly here.
        if (!n.startsWith("imgNudge") || n.startsWith("imgNudgeButton")) continue;
        p.save();
        p.setPen(Qt::NoPen);
        p.setBrush(QBrush(GoldPaint(QRectF(l.x, l.y, l.w, l.h))));
        if (n == "imgNudge0")
            p.drawRoundedRect(QRectF(l.x + 0.5, l.y + 0.5, l.w - 1, l.h - 1), 8, 8);
        else {
            // The gold disc's radius is min(w, h)/2 − 1.5, 2 px larger than the lamp face's −3.5
            // in DrawLamp, so a 2-px gold ring stays round each lit or unlit lamp; imgNudge1
            // (37×49) gives 17 against 15.
            double r = std::min(l.w, l.h) / 2.0 - 1.5;
            p.drawEllipse(QPointF(l.x + l.w / 2.0, l.y + l.h / 2.0), r, r);
        }
        p.restore();
    }
    GoldText(p, "NUDGE", Font(9, true), 112, 103);
    GoldText(p, "LADDER", Font(9, true), 112, 113);

    // Button deck along the bottom.
    {
        QRectF deck(6, 278, 524, 50);
        QLinearGradient g(deck.topLeft(), deck.bottomLeft());
        g.setColorAt(0.0, QColor(30, 34, 48));
        g.setColorAt(0.5, QColor(12, 14, 22));
        g.setColorAt(1.0, QColor(36, 40, 56));
        p.save();
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawRoundedRect(deck, 6, 6);
        p.restore();
        GoldRim(p, deck, 6, 1.5);
        for (const Lamp& l : kLamps) {
            QString n(l.name);
            // The bezel's outer edge is 3 px outside the button and its width is 3, so its inner
            // edge lies on the lamp rectangle: imgStart (434, 289, 71×29) gets a bezel 431–508
            // whose inside is 434–505, and no chrome enters a crop.
            if (n == "imgStart" || n == "imgCollect" || n == "imgCancel" || n.startsWith("imgNudgeButton"))
                ChromeBezel(p, QRectF(l.x - 3, l.y - 3, l.w + 6, l.h + 6), 7, 3);
        }
        // Key hints under the buttons.
        QFont kf = Font(7, true);
        // Hint centres are button centres: 57 = 21 + 72/2 under CANCEL (ESC), 163.5, 239.5 and 317
        // under the three nudge buttons, 393.5 under COLLECT (ENTER), 469.5 under START (SPACE).
        // Row 324.5 is below the buttons and inside the deck, which ends at 328.
        auto hint = [&](const QString& t, double cx) {
            OutlinedText(p, t, kf, cx, 324.5, QBrush(QColor(200, 205, 220)), QColor(0, 0, 0), 0);
        };
        hint("ESC", 57);
        hint("1", 163.5);
        hint("2", 239.5);
        hint("3", 317);
        hint("ENTER", 393.5);
        hint("SPACE", 469.5);
    }

    // Footer: a strip of pitch with the machine's name over it.
    {
        QRectF f(8, 332, 520, 39);
        p.save();
        QPainterPath clip;
        clip.addRoundedRect(f, 6, 6);
        // Clipping to the rounded footer stops the square stripes, and the two boxes that start 2
        // px beyond it, from overrunning its corners.
        p.setClipPath(clip);
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 14; ++i) {
            p.setBrush(i % 2 ? QColor(34, 128, 44) : QColor(46, 150, 56));
            // Each stripe is 520/14 ≈ 37.14 px plus 0.5, so neighbouring antialiased edges overlap
            // instead of leaving faint seams.
            p.drawRect(QRectF(f.left() + i * f.width() / 14, f.top(), f.width() / 14 + 0.5, f.height()));
        }
        p.setPen(QPen(QColor(255, 255, 255, 170), 1.5));
        p.setBrush(Qt::NoBrush);
        // The halfway line and centre circle sit at x 268, the footer's centre (8 + 520/2).
        p.drawLine(QPointF(268, f.top()), QPointF(268, f.bottom()));
        p.drawEllipse(QPointF(268, f.center().y()), 15, 15);
        p.drawRect(QRectF(f.left() - 2, f.top() + 6, 34, f.height() - 12));
        p.drawRect(QRectF(f.right() - 32, f.top() + 6, 34, f.height() - 12));
        p.restore();
        GoldRim(p, f, 6, 2);
        OutlinedText(p, "VARNOCK", Font(24, true, false, true), 268, 351.5,
                     QBrush(GoldPaint(QRectF(0, 338, 10, 26))), QColor(20, 10, 0), 3);
        GoldText(p, "ALL WINS PAID", Font(10, true), 130, 346);
        GoldText(p, "IN CASH", Font(10, true), 130, 359);
        GoldText(p, "\u00A38 JACKPOT", Font(12, true), 405, 346);
        GoldText(p, "FEATURE BOARD", Font(9, true), 405, 360);
    }

    // A few printed sparkles on the glass.
    const QPointF sparks[] = {{140, 97}, {380, 96}, {20, 100}, {515, 105}, {366, 275},
                              {118, 272}, {517, 230}, {16, 150}, {23, 226}, {368, 128}};
    // Sparkles come last in the background, so they lie over every printed layer but under the
    // lamps.
    for (const QPointF& s : sparks) Sparkle(p, s, 5, 150);
}

// --- lamps ----------------------------------------------------------------------

void ButtonLamp(QPainter& p, const QRectF& r, const QColor& face, const QColor& text,
                const QStringList& lines, bool lit, double fontPx) {
    // The shape is inset half a pixel so the 1-px outline drawn on its edge falls wholly inside
    // the clip rectangle DrawLamp sets.
    QPainterPath shape;
    shape.addRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    LampFace(p, shape, face, lit);
    p.save();
    p.setPen(QPen(Tone(face.darker(200), lit), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
    p.restore();
    QFont f = Font(fontPx, true);
    double lineH = fontPx * 0.95;
    // Lines are centred on the rectangle: y0 = centre − lineH·(n−1)/2. For a nudge button, fontPx
    // 10.5 gives lineH 9.975, and centre row 304 puts the two lines near 299.5 and 309.5; a single
    // line sits on the centre.
    double y0 = r.center().y() - lineH * (lines.size() - 1) / 2.0;
    for (int i = 0; i < lines.size(); ++i)
        OutlinedText(p, lines[i], f, r.center().x(), y0 + i * lineH + 0.5, QBrush(Tone(text, lit)),
                     QColor(0, 0, 0, lit ? 90 : 40), 1.2);
}

// k is the rung number 0–10 taken from an imgLitWin name; 0 is the green FEATURE rung, and higher
// k runs from yellow to red. The table has 11 entries, so k must stay within 0–10.
QColor RungColour(int k) {
    // Warm yellow at the foot, orange and red toward the jackpot.
    static const QColor c[11] = {QColor(40, 220, 80),  QColor(255, 232, 60), QColor(255, 220, 50),
                                 QColor(255, 206, 45), QColor(255, 190, 40), QColor(255, 174, 35),
                                 QColor(255, 158, 32), QColor(255, 140, 30), QColor(255, 118, 30),
                                 QColor(255, 92, 32),  QColor(255, 58, 40)};
    return c[k];
}

// Each branch is clipped to the lamp's rectangle, so pixels outside every rectangle come out the
// same in the lit and unlit renders, and crops line up with the background. Branch order matters:
// exact names and longer prefixes are tested before shorter prefixes that also match them.
void DrawLamp(QPainter& p, const Lamp& l, bool lit) {
    const QString n(l.name);
    const QRectF r(l.x, l.y, l.w, l.h);
    p.save();
    p.setClipRect(QRect(l.x, l.y, l.w, l.h));
    if (n == "imgStart") {
        ButtonLamp(p, r, QColor(40, 205, 60), Qt::white, {"START"}, lit, 13);
    } else if (n == "imgCollect") {
        ButtonLamp(p, r, QColor(255, 205, 20), kInk, {"COLLECT"}, lit, 11.5);
    } else if (n == "imgCancel") {
        ButtonLamp(p, r, QColor(230, 30, 30), Qt::white, {"CANCEL"}, lit, 12);
    } else if (n.startsWith("imgNudgeButton")) {
        ButtonLamp(p, r, QColor(245, 245, 238), QColor(20, 30, 90), {"HOLD", "NUDGE"}, lit, 10.5);
    } else if (n == "imgNudge0") {
        QPainterPath s;
        s.addRoundedRect(r.adjusted(2.5, 2.5, -2.5, -2.5), 6, 6);
        LampFace(p, s, QColor(40, 140, 255), lit);
        OutlinedText(p, "NUDGES", Font(9.5, true), r.center().x(), r.center().y() + 0.5,
                     QBrush(Tone(Qt::white, lit)), QColor(0, 20, 60, 160), 1.5);
    } else if (n.startsWith("imgNudge")) {
        // "imgNudge" is eight characters, so mid(8) is the digit suffix: imgNudge3 gives 3, which
        // is printed on the lamp.
        int k = n.mid(8).toInt();
        // For imgNudge1 (37×49) the radius is 15 and the digit's font 19.5 px.
        double rad = std::min(l.w, l.h) / 2.0 - 3.5;
        QPainterPath s;
        s.addEllipse(r.center(), rad, rad);
        LampFace(p, s, QColor(40, 140, 255), lit);
        OutlinedText(p, QString::number(k), Font(rad * 1.3, true), r.center().x(), r.center().y(),
                     QBrush(Tone(Qt::white, lit)), QColor(0, 20, 60, 180), 2);
    } else if (n.startsWith("imgLitWin")) {
        // "imgLitWin" is nine characters, so k is the rung number; it indexes both labels and
        // RungColour, each 11 long.
        int k = n.mid(9).toInt();
        static const char* labels[11] = {"FEATURE", "20p", "40p", "80p", "120p", "180p",
                                         "200p", "240p", "300p", "400p", "800p"};
        // The 2-row vertical inset keeps the pill off rows neighbouring rungs share: imgLitWin10
        // covers rows 105–118 and imgLitWin9 begins at 118.
        QRectF pill = QRectF(l.x + 3, l.y + 2, l.w - 6, l.h - 4);
        QPainterPath s;
        s.addRoundedRect(pill, 4, 4);
        LampFace(p, s, RungColour(k), lit);
        QColor ink = k == 0 ? QColor(0, 40, 0) : kInk;
        // Pill heights in the table are 10–12, giving 11.5–13.5, so every rung's label is drawn at
        // 11 px.
        double px = std::min(11.0, pill.height() + 1.5);
        OutlinedText(p, labels[k], Font(px, true), pill.center().x(), pill.center().y() + 0.3,
                     QBrush(Tone(ink, lit)), QColor(0, 0, 0, 0), 0);
    } else if (n == "imgLose") {
        QPainterPath s;
        s.addRoundedRect(r.adjusted(1, 1, -1, -1), 3, 3);
        LampFace(p, s, QColor(255, 40, 40), lit);
    } else if (n == "imgMan6") {
        // The captain: a star with a player in front, bigger than the others.
        QPolygonF star;
        // Ten vertices starting at the top, every 36°, alternating radius 17.5 and 7; x is
        // stretched by 1.05 and y squashed by 0.78, so the star spans about ±18.4 by ±13.7 round
        // (246.5, 22), within the 39×27 rectangle.
        QPointF c = r.center() + QPointF(0, 0.5);
        for (int i = 0; i < 10; ++i) {
            double a = -M_PI / 2 + i * M_PI / 5;
            double rr = (i % 2) ? 7.0 : 17.5;
            star << c + QPointF(std::cos(a) * rr * 1.05, std::sin(a) * rr * 0.78);
        }
        QPainterPath s;
        s.addPolygon(star);
        s.closeSubpath();
        LampFace(p, s, QColor(255, 200, 40), lit);
        const Kit kit = TeamKit(QColor(250, 220, 80), lit);
        // The captain is 13×25, centred across the lamp and starting one row below its top.
        PlayerFigure(p, QRectF(r.center().x() - 6.5, l.y + 1, 13, 25), kit, true);
    } else if (n.startsWith("imgMan")) {
        // Backlight behind the figure: warm when lit, the dark of the trail when not.
        QRadialGradient bl(r.center(), r.height() * 0.6);
        // Unlit, the backlight's outer colour equals the trail socket fill, so an unlit figure's
        // rectangle blends into the socket behind it.
        bl.setColorAt(0, lit ? QColor(255, 236, 160) : QColor(14, 22, 60));
        bl.setColorAt(1, lit ? QColor(230, 150, 40) : QColor(8, 14, 40));
        p.setPen(Qt::NoPen);
        p.setBrush(bl);
        p.drawRect(r);
        const Kit kit = TeamKit(QColor(70, 40, 20), lit);
        if (lit) {
            // A dark rim round the figure so it stands out from the lamp behind it.
            QColor rim(70, 20, 0);
            // The figure is drawn four times in one dark colour, shifted 0.8 px left, right, up
            // and down, and then the real figure goes on top, leaving only a thin dark outline.
            Kit dark{rim, rim, rim, rim, rim, rim};
            for (QPointF d : {QPointF(-0.8, 0), QPointF(0.8, 0), QPointF(0, -0.8), QPointF(0, 0.8)})
                PlayerFigure(p, r.adjusted(0, 0.5, 0, -0.5).translated(d), dark, false);
        }
        PlayerFigure(p, r.adjusted(0, 0.5, 0, -0.5), kit, false);
        if (lit) {
            // A glow round a lit figure, inside its own rectangle.
            p.setPen(Qt::NoPen);
            QRadialGradient g(r.center(), r.height() * 0.7);
            g.setColorAt(0, QColor(255, 230, 150, 60));
            g.setColorAt(1, QColor(255, 230, 150, 0));
            p.setBrush(g);
            // Plus adds the glow's colour to the pixels below instead of blending over them,
            // brightening them slightly (alpha 60 at the centre). The restore at the end of
            // DrawLamp resets this mode and the clip before the next lamp is drawn with the same
            // painter.
            p.setCompositionMode(QPainter::CompositionMode_Plus);
            p.drawRect(r);
        }
    } else if (n == "imgFeatureHold") {
        QPainterPath s;
        s.addRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
        LampFace(p, s, QColor(255, 120, 20), lit);
        QFont f = Font(8, true, true);
        // Two text lines, at rows y+5 and y+12 of the 17-row lamp.
        OutlinedText(p, "FEATURE", f, r.center().x(), l.y + 5, QBrush(Tone(QColor(50, 10, 0), lit)),
                     QColor(0, 0, 0, 0), 0);
        OutlinedText(p, "HOLD", f, r.center().x(), l.y + 12, QBrush(Tone(QColor(50, 10, 0), lit)),
                     QColor(0, 0, 0, 0), 0);
    } else if (n == "imgInsertCoins") {
        QPainterPath s;
        s.addRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
        LampFace(p, s, QColor(255, 170, 0), lit);
        // The slot itself.
        p.setPen(QPen(Tone(QColor(255, 240, 200), lit), 1));
        p.setBrush(QColor(10, 8, 4));
        // A 5×16 slot, centred across the lamp from row y+5; "COIN" goes below it at y+28.5 in the
        // 36-row lamp.
        p.drawRoundedRect(QRectF(r.center().x() - 2.5, l.y + 5, 5, 16), 2, 2);
        OutlinedText(p, "COIN", Font(8.5, true), r.center().x(), l.y + 28.5,
                     QBrush(Tone(kInk, lit)), QColor(0, 0, 0, 0), 0);
    } else if (n == "imgLogo") {
        // A crest-shaped banner: a shield-ended plate with the name and a ball.
        QRectF b = r.adjusted(1, 1, -1, -1);
        QPainterPath s;
        // The crest outline has top corners rounded by 10 px and straight sides. The bottom
        // corners sweep in by 14 px to edges that meet a centre point 2 px lower.
        s.moveTo(b.left() + 10, b.top());
        s.lineTo(b.right() - 10, b.top());
        s.quadTo(b.right(), b.top(), b.right(), b.top() + 10);
        s.lineTo(b.right(), b.bottom() - 14);
        s.quadTo(b.right(), b.bottom() - 6, b.right() - 14, b.bottom() - 4);
        s.lineTo(b.center().x() + 8, b.bottom() - 2);
        s.lineTo(b.center().x(), b.bottom());
        s.lineTo(b.center().x() - 8, b.bottom() - 2);
        s.lineTo(b.left() + 14, b.bottom() - 4);
        s.quadTo(b.left(), b.bottom() - 6, b.left(), b.bottom() - 14);
        s.lineTo(b.left(), b.top() + 10);
        s.quadTo(b.left(), b.top(), b.left() + 10, b.top());
        s.closeSubpath();
        LampFace(p, s, QColor(205, 20, 35), lit);
        // The border is gold when lit and a dimmed gold colour when unlit.
        p.setPen(QPen(QBrush(lit ? GoldPaint(b) : QBrush(Dim(QColor(230, 180, 60)))), 2));
        p.setBrush(Qt::NoBrush);
        p.drawPath(s);
        QLinearGradient tg(QPointF(0, b.top() + 6), QPointF(0, b.top() + 30));
        tg.setColorAt(0, Tone(QColor(255, 250, 200), lit));
        tg.setColorAt(0.5, Tone(QColor(255, 205, 60), lit));
        tg.setColorAt(1, Tone(QColor(200, 130, 20), lit));
        OutlinedText(p, "VARNOCK", Font(18, true, false, true), b.center().x() + 9, b.top() + 16,
                     QBrush(tg), Tone(QColor(40, 0, 0), lit), 3);
        // Football gets no lit flag, so the unlit ball is darkened afterwards by a translucent
        // disc of radius 8.2, just larger than the ball's 7.5.
        Football(p, QPointF(b.left() + 11, b.top() + 17), 7.5);
        if (!lit) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0, 0, 20, 150));
            p.drawEllipse(QPointF(b.left() + 11, b.top() + 17), 8.2, 8.2);
        }
        OutlinedText(p, "FOOTBALL FRUITS", Font(7, true), b.center().x() + 5, b.top() + 30,
                     QBrush(Tone(Qt::white, lit)), QColor(0, 0, 0, 0), 0);
    }
    p.restore();
}

}  // namespace

QImage RenderCabinet(const std::function<bool(const QString&)>& lit) {
    // An opaque RGB32 image, filled black before any drawing.
    QImage img(kW, kH, QImage::Format_RGB32);
    img.fill(Qt::black);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    DrawBackground(p);
    // lit is asked once per lamp by name; lamps are drawn in table order after the background,
    // each over what lies beneath.
    for (const Lamp& l : kLamps) DrawLamp(p, l, lit(QString(l.name)));
    // end() finishes painting before the image is returned.
    p.end();
    return img;
}

void MakeCabinet(Sink& sink) {
    // Two full renders: every lamp unlit for the background, every lamp lit as the source of the
    // overlays.
    QImage off = RenderCabinet([](const QString&) { return false; });
    QImage on = RenderCabinet([](const QString&) { return true; });
    sink.Bitmap("frmFruit", off);
    // Each overlay is the lit render cropped to the lamp's own rectangle, so placing it at (x, y)
    // over frmFruit shows that lamp lit and leaves every other pixel unchanged.
    for (const Lamp& l : kLamps) sink.Bitmap(l.name, on.copy(l.x, l.y, l.w, l.h));
}

}  // namespace artgen
