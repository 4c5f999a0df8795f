// The match TV (116x70): the set switching on, the referee's whistles and cards,
// two goals, three tackles, a free kick and the flashing GOAL. Low-resolution
// cartoons in flat colours, a few solid figures on a pitch, finished with the
// scan lines and rounded corners of a small CRT. Drawn without smoothing so each
// frame keeps a small palette and stays small on disk.
#include "Feature.h"

#include <QSet>

#include <cmath>
#include <functional>

namespace artgen {
namespace {

// Every frame is this size; Tube and Emit rely on it.
constexpr int kW = 116, kH = 70;
constexpr int kGround = 60;  // where the players stand

// Colour picks are keyed only on position or a loop index, never on the frame, so the crowd and
// the background blobs stay put from frame to frame.
uint32_t Mix(uint32_t x) { return Hash32(x); }

// t is clamped, so once a move's frame range is over the value holds at b; several clips lean on
// this to freeze a figure at the end of its run.
double Lerp(double a, double b, double t) { return a + (b - a) * std::clamp(t, 0.0, 1.0); }

const Kit kRef{QColor(20, 20, 20), QColor(20, 20, 20), QColor(20, 20, 20), QColor(20, 20, 20),
               QColor(235, 185, 145), QColor(40, 30, 20)};
const Kit kKeeper{QColor(40, 200, 70), QColor(40, 200, 70), QColor(20, 20, 20), QColor(40, 200, 70),
                  QColor(225, 170, 130), QColor(30, 20, 10)};

// The ground: a stand of spectators, advertising boards and a striped pitch.
void Stadium(QPainter& p) {
    // Crowd area y 0..20, board y 20..25, then six 8 px grass stripes from y 25; the last stripe
    // runs past the 70 px frame and is clipped.
    p.fillRect(0, 0, kW, 20, QColor(40, 44, 60));
    for (int y = 2; y < 18; y += 3)
        for (int x = (y / 3) % 2; x < kW; x += 3) {
            uint32_t h = Mix(uint32_t(x * 97 + y * 31));
            // Red appears twice in the five entries, so it comes up about twice as often as each
            // other colour.
            static const QColor crowd[5] = {{200, 40, 40}, {240, 240, 240}, {230, 190, 150}, {60, 60, 80}, {200, 40, 40}};
            p.fillRect(x, y, 2, 2, crowd[h % 5]);
        }
    p.fillRect(0, 20, kW, 5, QColor(220, 30, 30));
    p.setPen(Qt::white);
    p.setFont(Font(5, true, true));
    // Repeats every 38 px, at x 4, 42 and 80.
    for (int x = 4; x < kW; x += 38) p.drawText(x, 24, "VARNOCK");
    for (int k = 0; k < 6; ++k) p.fillRect(0, 25 + k * 8, kW, 8, k % 2 ? QColor(40, 140, 50) : QColor(34, 122, 44));
}

void GoalFrame(QPainter& p, int x) {
    // A side-on goal whose mouth faces left: post, bar and net.
    p.setPen(QColor(190, 200, 200));
    // Net lines are drawn first so the white crossbar and post painted after them sit on top.
    for (int y = 34; y < kGround; y += 3) p.drawLine(x, y, x + 12, y);
    for (int k = 0; k < 12; k += 3) p.drawLine(x + k, 32, x + k, kGround);
    p.fillRect(x - 1, 30, 15, 2, Qt::white);
    p.fillRect(x - 1, 30, 2, kGround - 30, Qt::white);
}

// Feet are the origin of the rotated frame, so a tilt pivots the figure about its feet, as in the
// keeper's dive and the slide tackle.
void Player(QPainter& p, double cx, double feet, const Kit& kit, double h = 24, double tilt = 0) {
    const double w = h * 0.42;
    p.save();
    p.translate(cx, feet);
    p.rotate(tilt);
    PlayerFigure(p, QRectF(-w / 2, -h, w, h), kit, false);
    p.restore();
}

void Ball(QPainter& p, double x, double y, double r = 2.2) {
    p.setPen(QColor(20, 20, 20));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(x, y), r, r);
    // A single dark pixel at the centre gives the ball a panel at this size.
    p.fillRect(QRectF(x - 0.5, y - 0.5, 1, 1), QColor(20, 20, 20));
}

// Words on a band: over the referee's chest, or over the stand in pitch scenes.
void Caption(QPainter& p, const QString& text, const QColor& band = QColor(200, 20, 20), bool top = false) {
    // Bottom band spans y 56..68, over the referee's chest; top band spans y 4..16, over the
    // stand.
    const int y = top ? 4 : kH - 14;
    p.fillRect(0, y, kW, 12, band);
    p.save();
    // Smoothing is switched on inside save and restore, so everything drawn after the caption
    // stays aliased.
    p.setRenderHint(QPainter::Antialiasing);  // words only: smooth type reads at this size
    OutlinedText(p, text, Font(10, true, true), kW / 2.0, y + 6, QBrush(Qt::white), QColor(0, 0, 0, 0), 0);
    p.restore();
}

// The CRT: every other line darker, rounded black corners.
QImage Tube(const QImage& src) {
    QImage img = src.convertToFormat(QImage::Format_RGB32);
    // Odd rows are cut to three quarters of their brightness for the scan lines.
    for (int y = 1; y < kH; y += 2) {
        QRgb* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < kW; ++x)
            row[x] = qRgb(qRed(row[x]) * 3 / 4, qGreen(row[x]) * 3 / 4, qBlue(row[x]) * 3 / 4);
    }
    QPainter p(&img);
    QPainterPath outside;
    outside.addRect(0, 0, kW, kH);
    QPainterPath screen;
    screen.addRoundedRect(QRectF(0, 0, kW, kH), 9, 9);
    // The frame minus a rounded rectangle of radius 9 leaves only the corners, which are painted
    // black.
    p.fillPath(outside.subtracted(screen), Qt::black);
    p.end();
    // Flat colours: a palette image when they fit one, which keeps the files small.
    QSet<QRgb> colours;
    // Counting stops once there are more than 256 colours; smoothed text can add enough shades to
    // get there, and then the frame stays RGB32.
    for (int y = 0; y < kH && colours.size() <= 256; ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < kW; ++x) colours.insert(row[x]);
    }
    if (colours.size() > 256) return img;
    // With at most 256 colours every pixel value can have its own palette entry; AvoidDither asks
    // Qt not to dither.
    return img.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
}

