// The match's pitch panel (401x341): a mown pitch under a snake of 42 glass cells,
// each dim on the panel and lit as its own 68x39 picture; below them the stadium
// scoreboard, the TV, the pitch dice and the penalty lamp. Also the scoreboard's
// lamp digits with their mask, the pitch dice's background and the three faces of
// the penalty lamp.
#include "Feature.h"
#include "Font5x7.h"

#include <QRadialGradient>

#include <cmath>

namespace artgen {

// Supplies the number band that PitchDiceShowing scrolls through the dice window, read as a loop
// of rows spaced 38 pixels apart.
QImage NumberBandPicture();  // Board.cpp

namespace {

// Panel size; the glass cells use the top 267 rows and the stand with its fittings the rest.
constexpr int kW = 401, kH = 341;

// The cell's kind picks its lamp colour and whether lit text is dark or white.
enum class Kind { Neutral, For, Against, Card, Whistle };

struct Cell {
    Kind k;
    const char* lines;
};

// Cell text for each of the 42 squares in snake order, index 0 at the bottom right; '|' splits the
// text into lines.
const Cell kCells[42] = {
    {Kind::Whistle, "KICK|OFF"},      {Kind::Card, "BOOKING"},          {Kind::Neutral, "GOOD|TACKLE"},
    {Kind::Card, "SENT|OFF"},         {Kind::Neutral, "GOOD|CONTROL"},  {Kind::Neutral, "CORNER"},
    {Kind::Neutral, "KEEPING|POSSESSION"}, {Kind::For, "GOAL|FOR"},    {Kind::Neutral, "FOUL"},
    {Kind::Against, "GOAL|AGAINST"},  {Kind::Neutral, "GOOD|SHOT"},     {Kind::Neutral, "FREE|KICK"},
    {Kind::Against, "GOAL|AGAINST"},  {Kind::Neutral, "GOOD|SAVE"},     {Kind::Card, "BOOKING"},
    {Kind::Neutral, "GOOD|PASS"},     {Kind::For, "PENALTY|FOR"},       {Kind::Against, "GOAL|AGAINST"},
    {Kind::For, "GOAL|FOR"},          {Kind::Neutral, "GOOD|SAVE"},     {Kind::Card, "BOOKING"},
    {Kind::Neutral, "INJURY"},        {Kind::Neutral, "SUB"},           {Kind::For, "GOAL|FOR"},
    {Kind::Neutral, "GOOD|CONTROL"},  {Kind::Card, "SENT|OFF"},         {Kind::Neutral, "FOUL"},
    {Kind::Neutral, "FREE|KICK"},     {Kind::Neutral, "GOOD|TACKLE"},   {Kind::Neutral, "THROW|ON"},
    {Kind::Neutral, "SUB"},           {Kind::Neutral, "GOOD|SHOT"},     {Kind::For, "GOAL|FOR"},
    {Kind::Against, "GOAL|AGAINST"},  {Kind::Neutral, "GOOD|PASS"},     {Kind::Neutral, "THROW|ON"},
    {Kind::Neutral, "CORNER"},        {Kind::Neutral, "INJURY"},        {Kind::Neutral, "KEEPING|POSSESSION"},
    {Kind::Against, "PENALTY|AGAINST"}, {Kind::Card, "BOOKING"},        {Kind::Whistle, "FULL|TIME"},
};

// Cells run as a snake from the bottom-right corner, one row of six at a time.
QRect CellRect(int n) {
    // Cells sit at a 67-pixel pitch across and 38 down but are 68 by 39, so neighbours share one
    // row or column of pixels. For example, n=7 gives fromBottom 1 and k 1, an odd row running
    // left to right, so col 1, row 5 and QRect(67, 190, 68, 39); n=0 lands at (335, 228).
    const int fromBottom = n / 6, k = n % 6;
    const int col = fromBottom % 2 ? k : 5 - k;
    const int row = 6 - fromBottom;
    return QRect(67 * col, 38 * row, 68, 39);
}

QColor FaceOf(Kind k) {
    switch (k) {
        case Kind::For: return QColor(40, 200, 60);
        case Kind::Against: return QColor(235, 30, 30);
        case Kind::Card: return QColor(255, 215, 20);
        case Kind::Whistle: return QColor(235, 240, 250);
        case Kind::Neutral: break;
    }
    return QColor(120, 200, 255);
}

void DrawCell(QPainter& p, int n, bool lit) {
    // Neighbouring cells share their edge pixels, so the edge is left to the pitch;
    // the right-hand column runs off the panel's edge by two pixels.
    QRectF r = QRectF(CellRect(n).intersected(QRect(0, 0, kW, 267))).adjusted(1, 1, -1, -1);
    // Two insets in all: one pixel for the shared edge, one more for the glass shape, giving a
    // 5-pixel-round rectangle inside the cell.
    const Kind k = kCells[n].k;
    const QColor face = FaceOf(k);
    QPainterPath s;
    s.addRoundedRect(r.adjusted(1, 1, -1, -1), 5, 5);
    if (lit) {
        LampFace(p, s, face, true);
        p.save();
        p.setPen(QPen(QColor(255, 255, 255, 180), 1.2));
        p.setBrush(Qt::NoBrush);
        p.drawPath(s);
        p.restore();
    } else {
        // Dark glass over the grass: the stripes show through, the colour is in the rim.
        p.save();
        p.setPen(QPen(Dim(face, 0.6), 1.4));
        p.setBrush(QColor(0, 20, 0, 120));
        p.drawPath(s);
        p.restore();
    }
    // Card, whistle and neutral faces are bright, so their lit text is dark navy with no outline;
    // lit goal cells get white text with a dark outline, and dim cells use a lightened, dimmed
    // face colour.
    const bool darkInk = lit && (k == Kind::Card || k == Kind::Whistle || k == Kind::Neutral);
    QColor ink = lit ? (darkInk ? QColor(10, 20, 60) : Qt::white) : Dim(face.lighter(130), 0.75);
    QStringList lines = QString(kCells[n].lines).split('|');
    FitLines(p, r.adjusted(4, 3.5, -4, -3.5), lines, 14, QBrush(ink),
             lit && !darkInk ? QColor(0, 0, 0, 150) : QColor(0, 0, 0, 0), lit && !darkInk ? 2 : 0);
}

// Places of the scoreboard, TV screen, pitch dice and penalty lamp on the stand, in panel
// coordinates.
const QRect kScore(0, 266, 130, 74), kTv(142, 269, 116, 70), kDice(270, 267, 62, 74), kPenalty(333, 265, 68, 76);

QImage ScoreboardBG() {
    QImage img(130, 74, QImage::Format_RGB32);
    img.fill(Qt::black);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(255, 200, 40), 2));
    p.setBrush(QColor(10, 10, 14));
    p.drawRoundedRect(QRectF(1, 1, 128, 72), 4, 4);
    // The red header strip carries the stadium name over the home and away labels.
    p.fillRect(QRectF(4, 4, 122, 13), QColor(160, 20, 20));
    FitLines(p, QRectF(6, 5, 118, 11), {"VARNOCK STADIUM"}, 11, QBrush(Qt::white));
    FitLines(p, QRectF(8, 20, 40, 11), {"HOME"}, 11, QBrush(QColor(255, 214, 90)));
    FitLines(p, QRectF(80, 20, 40, 11), {"AWAY"}, 11, QBrush(QColor(255, 214, 90)));
    // Dark wells where the lamp digits light up.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0));
    p.drawRect(QRectF(6, 34, 44, 26));
    p.drawRect(QRectF(78, 34, 44, 26));
    FitLines(p, QRectF(10, 62, 110, 9), {"LEAGUE  *  CUP"}, 8, QBrush(QColor(150, 150, 170)));
    return img;
}

