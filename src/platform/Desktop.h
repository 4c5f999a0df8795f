#pragma once
// What the program needs from the desktop before the toolkit starts: a display to open
// the window on, told in one plain line when there is none rather than by the toolkit's
// abort.
#include <string>
#include <vector>

namespace vn {

// The toolkit's own options (-platform, -display, ...) with their values, taken out of
// the arguments so the game's option reading never sees them.
std::vector<std::string> WithoutToolkitOptions(int argc, char** argv);

// Whether a window can be opened at all; `why` says what is missing when not. Only
// the environment is looked at; a display that is named but unreachable is caught
// by DisplayGuard.
bool DisplayNamed(int argc, char** argv, std::string& why);

// While alive, a toolkit start that fails for want of a display ends the program with
// one line on stderr and exit status 1, instead of an abort.
class DisplayGuard {
public:
    DisplayGuard();
    ~DisplayGuard();
};

}  // namespace vn
