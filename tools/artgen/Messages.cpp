// Frames of the dot-matrix message panel: 230x30 pixels, a grid of 115x15 amber
// LEDs at a 2-pixel pitch. Every message is a row of the tables below: its name,
// its frame count (exact: the player finds the end at the first missing number),
// a motion and its words. Frame 1 of every message reads on its own, because the
// bonus picks show some frame 1s as still pictures.
#include "Art.h"
#include "Font5x7.h"

#include <algorithm>
#include <array>
#include <map>
#include <string>

namespace artgen {
namespace {

constexpr int kCols = 115, kRows = 15;

struct Grid {
    int cols = kCols;
    std::array<std::array<uint8_t, kCols>, kRows> d{};
    void Set(int x, int y, bool on = true) {
        if (x >= 0 && x < cols && y >= 0 && y < kRows) d[size_t(y)][size_t(x)] = on ? 1 : 0;
    }
    bool Get(int x, int y) const { return x >= 0 && x < cols && y >= 0 && y < kRows && d[size_t(y)][size_t(x)]; }
    void Invert() {
        for (int y = 0; y < kRows; ++y)
            for (int x = 0; x < cols; ++x) d[size_t(y)][size_t(x)] ^= 1;
    }
    void Fill(bool on) {
        for (auto& r : d) r.fill(on ? 1 : 0);
    }
    void Clip(int x0, int x1) {  // keep only columns x0..x1-1
        for (int y = 0; y < kRows; ++y)
            for (int x = 0; x < cols; ++x)
                if (x < x0 || x >= x1) d[size_t(y)][size_t(x)] = 0;
    }
};

const Glyph5x7& GlyphFor(char c) {
    static std::map<char, const Glyph5x7*> map = [] {
        std::map<char, const Glyph5x7*> m;
        for (const Glyph5x7& g : kFont5x7) m[g.ch] = &g;
        return m;
    }();
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    auto it = map.find(c);
    return it == map.end() ? *map[' '] : *it->second;
}

// Type sizes: each font dot becomes sx by sy LEDs; adv is the advance per character.
// Bold type doubles every stroke one LED to the right.
struct Size {
    int sx, sy, adv;
    bool bold = false;
};
constexpr Size kBig{2, 2, 12}, kBigTight{2, 2, 11}, kTallBold{1, 2, 7, true}, kTall{1, 2, 6},
    kSmallBold{1, 1, 7, true}, kSmall{1, 1, 6};

int Width(const std::string& s, Size z) {
    return s.empty() ? 0 : int(s.size()) * z.adv - (z.adv - 5 * z.sx - (z.bold ? 1 : 0));
}

void Text(Grid& g, const std::string& s, int x, int y, Size z, int onlyChar = -1) {
    for (size_t i = 0; i < s.size(); ++i) {
        if (onlyChar >= 0 && int(i) != onlyChar) continue;
        const Glyph5x7& gl = GlyphFor(s[i]);
        for (int r = 0; r < 7; ++r)
            for (int c = 0; c < 5; ++c)
                if (gl.rows[r][c] == '#')
                    for (int a = 0; a < z.sx; ++a)
                        for (int b = 0; b < z.sy; ++b)
                            for (int k = 0; k <= (z.bold ? 1 : 0); ++k)
                                g.Set(x + int(i) * z.adv + c * z.sx + a + k, y + r * z.sy + b);
    }
}

// The largest type that fits `width` LEDs: big, big set tight, tall.
Size Fit(const std::string& s, int width) {
    for (Size z : {kBig, kBigTight, kTallBold, kTall})
        if (Width(s, z) <= width) return z;
    return kSmall;
}

// Words centred in columns [x0, x1); two lines of small type when nothing else fits.
void Centred(Grid& g, const std::string& s, int x0 = 0, int x1 = -1, int onlyChar = -1) {
    if (x1 < 0) x1 = g.cols;
    Size z = Fit(s, x1 - x0);
    if (z.sx == 1 && z.sy == 1) {
        size_t cut = s.rfind(' ', s.size() / 2 + 3);
        if (cut == std::string::npos) cut = s.find(' ');
        std::string a = s.substr(0, cut), b = cut == std::string::npos ? "" : s.substr(cut + 1);
        const Size zz = std::max(Width(a, kSmallBold), Width(b, kSmallBold)) <= x1 - x0 ? kSmallBold : kSmall;
        Text(g, a, x0 + (x1 - x0 - Width(a, zz)) / 2, 0, zz);
        Text(g, b, x0 + (x1 - x0 - Width(b, zz)) / 2, 8, zz);
        return;
    }
    Text(g, s, x0 + (x1 - x0 - Width(s, z)) / 2, (kRows - 7 * z.sy + 1) / 2, z, onlyChar);
}

// Column range the centred words take, to animate around them.
std::pair<int, int> Span(const std::string& s, int width = kCols) {
    int w = Width(s, Fit(s, width));
    return {(width - w) / 2, (width - w) / 2 + w};
}

uint32_t Hash(uint32_t x) { return Hash32(x); }

// --- motions --------------------------------------------------------------------

enum class Motion {
    Steady,     // the words, every frame
    Invert,     // alternate frames inverted
    FlashOnce,  // alternate inverted frames, the last one plain
    Alternate,  // the frames step through the word list ('|' separated), in equal runs
    Chevrons,   // >> chasing in from both sides
    Dots,       // words then 1, 2, 3 dots
    Sparkle,    // stars twinkling either side
    WipeIn,     // frame 1 whole, then a wipe from the centre, last frame steady
    ScrollIn,   // frame 1 whole, then in from the right, last frame steady
    Arrows,     // falling arrows either side
    Flash,      // the whole panel flashing, ending on the words
    Letters,    // the letters light one by one
    RunDot,     // a dot racing along the bottom row
    BreakUp,    // the words crumble and come back
    Stripes,    // diagonal chase stripes either side
    Ticker,     // first line steady, second line ('|') scrolling round
    HoldArrows, // arrows over the three reels on the second line
    Balls,      // footballs bouncing either side
    Swap,       // two arrows trading places
    Secret,     // question marks cycling
};

struct Message {
    const char* name;
    int frames;
    Motion motion;
    const char* words;
    int cols = kCols;
};

std::vector<std::string> SplitWords(const std::string& s) {
    std::vector<std::string> out;
    size_t a = 0;
    while (true) {
        size_t b = s.find('|', a);
        out.push_back(s.substr(a, b == std::string::npos ? std::string::npos : b - a));
        if (b == std::string::npos) break;
        a = b + 1;
    }
    return out;
}

Grid Frame(const Message& m, int f /* 0-based */) {
    Grid g;
    g.cols = m.cols;
    const int n = m.frames, W = m.cols;
    const std::vector<std::string> parts = SplitWords(m.words);
    const std::string& w = parts[0];
    // Motions that decorate the sides keep a margin clear for it.
    int margin = 0;
    switch (m.motion) {
        case Motion::Chevrons: margin = 14; break;
        case Motion::Arrows: margin = 12; break;
        case Motion::Sparkle: case Motion::Balls: case Motion::Swap: margin = 10; break;
        case Motion::Stripes: margin = 8; break;
        default: break;
    }
    auto [s0, s1] = Span(w, W - 2 * margin);
    const int x0 = s0 + margin, x1 = s1 + margin;
    auto Centred = [&](Grid& gg, const std::string& s, int, int, int only) {
        artgen::Centred(gg, s, margin, W - margin, only);
    };
    auto Centre = [&](Grid& gg, const std::string& s) { Centred(gg, s, 0, 0, -1); };
    switch (m.motion) {
        case Motion::Steady: Centre(g, w); break;
        case Motion::Invert:
            Centre(g, w);
            if (f % 2) g.Invert();
            break;
        case Motion::FlashOnce:
            Centre(g, w);
            if (f % 2 && f != n - 1) g.Invert();
            break;
        case Motion::Alternate: Centre(g, parts[size_t(f * int(parts.size()) / n)]); break;
        case Motion::Chevrons: {
            Centre(g, w);
            for (int x = 0; x + 5 <= x0 - 2; ++x)
                if ((x - f * 4) % 12 == 0 || (x - f * 4) % 12 == 6) Text(g, ">", x, 4, kSmall);
            for (int x = W - 5; x >= x1 + 2; --x)
                if (((W - 5 - x) - f * 4) % 12 == 0 || ((W - 5 - x) - f * 4) % 12 == 6) Text(g, "<", x, 4, kSmall);
            break;
        }
        case Motion::Dots: {
            int tw = Width(w, kBig) + 12;
            int sx = (W - tw) / 2;
            Text(g, w, sx, 1, kBig);
            for (int k = 0; k <= f; ++k)
                for (int a = 0; a < 2; ++a)
                    for (int b = 0; b < 2; ++b) g.Set(sx + Width(w, kBig) + 2 + k * 4 + a, 13 + b);
            break;
        }
        case Motion::Sparkle: {
            Centre(g, w);
            // Seven star places either side, lit in turn, the previous one fading.
            const int px[7] = {3, 10, 17, 6, 14, 21, 9}, py[7] = {3, 10, 5, 12, 2, 8, 7};
            for (int side = 0; side < 2; ++side)
                for (int k = 0; k < 7; ++k) {
                    int age = ((f + (side ? 3 : 0)) - k + 7) % 7;
                    if (age > 1) continue;
                    int room = std::max(3, x0 - 2);
                    int off = 1 + px[k] * (room - 2) / 22;
                    int cx = side ? W - 1 - off : off, cy = py[k];
                    g.Set(cx, cy);
                    if (age == 0) {
                        g.Set(cx - 1, cy);
                        g.Set(cx + 1, cy);
                        g.Set(cx, cy - 1);
                        g.Set(cx, cy + 1);
                    }
                }
            break;
        }
        case Motion::WipeIn: {
            Centre(g, w);
            if (f > 0 && f < n - 1) {
                int half = (W / 2) * f / (n - 1);
                g.Clip(W / 2 - half, W / 2 + half + 1);
            }
            break;
        }
        case Motion::ScrollIn: {
            if (f == 0 || f == n - 1) {
                Centre(g, w);
            } else {
                Grid t;
                Centre(t, w);
                int shift = (W - x0) * (n - 1 - f) / (n - 1);
                for (int y = 0; y < kRows; ++y)
                    for (int x = 0; x < W; ++x) g.Set(x, y, t.Get(x - shift, y));
            }
            break;
        }
        case Motion::Arrows: {
            Centre(g, w);
            for (int k = 0; k < 2; ++k) {
                int yy = (f * 4 + k * 8) % 16 - 4;
                for (int ax : {x0 / 2 - 2, x1 + (W - x1) / 2 - 3}) Text(g, "|", ax, yy, kSmall);
            }
            break;
        }
        case Motion::Flash: {
            if (f == 0 || f == n - 1) Centre(g, w);
            else if (f == n - 2) {
                Centre(g, w);
                g.Invert();
            } else g.Fill(f % 2 == 1);
            break;
        }
        case Motion::Letters: {
            // Frame 1 whole; frame 2 dark; then one more letter each frame.
            if (f == 0) {
                Centre(g, w);
                break;
            }
            int lit = 0;
            for (size_t i = 0; i < w.size(); ++i) {
                if (w[i] == ' ') continue;
                if (lit >= f - 1) break;
                Centred(g, w, 0, -1, int(i));
                ++lit;
            }
            break;
        }
        case Motion::RunDot: {
            Size z = Fit(w, W);
            int tx = (W - Width(w, z)) / 2;
            Text(g, w, tx, 0, z);
            int x = f * (W - 3) / std::max(1, n - 1);
            for (int a = 0; a < 3; ++a) g.Set(x + a, 14);
            break;
        }
        case Motion::BreakUp: {
            Centre(g, w);
            // Dots drop out in a fixed shuffled order and come back in reverse.
            int half = (n - 1) / 2;
            int gone = f <= half ? f : n - 1 - f;
            for (int y = 0; y < kRows; ++y)
                for (int x = 0; x < W; ++x)
                    if (int(Hash(uint32_t(y * 131 + x)) % uint32_t(half + 1)) < gone) g.Set(x, y, false);
            break;
        }
        case Motion::Stripes: {
            Centre(g, w);
            for (int y = 0; y < kRows; ++y)
                for (int x = 0; x < W; ++x)
                    if ((x < x0 - 2 || x >= x1 + 2) && ((x + y + (x < x0 ? f : -f) * 12 / n + 120) % 12) < 3)
                        g.Set(x, y);
            break;
        }
        case Motion::Ticker: {
            const std::string& top = w;
            const std::string bottom = parts.size() > 1 ? parts[1] : "";
            const Size zt = Width(top, kSmallBold) <= W ? kSmallBold : kSmall;
            const Size zb = Width(bottom, kSmallBold) <= W ? kSmallBold : kSmall;
            Text(g, top, (W - Width(top, zt)) / 2, 0, zt);
            const int period = std::max(Width(bottom, zb) + 12, W + 6);
            const int step = (period + n - 1) / n;
            const int p = step * n;  // a whole number of steps per lap
            const int start = (W - Width(bottom, zb)) / 2;
            for (int k = -1; k <= 1; ++k) Text(g, bottom, start - f * step + k * p, 8, zb);
            break;
        }
        case Motion::HoldArrows: {
            Text(g, w, (W - Width(w, kSmallBold)) / 2, 0, kSmallBold);
            const int reelX[3] = {12, 47, 81};  // above the three reels
            for (int r = 0; r < 3; ++r) {
                bool on = f == 0 || (f - 1) % 3 == r || (m.name[0] == 'P' && f % 2 == 0);
                if (on) Text(g, "|", reelX[r], 8, kSmall);
            }
            break;
        }
        case Motion::Balls: {
            Centre(g, w);
            const int hs[7] = {9, 6, 3, 1, 3, 6, 9};
            int yl = hs[f % 7], yr = hs[(f + 3) % 7];
            Text(g, "@", x0 / 2 - 3, yl - 1, kSmall);
            Text(g, "@", x1 + (W - x1) / 2 - 2, yr - 1, kSmall);
            break;
        }
        case Motion::Swap: {
            Centre(g, w);
            int travel = std::max(1, x0 - 8);
            int t = f < n / 2 ? f : n - 1 - f;
            int off = travel * t / std::max(1, n / 2 - 1);
            Text(g, ">", 1 + off, 4, kSmall);
            Text(g, "<", W - 6 - off, 4, kSmall);
            break;
        }
        case Motion::Secret: {
            static const int shown[9] = {3, 0, 1, 2, 3, 0, 3, 0, 3};
            std::string s = w;
            int q = shown[f % 9];
            for (size_t i = 0, k = 0; i < s.size(); ++i)
                if (s[i] == '?') {
                    if (int(k) >= q) s[i] = ' ';
                    ++k;
                }
            // Keep the layout of the full words so the letters do not jump.
            Size z = Fit(w, W);
            Text(g, s, (W - Width(w, z)) / 2, (kRows - 7 * z.sy + 1) / 2, z);
            break;
        }
    }
    return g;
}

QImage Render(const Grid& g) {
    // A 2x2 cell per LED: the lit corner bright, two edges softer, one dark, so the
    // panel reads as round dots with gaps between them.
    QImage img(g.cols * 2, kRows * 2, QImage::Format_Indexed8);
    img.setColorTable({qRgb(0, 0, 0), qRgb(54, 20, 0), qRgb(26, 9, 0), qRgb(255, 204, 80),
                       qRgb(236, 128, 18), qRgb(84, 30, 0)});
    img.fill(0);
    for (int y = 0; y < kRows; ++y)
        for (int x = 0; x < g.cols; ++x) {
            bool on = g.Get(x, y);
            uchar* r0 = img.scanLine(2 * y);
            uchar* r1 = img.scanLine(2 * y + 1);
            r0[2 * x] = on ? 3 : 1;
            r0[2 * x + 1] = on ? 4 : 2;
            r1[2 * x] = on ? 4 : 2;
            r1[2 * x + 1] = on ? 5 : 0;
        }
    return img;
}

// The base window's messages; counts are exact.
const Message kBase[] = {
    {"SPINREELS", 3, Motion::Chevrons, "SPIN REELS"},
    {"NUDGENOW", 2, Motion::Invert, "NUDGE NOW"},
    {"WINNER", 2, Motion::Invert, "WINNER"},
    {"SPINNING", 3, Motion::Dots, "SPINNING"},
    {"HOLDSPIN", 2, Motion::Alternate, "HOLD THEN SPIN|HOLDS ON"},
    {"BONUS", 7, Motion::Sparkle, "BONUS"},
    {"FEATURE", 18, Motion::WipeIn, "FEATURE"},
    {"2XBONUS", 17, Motion::ScrollIn, "2 X BONUS"},
    {"3XBONUS", 17, Motion::ScrollIn, "3 X BONUS"},
    {"JUMPDOWN", 4, Motion::Arrows, "JUMP DOWN"},
    {"FLASH", 8, Motion::Flash, "WIN"},
    {"STOPWIN", 4, Motion::Alternate, "STOP WIN|PRESS SPACE"},
    {"RANDOMWIN", 11, Motion::Letters, "RANDOM WIN"},
    {"SKILLSIGNING", 19, Motion::RunDot, "SKILL SIGNING"},
    {"AUTONUDGE", 1, Motion::Steady, "AUTO NUDGE"},
    {"GAMBLE", 2, Motion::Alternate, "GAMBLE|OR COLLECT"},
    {"LOSE", 11, Motion::BreakUp, "LOSE"},
    {"BONUSSIGNING", 12, Motion::Stripes, "BONUS SIGNING"},
    {"PICKREEL", 7, Motion::HoldArrows, "PICK A REEL"},
    {"STOPREEL", 7, Motion::HoldArrows, "STOP A REEL"},
    {"CHOOSETEAM", 7, Motion::Balls, "CHOOSE TEAM"},
    {"REELSTEPPER", 31, Motion::Ticker, "REEL STEPPER|HOLD TO STOP"},
    {"TEAMSWAPWIN", 8, Motion::Swap, "TEAM SWAP WIN"},
    {"SECRET", 9, Motion::Secret, "SECRET ???"},
    {"WINSHOTS", 21, Motion::Ticker, "WIN SHOTS|SHOOT ON LIT"},
    {"SKILLWIN", 18, Motion::RunDot, "SKILL WIN"},
    {"TRYAGAIN", 2, Motion::Invert, "TRY AGAIN"},
    {"SKILLNUDGE", 10, Motion::Stripes, "SKILL NUDGE"},
    {"GAMBLENUDGE", 2, Motion::Invert, "GAMBLE NUDGES"},
};

// Still pictures put on the base panel by the bonus picks and the repeat chance.
const Message kStills[] = {
    {"BONUSSIGNING", 1, Motion::Steady, "BONUS SIGNING"},
    {"RANDOMSIGNING", 1, Motion::Steady, "RANDOM SIGNING"},
    {"FREESPIN", 1, Motion::Steady, "FREE SPIN"},
    {"RESPIN", 1, Motion::Steady, "RE-SPIN"},
    {"NUDGES", 1, Motion::Steady, "NUDGES"},
    {"REPEAT1", 1, Motion::Steady, "REPEAT CHANCE"},
    {"REPEAT2", 2, Motion::Invert, "REPEAT CHANCE"},  // its second frame is the picture
    {"REPEATNO", 1, Motion::Steady, "NO REPEAT"},
    {"REPEATYES", 1, Motion::Steady, "REPEAT!"},
};

// The feature board's panel; every message plays once, so the last frame is the
// one left showing. SHOOTING has no frames and BONUS shares the base frames.
const Message kFeature[] = {
    {"MOVEON", 1, Motion::Steady, "MOVE ON - SPACE"},
    {"ROLLING", 1, Motion::Steady, "ROLLING"},
    {"STOPASQUARE", 9, Motion::Stripes, "STOP A SQUARE"},
    {"NOMONEY", 1, Motion::Steady, "NO MONEY"},
    {"REPEATAWARDED", 1, Motion::Steady, "REPEAT AWARDED"},
    {"SACKED", 1, Motion::Steady, "SACKED!"},
    {"SELLPLAYERS", 20, Motion::Ticker, "SELL PLAYERS|20P EACH"},
    {"CONTRACTEXTENDED", 1, Motion::Steady, "CONTRACT EXTENDED"},
    {"SPONSORS", 17, Motion::Sparkle, "SPONSORS"},
    {"MEMO", 6, Motion::FlashOnce, "MEMO FROM DIRECTORS"},
    {"TRANSFERS", 10, Motion::Stripes, "TRANSFERS"},
    {"RELEGATED", 5, Motion::FlashOnce, "RELEGATED"},
    {"CONTRACTOVER", 1, Motion::Steady, "CONTRACT OVER"},
    {"PLAYGAME", 17, Motion::Ticker, "PLAY GAME|PRESS ENTER"},
    {"TRAINING", 16, Motion::RunDot, "TRAINING"},
    {"PENALTIES", 1, Motion::Steady, "PENALTIES"},
    {"MISS", 15, Motion::FlashOnce, "MISS"},
    {"NOTENOUGHPLAYERS", 1, Motion::Steady, "NOT ENOUGH PLAYERS"},
    {"NONUDGEWIN", 1, Motion::Steady, "NO NUDGE WIN"},
    {"20P", 1, Motion::Steady, "NUDGES FOR 20P"},
    {"40P", 1, Motion::Steady, "NUDGES FOR 40P"},
    {"80P", 1, Motion::Steady, "NUDGES FOR 80P"},
    {"120P", 1, Motion::Steady, "NUDGES FOR 120P"},
    {"180P", 1, Motion::Steady, "NUDGES FOR 180P"},
    {"200P", 1, Motion::Steady, "NUDGES FOR 200P"},
    {"240P", 1, Motion::Steady, "NUDGES FOR 240P"},
    {"300P", 1, Motion::Steady, "NUDGES FOR 300P"},
    {"400P", 1, Motion::Steady, "NUDGES FOR 400P"},
    {"800P", 1, Motion::Steady, "NUDGES FOR JACKPOT"},
    {"COLLECTCASH", 1, Motion::Steady, "COLLECT CASH - ENTER"},
    {"TAKENUDGES", 1, Motion::Steady, "TAKE NUDGES - ENTER"},
    {"COLLECTFEATURE", 4, Motion::FlashOnce, "COLLECT FEATURE"},
    {"OR", 1, Motion::Steady, "- OR -"},
    {"PLAYCUPGAME", 17, Motion::Stripes, "PLAY CUP GAME"},
};

}  // namespace

// The attract clip: the name scrolls in, flashes, sparkles, asks for a coin and
// wipes away; ten frames a second.
std::vector<QImage> ClipFrames() {
    std::vector<QImage> out;
    const Message in{"", 10, Motion::ScrollIn, "VARNOCK"};
    for (int f = 1; f < 10; ++f) out.push_back(Render(Frame(in, f)));
    const Message flash{"", 4, Motion::Invert, "VARNOCK"};
    for (int f = 0; f < 4; ++f) out.push_back(Render(Frame(flash, f)));
    const Message sparkle{"", 7, Motion::Sparkle, "VARNOCK"};
    for (int f = 0; f < 7; ++f) out.push_back(Render(Frame(sparkle, f)));
    const Message coin{"", 6, Motion::Chevrons, "INSERT COIN"};
    for (int f = 0; f < 6; ++f) out.push_back(Render(Frame(coin, f % 3)));
    const Message wipe{"", 6, Motion::WipeIn, "VARNOCK"};
    for (int f = 4; f >= 1; --f) out.push_back(Render(Frame(wipe, f)));
    out.push_back(Render(Grid{}));
    return out;
}

// Any named panel picture, for the screenshot and the contact sheet.
QImage MessageFrame(const QString& name) {
    for (const Message& m : kBase)
        for (int f = 1; f <= m.frames; ++f)
            if (name == QString("%1%2").arg(m.name).arg(f)) return Render(Frame(m, f - 1));
    return QImage();
}

void MakeMessages(Sink& sink) {
    for (const Message& m : kBase)
        for (int f = 0; f < m.frames; ++f) sink.Bitmap(QString("%1%2").arg(m.name).arg(f + 1), Render(Frame(m, f)));
    for (const Message& m : kStills) sink.Bitmap(m.name, Render(Frame(m, m.frames - 1)));
    for (const Message& m : kFeature)
        for (int f = 0; f < m.frames; ++f) sink.Bitmap(QString("%1%2").arg(m.name).arg(f + 1), Render(Frame(m, f)));
    // The second frame of REPEATAWARDED is a narrower picture.
    Message tail{"REPEATAWARDED", 1, Motion::Steady, "AWARDED!", 100};
    sink.Bitmap("REPEATAWARDED2", Render(Frame(tail, 0)));
}

}  // namespace artgen
