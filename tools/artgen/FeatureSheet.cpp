// The feature window's pictures, generated together, and their contact sheets:
// the board with everything off and everything lit, the lamps and instruments, the
// pitch and its cells, and the TV clips frame by frame.
#include "Feature.h"

#include <algorithm>
#include <map>

namespace artgen {

void MakeFeature(Sink& sink) {
    MakeBoard(sink);
    MakePitch(sink);
    MakeTvClips(sink);
}


void MakeFeatureSheet(const Sink& sink, const QString& dir) {
    std::map<QString, QImage> all;
    for (const auto& it : sink.Bitmaps()) all[it.first] = it.second;
    std::vector<std::pair<QString, QImage>> squares, lamps, instruments, pitch, clips;
    for (const auto& it : sink.Bitmaps()) {
        const QString& n = it.first;
        if (n == "frmFeature" || n == "picPlayGame") continue;
        if (n.startsWith("SQUARE")) squares.push_back(it);
        else if (n.startsWith("PG") && n.size() <= 4) pitch.push_back(it);
        else if (it.second.size() == QSize(116, 70)) clips.push_back(it);
        else if (BoardPlace(n).x() >= 0)
            lamps.push_back(it);
        else instruments.push_back(it);
    }
    if (all.count("frmFeature")) {
        QImage off = all["frmFeature"];
        off.save(dir + "/board-off.png");
        off.scaled(off.size() * 2).save(dir + "/board-off-2x.png");
        // Every lamp lit at once (which never happens in play, but shows them all).
        QImage lit = off;
        QPainter p(&lit);
        for (const auto& it : sink.Bitmaps()) {
            QPoint at = BoardPlace(it.first);
            if (at.x() >= 0) p.drawImage(at, it.second);
        }
        p.end();
        lit.save(dir + "/board-lit.png");
        lit.scaled(lit.size() * 2).save(dir + "/board-lit-2x.png");
    }
    if (all.count("picPlayGame")) {
        QImage off = all["picPlayGame"];
        QImage lit = off;
        QPainter p(&lit);
        for (const auto& it : pitch) {
            int n = it.first.mid(2).toInt();
            p.drawImage(PitchCellPlace(n), it.second);
        }
        p.end();
        ContactPage({{"picPlayGame", off}, {"all cells lit", lit}}, 1700, 2).save(dir + "/pitch.png");
    }
    ContactPage(squares, 1100, 2).save(dir + "/board-squares.png");
    ContactPage(lamps, 1100, 2).save(dir + "/board-lamps.png");
    ContactPage(instruments, 1400, 2).save(dir + "/feature-instruments.png");
    ContactPage(pitch, 1100, 2).save(dir + "/pitch-cells.png");
    const size_t perPage = 48;
    for (size_t i = 0, n = 1; i < clips.size(); i += perPage, ++n) {
        std::vector<std::pair<QString, QImage>> part(clips.begin() + long(i),
                                                     clips.begin() + long(std::min(clips.size(), i + perPage)));
        ContactPage(part, 1100, 2).save(dir + QString("/tv-%1.png").arg(n, 2, 10, QChar('0')));
    }
}

}  // namespace artgen
