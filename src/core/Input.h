#pragma once
// Raw input from a platform, routed through a window's controls to its handlers.
// Both platforms use this, so a scripted click in a test takes the same road as a
// real one.
#include <string>

#include "core/Window.h"

namespace vn {

// Ctrl held with a key: added to the key code so menu shortcuts can be told apart.
inline constexpr int kCtrl = 0x10000;
// The plus/equals and minus keys of the main block (and the keypad's), for Ctrl+plus/minus.
inline constexpr int kKeyPlus = 187, kKeyMinus = 189;

void InputKeyDown(Window& w, WindowHandlers& h, int key);
void InputMouseDown(Window& w, WindowHandlers& h, MouseButton b, int x, int y);
void InputMouseUp(Window& w, WindowHandlers& h, MouseButton b, int x, int y);
void InputMouseMove(Window& w, WindowHandlers& h, int x, int y);
void InputDblClick(Window& w, WindowHandlers& h, int x, int y);
// A list or text box of the window was changed by the user (its listIndex or caption
// already set), or took a key of its own.
void InputChange(Window& w, WindowHandlers& h, Control& c);
void InputControlKey(Window& w, WindowHandlers& h, Control& c, int key);
// A close request; true when the window may close.
bool InputCloseRequest(Window& w, WindowHandlers& h, bool userClose);
// The centre of a control in window pixels (for scripted clicks on named controls).
bool ControlCentre(Window& w, const std::string& control, int& x, int& y);

}  // namespace vn
