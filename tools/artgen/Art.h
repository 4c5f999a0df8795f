#pragma once
// Shared pieces of the artwork generator: where pictures and sounds go, the paints
// (gold, chrome, lamp glass) and text helpers that every picture uses.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QString>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace artgen {

// Receives everything the generator makes. Writing mode puts files on disk; sheet
// mode only keeps the pictures so they can be laid out on a contact sheet.
class Sink {
public:
    Sink(QString outDir, bool write);
    void Bitmap(const QString& name, const QImage& img);
    // The same at zlib's everyday level rather than its slowest: for the hundreds of
    // feature-window pictures, where the slowest level costs much time for little gain.
    void BitmapQuick(const QString& name, const QImage& img);
    void Sound(const QString& name, const std::vector<int16_t>& pcm);  // 22050 Hz mono
    void Clip(const QString& fileName, const QByteArray& bytes);
    bool Writing() const { return write_; }
    const std::vector<std::pair<QString, QImage>>& Bitmaps() const { return bitmaps_; }
    int Failures() const { return failures_; }
    qint64 BytesWritten() const { return bytes_; }

private:
    void SavePng(const QString& name, const QImage& img, int quality);
    void WriteFile(const QString& path, const QByteArray& bytes);
    QString dir_;
    bool write_;
    int failures_ = 0;
    qint64 bytes_ = 0;
    std::vector<std::pair<QString, QImage>> bitmaps_;
};

constexpr int kSampleRate = 22050;

// Loads the Liberation faces from their files; returns false when they are missing.
bool LoadFonts();
// Liberation Sans (or Sans Narrow) at a pixel size, no hinting so that the glyph
// outlines are the same wherever the generator runs.
QFont Font(double px, bool bold = true, bool narrow = false, bool italic = false);
// Text as a path, centred on (cx, cy) (the box of the ink, not of the font).
QPainterPath TextPath(const QString& text, const QFont& f, double cx, double cy);
// Centred text with an outline stroke underneath the fill.
void OutlinedText(QPainter& p, const QString& text, const QFont& f, double cx, double cy,
                  const QBrush& fill, const QColor& outline, double outlineWidth);
// Fill a path, with an outline of `outlineWidth` pixels round it when that is above 0.
void OutlinedPath(QPainter& p, const QPainterPath& path, const QBrush& fill, const QColor& outline,
                  double outlineWidth);

// A lamp is drawn in its lit colours or at about a third of their brightness.
QColor Dim(const QColor& c, double f = 0.35);
inline QColor Tone(const QColor& c, bool lit) { return lit ? c : Dim(c); }

QLinearGradient GoldPaint(const QRectF& r, bool vertical = true);
QLinearGradient ChromePaint(const QRectF& r, bool vertical = true);
// A raised glass lamp: a rounded face of colour `face`, with a lighter centre and a
// gloss highlight; dark and flat when unlit.
void LampFace(QPainter& p, const QPainterPath& shape, const QColor& face, bool lit);
// A gold-rimmed rounded plate.
void GoldRim(QPainter& p, const QRectF& r, double radius, double width);

// A player figure in kit, standing, filling a w x h box whose top-left is (x, y).
struct Kit {
    QColor shirt, sleeves, shorts, socks, skin, hair;
};
void PlayerFigure(QPainter& p, const QRectF& box, const Kit& kit, bool withBall);
// The club's kit: the footballer on the reels, the trail figures and the captain all
// wear it, so a player sees one team. Lit at full colour or dimmed like an unlit lamp.
Kit TeamKit(const QColor& hair, bool lit = true);
// A black-and-white football.
void Football(QPainter& p, const QPointF& c, double r);

// Generators, one per family of pictures.
void MakeCabinet(Sink& sink);
void MakePanels(Sink& sink);
void MakeSymbols(Sink& sink);
void MakeMessages(Sink& sink);
void MakeDigits(Sink& sink);
void MakeSounds(Sink& sink);
void MakeClip(Sink& sink);
// The feature window's pictures (board, pitch, TV clips), and their contact sheets.
void MakeFeature(Sink& sink);
void MakeFeatureSheet(const Sink& sink, const QString& dir);
// A contact-sheet page: pictures laid out left to right in rows, `scale` times their
// size, each with its name under it.
QImage ContactPage(const std::vector<std::pair<QString, QImage>>& items, int width, int scale);
// A well-mixed 32-bit hash, for noise and speckle that is the same on every run.
uint32_t Hash32(uint32_t x);

// The cabinet with a chosen set of lamps lit (used by the contact sheet and the
// README screenshot as well as for the background and the lamp overlays).
QImage RenderCabinet(const std::function<bool(const QString& lamp)>& lit);
// The reel windows at rest on strip rows 0..2, for pasting onto a screenshot.
QImage ReelAtRest(int reel);
// The drum shading laid over each reel window (55x144, translucent).
QImage ReelShade();
// The 48x48 symbol picture numbered 1..72.
QImage SymbolPicture(int number);

}  // namespace artgen