using Draw = std::function<void(QPainter&, int /*frame*/)>;

// Frames first..last inclusive, each started on black and named base plus the frame number, for
// example GoalA1..GoalA38.
void Emit(Sink& sink, const QString& base, int first, int last, const Draw& draw) {
    for (int f = first; f <= last; ++f) {
        QImage img(kW, kH, QImage::Format_RGB32);
        img.fill(Qt::black);
        QPainter p(&img);
        draw(p, f);
        p.end();
        sink.BitmapQuick(base + QString::number(f), Tube(img));
    }
}

// --- the TV switching on -------------------------------------------------------------

void Ident(QPainter& p) {
    Stadium(p);
    p.fillRect(14, 30, 88, 24, QColor(10, 20, 80));
    p.setPen(QColor(255, 200, 40));
    p.setBrush(Qt::NoBrush);
    p.drawRect(14, 30, 87, 23);
    p.setRenderHint(QPainter::Antialiasing);
    OutlinedText(p, "MATCH", Font(10, true, true), 58, 37, QBrush(QColor(255, 214, 90)), QColor(0, 0, 0, 0), 0);
    OutlinedText(p, "LIVE", Font(10, true, true), 58, 47, QBrush(Qt::white), QColor(0, 0, 0, 0), 0);
}

void TvOn(QPainter& p, int f) {
    if (f == 0) return;  // the set is off
    if (f <= 4) {
        // A dot that stretches into a line.
        int w = f == 1 ? 4 : (kW - 20) * (f - 1) / 3;
        p.fillRect(kW / 2 - w / 2, kH / 2 - 1, w, 2, Qt::white);
        return;
    }
    // The line opens into the picture, which brightens.
    int h = f >= 9 ? kH : kH * (f - 4) / 5;
    QImage pic(kW, kH, QImage::Format_RGB32);
    QPainter q(&pic);
    // The whole ident is drawn full size and then squeezed into the slit, so its contents scale
    // with the opening rather than being cropped.
    Ident(q);
    q.end();
    p.drawImage(QRect(0, kH / 2 - h / 2, kW, h), pic);
    // A white wash fades out: alpha 126 at frame 5, down by 18 each frame, and none from frame 12.
    if (f < 12) p.fillRect(0, 0, kW, kH, QColor(255, 255, 255, (12 - f) * 18));
}