// Lamp digits 0..9 and the separator, 21x24 each, in bulbs of the 5x7 font; the
// coverage says where bulbs are.
QImage ScoreDigits() {
    // Eleven 21-pixel slots side by side (231 wide), digits then the dash; the background stays
    // fully transparent so only bulbs have coverage.
    QImage img(231, 24, QImage::Format_ARGB32);
    img.fill(0);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const char chars[11] = {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', '-'};
    for (int d = 0; d < 11; ++d) {
        const Glyph5x7* g = nullptr;
        for (const Glyph5x7& gl : kFont5x7)
            if (gl.ch == chars[d]) g = &gl;
        for (int r = 0; r < 7; ++r)
            for (int c = 0; c < 5; ++c)
                if (g->rows[r][c] == '#') {
                    // Bulbs sit 3.2 pixels apart, so a glyph spans about 13 by 19 pixels of its 21
                    // by 24 slot.
                    QPointF cc(21 * d + 4 + c * 3.2, 2.5 + r * 3.2);
                    // The gradient centre sits up and left of the bulb centre, so each bulb's
                    // brightest spot is off-centre.
                    QRadialGradient rg(cc - QPointF(0.4, 0.4), 1.8);
                    rg.setColorAt(0, QColor(255, 255, 210));
                    rg.setColorAt(0.6, QColor(255, 200, 40));
                    rg.setColorAt(1, QColor(200, 110, 0));
                    p.setPen(Qt::NoPen);
                    p.setBrush(rg);
                    p.drawEllipse(cc, 1.55, 1.55);
                }
    }
    return img;
}

QImage PitchDiceBG() {
    QImage img(62, 74, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(img.rect(), ChromePaint(QRectF(0, 0, 62, 74), false));
    p.setPen(QPen(QColor(40, 40, 50), 1));
    p.setBrush(QColor(4, 6, 16));
    // The slot runs from y -4 to 78, past both ends of the 74-high image, so only its rounded
    // sides show, as a strip open at top and bottom.
    p.drawRoundedRect(QRectF(0.5, -4, 38, 82), 6, 6);
    p.save();
    // Turned a quarter turn about (50, 37), DICE reads down the chrome strip right of the slot.
    p.translate(50, 37);
    p.rotate(90);
    OutlinedText(p, "DICE", Font(13, true, true), 0, 0, QBrush(QColor(20, 30, 90)), QColor(0, 0, 0, 0), 0);
    p.restore();
    return img;
}

QImage PenaltyLamp(int which /* 0 none, 1 miss, 2 goal */) {
    QImage img(68, 76, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(img.rect(), QColor(8, 14, 40));
    GoldRim(p, QRectF(1, 1, 66, 74), 5, 2);
    FitLines(p, QRectF(5, 4, 58, 14), {"PENALTY"}, 14, QBrush(QColor(255, 214, 90)), QColor(40, 15, 0), 1.5);
    QPainterPath goal, miss;
    goal.addRoundedRect(QRectF(6, 21, 56, 24), 8, 8);
    miss.addRoundedRect(QRectF(6, 48, 56, 24), 8, 8);
    // Both lamps are always drawn; only the one matching which is lit, and only its word gets an
    // outline.
    LampFace(p, goal, QColor(40, 200, 60), which == 2);
    LampFace(p, miss, QColor(235, 30, 30), which == 1);
    FitLines(p, QRectF(10, 24, 48, 18), {"GOAL"}, 16, QBrush(Tone(Qt::white, which == 2)),
             which == 2 ? QColor(0, 50, 0) : QColor(0, 0, 0, 0), which == 2 ? 2 : 0);
    FitLines(p, QRectF(10, 51, 48, 18), {"MISS"}, 16, QBrush(Tone(Qt::white, which == 1)),
             which == 1 ? QColor(60, 0, 0) : QColor(0, 0, 0, 0), which == 1 ? 2 : 0);
    return img;
}

QImage Ground() {
    QImage img(kW, kH, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Mown stripes across the pitch, and its markings under the glass.
    for (int k = 0; k * 19 < 267; ++k)
        p.fillRect(QRect(0, k * 19, kW, 19), k % 2 ? QColor(36, 128, 48) : QColor(28, 108, 40));
    p.setPen(QPen(QColor(235, 245, 235, 150), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(3, 3, kW - 6, 261));
    p.drawLine(QPointF(kW / 2.0, 3), QPointF(kW / 2.0, 264));
    p.drawEllipse(QPointF(kW / 2.0, 133), 34, 34);
    p.drawRect(QRectF(3, 70, 50, 126));
    p.drawRect(QRectF(kW - 53, 70, 50, 126));
    // The stand below the pitch.
    QLinearGradient g(QPointF(0, 264), QPointF(0, kH));
    g.setColorAt(0, QColor(16, 30, 90));
    g.setColorAt(1, QColor(4, 10, 40));
    p.fillRect(QRect(0, 264, kW, kH - 264), g);
    p.setPen(QPen(GoldPaint(QRectF(0, 263, kW, 3)), 2));
    p.drawLine(QPointF(0, 264.5), QPointF(kW, 264.5));
    // The TV set round the screen the clips play on.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 40, 46));
    // The TV body is a rounded frame 4 pixels wider and 3 taller than the black screen.
    p.drawRoundedRect(QRectF(kTv).adjusted(-4, -3, 4, 3), 5, 5);
    p.fillRect(kTv, Qt::black);
    return img;
}

QImage PitchDiceShowing(const QImage& bg, const QImage& band, int v) {
    QImage img = bg.convertToFormat(QImage::Format_ARGB32);
    // Maps the face value to a band position, wrapping below 1 by adding 6: v=3 gives c=1, v=2
    // gives 6, v=1 gives 5.
    int c = v - 2;
    if (c < 1) c += 6;
    // Rows are drawn 26 pixels above the image, so band row off+26 lands on y=0 and only band rows
    // off+26 to off+99 are visible.
    const int off = 38 * c + 38 - 5;
    QPainter p(&img);
    for (int row = 0; row < 114; ++row) {
        int src = off + row;
        // Band rows 38 to 265 repeat as a loop of 228 (six 38-pixel steps), so reading past 265
        // restarts at 38. For v=1 off is 223, and band rows from 266 on wrap back from 38.
        if (src >= 266) src = src - 266 + 38;
        p.drawImage(QPointF(0, -26 + row), band, QRect(0, src, 38, 1));
    }
    return img;
}

struct Parts {
    QImage bg, scoreBG, digits, diceBG;
};

Parts Render() {
    Parts out;
    out.bg = Ground();
    out.scoreBG = ScoreboardBG();
    out.digits = ScoreDigits();
    out.diceBG = PitchDiceBG();
    QPainter p(&out.bg);
    p.setRenderHint(QPainter::Antialiasing);
    // Each dim cell is clipped to its own rectangle so its rim and text never spill onto a
    // neighbour.
    for (int n = 0; n < 42; ++n) {
        p.save();
        p.setClipRect(CellRect(n));
        DrawCell(p, n, false);
        p.restore();
    }
    p.drawImage(kScore.topLeft(), out.scoreBG);
    // The panel at rest shows the dice on 1 and the penalty lamp unlit.
    p.drawImage(kDice.topLeft(), PitchDiceShowing(out.diceBG, NumberBandPicture(), 1));
    p.drawImage(kPenalty.topLeft(), PenaltyLamp(0));
    return out;
}

}  // namespace

// Each call rebuilds every part of the panel from scratch.
QImage PitchBackground() { return Render().bg; }
// The top-left of a cell is where its PG picture covers the dim cell on the panel.
QPoint PitchCellPlace(int n) { return CellRect(n).topLeft(); }

void MakePitch(Sink& sink) {
    Parts parts = Render();
    sink.BitmapQuick("picPlayGame", parts.bg);
    for (int n = 0; n < 42; ++n) {
        const QRect r = CellRect(n);
        // Off the panel's right edge the picture is never seen; it repeats the cell's rim.
        QImage img(68, 39, QImage::Format_RGB32);
        img.fill(Qt::black);
        QPainter p(&img);
        // QImage::copy fills anything outside the panel with zeros, which the loop below paints
        // over for the right-hand column.
        p.drawImage(QPoint(0, 0), parts.bg.copy(r));
        if (r.right() >= kW) {
            // For col 5 (left 335) this copies panel column 400 into image columns 66 and 67.
            for (int x = kW - r.left(); x < 68; ++x)
                p.drawImage(QPoint(x, 0), parts.bg.copy(QRect(kW - 1, r.top(), 1, 39)));
        }
        p.setRenderHint(QPainter::Antialiasing);
        // Moving the origin lets DrawCell work in panel coordinates, as it does for the dim cells,
        // and the clip keeps the lit cell to its own rectangle.
        p.translate(-r.topLeft());
        p.setClipRect(r);
        DrawCell(p, n, true);
        p.end();
        sink.BitmapQuick(QString("PG%1").arg(n), img);
    }
    sink.BitmapQuick("picPGScoreBG", parts.scoreBG);
    // The lamp digits, flattened onto black, go to Cutout together with the transparent originals,
    // which also give MaskOf its coverage.
    QImage black(parts.digits.size(), QImage::Format_RGB32);
    black.fill(Qt::black);
    {
        QPainter p(&black);
        p.drawImage(0, 0, parts.digits);
    }
    sink.BitmapQuick("picPGScores", Cutout(black, parts.digits));
    sink.BitmapQuick("picPGScoresMask", MaskOf(parts.digits));
    sink.BitmapQuick("picPGBGBall", parts.diceBG);
    sink.BitmapQuick("picPGPenaltyBG", PenaltyLamp(0));
    sink.BitmapQuick("picPGPenaltyMiss", PenaltyLamp(1));
    sink.BitmapQuick("picPGPenaltyScore", PenaltyLamp(2));
}

}  // namespace artgen
