#pragma once
namespace vn {
// Fill the shell's hooks, the control handlers and the test keys of a new machine.
void InstallMachine();
}  // namespace vn