// --- the referee, close up --------------------------------------------------------------

void RefBust(QPainter& p, double armRaise /*0..1*/, bool rightArm, const QColor& card, bool whistle) {
    // Crowd behind him, out of focus.
    p.fillRect(0, 0, kW, kH, QColor(50, 60, 80));
    // Forty 4 px blobs at fixed positions, confined to the top 40 rows.
    for (int k = 0; k < 40; ++k) {
        uint32_t h = Mix(uint32_t(k * 77 + 5));
        p.fillRect(int(h % kW), int((h >> 8) % 40), 4, 4, (h >> 16) % 2 ? QColor(90, 60, 70) : QColor(70, 80, 110));
    }
    p.setPen(Qt::NoPen);
    // Shoulders and shirt.
    p.setBrush(QColor(22, 22, 22));
    p.drawRoundedRect(QRectF(30, 44, 56, 30), 10, 10);
    p.setBrush(QColor(60, 60, 60));
    p.drawRect(QRectF(55, 44, 6, 6));  // collar
    // Head and hair.
    p.setBrush(QColor(235, 185, 145));
    p.drawEllipse(QPointF(58, 30), 11, 13);
    p.setBrush(QColor(40, 30, 20));
    p.drawChord(QRectF(46, 15, 24, 16), 0, 180 * 16);
    p.setBrush(QColor(20, 20, 20));
    p.drawEllipse(QPointF(54, 29), 1.5, 1.5);
    p.drawEllipse(QPointF(62, 29), 1.5, 1.5);
    if (whistle) {
        p.setBrush(QColor(200, 200, 210));
        p.drawRoundedRect(QRectF(55, 36, 7, 4), 1, 1);
    } else {
        p.fillRect(QRectF(54, 37, 8, 1.5), QColor(120, 50, 40));
    }
    // The arm: from the shoulder up to its raise.
    const double sx = rightArm ? 84 : 32;
    // At raise 0 the hand hangs at the bottom edge; at raise 1 the right hand is at (88, 10) above
    // the head, and the left hand comes to (50, 38) near the mouth.
    const double hx = rightArm ? Lerp(92, 88, armRaise) : Lerp(24, 50, armRaise);
    const double hy = Lerp(70, rightArm ? 10 : 38, armRaise);
    p.setPen(QPen(QColor(22, 22, 22), 7, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(sx, 50), QPointF(hx, hy + 4));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(235, 185, 145));
    p.drawEllipse(QPointF(hx, hy + 2), 3.5, 3.5);
    // An invalid QColor means no card; the whistle clips pass QColor(). The card is also held back
    // until the arm is more than a fifth of the way up.
    if (card.isValid() && armRaise > 0.2) {
        p.setBrush(card);
        p.setPen(QColor(40, 20, 0));
        p.drawRect(QRectF(hx - 5, hy - 14, 10, 14));
    }
}

void Peep(QPainter& p, int f) {
    p.setPen(QPen(Qt::white, 1.5));
    for (int k = 0; k < 3; ++k) {
        // Three rays at -0.5, 0 and 0.5 rad from the whistle at (68, 38); the inner radius
        // switches between 12 and 14 each frame so they flicker.
        double a = -0.5 + k * 0.5;
        double r0 = 12 + (f % 2) * 2;
        p.drawLine(QPointF(68 + std::cos(a) * r0, 38 + std::sin(a) * r0),
                   QPointF(68 + std::cos(a) * (r0 + 6), 38 + std::sin(a) * (r0 + 6)));
    }
    p.setRenderHint(QPainter::Antialiasing);
    OutlinedText(p, "PEEP!", Font(11, true, true), 96, 20, QBrush(QColor(255, 240, 120)), QColor(40, 0, 0), 2);
}

