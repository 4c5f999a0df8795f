// The feature board: its background (605x555) with every lamp off, and each lamp as
// its own lit picture the size and place of its control: the 34 squares, the side
// panels of the memo, transfers and sponsors with their lights, the training goal and
// its SHOOT letters, the cup fixtures and the team figures. Also the instruments the
// game animates by itself: the dice ball and its number band, the direction arrow
// ball and the fixture balls.
//
// Every lit picture is the background under it with its lamp drawn lit on top, so a
// lamp switched on changes nothing but the lamp; the squares keep a one-pixel ring of
// background because neighbouring squares share their edge pixels.
#include "Feature.h"

#include <QRadialGradient>

#include <cmath>
#include <functional>

namespace artgen {
namespace {

// The size of the background picture and of the ground painted by Ground().
constexpr int kW = 605, kH = 555;

// --- the 34 squares -------------------------------------------------------------

enum class Group { Plain, Cash, Nudge, Take, Loss };

// A board square: its top-left corner in board pixels, its colour group and its text.
struct Square {
    int x, y;  // board pixels, top left
    Group g;
    const char* lines;  // '|' between lines
};

// The squares in the order of the track. They start at START in the bottom right and run left
// along the bottom row (y 392) in steps of 67, up the left column (x 34) in steps of 38, right
// along the top (y 12), and down the right column to just above START. The squares are 68×39, one
// pixel more than each step, so neighbours overlap by one pixel.
const Square kSquares[34] = {
    {503, 392, Group::Plain, "START"},
    {436, 392, Group::Nudge, "1 EXTRA|NUDGE"},
    {369, 392, Group::Cash, "20p"},
    {302, 392, Group::Take, "PLAY|GAME"},
    {235, 392, Group::Plain, "GO FOR|A WALK"},
    {168, 392, Group::Loss, "BILLS"},
    {101, 392, Group::Plain, "1 EXTRA|PLAYER"},
    {34, 392, Group::Plain, "REPEAT|CHANCE"},
    {34, 354, Group::Take, "SELL|PLAYERS"},
    {34, 316, Group::Cash, "40p"},
    {34, 278, Group::Plain, "1 EXTRA|FIXTURE"},
    {34, 240, Group::Plain, "EXTEND|CONTRACT"},
    {34, 202, Group::Take, "TRAINING"},
    {34, 164, Group::Take, "SPONSORS"},
    {34, 126, Group::Loss, "SACKED"},
    {34, 88, Group::Nudge, "2 EXTRA|NUDGES"},
    {34, 50, Group::Cash, "60p"},
    {34, 12, Group::Plain, "MEMO FROM|DIRECTORS"},
    {101, 12, Group::Plain, "2 EXTRA|PLAYERS"},
    {168, 12, Group::Loss, "FINED"},
    {235, 12, Group::Plain, "GO FOR|A WALK"},
    {302, 12, Group::Take, "PLAY|GAME"},
    {369, 12, Group::Cash, "80p"},
    {436, 12, Group::Nudge, "2 EXTRA|NUDGES"},
    {503, 12, Group::Take, "TRANSFERS"},
    {503, 50, Group::Plain, "ADD|AGAIN"},
    {503, 88, Group::Plain, "3 EXTRA|PLAYERS"},
    {503, 126, Group::Nudge, "1 EXTRA|NUDGE"},
    {503, 164, Group::Loss, "CONTRACT|OVER"},
    {503, 202, Group::Cash, "\u00A31"},
    {503, 240, Group::Loss, "TAXED"},
    {503, 278, Group::Take, "SELL|PLAYERS"},
    {503, 316, Group::Take, "TRAINING"},
    {503, 354, Group::Loss, "RELEGATED"},
};

// One pixel wider and taller than the spacing in kSquares, so each pair of neighbours shares a
// column or row of pixels.
QRect SquareRect(int i) { return QRect(kSquares[i].x, kSquares[i].y, 68, 39); }

struct Look {
    QColor face, ink, outline;
};
// Plain, and any value the switch does not list, falls through to the pale look with no outline.
Look LookOf(Group g) {
    switch (g) {
        case Group::Cash: return {QColor(255, 196, 40), QColor(70, 30, 0), QColor(0, 0, 0, 0)};
        case Group::Nudge: return {QColor(40, 120, 255), Qt::white, QColor(0, 20, 80)};
        case Group::Take: return {QColor(40, 190, 60), Qt::white, QColor(0, 60, 10)};
        case Group::Loss: return {QColor(235, 30, 30), Qt::white, QColor(80, 0, 0)};
        case Group::Plain: break;
    }
    return {QColor(225, 230, 240), QColor(10, 20, 70), QColor(0, 0, 0, 0)};
}

// Draws square i in board coordinates. It paints a rim, then the lamp face, then a glow ring when
// lit, and last the text.
void DrawSquare(QPainter& p, int i, bool lit) {
    // Moving in one pixel on every side keeps the overlapping edge at the background colour, so
    // neither neighbour's lit picture changes it.
    const QRectF r = QRectF(SquareRect(i)).adjusted(1, 1, -1, -1);  // the shared edge stays background
    const Look lk = LookOf(kSquares[i].g);
    QPainterPath s;
    s.addRoundedRect(r.adjusted(1, 1, -1, -1), 5, 5);
    p.save();
    p.setPen(Qt::NoPen);
    // The rim is pale cream when lit and dark brown when unlit.
    p.setBrush(lit ? QColor(255, 250, 220) : QColor(70, 60, 30));
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    p.restore();
    LampFace(p, s, lk.face, lit);
    if (lit) {
        // The glass glows to its rim when lit.
        p.save();
        p.setPen(QPen(QColor(255, 255, 255, 170), 1.2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(r.adjusted(1.5, 1.5, -1.5, -1.5), 4.5, 4.5);
        p.restore();
    }
    QStringList lines = QString::fromUtf8(kSquares[i].lines).split('|');
    // A single line of at most three characters, such as "20p" or "£1", counts as a cash amount
    // and may grow to 28 pixels instead of 15.
    const bool big = lines.size() == 1 && lines[0].size() <= 3;  // the cash amounts
    QRectF tr = r.adjusted(4, 3.5, -4, -3.5);
    // Only square 0 (START) has this arrow. Its text box loses 14 pixels at the bottom to make
    // room for it.
    if (i == 0) {
        // START carries the arrow the ball sets off along.
        tr = r.adjusted(4, 3, -4, -14);
        QPolygonF a;
        const double cy = r.bottom() - 8, cx = r.center().x();
        // A left-pointing arrow. The shaft runs from cx + 20 to cx − 10 and is 6 pixels thick; the
        // head widens to 14 pixels and ends in a point at cx − 21.
        a << QPointF(cx + 20, cy - 3) << QPointF(cx - 10, cy - 3) << QPointF(cx - 10, cy - 7)
          << QPointF(cx - 21, cy) << QPointF(cx - 10, cy + 7) << QPointF(cx - 10, cy + 3) << QPointF(cx + 20, cy + 3);
        p.save();
        p.setPen(Qt::NoPen);
        p.setBrush(Tone(QColor(220, 20, 20), lit));
        p.drawPolygon(a);
        p.restore();
    }
    // The outline is 2.2 pixels wide only when the group's outline colour is opaque; when unlit,
    // both the ink and the outline are dimmed.
    FitLines(p, tr, lines, big ? 28 : 15, QBrush(Tone(lk.ink, lit)), lit ? lk.outline : Dim(lk.outline),
             lk.outline.alpha() ? 2.2 : 0);
}

// --- panels of the centre -------------------------------------------------------

// A navy glass plate with a gold rim, lighter when its gamble runs.
void Plate(QPainter& p, const QRectF& r, bool lit, const QColor& tint = QColor(30, 66, 170)) {
    // The glow's centre sits a quarter of the height above the middle, with a radius of 0.8 of the
    // longer side. Lit plates go from a lighter tint to a darker one; unlit plates use Dim at 0.55
    // and 0.22.
    p.save();
    p.setPen(Qt::NoPen);
    QRadialGradient g(r.center() - QPointF(0, r.height() * 0.25), std::max(r.width(), r.height()) * 0.8);
    g.setColorAt(0, lit ? tint.lighter(150) : Dim(tint, 0.55));
    g.setColorAt(1, lit ? tint.darker(170) : Dim(tint, 0.22));
    p.setBrush(g);
    p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 6, 6);
    p.restore();
    GoldRim(p, r.adjusted(1, 1, -1, -1), 6, 2);
    // When unlit, a translucent black stroke is laid over the gold rim to dull it.
    if (!lit) {
        p.save();
        p.setPen(QPen(QColor(0, 0, 0, 90), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 6, 6);
        p.restore();
    }
}

// A lamp with words on it, as on the side panels.
void LampPill(QPainter& p, const QRectF& r, const QStringList& words, const QColor& face, bool lit,
              const QColor& ink = Qt::white, double maxPx = 13) {
    QPainterPath s;
    // The corner radius is capped at 6 pixels and at just under half the height, so a short pill
    // becomes a full capsule.
    const double rad = std::min(r.height() / 2 - 0.5, 6.0);
    s.addRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), rad, rad);
    p.save();
    p.setPen(QPen(QColor(10, 10, 20), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(s);
    p.restore();
    LampFace(p, s, face, lit);
    // Two-line pills get 2.5 pixels of vertical margin and one-line pills 1.5. The dark outline is
    // drawn only when lit.
    FitLines(p, r.adjusted(3, words.size() > 1 ? 2.5 : 1.5, -3, words.size() > 1 ? -2.5 : -1.5), words, maxPx, QBrush(Tone(ink, lit)),
             lit ? QColor(0, 0, 0, 140) : QColor(0, 0, 0, 0), lit ? 1.6 : 0);
}

// A single line of title text that may fill the whole height of r; it has an outline only when
// lit.
void Title(QPainter& p, const QRectF& r, const QString& text, bool lit, const QColor& ink = QColor(255, 214, 90)) {
    FitLines(p, r, {text}, r.height(), QBrush(Tone(ink, lit)), lit ? QColor(40, 15, 0) : QColor(0, 0, 0, 0),
             lit ? 2.0 : 0);
}

// The top-left corners of the three side panels. Lamps() places each panel's lights relative to
// these corners.
const QPoint kMemo(108, 58), kTransfer(404, 57), kSponsors(107, 166);

void MemoPanel(QPainter& p, bool lit) {
    QRectF r(kMemo, QSizeF(93, 101));
    Plate(p, r, lit, QColor(150, 30, 40));
    Title(p, QRectF(r.left() + 6, r.top() + 4, r.width() - 12, 14), "MEMO", lit);
}
void TransferPanel(QPainter& p, bool lit) {
    QRectF r(kTransfer, QSizeF(93, 100));
    Plate(p, r, lit);
    Title(p, QRectF(r.left() + 6, r.top() + 5, r.width() - 12, 13), "TRANSFERS", lit);
    // Arrows between the lights: the chase runs round them.
    FitLines(p, QRectF(r.left() + 10, r.top() + 37, r.width() - 20, 11), {"+50p  /  -10p"}, 10,
             QBrush(Tone(QColor(200, 210, 255), lit)));
    FitLines(p, QRectF(r.left() + 10, r.top() + 66, r.width() - 20, 11), {"STOP ON DONE"}, 10,
             QBrush(Tone(QColor(200, 210, 255), lit)));
}
void SponsorsPanel(QPainter& p, bool lit) {
    QRectF r(kSponsors, QSizeF(93, 75));
    Plate(p, r, lit, QColor(30, 120, 60));
    Title(p, QRectF(r.left() + 6, r.top() + 4, r.width() - 12, 13), "SPONSORS", lit);
}

// kGoalSpots 2 and 5 are the keeper spots (see GoalSpot); the other five are balls with prizes.
const QRect kPenalties(214, 140, 178, 21);
const QRect kGoalSpots[7] = {{209, 235, 34, 15}, {214, 201, 31, 20}, {239, 174, 70, 49}, {290, 169, 19, 24},
                             {343, 174, 23, 23}, {316, 201, 73, 35}, {358, 234, 33, 16}};
// The word's rectangle spans the five letter rectangles below it, from x 230 to 380.
const QRect kShootWord(230, 259, 150, 35);
const QRect kShootLetters[5] = {{230, 259, 26, 35}, {259, 259, 27, 35}, {290, 260, 30, 34},
                                {323, 260, 30, 35}, {354, 260, 26, 34}};

// The goal is drawn only from Ground(), so it is part of the background and never lit.
void Goal(QPainter& p) {
    // The goal mouth of the training game: net, posts and bar, painted on the glass.
    const QRectF mouth(206, 166, 190, 86);
    p.save();
    QLinearGradient g(mouth.topLeft(), mouth.bottomLeft());
    g.setColorAt(0, QColor(10, 40, 20));
    g.setColorAt(1, QColor(20, 70, 30));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRect(mouth.adjusted(3, 3, -3, 0));
    p.setPen(QPen(QColor(120, 150, 130, 110), 0.8));
    // The slanted net lines are 7 pixels apart and lean 4 pixels over the height of the mouth.
    for (double x = mouth.left() + 3; x < mouth.right(); x += 7) p.drawLine(QPointF(x, mouth.top() + 3), QPointF(x + 4, mouth.bottom()));
    for (double y = mouth.top() + 8; y < mouth.bottom(); y += 7) p.drawLine(QPointF(mouth.left() + 3, y), QPointF(mouth.right() - 3, y));
    // The frame is stroked twice, first wide and grey and then narrow and white, so the posts and
    // bar have a darker edge.
    p.setPen(QPen(QColor(150, 150, 150), 3.4, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    QPainterPath frame;
    frame.moveTo(mouth.left() + 1.5, mouth.bottom());
    frame.lineTo(mouth.left() + 1.5, mouth.top() + 1.5);
    frame.lineTo(mouth.right() - 1.5, mouth.top() + 1.5);
    frame.lineTo(mouth.right() - 1.5, mouth.bottom());
    p.setBrush(Qt::NoBrush);
    p.drawPath(frame);
    p.setPen(QPen(QColor(245, 245, 245), 1.8));
    p.drawPath(frame);
    p.setPen(QPen(QColor(230, 240, 230, 160), 1));
    // The ground line runs 4 pixels past each post.
    p.drawLine(QPointF(mouth.left() - 4, mouth.bottom() - 0.5), QPointF(mouth.right() + 4, mouth.bottom() - 0.5));
    p.restore();
}

// The keeper is drawn in a frame turned about the centre of r. len, 0.86 of r's diagonal, measures
// along the body and h across it, and every part is placed at a fraction of one or the other.
void Keeper(QPainter& p, const QRectF& r, bool left, bool lit) {
    // A keeper at full stretch, gloves first, in green with yellow gloves.
    p.save();
    p.translate(r.center());
    const double len = std::hypot(r.width(), r.height()) * 0.86;
    // A keeper diving left is turned nearly 180 degrees, less 0.9 of the box's diagonal angle. A
    // keeper diving right is tilted up by the angle of 0.4 of the height over the width.
    p.rotate(left ? -180 + std::atan2(r.height(), r.width()) * 180 / M_PI * 0.9 : -std::atan2(r.height() * 0.4, r.width()) * 180 / M_PI);
    const QColor shirt = Tone(QColor(40, 200, 70), lit), skin = Tone(QColor(240, 190, 150), lit),
                 glove = Tone(QColor(255, 230, 40), lit), shorts = Tone(QColor(20, 20, 20), lit);
    const double h = std::min(r.height(), r.width()) * 0.34;
    // The dark outline is drawn only when lit; when unlit the pen is transparent.
    p.setPen(QPen(lit ? QColor(0, 30, 0) : QColor(0, 0, 0, 0), 1));
    p.setBrush(shorts);
    p.drawRect(QRectF(-len * 0.12, -h * 0.45, len * 0.16, h * 0.9));
    p.setBrush(Tone(QColor(40, 200, 70), lit).darker(110));
    p.drawRect(QRectF(-len * 0.45, -h * 0.38, len * 0.33, h * 0.3));
    p.drawRect(QRectF(-len * 0.45, h * 0.08, len * 0.33, h * 0.3));
    p.setBrush(shirt);
    p.drawRoundedRect(QRectF(len * 0.02, -h * 0.5, len * 0.24, h), 2, 2);
    p.drawRect(QRectF(len * 0.2, -h * 0.45, len * 0.2, h * 0.22));
    p.drawRect(QRectF(len * 0.2, h * 0.23, len * 0.2, h * 0.22));
    p.setBrush(skin);
    p.drawEllipse(QPointF(len * 0.31, 0), h * 0.32, h * 0.3);
    p.setBrush(glove);
    p.drawEllipse(QPointF(len * 0.43, -h * 0.34), h * 0.2, h * 0.2);
    p.drawEllipse(QPointF(len * 0.43, h * 0.34), h * 0.2, h * 0.2);
    p.restore();
}

void GoalSpot(QPainter& p, int i, bool lit) {
    const QRectF r = kGoalSpots[i];
    // Spots 2 and 5 draw a keeper with "SAVED" under it in place of a ball and a prize.
    if (i == 2 || i == 5) {
        if (lit) {
            QRadialGradient g(r.center(), r.width() * 0.55);
            g.setColorAt(0, QColor(255, 255, 200, 120));
            g.setColorAt(1, QColor(255, 255, 200, 0));
            p.fillRect(r, g);
        }
        // The keeper's box keeps 8 pixels free at the bottom for the SAVED label.
        Keeper(p, r.adjusted(2, 2, -2, -8), i == 2, lit);
        FitLines(p, QRectF(r.left(), r.bottom() - 10, r.width(), 9), {"SAVED"}, 10,
                 QBrush(Tone(QColor(255, 90, 60), lit)), lit ? QColor(40, 0, 0) : QColor(0, 0, 0, 0), lit ? 1.5 : 0);
        return;
    }
    // A ball on its spot with the prize printed beside it.
    const char* prize[7] = {"20p", "50p", "", "\u00A31", "50p", "", "20p"};
    // The centre spot, number 3, gets a slightly larger ball.
    double rad = i == 3 ? 6.5 : 5.5;
    QPointF c;
    QRectF label;
    // Spots 0 and 1 have the ball on the left with the label to its right. Spots 3 and 4 have the
    // ball on top with the label below. Spot 6 (the default) has the ball on the right with the
    // label to its left.
    switch (i) {
        case 0: c = QPointF(r.left() + 8, r.center().y()); label = QRectF(r.left() + 15, r.top(), 19, r.height()); break;
        case 1: c = QPointF(r.left() + 6.5, r.center().y()); label = QRectF(r.left() + 13, r.top() + 3, 16, r.height() - 6); break;
        case 3: c = QPointF(r.center().x(), r.top() + 8); label = QRectF(r.left(), r.top() + 15, r.width(), 9); break;
        case 4: c = QPointF(r.center().x(), r.top() + 8); label = QRectF(r.left(), r.top() + 15, r.width(), 8); break;
        default: c = QPointF(r.right() - 8, r.center().y()); label = QRectF(r.left(), r.top(), 18, r.height()); break;
    }
    // A lit spot gets a glow 2.4 times the ball's radius, then the football; an unlit one gets
    // only a dark socket with a dotted edge.
    if (lit) {
        QRadialGradient g(c, rad * 2.4);
        g.setColorAt(0, QColor(255, 255, 210, 220));
        g.setColorAt(1, QColor(255, 255, 210, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(c, rad * 2.4, rad * 2.4);
        Football(p, c, rad);
    } else {
        p.save();
        p.setPen(QPen(QColor(110, 130, 115), 1, Qt::DotLine));
        p.setBrush(QColor(30, 50, 36));
        p.drawEllipse(c, rad, rad);
        p.restore();
    }
    FitLines(p, label, {QString::fromUtf8(prize[i])}, 11, QBrush(Tone(QColor(255, 220, 80), lit)),
             lit ? QColor(40, 20, 0) : QColor(0, 0, 0, 0), lit ? 1.8 : 0);
}

void ShootPlate(QPainter& p, bool lit) {
    // The backing plate reaches 2 pixels past the word's rectangle on each side.
    QRectF r = QRectF(kShootWord).adjusted(-2, -2, 2, 2);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(lit ? QColor(120, 20, 10) : QColor(25, 10, 25));
    p.drawRoundedRect(r, 6, 6);
    p.restore();
    GoldRim(p, r, 6, 1.5);
}

// k picks a letter of "SHOOT", drawn at 31 pixels and centred in its own rectangle.
void ShootLetter(QPainter& p, int k, bool lit) {
    const char* letters = "SHOOT";
    QRectF r = kShootLetters[k];
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(255, 250, 190));
    g.setColorAt(0.5, QColor(255, 200, 40));
    g.setColorAt(1, QColor(230, 110, 10));
    // A lit letter is filled with a gradient from pale yellow down to orange; an unlit one is flat
    // dark brown.
    QBrush ink = lit ? QBrush(g) : QBrush(QColor(80, 45, 30));
    if (lit) {
        QRadialGradient glow(r.center(), r.width() * 0.6);
        glow.setColorAt(0, QColor(255, 200, 80, 110));
        glow.setColorAt(1, QColor(255, 200, 80, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawEllipse(r.center(), r.width() * 0.6, r.width() * 0.6);
    }
    OutlinedText(p, QString(QChar(letters[k])), Font(31, true), r.center().x(), r.center().y(), ink,
                 lit ? QColor(60, 10, 0) : QColor(10, 0, 10), 2.4);
}

void PenaltiesTitle(QPainter& p, bool lit) {
    QPainterPath s;
    s.addRoundedRect(QRectF(kPenalties).adjusted(0.5, 0.5, -0.5, -0.5), 9, 9);
    LampFace(p, s, QColor(255, 110, 20), lit);
    FitLines(p, QRectF(kPenalties).adjusted(8, 2, -8, -2), {"PENALTIES"}, 17, QBrush(Tone(Qt::white, lit)),
             lit ? QColor(90, 20, 0) : QColor(0, 0, 0, 0), lit ? 2.2 : 0);
}

// --- cup fixtures -------------------------------------------------------------------

const QRect kFixturePanel(232, 305, 141, 83);
// The top-left corners of 20×20 ball cells, so each centre is 10 pixels in on both axes. The
// entries pair up as (0,1), (2,3), (4,5) and (6,7), with a "v" drawn between each pair.
const QPoint kFixtureBalls[8] = {{233, 328}, {268, 327}, {318, 327}, {354, 327},
                                 {233, 352}, {268, 352}, {318, 352}, {353, 352}};

// A ticked ball has a lit gold face. Numbers from 10 up use a smaller, narrow font so that two
// digits fit inside the radius of 9.2.
void FixtureBall(QPainter& p, const QPointF& c, int n, bool ticked) {
    QPainterPath s;
    s.addEllipse(c, 9.2, 9.2);
    LampFace(p, s, ticked ? QColor(255, 210, 40) : QColor(200, 205, 220), ticked);
    p.save();
    p.setPen(QPen(ticked ? QColor(90, 50, 0) : QColor(10, 15, 40), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(s);
    p.restore();
    // The third argument of Font is narrow, so only two-digit numbers get the narrow face.
    QFont f = Font(n >= 10 ? 10 : 12, true, n >= 10);
    OutlinedText(p, QString::number(n), f, c.x(), c.y() + 0.3,
                 QBrush(ticked ? QColor(40, 10, 0) : QColor(225, 230, 245)), QColor(0, 0, 0, 0), 0);
}

// Unlit, the fixture panel is the empty panel with its eight sockets. Lit, it is a different
// picture: a trophy with "PLAY CUP GAME".
void FixturePanel(QPainter& p, bool lit) {
    QRectF r = kFixturePanel;
    if (!lit) {
        Plate(p, r, false);
        // The title is passed lit = true, so it stays at full brightness even on the unlit plate.
        Title(p, QRectF(r.left() + 10, r.top() + 4, r.width() - 20, 12), "CUP FIXTURES", true,
              QColor(200, 170, 90));
        // Sockets of the eight balls, and the "v" of each pair.
        for (const QPoint& b : kFixtureBalls) {
            p.save();
            p.setPen(QPen(QColor(150, 120, 50), 1));
            p.setBrush(QColor(5, 8, 25));
            p.drawEllipse(QPointF(b) + QPointF(10, 10), 9.5, 9.5);
            p.restore();
        }
        for (int k = 0; k < 8; k += 2) {
            // The "v" sits halfway between the right edge of the left ball (its corner + 20) and
            // the left edge of the right ball.
            QPointF a = QPointF(kFixtureBalls[k]) + QPointF(20, 10), b = QPointF(kFixtureBalls[k + 1]) + QPointF(0, 10);
            OutlinedText(p, "v", Font(11, true, false, true), (a.x() + b.x()) / 2, a.y(),
                         QBrush(QColor(220, 200, 140)), QColor(0, 0, 0, 0), 0);
        }
        FitLines(p, QRectF(r.left() + 8, r.bottom() - 11, r.width() - 16, 8), {"ROLL THEM ALL FOR THE CUP"}, 8,
                 QBrush(QColor(170, 180, 220)));
        return;
    }
    // Lit: the cup is ready.
    Plate(p, r, true, QColor(170, 110, 10));
    QRadialGradient g(r.center(), r.width() * 0.6);
    g.setColorAt(0, QColor(255, 240, 160, 120));
    g.setColorAt(1, QColor(255, 240, 160, 0));
    p.fillRect(r.adjusted(3, 3, -3, -3), g);
    // A trophy: cup, handles, stem and base.
    const double cx = r.left() + 30, cy = r.center().y();
    p.save();
    QLinearGradient gold(QPointF(cx - 14, 0), QPointF(cx + 14, 0));
    gold.setColorAt(0, QColor(150, 100, 10));
    gold.setColorAt(0.4, QColor(255, 240, 150));
    gold.setColorAt(1, QColor(170, 110, 10));
    p.setPen(QPen(QColor(80, 40, 0), 1));
    p.setBrush(gold);
    QPainterPath cup;
    cup.moveTo(cx - 14, cy - 26);
    cup.lineTo(cx + 14, cy - 26);
    cup.cubicTo(cx + 14, cy - 6, cx + 6, cy + 2, cx + 3, cy + 4);
    cup.lineTo(cx + 3, cy + 14);
    cup.lineTo(cx + 11, cy + 20);
    cup.lineTo(cx + 11, cy + 26);
    cup.lineTo(cx - 11, cy + 26);
    cup.lineTo(cx - 11, cy + 20);
    cup.lineTo(cx - 3, cy + 14);
    cup.lineTo(cx - 3, cy + 4);
    cup.cubicTo(cx - 6, cy + 2, cx - 14, cy - 6, cx - 14, cy - 26);
    p.drawPath(cup);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(230, 180, 50), 3));
    // Qt takes arc angles in sixteenths of a degree. The left handle sweeps from 90 to 270 degrees
    // and the right one from −90 to 90.
    p.drawArc(QRectF(cx - 20, cy - 23, 10, 13), 90 * 16, 180 * 16);
    p.drawArc(QRectF(cx + 10, cy - 23, 10, 13), -90 * 16, 180 * 16);
    p.restore();
    FitLines(p, QRectF(r.left() + 56, r.top() + 10, r.width() - 62, r.height() - 20), {"PLAY", "CUP", "GAME"}, 22,
             QBrush(QColor(255, 240, 150)), QColor(90, 30, 0), 2.4);
}

// --- dice ball, arrow ball, nudge counter, cash panel ------------------------------

const QRect kBallHolder(110, 272, 98, 96), kArrowBall(404, 271, 95, 97), kNudgePanel(403, 165, 95, 77),
    kNudgeBand(408, 185, 85, 53), kCashPanel(238, 58, 127, 77), kCashMeter(262, 104, 80, 13);
// The slot spans x 30.5 to 67.5 and y 7 to 89 in the dice ball's 98×96 picture.
const QRectF kSlot(30.5, 7, 37, 82);  // the dice ball's window, in its own pixels

// A chrome disc of radius r with a blue glass disc of radius r − w on top, leaving a chrome ring w
// pixels wide.
void ChromeRing(QPainter& p, const QPointF& c, double r, double w) {
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(ChromePaint(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r)));
    p.drawEllipse(c, r, r);
    QRadialGradient g(c - QPointF(r * 0.3, r * 0.35), r * 1.2);
    g.setColorAt(0, QColor(60, 110, 230));
    g.setColorAt(0.6, QColor(16, 36, 120));
    g.setColorAt(1, QColor(4, 10, 50));
    p.setBrush(g);
    p.drawEllipse(c, r - w, r - w);
    p.restore();
}

// The dice ball in its holder, its window `slot` dark; `ground` is what lies behind it.
QImage DiceBall(const QImage& ground, bool slotOpen) {
    // Working on a copy of the ground makes the ball's corners outside the ring match the board
    // behind it.
    QImage img = ground.convertToFormat(QImage::Format_ARGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    ChromeRing(p, QPointF(49, 48), 47, 5);
    // Printed words either side of the window.
    for (int side = 0; side < 2; ++side) {
        p.save();
        // DICE is turned to read upwards at x 16, and ROLL turned to read downwards at x 82.
        p.translate(side ? 82 : 16, 48);
        p.rotate(side ? 90 : -90);
        OutlinedText(p, side ? "ROLL" : "DICE", Font(11, true, true), 0, 0, QBrush(QColor(255, 214, 90)),
                     QColor(30, 10, 0), 1.5);
        p.restore();
    }
    p.setPen(QPen(ChromePaint(kSlot.adjusted(-3, -3, 3, 3), false), 3));
    p.setBrush(QColor(4, 6, 16));
    p.drawRoundedRect(kSlot, 15, 15);
    p.end();
    // With slotOpen, a second painter clears the inside of the slot to full transparency. It uses
    // the Source composition mode with antialiasing off, so the hole's edge leaves no
    // half-transparent pixels. This open version is laid over the band by DiceShowing.
    if (slotOpen) {
        QPainterPath s;
        s.addRoundedRect(kSlot.adjusted(1.5, 1.5, -1.5, -1.5), 13.5, 13.5);
        QPainter q(&img);
        q.setCompositionMode(QPainter::CompositionMode_Source);
        q.setRenderHint(QPainter::Antialiasing, false);
        q.fillPath(s, QColor(0, 0, 0, 0));
    }
    return img;
}

// The number band: balls 0..12 and 99 in 38-pixel cells, transparent between them.
QImage NumberBand() {
    // 14 cells of 38 pixels each make up the 532-pixel height.
    QImage img(38, 532, QImage::Format_ARGB32);
    img.fill(0);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // One colour per cell; cell 13 is the ball labelled "99".
    const QColor colours[14] = {{235, 235, 235}, {250, 210, 20}, {30, 90, 230},  {220, 30, 30},  {130, 40, 170},
                                {250, 130, 20},  {30, 160, 60},  {140, 20, 30},  {30, 30, 30},   {250, 210, 20},
                                {30, 90, 230},   {220, 30, 30},  {130, 40, 170}, {255, 190, 30}};
    for (int k = 0; k < 14; ++k) {
        QPointF c(19, 38 * k + 19);
        QRadialGradient g(c - QPointF(5, 6), 22);
        g.setColorAt(0, colours[k].lighter(160));
        g.setColorAt(0.5, colours[k]);
        g.setColorAt(1, colours[k].darker(200));
        p.setPen(QPen(QColor(10, 10, 10), 1));
        p.setBrush(g);
        p.drawEllipse(c, 17.5, 17.5);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(250, 250, 245));
        p.drawEllipse(c, 11.5, 11.5);
        // Two-character labels, from "10" to "12" and "99", use the narrow face at 14 pixels.
        QString t = k == 13 ? "99" : QString::number(k);
        OutlinedText(p, t, Font(t.size() > 1 ? 14 : 17, true, t.size() > 1), c.x(), c.y(), QBrush(QColor(10, 10, 10)),
                     QColor(0, 0, 0, 0), 0);
        // Gloss.
        QRadialGradient gl(c - QPointF(6, 8), 8);
        gl.setColorAt(0, QColor(255, 255, 255, 150));
        gl.setColorAt(1, QColor(255, 255, 255, 0));
        p.setBrush(gl);
        p.drawEllipse(c - QPointF(6, 8), 8, 8);
    }
    p.end();
    return img;
}

// The dice ball as it rests on value v, composed the way the game composes it.
QImage DiceShowing(const QImage& bgBall, const QImage& band, const QImage& midCut, int v) {
    QImage img = bgBall.convertToFormat(QImage::Format_ARGB32);
    // Value v is drawn from cell c + 2 of the band, which sits at the slot's centre (y 48). The
    // band's rows are copied starting at 38c + 33 and placed from y −14, so cell c + 1 begins at y
    // −9 and cell c + 2 covers y 29 to 67. For example, v = 5 gives c = 3, and cell 5 lands in the
    // slot.
    int c = v - 2;
    if (c < 1) c += 12;
    const int off = 38 * c + 38 - 5;
    QPainter p(&img);
    for (int row = 0; row < 114; ++row) {
        int src = off + row;
        // Rows from 494 (13 × 38) onward wrap back to cell 1, so cells 1 to 12 form the cycle and
        // the 0 and 99 cells never appear here. For example, v = 1 gives c = 11, and cell 13 wraps
        // to cell 1.
        if (src >= 494) src = src - 494 + 38;
        // Each band row is copied one line at a time into the column at x 30.
        p.drawImage(QPointF(30, -14 + row), band, QRect(0, src, 38, 1));
    }
    // The ball with its open slot is drawn on top, so the band shows only through the slot.
    p.drawImage(0, 0, midCut);
    return img;
}

// Eight 80×80 cells, each holding the same arrow turned 45 degrees more than the last. Cell 0
// points straight up (its tip at y −34), and since Qt's y axis points down, each later cell is
// turned clockwise.
QImage ArrowStrip() {
    QImage img(640, 80, QImage::Format_ARGB32);
    img.fill(0);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPolygonF a;
    a << QPointF(0, -34) << QPointF(21, -8) << QPointF(8, -8) << QPointF(8, 30) << QPointF(-8, 30) << QPointF(-8, -8)
      << QPointF(-21, -8);
    for (int i = 0; i < 8; ++i) {
        p.save();
        p.translate(80 * i + 40, 40);
        p.rotate(45 * i);
        QLinearGradient g(QPointF(-20, 0), QPointF(20, 0));
        g.setColorAt(0, QColor(255, 250, 170));
        g.setColorAt(0.5, QColor(255, 190, 30));
        g.setColorAt(1, QColor(210, 90, 10));
        p.setPen(QPen(QColor(60, 10, 0), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(g);
        p.drawPolygon(a);
        p.restore();
    }
    p.end();
    return img;
}

QImage ArrowBall(const QImage& ground) {
    QImage img = ground.convertToFormat(QImage::Format_ARGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(47.5, 48.5);
    ChromeRing(p, c, 47, 4.5);
    // Compass ticks, the four walking directions marked larger.
    for (int i = 0; i < 8; ++i) {
        // The ticks start at the top and go clockwise. The even ones, the four main directions,
        // are 3 pixels wide and run from 36 to 41.5; the odd ones are 1.5 pixels wide and end at
        // 40.
        double a = -M_PI / 2 + i * M_PI / 4;
        QPointF d(std::cos(a), std::sin(a));
        p.setPen(QPen(QColor(255, 214, 90), i % 2 ? 1.5 : 3));
        p.drawLine(c + d * 36, c + d * (i % 2 ? 40 : 41.5));
    }
    p.end();
    return img;
}

// Drawn only into the background, with its title always at full colour; the counter band is added
// by Render().
void NudgePanel(QPainter& p) {
    QRectF r = kNudgePanel;
    Plate(p, r, false, QColor(150, 0, 150));
    Title(p, QRectF(r.left() + 8, r.top() + 4, r.width() - 16, 13), "NUDGES", true, QColor(255, 190, 255));
    // The counter's window keeps the colour the game clears it to.
    p.fillRect(kNudgeBand, QColor(170, 0, 170));
    GoldRim(p, QRectF(kNudgeBand).adjusted(-1.5, -1.5, 1.5, 1.5), 3, 1.5);
}

// Also part of the background only; the meter's area is left black.
void CashPanel(QPainter& p) {
    QRectF r = kCashPanel;
    Plate(p, r, false, QColor(170, 120, 20));
    Title(p, QRectF(r.left() + 10, r.top() + 6, r.width() - 20, 16), "CASH POT", true);
    FitLines(p, QRectF(r.left() + 8, r.top() + 25, r.width() - 16, 14), {"\u00A3  \u00A3  \u00A3"}, 13,
             QBrush(QColor(255, 214, 90)));
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(ChromePaint(QRectF(kCashMeter).adjusted(-4, -4, 4, 4)));
    p.drawRoundedRect(QRectF(kCashMeter).adjusted(-4, -4, 4, 4), 3, 3);
    p.restore();
    p.fillRect(kCashMeter, Qt::black);
    FitLines(p, QRectF(r.left() + 8, r.bottom() - 17, r.width() - 16, 10), {"CLICK TO COLLECT"}, 10,
             QBrush(QColor(230, 220, 180)));
}

// --- team figures -------------------------------------------------------------------

const int kManX[14] = {63, 91, 120, 148, 177, 207, 223, 273, 302, 332, 362, 393, 423, 453};
// Every figure is 14 pixels wide except the captain, number 6, who gets 48.
QRect ManRect(int i) { return QRect(kManX[i], 450, i == 6 ? 48 : 14, 40); }

void TeamFigure(QPainter& p, int i, bool lit) {
    const QRectF r = ManRect(i);
    p.save();
    if (i == 6) {
        // The captain, large, on his star, as on the base trail.
        QPolygonF star;
        // A ten-point star whose points alternate between radius 22 and radius 9, stretched 1.05
        // times across and squashed to 0.9 vertically.
        QPointF c = r.center() + QPointF(0, 1);
        for (int k = 0; k < 10; ++k) {
            double a = -M_PI / 2 + k * M_PI / 5;
            double rr = (k % 2) ? 9.0 : 22.0;
            star << c + QPointF(std::cos(a) * rr * 1.05, std::sin(a) * rr * 0.9);
        }
        QPainterPath s;
        s.addPolygon(star);
        s.closeSubpath();
        LampFace(p, s, QColor(255, 200, 40), lit);
        Kit kit = HomeKit(lit);
        // The captain's hair colour replaces the one in the kit, and it dims with the rest when
        // unlit.
        kit.hair = Tone(QColor(250, 220, 80), lit);
        PlayerFigure(p, QRectF(r.center().x() - 8, r.top() + 2, 16, 37), kit, true);
    } else {
        QRadialGradient bl(r.center(), r.height() * 0.6);
        bl.setColorAt(0, lit ? QColor(255, 236, 160) : QColor(14, 22, 60));
        bl.setColorAt(1, lit ? QColor(230, 150, 40) : QColor(8, 14, 40));
        p.setPen(Qt::NoPen);
        p.setBrush(bl);
        p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
        QRectF fig = r.adjusted(1, 2, -1, -1);
        if (lit) {
            Kit dark{QColor(70, 20, 0), QColor(70, 20, 0), QColor(70, 20, 0), QColor(70, 20, 0), QColor(70, 20, 0),
                     QColor(70, 20, 0)};
            for (QPointF d : {QPointF(-0.8, 0), QPointF(0.8, 0), QPointF(0, -0.8), QPointF(0, 0.8)})
                PlayerFigure(p, fig.translated(d), dark, false);
        }
        PlayerFigure(p, fig, HomeKit(lit), false);
    }
    p.restore();
}

// --- the whole board ------------------------------------------------------------------

struct Lamp {
    QString name;
    // The lamp's rectangle on the board; Lit() cuts this area out of the background and Render()
    // clips the unlit drawing to it.
    QRect rect;
    // Draws the lamp in board coordinates, either lit or unlit.
    std::function<void(QPainter&, bool)> draw;
    int parent = -1;   // index of the panel a light belongs to, drawn lit under it
    bool inset = false;  // squares leave their shared edge alone
};

// Lamp indices double as parent links, so each light is added after its panel. The order is the 34
// squares first, then the memo, transfer and sponsor panels each followed by their lights, and
// then the other lamps. The names become picture names in MakeBoard and keys for BoardPlace.
std::vector<Lamp> Lamps() {
    std::vector<Lamp> v;
    for (int i = 0; i < 34; ++i)
        v.push_back({QString("SQUARE%1").arg(i), SquareRect(i), [i](QPainter& p, bool lit) { DrawSquare(p, i, lit); }, -1, true});
    // Adds a lamp with no parent and returns its index, for lights to refer to.
    auto panel = [&](const QString& name, const QRect& r, std::function<void(QPainter&, bool)> f) {
        v.push_back({name, r, std::move(f)});
        return int(v.size()) - 1;
    };
    auto light = [&](const QString& name, int parent, QPoint at, QSize sz, QStringList words, QColor face,
                     QColor ink = Qt::white) {
        QRect r(at, sz);
        // A light's position is given relative to its panel's top-left corner and is moved into
        // board coordinates here, both for the stored rectangle and for the copy the drawing
        // lambda captures.
        v.push_back({name, r.translated(v[size_t(parent)].rect.topLeft()),
                     [r = r.translated(v[size_t(parent)].rect.topLeft()), words, face, ink](QPainter& p, bool lit) {
                         LampPill(p, r, words, face, lit, ink);
                     },
                     parent});
    };
    int memo = panel("picMemo0", QRect(kMemo, QSize(93, 101)), MemoPanel);
    light("picMemo1", memo, {7, 21}, {78, 16}, {"SACKED"}, QColor(235, 30, 30));
    light("picMemo2", memo, {7, 43}, {78, 25}, {"VOTE OF", "CONFIDENCE"}, QColor(40, 190, 60));
    light("picMemo3", memo, {7, 77}, {78, 15}, {"PLEASE IMPROVE"}, QColor(255, 170, 20), QColor(60, 20, 0));
    int tr = panel("picTransfer0", QRect(kTransfer, QSize(93, 100)), TransferPanel);
    light("picTransfer1", tr, {11, 22}, {72, 14}, {"SELL"}, QColor(235, 30, 30));
    light("picTransfer2", tr, {15, 50}, {65, 15}, {"BUY"}, QColor(40, 190, 60));
    light("picTransfer3", tr, {11, 79}, {67, 11}, {"DONE"}, QColor(225, 230, 240), QColor(10, 20, 70));
    int sp = panel("picSponsors0", QRect(kSponsors, QSize(93, 75)), SponsorsPanel);
    light("picSponsors1", sp, {24, 41}, {40, 11}, {"DONE"}, QColor(225, 230, 240), QColor(10, 20, 70));
    light("picSponsors2", sp, {4, 20}, {32, 19}, {"40p"}, QColor(255, 196, 40), QColor(70, 30, 0));
    light("picSponsors3", sp, {54, 20}, {32, 19}, {"80p"}, QColor(255, 196, 40), QColor(70, 30, 0));
    light("picSponsors4", sp, {3, 55}, {40, 16}, {"\u00A31.20"}, QColor(255, 196, 40), QColor(70, 30, 0));
    light("picSponsors5", sp, {50, 56}, {40, 15}, {"\u00A31.60"}, QColor(255, 196, 40), QColor(70, 30, 0));
    panel("picPenalties", kPenalties, PenaltiesTitle);
    for (int i = 0; i < 7; ++i) panel(QString("picGoal%1").arg(i), kGoalSpots[i], [i](QPainter& p, bool lit) { GoalSpot(p, i, lit); });
    // picShoot0 draws the plate together with all five letters.
    int word = panel("picShoot0", kShootWord, [](QPainter& p, bool lit) {
        ShootPlate(p, lit);
        for (int k = 0; k < 5; ++k) ShootLetter(p, k, lit);
    });
    (void)word;
    // Lamps picShoot1 to picShoot5 draw letters 0 to 4. They have no parent, so each lit picture
    // is a single letter lit over the background.
    for (int k = 0; k < 5; ++k)
        panel(QString("picShoot%1").arg(k + 1), kShootLetters[k], [k](QPainter& p, bool lit) { ShootLetter(p, k, lit); });
    panel("picFixture0", kFixturePanel, FixturePanel);
    for (int i = 0; i < 14; ++i)
        panel(QString("FeatureMan%1").arg(i), ManRect(i), [i](QPainter& p, bool lit) { TeamFigure(p, i, lit); });
    return v;
}

// Draws the parts of the board that never light. Render() calls it first and then draws every lamp
// over it, unlit.
void Ground(QPainter& p) {
    // Navy glass all round, the gold-trimmed track, the stadium-green middle.
    QRadialGradient g(QPointF(kW / 2.0, kH * 0.4), kW * 0.8);
    g.setColorAt(0, QColor(26, 56, 150));
    g.setColorAt(0.7, QColor(10, 24, 80));
    g.setColorAt(1, QColor(4, 10, 40));
    p.fillRect(QRect(0, 0, kW, kH), g);
    GoldRim(p, QRectF(2, 2, kW - 4, kH - 4), 10, 3);
    // The track under the squares.
    p.fillRect(QRect(33, 11, 540, 422), QColor(6, 10, 28));
    GoldRim(p, QRectF(31.5, 9.5, 543, 425), 4, 2);
    // The pitch inside the track: mown stripes and faint markings.
    const QRect mid(102, 51, 401, 341);
    // The stripes are 25 pixels wide, and the last one is clipped to the pitch.
    for (int k = 0; k * 25 < mid.width(); ++k)
        p.fillRect(QRect(mid.left() + k * 25, mid.top(), 25, mid.height()).intersected(mid),
                   k % 2 ? QColor(34, 120, 46) : QColor(28, 104, 40));
    p.save();
    p.setPen(QPen(QColor(235, 245, 235, 90), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(mid).adjusted(5, 5, -5, -5));
    p.drawLine(QPointF(mid.left() + 5, mid.center().y()), QPointF(mid.right() - 5, mid.center().y()));
    p.drawEllipse(QPointF(mid.center()), 40, 40);
    p.restore();
    GoldRim(p, QRectF(mid).adjusted(-1, -1, 1, 1), 2, 1.5);
    // Below the track: the squad, the message panel and the credit meter.
    QRectF squad(55, 443, 420, 52);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(4, 8, 30, 220));
    p.drawRoundedRect(squad, 6, 6);
    p.restore();
    GoldRim(p, squad, 6, 1.5);
    p.save();
    p.translate(500, 469);
    OutlinedText(p, "THE", Font(11, true, true), 0, -13, QBrush(QColor(255, 214, 90)), QColor(30, 10, 0), 2);
    OutlinedText(p, "SQUAD", Font(15, true, true), 0, 3, QBrush(QColor(255, 214, 90)), QColor(30, 10, 0), 2);
    Football(p, QPointF(38, -4), 9);
    p.restore();
    QLinearGradient tg(QPointF(0, 504), QPointF(0, 548));
    tg.setColorAt(0, QColor(255, 250, 200));
    tg.setColorAt(0.5, QColor(255, 205, 60));
    tg.setColorAt(1, QColor(190, 120, 15));
    OutlinedText(p, "FEATURE", Font(20, true, false, true), 95, 516, QBrush(tg), QColor(40, 0, 0), 3);
    OutlinedText(p, "BOARD", Font(20, true, false, true), 95, 538, QBrush(tg), QColor(40, 0, 0), 3);
    // Bezels round the panel and meter the game draws.
    const QRect screen(182, 511, 230, 30), meter(444, 520, 80, 13);
    for (QRect r : {screen, meter}) {
        p.save();
        p.setPen(Qt::NoPen);
        p.setBrush(ChromePaint(QRectF(r).adjusted(-4, -4, 4, 4)));
        p.drawRoundedRect(QRectF(r).adjusted(-4, -4, 4, 4), 4, 4);
        p.restore();
        p.fillRect(r, Qt::black);
    }
    OutlinedText(p, "CREDIT", Font(10, true, true), 484, 507, QBrush(QColor(255, 214, 90)), QColor(0, 0, 0, 0), 0);
    CashPanel(p);
    NudgePanel(p);
    Goal(p);
}

struct Parts {
    // bg is the finished board. bgBall is the dice ball with its slot dark, and bgBallMid the same
    // ball with its slot transparent. band and arrows are the moving strips, and bgArrow is the
    // arrow ball without an arrow.
    QImage bg, bgBall, bgBallMid, band, arrows, bgArrow;
};

// First the ground is drawn, then every lamp unlit and clipped to its own rectangle. The grounds
// for the instruments are cut from that picture before the resting dice number, arrow and nudge
// count are painted onto the board. This way the instrument pictures carry none of these.
Parts Render() {
    Parts out;
    QImage bg(kW, kH, QImage::Format_RGB32);
    {
        QPainter p(&bg);
        p.setRenderHint(QPainter::Antialiasing);
        Ground(p);
        for (const Lamp& l : Lamps()) {
            p.save();
            p.setClipRect(l.rect);
            l.draw(p, false);
            p.restore();
        }
    }
    // The instruments, cut to their ground so they sit on the board without a seam.
    out.bgBall = DiceBall(bg.copy(kBallHolder), false).convertToFormat(QImage::Format_RGB32);
    out.bgBallMid = DiceBall(bg.copy(kBallHolder), true);
    out.band = NumberBand();
    out.arrows = ArrowStrip();
    out.bgArrow = ArrowBall(bg.copy(kArrowBall)).convertToFormat(QImage::Format_RGB32);
    {
        QPainter p(&bg);
        p.drawImage(kBallHolder.topLeft(), DiceShowing(out.bgBall, out.band, out.bgBallMid, 1));
        QImage arrow = out.bgArrow;
        QPainter q(&arrow);
        // The first 80×80 cell of the strip, the arrow pointing up, is drawn 8 pixels in from the
        // ball's corner.
        q.drawImage(8, 8, out.arrows, 0, 0, 80, 80);
        q.end();
        p.drawImage(kArrowBall.topLeft(), arrow);
        // The nudge counter at rest on 0, as the board opens.
        for (int row = 0; row < 114; ++row) {
            // Row 0 starts at 494, the 99 cell, and the rows wrap past 532 to cell 0. Only rows 30
            // to 82 fall inside the 53-pixel window. Cell 0's centre, source row 19, arrives at
            // row 57, which is y 27, the middle of the window. The x offset of 23 centres the
            // 38-pixel ball in the 85-pixel band.
            int src = (494 + row) % 532;
            int y = -30 + row;
            if (y >= 0 && y < kNudgeBand.height())
                p.drawImage(QPointF(kNudgeBand.left() + 23, kNudgeBand.top() + y), out.band, QRect(0, src, 38, 1));
        }
    }
    out.bg = bg;
    return out;
}

QImage Lit(const QImage& bg, const std::vector<Lamp>& lamps, size_t i) {
    const Lamp& l = lamps[i];
    // The copy starts as the unlit background under the lamp, so anything the lamp does not draw
    // stays as it is.
    QImage img = bg.copy(l.rect);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Moving the painter by the rectangle's corner lets the draw functions keep working in board
    // coordinates while painting into the small picture.
    p.translate(-l.rect.topLeft());
    p.setClipRect(l.rect);
    // A panel is lit with its lights still dark; a light is lit on its lit panel.
    auto panelLit = [&](size_t k) {
        lamps[k].draw(p, true);
        for (const Lamp& c : lamps)
            if (c.parent == int(k)) c.draw(p, false);
    };
    // For a light, its panel is drawn lit with all its lights off, and then this light is drawn
    // lit over them; the clip keeps only this light's rectangle. A lamp without a parent is simply
    // drawn lit, along with any lights of its own, unlit.
    if (l.parent >= 0) {
        panelLit(size_t(l.parent));
        l.draw(p, true);
    } else {
        panelLit(i);
    }
    return img;
}

QImage FixtureStrip() {
    // Twelve 20-pixel columns: ticked balls along y 10 and unticked balls along y 30.
    QImage img(240, 40, QImage::Format_RGB32);
    img.fill(QColor(5, 8, 25));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    for (int n = 1; n <= 12; ++n) {
        // Ball n is centred at x = 20(n − 1) + 10, so ball 12 sits at x 230.
        FixtureBall(p, QPointF(20 * (n - 1) + 10, 10), n, true);
        FixtureBall(p, QPointF(20 * (n - 1) + 10, 30), n, false);
    }
    return img;
}

}  // namespace

// Renders the whole board again on every call.
QImage BoardBackground() { return Render().bg; }
QImage NumberBandPicture() { return NumberBand(); }

QPoint BoardPlace(const QString& name) {
    // The lamp list is built once, on the first call. An unknown name gives (−1, −1).
    static const std::vector<Lamp> lamps = Lamps();
    for (const Lamp& l : lamps)
        if (l.name == name) return l.rect.topLeft();
    return QPoint(-1, -1);
}

// Writes the background and then one lit picture per lamp under the lamp's name, each the size of
// the lamp's rectangle. The pieces of the dice ball, the number band, the arrow ball and the
// fixture balls follow.
void MakeBoard(Sink& sink) {
    Parts parts = Render();
    sink.BitmapQuick("frmFeature", parts.bg);
    const std::vector<Lamp> lamps = Lamps();
    for (size_t i = 0; i < lamps.size(); ++i) sink.BitmapQuick(lamps[i].name, Lit(parts.bg, lamps, i));
    // The dice ball: its background, the band with its mask, the cut-out over both.
    sink.BitmapQuick("picBGBall", parts.bgBall);
    // An opaque disc of radius 47 at the ball's centre, on a transparent picture the size of the
    // dice ball.
    QImage ballShape(98, 96, QImage::Format_ARGB32);
    ballShape.fill(0);
    {
        QPainter p(&ballShape);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawEllipse(QPointF(49, 48), 47, 47);
    }
    sink.BitmapQuick("picBGBallMask", MaskOf(ballShape));
    sink.BitmapQuick("picBGBallMidCut", parts.bgBallMid);
    sink.BitmapQuick("picStatic", Cutout(parts.band, parts.band));
    sink.BitmapQuick("picStaticMask", MaskOf(parts.band));
    sink.BitmapQuick("picBGArrow", parts.bgArrow);
    sink.BitmapQuick("picArrows", Cutout(parts.arrows, parts.arrows));
    sink.BitmapQuick("picArrowsMask", MaskOf(parts.arrows));
    sink.BitmapQuick("picFixtureBalls", FixtureStrip());
}

}  // namespace artgen
