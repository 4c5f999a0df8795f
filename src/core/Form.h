#pragma once
// A form: one window's controls (its layout table), its timers, its input maps and
// its handlers, with a lifecycle. Load hands all of it to the platform and the pump
// of the current machine; Unload takes all of it back, so a form that is loaded and
// unloaded at every feature leaves nothing behind.
#include <functional>
#include <map>
#include <string>

#include "core/Window.h"

namespace vn {

class Machine;

struct Form : Window {
    Form();
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    // Input actions of controls, filled in by the modules that own them. A key can
    // act "as a click on" a control without knowing whose routine that is.
    std::map<std::string, std::function<void()>> onClick;
    std::map<std::string, std::function<void()>> onDblClick;
    std::map<std::string, std::function<void(MouseButton)>> onMouseDown;
    std::map<std::string, std::function<void(MouseButton)>> onMouseUp;
    std::map<std::string, std::function<void()>> onMouseMove;
    // Lists and text boxes: the user changed the selection or the text; a key pressed
    // inside the control (Enter in a name box).
    std::map<std::string, std::function<void()>> onChange;
    std::map<std::string, std::function<void(int key)>> onControlKey;
    // Test keys of test mode, by key code, wired as their routines exist.
    std::map<int, std::function<void()>> testKeys;
    // What the platform calls; by default every input goes to this form's own maps.
    WindowHandlers handlers;

    // Register the window, its handlers and its timers with the current machine.
    void Load();
    // Stop and remove the timers, forget the press capture and unregister the window.
    void Unload();
    bool Loaded() const { return machine_ != nullptr; }

    // Run the action of a control, if it has one; false when it has none.
    bool CallClick(const std::string& control);
    bool CallDblClick(const std::string& control);
    bool CallMouseDown(const std::string& control, MouseButton b);
    bool CallMouseUp(const std::string& control, MouseButton b);
    bool CallMouseMove(const std::string& control);
    bool CallChange(const std::string& control);
    bool CallControlKey(const std::string& control, int key);
    bool CallTestKey(int key);

private:
    Machine* machine_ = nullptr;
};

}  // namespace vn
