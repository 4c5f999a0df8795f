#include "core/Trace.h"

#include <cstdio>
#include <cstdlib>

#include "core/Services.h"

namespace vn::trace {

namespace {
std::FILE* g_file = nullptr;
}

void Init(const std::string& path) {
    Close();
    std::string p = path;
    if (p.empty()) {
        const char* env = std::getenv("VARNOCK_TRACE");
        if (env && *env) p = env;
    }
    if (!p.empty()) g_file = std::fopen(p.c_str(), "a");
}

void Close() {
    if (g_file) std::fclose(g_file);
    g_file = nullptr;
}

bool On() { return g_file != nullptr; }

std::string JsonEscape(const std::string& s) {
    std::string o;
    for (unsigned char c : s) {
        switch (c) {
            case '"': o += "\\\""; break;
            case '\\': o += "\\\\"; break;
            case '\n': o += "\\n"; break;
            case '\r': o += "\\r"; break;
            case '\t': o += "\\t"; break;
            default:
                if (c < 0x20) {
                    char b[8];
                    std::snprintf(b, sizeof b, "\\u%04x", c);
                    o += b;
                } else {
                    o += char(c);
                }
        }
    }
    return o;
}

Ev::Ev(const char* name) {
    line_ = "{\"t\":" + std::to_string(Tick()) + ",\"ev\":\"" + name + "\"";
}
Ev& Ev::Num(const char* k, int64_t v) {
    line_ += std::string(",\"") + k + "\":" + std::to_string(v);
    return *this;
}
Ev& Ev::Bool(const char* k, bool v) {
    line_ += std::string(",\"") + k + "\":" + (v ? "true" : "false");
    return *this;
}
Ev& Ev::Str(const char* k, const std::string& v) {
    line_ += std::string(",\"") + k + "\":\"" + JsonEscape(v) + "\"";
    return *this;
}
Ev& Ev::Nums(const char* k, const std::vector<int64_t>& v) {
    line_ += std::string(",\"") + k + "\":[";
    for (size_t i = 0; i < v.size(); ++i) line_ += (i ? "," : "") + std::to_string(v[i]);
    line_ += "]";
    return *this;
}
void Ev::Emit() {
    if (!g_file) return;
    line_ += "}\n";
    std::fputs(line_.c_str(), g_file);
    std::fflush(g_file);
}

}  // namespace vn::trace