void Whistle1(QPainter& p, int f) {
    // The right arm stays down; the separate line below raises the left hand to the mouth over
    // frames 0..4, and the whistle shows from frame 5.
    RefBust(p, 0, true, QColor(), f >= 5);
    if (f < 5) {
        // The hand comes up to the mouth.
        const double t = f / 4.0;
        p.setPen(QPen(QColor(22, 22, 22), 7, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(38, 56), QPointF(Lerp(38, 52, t), Lerp(68, 42, t)));
    }
    if (f >= 7 && f <= 10) Peep(p, f);
}

void Whistle2(QPainter& p, int f) {
    // Two blasts, at frames 7..8 and 11..12, then the arm goes up: raise 0.3 at frame 13, 0.65 at
    // 14, and held at 1 from 15 by Lerp's clamp.
    const double raise = f < 13 ? 0 : Lerp(0.3, 1, (f - 13) / 2.0);
    RefBust(p, raise, true, QColor(), f >= 5 && f < 13);
    if (f < 5) {
        p.setPen(QPen(QColor(22, 22, 22), 7, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(38, 56), QPointF(Lerp(38, 52, f / 4.0), Lerp(68, 42, f / 4.0)));
    }
    if ((f >= 7 && f <= 8) || (f >= 11 && f <= 12)) Peep(p, f);
    if (f >= 13) Caption(p, "FULL TIME", QColor(20, 20, 120));
}

void Card(QPainter& p, int f, const QColor& card, const QString& words) {
    // The card arm reaches the top at frame 5, and the glints and caption follow from frame 6.
    const double raise = Lerp(0, 1, f / 5.0);
    RefBust(p, raise, true, card, false);
    if (f >= 6) {
        // The card catches the light.
        p.setPen(QPen(QColor(255, 255, 220), 1));
        // Matches RefBust's hand position at full raise, so the glints centre on the card at (88,
        // 3).
        const double hx = 88, hy = 10;
        for (int k = 0; k < 4; ++k) {
            // Four glints that turn 45 degrees on every other frame.
            double a = k * M_PI / 2 + (f % 2) * M_PI / 4;
            p.drawLine(QPointF(hx + std::cos(a) * 10, hy - 7 + std::sin(a) * 10),
                       QPointF(hx + std::cos(a) * 14, hy - 7 + std::sin(a) * 14));
        }
        // The caption colour is chosen by comparing with the yellow passed in MakeTvClips: a dark
        // yellow band for that card and dark red for any other.
        Caption(p, words, card == QColor(255, 215, 20) ? QColor(150, 110, 0) : QColor(170, 0, 0));
    }
}

// --- action on the pitch ------------------------------------------------------------------

double Bob(int f) { return (f % 2) ? -1 : 0; }

void GoalA(QPainter& p, int f) {
    Stadium(p);
    GoalFrame(p, 100);
    // The striker runs in with the ball and shoots at frame 20.
    const double sx = f <= 20 ? Lerp(8, 66, (f - 1) / 19.0) : 66;
    // Odd frames lift the runner by 1 px with Bob, up to the shot at frame 20.
    Player(p, sx, kGround + (f <= 20 ? Bob(f) : 0), HomeKit());
    // From frame 22 the keeper slides 6 px left and tilts 70 degrees over three frames, held from
    // frame 25.
    const double kx = f < 22 ? 96 : Lerp(96, 90, (f - 22) / 3.0);
    const double tilt = f < 22 ? 0 : Lerp(0, 70, (f - 22) / 3.0);
    Player(p, kx, kGround, kKeeper, 24, tilt);
    if (f <= 20) Ball(p, sx + 7, kGround - 2);
    else if (f <= 27) Ball(p, Lerp(sx + 7, 108, (f - 20) / 7.0), Lerp(kGround - 2, 38, (f - 20) / 7.0));
    else Ball(p, 110, 44 + std::min(14, (f - 27) * 3));
    if (f >= 28) {
        Caption(p, "GOAL!", QColor(30, 150, 40), true);
        // Arms up: the striker jumps.
        p.fillRect(QRectF(sx - 7, kGround - 30 - (f % 2) * 2, 2, 8), HomeKit().skin);
        p.fillRect(QRectF(sx + 5, kGround - 30 - (f % 2) * 2, 2, 8), HomeKit().skin);
    }
}

void GoalB(QPainter& p, int f) {
    Stadium(p);
    GoalFrame(p, 100);
    // A cross from the left, headed in.
    const double hx = Lerp(50, 70, f / 14.0);
    const double jump = f >= 12 && f <= 16 ? 6 : 0;
    Player(p, hx, kGround - jump, HomeKit());
    Player(p, 40, kGround, AwayKit());
    const double kx = f < 17 ? 96 : 96;
    Player(p, kx, kGround - (f >= 18 && f <= 22 ? 4 : 0), kKeeper, 24, f >= 18 ? -50 : 0);
    if (f <= 15) {
        const double t = (f - 1) / 14.0;
        // The cross follows a parabola with t over frames 1..15: y 32 at both ends and 23 at the
        // peak (t = 0.5), so it comes down to head height as he jumps at frames 12..16.
        Ball(p, Lerp(2, hx, t), kGround - 28 + 36 * (t - 0.5) * (t - 0.5) - 9);
    } else if (f <= 23) {
        const double t = (f - 15) / 8.0;
        // The header carries the ball from the player to (110, 48) over frames 16..23; from frame
        // 24 it settles 2 px a frame down to 58.
        Ball(p, Lerp(hx, 110, t), Lerp(kGround - 30, 48, t));
    } else {
        Ball(p, 110, std::min(58.0, 48 + (f - 23) * 2.0));
    }
    if (f >= 24) Caption(p, "GOAL!", QColor(30, 150, 40), true);
}

void Tackle(QPainter& p, int f, int n, int style) {
    Stadium(p);
    // The visitor dribbles in from the right; ours meets him at `hit`.
    const int hit = n / 2;
    // std::max keeps the divisor at least 1 if hit is 1.
    const double ax = f <= hit ? Lerp(104, 62, (f - 1.0) / std::max(1, hit - 1)) : 62;
    const double ox = f <= hit ? Lerp(6, 50, (f - 1.0) / std::max(1, hit - 1))
                               : Lerp(50, style == 1 ? 20 : 10, (f - hit) / double(n - hit));
    // Frames hit+1..hit+5 are the slide; style 1 has no slide and shows him standing.
    const bool down = f > hit && f < hit + 6;
    if (style == 2 && f > hit) Player(p, ax + 6, kGround, AwayKit(), 24, 80);  // left on the grass
    else Player(p, ax, kGround + Bob(f), AwayKit());
    if (style != 1 && down) Player(p, ox + 8, kGround - 2, HomeKit(), 24, -75);  // the slide
    else Player(p, f > hit ? ox + (f - hit) * 0.5 : ox, kGround + Bob(f + 1), HomeKit());
    // At the hit the ball moves from the visitor's feet to ours over four frames, after which it
    // stays with ours.
    const double bx = f <= hit ? ax - 7 : Lerp(ax - 7, ox + 6 + (f - hit) * 0.5, (f - hit) / 4.0);
    Ball(p, bx, kGround - 2);
    // The caption waits until two frames after the first frame of the slide, frame hit+3.
    if (f > hit + 2) Caption(p, style == 2 ? "OOH!" : "WELL WON", style == 2 ? QColor(200, 110, 0) : QColor(20, 60, 160), true);
}

void FreeKick(QPainter& p, int f) {
    Stadium(p);
    GoalFrame(p, 100);
    // A wall of three short players at x 58, 63 and 68 that jumps 4 px during frames 8..12.
    for (int k = 0; k < 3; ++k) Player(p, 58 + k * 5, kGround - 2 - (f >= 8 && f <= 12 ? 4 : 0), AwayKit(), 22);
    Player(p, 96, kGround, kKeeper, 24, f >= 16 ? -30 : 0);
    const double kx = f <= 7 ? Lerp(10, 24, (f - 1) / 6.0) : 24;
    Player(p, kx, kGround, HomeKit());
    if (f <= 7) Ball(p, 30, kGround - 2);
    else if (f <= 19) {
        // Up over the wall and dipping under the bar.
        const double t = (f - 7) / 12.0;
        // With t over frames 8..19 the ball rises and falls (height 64·t·(1 - t)) while sinking 16
        // px in all: y 58 at the kick, 34 at t = 0.5, and 42 at the goal mouth.
        Ball(p, Lerp(30, 108, t), kGround - 2 - 40 * t * (1 - t) * 1.6 - t * 16);
    } else {
        // From frame 20 the ball drops 3 px a frame from y 39 to rest at 58.
        Ball(p, 110, std::min(58.0, 36 + (f - 19) * 3.0));
    }
    if (f >= 20) Caption(p, "WHAT A STRIKE!", QColor(20, 60, 160), true);
}

void GoalFlash(QPainter& p, int f) {
    // On white: rays turning behind GOAL!, growing with the frame number.
    p.fillRect(0, 0, kW, kH, Qt::white);
    p.setPen(Qt::NoPen);
    const QColor ray = f % 2 ? QColor(255, 210, 40) : QColor(255, 150, 20);
    for (int k = 0; k < 12; ++k) {
        // Twelve wedges, each 0.22 rad wide and spaced π/6 apart, turning 0.08 rad a frame about
        // (58, 35); the wedges reach 90 px out, past every corner of the frame.
        double a = k * M_PI / 6 + f * 0.08;
        QPolygonF w;
        w << QPointF(58, 35) << QPointF(58 + std::cos(a) * 90, 35 + std::sin(a) * 90)
          << QPointF(58 + std::cos(a + 0.22) * 90, 35 + std::sin(a + 0.22) * 90);
        p.setBrush(ray);
        p.drawPolygon(w);
    }
    // The text grows from 12 at frame 0 to about 35 at frame 18, its outline width is a tenth of
    // that (at least 1), and its colour cycles red, blue, green with f % 3.
    const double px = 12 + f * 1.3;
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink = f % 3 == 0 ? QColor(220, 20, 20) : f % 3 == 1 ? QColor(20, 60, 200) : QColor(30, 150, 40);
    OutlinedText(p, "GOAL!", Font(px, true, false, true), 58, 35, QBrush(ink), QColor(20, 20, 20), std::max(1.0, px / 10));
}

}  // namespace

void MakeTvClips(Sink& sink) {
    // The referee and TV clips number their frames from 0, the pitch clips from 1; each range is
    // passed to Emit inclusive.
    Emit(sink, "TVON", 0, 12, TvOn);
    Emit(sink, "Ref1Whistle", 0, 12, Whistle1);
    Emit(sink, "Ref2Whistle", 0, 16, Whistle2);
    // The yellow given here is the colour Card compares against to pick its caption band.
    Emit(sink, "RefYellow", 0, 10, [](QPainter& p, int f) { Card(p, f, QColor(255, 215, 20), "BOOKED"); });
    Emit(sink, "RefRed", 0, 10, [](QPainter& p, int f) { Card(p, f, QColor(230, 20, 20), "SENT OFF"); });
    Emit(sink, "GoalA", 1, 38, GoalA);
    Emit(sink, "GoalB", 1, 37, GoalB);
    // The last two arguments are the clip's frame count, which sets the tackle frame, and the
    // style: 0 slide, 1 stand-up win, 2 slide that floors the visitor.
    Emit(sink, "TackleA", 1, 40, [](QPainter& p, int f) { Tackle(p, f, 40, 0); });
    Emit(sink, "TackleB", 1, 30, [](QPainter& p, int f) { Tackle(p, f, 30, 1); });
    Emit(sink, "TackleC", 1, 31, [](QPainter& p, int f) { Tackle(p, f, 31, 2); });
    Emit(sink, "FreeKickA", 1, 29, FreeKick);
    Emit(sink, "GOAL", 0, 18, GoalFlash);
}

}  // namespace artgen
