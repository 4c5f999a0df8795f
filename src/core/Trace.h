#pragma once
// One JSON object per line to the file named by VARNOCK_TRACE, so a game can be
// followed from outside the process. Off (and free) when the variable is unset.
#include <cstdint>
#include <string>
#include <vector>

namespace vn::trace {

// Open the trace file named by VARNOCK_TRACE (or `path` when given).
void Init(const std::string& path = {});
void Close();
bool On();

class Ev {
public:
    explicit Ev(const char* name);
    Ev& Num(const char* k, int64_t v);
    Ev& Bool(const char* k, bool v);
    Ev& Str(const char* k, const std::string& v);
    Ev& Nums(const char* k, const std::vector<int64_t>& v);
    void Emit();

private:
    std::string line_;
};

std::string JsonEscape(const std::string& s);

}  // namespace vn::trace
