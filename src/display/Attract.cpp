#include "display/Attract.h"

#include "core/State.h"

namespace vn {

AttractShow& Show() {
    static AttractShow s;
    return s;
}

void ResetAttractShow() { Show() = AttractShow{}; }

void DemoTick() {}

}  // namespace vn
