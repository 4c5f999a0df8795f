#pragma once
namespace vn {
class Machine;
// Install the hooks of every routine the machine offers.
void InstallHooks(Machine& m);
// Fill the hooks, the control handlers and the test keys of the current machine.
void InstallMachine();
}  // namespace vn
