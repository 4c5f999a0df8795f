/*
 * Routes platform input to per-control action maps by control name, and attaches a form to a
 * machine and detaches it again. The constructor points each platform handler at the matching Call
 * function, which looks the control's name up in its map. Load records the current machine, adds
 * the form to its form list and registers the window and timers. Unload undoes each step on the
 * machine it recorded, and the destructor calls it for a form still loaded.
 */
#include "core/Form.h"

#include <algorithm>

#include "core/Machine.h"
#include "core/Services.h"

namespace vn {

namespace {
// The action is false when the key is missing and also when the stored function is empty, so an
// entry set to nullptr counts as no action; the arguments are taken by value and passed on as they
// are.
template <class Map, class... Args>
bool CallIn(Map& map, const typename Map::key_type& k, Args... args) {
    auto it = map.find(k);
    if (it == map.end() || !it->second) return false;
    it->second(args...);
    return true;
}
}  // namespace

Form::Form() {
    // Each handler ignores a null control and drops the pointer coordinates, so only the control's
    // name and its button or key reach the maps.
    handlers.mouseDown = [this](Control* c, MouseButton b, int, int) { if (c) CallMouseDown(c->name, b); };
    handlers.mouseUp = [this](Control* c, MouseButton b, int, int) { if (c) CallMouseUp(c->name, b); };
    handlers.mouseMove = [this](Control* c, int, int) { if (c) CallMouseMove(c->name); };
    handlers.click = [this](Control* c) { if (c) CallClick(c->name); };
    handlers.dblClick = [this](Control* c) { if (c) CallDblClick(c->name); };
    handlers.change = [this](Control* c) { if (c) CallChange(c->name); };
    handlers.controlKey = [this](Control* c, int k) { if (c) CallControlKey(c->name, k); };
}

Form::~Form() {
    // A form going away while loaded must not leave the platform or the pump
    // holding pointers into it.
    if (Loaded()) Unload();
}

bool Form::CallClick(const std::string& c) { return CallIn(onClick, c); }
bool Form::CallDblClick(const std::string& c) { return CallIn(onDblClick, c); }
bool Form::CallMouseDown(const std::string& c, MouseButton b) { return CallIn(onMouseDown, c, b); }
bool Form::CallMouseUp(const std::string& c, MouseButton b) { return CallIn(onMouseUp, c, b); }
bool Form::CallMouseMove(const std::string& c) { return CallIn(onMouseMove, c); }
bool Form::CallChange(const std::string& c) { return CallIn(onChange, c); }
bool Form::CallControlKey(const std::string& c, int key) { return CallIn(onControlKey, c, key); }
bool Form::CallTestKey(int key) { return CallIn(testKeys, key); }

void Form::Load() {
    // Loading twice does nothing, so the form appears once in the machine's form list.
    if (Loaded()) return;
    Machine& m = M();
    machine_ = &m;
    // A fresh load starts with no press held and no double-click pending, the same state Unload
    // leaves.
    pressed = -1;
    afterDblClick = false;
    m.forms.push_back(this);
    // The platform may be absent; the form is then still listed and its timers still registered
    // with the machine.
    if (m.platform) m.platform->RegisterWindow(*this, handlers);
    RegisterTimers(*this);
}

void Form::Unload() {
    if (!Loaded()) return;
    Machine& m = *machine_;
    // Each timer is switched off as well as removed from the machine's list, and erase-remove
    // drops every copy of it.
    for (Timer* t : timers) {
        t->SetEnabled(false);
        m.timers.erase(std::remove(m.timers.begin(), m.timers.end(), t), m.timers.end());
    }
    pressed = -1;
    afterDblClick = false;
    if (m.platform) m.platform->UnregisterWindow(*this);
    m.forms.erase(std::remove(m.forms.begin(), m.forms.end(), this), m.forms.end());
    // Clearing the machine makes Loaded false, so a second Unload and the destructor then do
    // nothing.
    machine_ = nullptr;
}

}  // namespace vn
