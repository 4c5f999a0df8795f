#pragma once
// The dot-matrix message player, shared by both windows: a message is a base name, a
// pace and what happens after its last frame. Game code only writes a code; the
// window's tmrScreen plays it.
#include <cstdint>
#include <string>
#include <vector>

#include "core/State.h"

namespace vn {

struct MessageEntry {
    int code;
    const char* base;  // frame n is the bitmap base + n ("SPINREELS2")
    int interval;      // ms per frame
    bool once;         // after the last frame the code returns to 0 (else loops)
};

// Codes, base names and paces of the base machine's panel.
const std::vector<MessageEntry>& BaseMessages();
// The feature board's panel: every message plays once.
const std::vector<MessageEntry>& FeatureMessages();
// nullptr for a code with no entry.
const MessageEntry* FindMessage(const std::vector<MessageEntry>& table, int code);

// One tick of a panel's player. `window` names the panel in the trace ("fruit",
// "feature").
void MessagePlayerTick(int32_t& code, MessagePlayerState& st, Timer& t, Control& panel,
                       const std::vector<MessageEntry>& table, const char* window);
// The feature window's player: its code is the window's own 16-bit FeatureMessageCode.
void FeatureScreenTick(int16_t& code, MessagePlayerState& st, Timer& t, Control& panel);

}  // namespace vn
