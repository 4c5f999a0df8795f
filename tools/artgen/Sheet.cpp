// Contact sheets of the artwork, for looking it over in one go, and the cabinet
// screenshot used by the README.
#include "Art.h"

#include <QDir>

#include <algorithm>

namespace artgen {

QImage MessageFrame(const QString& name);  // Messages.cpp
QImage MeterPicture(int pence);            // Digits.cpp
std::vector<QImage> ClipFrames();          // Messages.cpp

// Lays the tiles out in a first pass, then paints them, since the page height is only known once
// the last row is placed. Each tile is its scaled image plus a 12-pixel label strip, and is at
// least 60 wide. A tile that would cross the right edge starts a new row, unless it is already
// first in its row, so an over-wide image still gets placed.
QImage ContactPage(const std::vector<std::pair<QString, QImage>>& items, int width, int scale) {
    const int pad = 8, label = 12;
    int x = pad, y = pad, rowH = 0;
    struct Place {
        int x, y;
    };
    std::vector<Place> at;
    for (const auto& it : items) {
        int w = std::max(it.second.width() * scale, 60), h = it.second.height() * scale + label;
        // Example: at width 1100 and scale 2, two 200-pixel images take x = 8 and 416; a third
        // would end at 1232, past 1100, so it moves down by the row height plus padding.
        if (x + w + pad > width && x > pad) {
            x = pad;
            y += rowH + pad;
            rowH = 0;
        }
        at.push_back({x, y});
        x += w + pad;
        rowH = std::max(rowH, h);
    }
    QImage page(width, y + rowH + pad, QImage::Format_RGB32);
    page.fill(QColor(64, 64, 72));
    QPainter p(&page);
    p.setFont(Font(9, false));
    p.setPen(QColor(230, 230, 230));
    for (size_t i = 0; i < items.size(); ++i) {
        const QImage& img = items[i].second;
        p.drawImage(QRect(at[i].x, at[i].y, img.width() * scale, img.height() * scale), img);
        // The label baseline sits 10 pixels below the scaled image, inside the 12-pixel strip that
        // the layout reserved.
        p.drawText(QPointF(at[i].x, at[i].y + img.height() * scale + 10), items[i].first);
    }
    p.end();
    return page;
}

namespace {

QImage Screenshot() {
    // A mid-game look: a win on the ladder, players signed, buttons flashing.
    auto lit = [](const QString& n) {
        // Names of the lamps shown lit; every other bitmap in the cabinet renders unlit.
        static const QStringList on = {"imgLogo", "imgStart", "imgCollect", "imgLitWin3",
                                       "imgLitWin0", "imgNudgeButton1", "imgMan0", "imgMan1",
                                       "imgMan2", "imgMan3", "imgMan4", "imgFeatureHold",
                                       "imgNudge0", "imgNudge1", "imgNudge2"};
        return on.contains(n);
    };
    QImage img = RenderCabinet(lit);
    QPainter p(&img);
    const int rx[3] = {145, 215, 284};
    for (int i = 0; i < 3; ++i) {
        // Each reel strip is drawn at its column and then overlaid with the shade image.
        p.drawImage(rx[i], 115, ReelAtRest(i));
        p.drawImage(rx[i], 115, ReelShade());
    }
    p.drawImage(144, 51, MessageFrame("WINNER1"));
    p.drawImage(382, 59, MeterPicture(1234));
    p.end();
    return img;
}

}  // namespace

void MakeScreenshot(const QString& path) { Screenshot().save(path, "PNG"); }

void MakeSheet(const Sink& sink, const QString& dir) {
    std::vector<std::pair<QString, QImage>> frames, symbols, other;
    for (const auto& it : sink.Bitmaps()) {
        // Sorts the bitmaps onto three sheets: names starting with "Fruit" are reel symbols,
        // 30-high images at least 200 wide are message frames, and everything else is grouped as
        // lamps and panels.
        if (it.first == "frmFruit") continue;
        if (it.first.startsWith("Fruit")) symbols.push_back(it);
        else if (it.second.height() == 30 && it.second.width() >= 200) frames.push_back(it);
        else other.push_back(it);
    }
    RenderCabinet([](const QString&) { return false; }).save(dir + "/cabinet-off.png");
    RenderCabinet([](const QString&) { return true; }).save(dir + "/cabinet-lit.png");
    Screenshot().save(dir + "/cabinet-play.png");
    ContactPage(symbols, 1100, 2).save(dir + "/symbols.png");
    ContactPage(other, 1100, 2).save(dir + "/lamps-panels.png");
    std::vector<std::pair<QString, QImage>> clip;
    // The label's number is taken before emplace_back runs, so frames are numbered from 1.
    for (const QImage& f : ClipFrames()) clip.emplace_back(QString("VN.avi %1").arg(clip.size() + 1), f);
    ContactPage(clip, 1000, 2).save(dir + "/clip.png");
    // Frames at 2x so the dots show; split into pages of a sane height.
    const size_t perPage = 60;
    // Example: 130 frames give messages-1 to messages-3, holding 60, 60 and 10 frames.
    for (size_t i = 0, n = 1; i < frames.size(); i += perPage, ++n) {
        std::vector<std::pair<QString, QImage>> part(frames.begin() + long(i),
                                                     frames.begin() + long(std::min(frames.size(), i + perPage)));
        ContactPage(part, 1000, 2).save(dir + QString("/messages-%1.png").arg(n));
    }
}

}  // namespace artgen
