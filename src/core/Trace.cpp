#include "core/Trace.h"

#include <cstdio>
#include <cstdlib>

#include "core/Machine.h"
#include "core/Services.h"

namespace vn::trace {

namespace {
// Each machine traces to its own file, so machines on other threads never mix lines.
std::FILE*& File() { return M().traceFile; }
}  // namespace

void Init(const std::string& path) {
    Close();
    std::string p = path;
    if (p.empty()) {
        const char* env = std::getenv("VARNOCK_TRACE");
        if (env && *env) p = env;
    }
    if (!p.empty()) File() = std::fopen(p.c_str(), "a");
}

void Close() {
    Machine* m = CurrentMachine();
    if (!m) return;
    if (m->traceFile) std::fclose(m->traceFile);
    m->traceFile = nullptr;
}

bool On() {
    Machine* m = CurrentMachine();
    return m && m->traceFile != nullptr;
}

namespace {
// Length of the well-formed UTF-8 sequence starting at s[i], 0 when it is not one.
size_t Utf8Length(const std::string& s, size_t i) {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    size_t n = 0;
    unsigned lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    if (c >= 0xC2 && c <= 0xDF) n = 2;
    else if (c >= 0xE0 && c <= 0xEF) { n = 3; if (c == 0xE0) lo = 0xA0; if (c == 0xED) hi = 0x9F; }
    else if (c >= 0xF0 && c <= 0xF4) { n = 4; if (c == 0xF0) lo = 0x90; if (c == 0xF4) hi = 0x8F; }
    else return 0;
    if (i + n > s.size()) return 0;
    if (b(i + 1) < lo || b(i + 1) > hi) return 0;
    for (size_t k = 2; k < n; ++k)
        if (b(i + k) < 0x80 || b(i + k) > 0xBF) return 0;
    return n;
}
}  // namespace

std::string JsonEscape(const std::string& s) {
    std::string o;
    for (size_t i = 0; i < s.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c >= 0x80) {
            // Texts from outside (file names) need not be UTF-8; a stray byte is written
            // as the character of the same number so every line stays valid JSON.
            if (const size_t n = Utf8Length(s, i)) {
                o.append(s, i, n);
                i += n - 1;
            } else {
                char b[8];
                std::snprintf(b, sizeof b, "\\u%04x", c);
                o += b;
            }
            continue;
        }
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
    Machine* m = CurrentMachine();
    if (!m || !m->traceFile) return;
    line_ += "}\n";
    std::fputs(line_.c_str(), m->traceFile);
    std::fflush(m->traceFile);
}

}  // namespace vn::trace
