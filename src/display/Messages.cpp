/*
 * Holds the two message tables and the player that steps a panel through a message's bitmaps. Each
 * tick of a window's tmrScreen hands MessagePlayerTick the code game code wrote. The player
 * restarts at frame 1 when the code changes, sets the timer to the message's pace and shows base
 * plus frame number. When a bitmap is missing, the message either clears its code or loops. A
 * per-panel MessagePlayerState carries the last code, the frame and the last traced code between
 * ticks.
 */
#include "display/Messages.h"

#include <map>

#include "core/Services.h"
#include "core/Trace.h"
#include "display/Display.h"

namespace vn {

const std::vector<MessageEntry>& BaseMessages() {
    // Codes 10 and 29 have no entry, so the player leaves the panel as it is for them.
    static const std::vector<MessageEntry> t = {
        {1, "SPINREELS", 200, false},   {2, "NUDGENOW", 200, false},     {3, "WINNER", 200, false},
        {4, "SPINNING", 200, false},    {5, "HOLDSPIN", 200, false},     {6, "BONUS", 200, false},
        {7, "FEATURE", 25, true},       {8, "2XBONUS", 150, true},       {9, "3XBONUS", 150, true},
        {11, "JUMPDOWN", 150, false},   {12, "FLASH", 50, true},         {13, "STOPWIN", 150, false},
        {14, "RANDOMWIN", 150, false},  {15, "SKILLSIGNING", 25, false}, {16, "AUTONUDGE", 25, false},
        {17, "GAMBLE", 250, false},     {18, "LOSE", 25, false},         {19, "BONUSSIGNING", 25, false},
        {20, "PICKREEL", 25, false},    {21, "STOPREEL", 25, false},     {22, "CHOOSETEAM", 250, false},
        {23, "REELSTEPPER", 50, false}, {24, "TEAMSWAPWIN", 100, false}, {25, "SECRET", 250, false},
        {26, "WINSHOTS", 100, false},   {27, "SKILLWIN", 25, false},     {28, "TRYAGAIN", 25, false},
        {30, "SKILLNUDGE", 50, false},  {31, "GAMBLENUDGE", 50, false},
    };
    return t;
}

const std::vector<MessageEntry>& FeatureMessages() {
    // Every entry here plays once, so the feature panel's code always falls back to 0 after the
    // last frame.
    static const std::vector<MessageEntry> t = {
        {1, "MOVEON", 500, true},         {2, "ROLLING", 100, true},
        {3, "STOPASQUARE", 150, true},    {4, "NOMONEY", 500, true},
        {5, "REPEATAWARDED", 150, true},  {6, "SACKED", 500, true},
        {7, "SELLPLAYERS", 100, true},    {8, "CONTRACTEXTENDED", 500, true},
        {9, "SPONSORS", 150, true},       {10, "MEMO", 200, true},
        {11, "TRANSFERS", 200, true},     {12, "RELEGATED", 200, true},
        {13, "CONTRACTOVER", 500, true},  {14, "PLAYGAME", 100, true},
        {15, "TRAINING", 150, true},      {16, "PENALTIES", 500, true},
        {17, "SHOOTING", 500, true},      {18, "MISS", 500, true},
        {19, "BONUS", 500, true},         {20, "NOTENOUGHPLAYERS", 500, true},
        {21, "NONUDGEWIN", 250, true},    {22, "20P", 500, true},
        {23, "40P", 500, true},           {24, "80P", 500, true},
        {25, "120P", 500, true},          {26, "180P", 500, true},
        {27, "200P", 500, true},          {28, "240P", 500, true},
        {29, "300P", 500, true},          {30, "400P", 500, true},
        {31, "800P", 500, true},          {32, "COLLECTCASH", 500, true},
        {33, "TAKENUDGES", 500, true},    {34, "COLLECTFEATURE", 125, true},
        {35, "OR", 300, true},            {36, "PLAYCUPGAME", 250, true},
    };
    return t;
}

// Linear scan that returns the first match; each code appears once in both tables.
const MessageEntry* FindMessage(const std::vector<MessageEntry>& table, int code) {
    for (const MessageEntry& e : table)
        if (e.code == code) return &e;
    return nullptr;
}

namespace {

// The trace reports every change of a panel's code, including the writes of 0 that
// the player itself never looks at, so each panel remembers what was last reported.
void TraceCode(MessagePlayerState& st, int32_t code, const char* window) {
    // With tracing off, tracedCode is not updated either.
    if (!trace::On()) return;
    int32_t& last = st.tracedCode;
    if (last == code) return;
    last = code;
    trace::Ev("message").Str("window", window).Num("code", code).Emit();
}

// A frame is shown by making it the panel's picture; a missing bitmap is the end of
// the message and leaves the panel alone.
bool ShowFrame(Control& panel, const std::string& base, int frame) {
    // Frame 3 of WINNER is the bitmap "WINNER3".
    const std::string name = base + std::to_string(frame);
    // Without a platform, every frame counts as missing.
    if (!CurrentPlatform() || !CurrentPlatform()->LoadBitmap(name)) return false;
    panel.picture = name;
    return true;
}

}  // namespace

void MessagePlayerTick(int32_t& code, MessagePlayerState& st, Timer& t, Control& panel,
                       const std::vector<MessageEntry>& table, const char* window) {
    // Tracing comes before the zero test so that writes of 0 are reported too.
    TraceCode(st, code, window);
    if (code == 0) return;
    // A new code restarts at frame 0, which the increment below turns into 1.
    if (code != st.lastCode) {
        st.lastCode = code;
        st.frame = 0;
    }
    ++st.frame;
    const MessageEntry* m = FindMessage(table, code);
    // An unknown code still advances the frame counter, but it changes neither the timer nor the
    // panel.
    if (!m) return;
    // The pace is set on every tick, so the timer always follows the message now playing.
    t.SetInterval(m->interval);
    if (ShowFrame(panel, m->base, st.frame)) return;
    // Also resetting here means the same code written again after a once-message starts at frame
    // 1.
    st.frame = 0;
    // Once-messages clear the code and leave their last frame on the panel; the trace reports the
    // 0 at once.
    if (m->once) {
        code = 0;
        TraceCode(st, code, window);
        return;
    }
    // For a looping message with frames 1 to 4, the tick that misses frame 5 shows frame 1
    // straight away, so no tick goes blank.
    st.frame = 1;
    ShowFrame(panel, m->base, st.frame);
}

void ScreenTick() {
    auto& f = Fruit();
    MessagePlayerTick(Mod().MessageCode, f.screen, f.tmrScreen, *f.picScreen, BaseMessages(), "fruit");
}

void FeatureScreenTick(int16_t& code, MessagePlayerState& st, Timer& t, Control& panel) {
    // Widening and narrowing back lets the player's write of 0 reach the 16-bit code.
    int32_t c = code;
    MessagePlayerTick(c, st, t, panel, FeatureMessages(), "feature");
    code = int16_t(c);
}

}  // namespace vn
