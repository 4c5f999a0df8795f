// Writes the attract clip Sounds/VN.avi: a plain RIFF AVI with one video stream of
// uncompressed 8-bit palette frames ('DIB ', bottom-up rows padded to 4 bytes), an
// avih/strh/strf header, the frames as '00db' chunks and an idx1 index. This is the
// exact layout the clip reader of the game accepts.
#include "Art.h"

namespace artgen {

std::vector<QImage> ClipFrames();  // Messages.cpp

namespace {

void U32(QByteArray& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.append(char((v >> (8 * i)) & 0xFF));
}
void U16(QByteArray& b, uint16_t v) {
    b.append(char(v & 0xFF));
    b.append(char(v >> 8));
}
QByteArray Chunk(const char* id, const QByteArray& body) {
    QByteArray b(id, 4);
    U32(b, uint32_t(body.size()));
    b.append(body);
    if (body.size() % 2) b.append('\0');
    return b;
}
QByteArray List(const char* type, const QByteArray& body) {
    QByteArray inner(type, 4);
    inner.append(body);
    return Chunk("LIST", inner);
}

}  // namespace

QByteArray AviBytes(const std::vector<QImage>& frames, int frameMs) {
    const int w = frames.front().width(), h = frames.front().height();
    const int stride = (w + 3) & ~3;
    const uint32_t frameBytes = uint32_t(stride * h);
    const QVector<QRgb> pal = frames.front().colorTable();

    QByteArray avih;
    U32(avih, uint32_t(frameMs * 1000));           // microseconds per frame
    U32(avih, frameBytes * 1000 / uint32_t(frameMs));
    U32(avih, 0);
    U32(avih, 0x10);                                // has index
    U32(avih, uint32_t(frames.size()));
    U32(avih, 0);
    U32(avih, 1);                                   // streams
    U32(avih, frameBytes);
    U32(avih, uint32_t(w));
    U32(avih, uint32_t(h));
    for (int i = 0; i < 4; ++i) U32(avih, 0);

    QByteArray strh("vidsDIB ", 8);
    U32(strh, 0);
    U16(strh, 0);
    U16(strh, 0);
    U32(strh, 0);
    U32(strh, 1);                                   // scale
    U32(strh, uint32_t(1000 / frameMs));            // rate: frames per second
    U32(strh, 0);
    U32(strh, uint32_t(frames.size()));
    U32(strh, frameBytes);
    U32(strh, 0xFFFFFFFFu);
    U32(strh, 0);
    U16(strh, 0);
    U16(strh, 0);
    U16(strh, uint16_t(w));
    U16(strh, uint16_t(h));

    QByteArray strf;
    U32(strf, 40);
    U32(strf, uint32_t(w));
    U32(strf, uint32_t(h));                         // positive: rows stored bottom-up
    U16(strf, 1);
    U16(strf, 8);
    U32(strf, 0);                                   // BI_RGB
    U32(strf, frameBytes);
    U32(strf, 0);
    U32(strf, 0);
    U32(strf, uint32_t(pal.size()));
    U32(strf, 0);
    for (QRgb c : pal) {
        strf.append(char(qBlue(c)));
        strf.append(char(qGreen(c)));
        strf.append(char(qRed(c)));
        strf.append('\0');
    }

    QByteArray hdrl = Chunk("avih", avih) + List("strl", Chunk("strh", strh) + Chunk("strf", strf));

    QByteArray movi, idx;
    uint32_t offset = 4;  // index offsets count from the 'movi' type word
    for (const QImage& f : frames) {
        QByteArray px;
        for (int y = h - 1; y >= 0; --y) {
            px.append(reinterpret_cast<const char*>(f.constScanLine(y)), w);
            px.append(QByteArray(stride - w, '\0'));
        }
        QByteArray c = Chunk("00db", px);
        idx.append("00db", 4);
        U32(idx, 0x10);  // key frame
        U32(idx, offset);
        U32(idx, uint32_t(px.size()));
        offset += uint32_t(c.size());
        movi.append(c);
    }
    QByteArray body("AVI ", 4);
    body.append(List("hdrl", hdrl));
    body.append(List("movi", movi));
    body.append(Chunk("idx1", idx));
    return Chunk("RIFF", body);
}

void MakeClip(Sink& sink) { sink.Clip("VN.avi", AviBytes(ClipFrames(), 100)); }

}  // namespace artgen
