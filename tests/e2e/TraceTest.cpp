// The diagnostic trace of a whole run, read back as JSON: every line one object that
// opens with "t" and "ev", and every event with its fields of their kind.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>

#include "core/Machine.h"
#include "core/Input.h"
#include "core/Trace.h"
#include "support/Fixture.h"

namespace vn::test {
namespace {

// One value of a flat trace object.
struct Value {
    // Booleans also set num: true sets it to 1 and false leaves it at 0.
    char kind = 0;  // 'n' number, 's' string, 'b' boolean, 'a' array of numbers
    double num = 0;
    std::string str;
    std::vector<double> nums;
};
using Object = std::vector<std::pair<std::string, Value>>;

// A strict reader for the objects the trace writes; nullopt for anything else.
class Reader {
public:
    // s_ is held by reference, so the string must outlive the Reader; each call site here passes a
    // named local that does.
    explicit Reader(const std::string& s) : s_(s) {}
    // No whitespace is accepted anywhere, and End rejects any bytes after the closing brace, so
    // one line must hold exactly one object. An empty object is accepted.
    std::optional<Object> ReadObject() {
        Object o;
        if (!Eat('{')) return std::nullopt;
        if (Eat('}')) return End(o);
        do {
            std::string k;
            Value v;
            if (!String(k) || !Eat(':') || !ReadValue(v)) return std::nullopt;
            // Duplicate keys are kept in order; Field later returns the first of them.
            o.emplace_back(k, v);
        } while (Eat(','));
        if (!Eat('}')) return std::nullopt;
        return End(o);
    }

private:
    std::optional<Object> End(const Object& o) { return i_ == s_.size() ? std::optional<Object>(o) : std::nullopt; }
    bool Eat(char c) {
        if (i_ < s_.size() && s_[i_] == c) { ++i_; return true; }
        return false;
    }
    bool Word(const char* w) {
        const std::string t(w);
        if (s_.compare(i_, t.size(), t) != 0) return false;
        i_ += t.size();
        return true;
    }
    bool Number(double& d) {
        const char* b = s_.c_str() + i_;
        char* e = nullptr;
        // The first character must be a minus sign or a digit, which keeps strtod from skipping
        // spaces or reading words. A lone "-" still fails, because strtod consumes nothing and e
        // equals b.
        if (i_ >= s_.size() || !(s_[i_] == '-' || std::isdigit(static_cast<unsigned char>(s_[i_])))) return false;
        d = std::strtod(b, &e);
        i_ += size_t(e - b);
        return e != b;
    }
    bool String(std::string& out) {
        if (!Eat('"')) return false;
        while (i_ < s_.size() && s_[i_] != '"') {
            const unsigned char c = static_cast<unsigned char>(s_[i_]);
            // Raw control bytes below 0x20 must be escaped to count as JSON.
            if (c < 0x20) return false;
            if (c == '\\') {
                ++i_;
                if (i_ >= s_.size()) return false;
                if (s_[i_] == 'u') {
                    // The four hex digits sit at i_+1 to i_+4, so all four must lie inside the
                    // string. The code point itself is not decoded: '?' stands in for it in out.
                    if (i_ + 4 >= s_.size()) return false;
                    for (int k = 1; k <= 4; ++k)
                        if (!std::isxdigit(static_cast<unsigned char>(s_[i_ + size_t(k)]))) return false;
                    out += '?';
                    i_ += 5;
                    continue;
                }
                // Only the listed escape letters are allowed. The backslash is dropped and the
                // letter itself is appended below, because only validity matters here.
                if (std::string("\"\\/bfnrt").find(s_[i_]) == std::string::npos) return false;
            } else if (c >= 0x80) {
                // Only well-formed UTF-8 is JSON text.
                const size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
                // The lead byte sets the length: 0xC2 to 0xDF gives two bytes, 0xE0 to 0xEF three,
                // and 0xF0 to 0xF4 four. Continuation bytes and the leads 0xC0 and 0xC1 give n = 0
                // and are rejected. Each following byte must have the form 10xxxxxx.
                if (!n || i_ + n > s_.size() || c > 0xF4) return false;
                for (size_t k = 1; k < n; ++k)
                    if ((static_cast<unsigned char>(s_[i_ + k]) & 0xC0) != 0x80) return false;
                out.append(s_, i_, n);
                i_ += n;
                continue;
            }
            out += s_[i_++];
        }
        return Eat('"');
    }
    // Only flat values are read: strings, true, false, arrays of numbers and numbers. An object, a
    // null or an array holding strings fails.
    bool ReadValue(Value& v) {
        if (i_ >= s_.size()) return false;
        if (s_[i_] == '"') { v.kind = 's'; return String(v.str); }
        if (Word("true")) { v.kind = 'b'; v.num = 1; return true; }
        if (Word("false")) { v.kind = 'b'; return true; }
        if (Eat('[')) {
            v.kind = 'a';
            if (Eat(']')) return true;
            do {
                double d;
                if (!Number(d)) return false;
                v.nums.push_back(d);
            } while (Eat(','));
            return Eat(']');
        }
        // Anything that is not a string, a boolean or an array is tried as a number.
        v.kind = 'n';
        return Number(v.num);
    }
    const std::string& s_;
    size_t i_ = 0;
};

// This is a linear search for the first matching key, and it gives nullptr when the key is absent.
const Value* Field(const Object& o, const std::string& k) {
    for (const auto& [key, v] : o)
        if (key == k) return &v;
    return nullptr;
}

// The events and the kinds of their fields; 'k' is an input's key or control.
const std::map<std::string, std::string>& Schema() {
    // Each item is written as name:kind, and kind matches Value::kind. The kind '3' means an array
    // of exactly three numbers, and the bare k stands for an input's key or control. Fields that
    // are not listed are allowed, because only listed fields are checked.
    static const std::map<std::string, std::string> s = {
        {"start", "version:s seed:n testmode:b"},
        {"window", "name:s visible:b"},
        {"input", "kind:s k"},
        {"sound", "name:s flags:n played:b"},
        {"message", "window:s code:n"},
        {"credit", "value:n"},
        {"featurecash", "value:n"},
        {"reels", "rows:3 codes:3"},
        {"eval", "prize:n paid:n feature:b bonus:n checkonly:b"},
        {"spinstart", "free:b held:n"},
        {"holds", "offered:b"},
        {"nudges", "value:n"},
        {"players", "value:n"},
        {"gamble", "kind:s result:n"},
        {"bonus", "name:s"},
        {"feature", "phase:s cash:n nudgewin:n repeat:b"},
        {"square", "index:n"},
        {"save", "path:s ok:b"},
        {"load", "path:s ok:b"},
        {"zoom", "value:s"},
    };
    return s;
}

// What is wrong with one event, or "" when it follows the schema.
std::string Check(const Object& o) {
    // "t" must come first and "ev" second, with a number and a string as their values.
    if (o.size() < 2 || o[0].first != "t" || o[0].second.kind != 'n' || o[1].first != "ev" || o[1].second.kind != 's')
        return "does not open with t and ev";
    const std::string ev = o[1].second.str;
    const auto it = Schema().find(ev);
    if (it == Schema().end()) return "";  // events of later parts are checked where they land
    const std::string fields = it->second;
    std::string err;
    for (size_t p = 0; p < fields.size();) {
        const size_t q = std::min(fields.find(' ', p), fields.size());
        const std::string item = fields.substr(p, q - p);
        // At the last item q equals the length of fields, so p moves past the end and the loop
        // stops.
        p = q + 1;
        if (item == "k") {
            const Value* kind = Field(o, "kind");
            const bool isKey = kind && kind->str == "key";
            // A key input needs a numeric "key", while every other kind needs a string "control".
            // With no kind at all, the event is treated as a control input.
            const Value* v = Field(o, isKey ? "key" : "control");
            if (!v || v->kind != (isKey ? 'n' : 's')) err += " key/control";
            // The spaces on both sides make the match a whole word, so "do" does not match "down".
            if (kind && std::string(" key click dblclick down up ").find(" " + kind->str + " ") == std::string::npos)
                err += " kind " + kind->str;
            continue;
        }
        const std::string name = item.substr(0, item.find(':'));
        const char want = item.back();
        const Value* v = Field(o, name);
        if (!v) err += " missing " + name;
        else if (want == '3' ? (v->kind != 'a' || v->nums.size() != 3) : v->kind != want) err += " bad " + name;
    }
    // The result is prefixed with the event name, for example "credit: missing value".
    return err.empty() ? "" : ev + ":" + err;
}

}  // namespace

TEST(Trace, ForeignBytesStayValidJson) {
    struct Case { const char* in; const char* out; };
    const Case cases[] = {
        {"Cup.vnb", "Cup.vnb"},
        {"Caf\xc3\xa9 \xe2\x82\xac", "Caf\xc3\xa9 \xe2\x82\xac"},  // UTF-8 passes through
        {"Caf\xe9.vnb", "Caf\\u00e9.vnb"},                         // a Latin-1 file name
        {"\xe2\x82", "\\u00e2\\u0082"},                             // a cut-off sequence
        {"\xed\xa0\x80", "\\u00ed\\u00a0\\u0080"},                  // a lone surrogate
        {"a\"b\\c\n\x01", "a\\\"b\\\\c\\n\\u0001"},
    };
    for (const Case& c : cases) {
        const std::string got = trace::JsonEscape(c.in);
        EXPECT_EQ(got, c.out) << c.in;
        const std::string line = "{\"s\":\"" + got + "\"}";
        EXPECT_TRUE(Reader(line).ReadObject()) << line;
    }
}

// A whole run in test mode on the virtual clock: a coin, games, a test key, Reset
// from its shortcut, then the close box. Every line of the trace is one valid object
// with its fields, the run opens with its start (before the intro sound), Reset's
// credit is reported, and the run ends with the window.
TEST(Trace, AWholeRunWritesValidEvents) {
    const std::string path = ::testing::TempDir() + "vn-run-trace.jsonl";
    // The old file is removed so that lines left by an earlier run are not read back.
    std::remove(path.c_str());
    setenv("VARNOCK_TRACE", path.c_str(), 1);
    setenv("VARNOCK_SEED", "7", 1);
    HeadlessPlatform plat(VARNOCK_ASSET_DIR);
    auto machine = NewMachine(plat);
    FrmFruit& f = *machine->fruit;
    InstallMachine();
    plat.When([&] { return f.lblInsertCoins->enabled && f.lblInsertCoins->visible && Mod().Credit <= 0; },
              [&] { plat.DeliverDown(f, "lblInsertCoins", MouseButton::Left); });
    // The six spins are pressed at 20000, 27000 and on up to 55000.
    for (int i = 0; i < 6; ++i) plat.Key(f, key::Space, 20000 + i * 7000);
    plat.Key(f, 'H', 64000);
    plat.Click(f, "lblHold(1)", 65000);
    plat.Key(f, key::Esc, 66000);
    // kCtrl | 'R' is the number the trace records for this key, and the read loop below looks for
    // that number.
    plat.Key(f, kCtrl | 'R', 70000);
    plat.CloseBox(f, 90000);
    // The close box comes at 90000, so reaching the stop at 120000 means the program did not end.
    plat.StopAt(120000);
    int rc = -1;
    try {
        rc = RunProgram(plat, "TESTMODE");
    } catch (const HeadlessStop& e) {
        ADD_FAILURE() << e.what();
        trace::Close();
    }
    // Both variables are cleared so that later tests in the same process do not pick them up.
    unsetenv("VARNOCK_TRACE");
    unsetenv("VARNOCK_SEED");
    EXPECT_EQ(rc, 0);

    std::ifstream in(path);
    std::string line, first, last;
    std::map<std::string, int> seen;
    int lines = 0;
    bool afterReset = false;
    std::optional<double> creditAfterReset;
    while (std::getline(in, line)) {
        ++lines;
        const auto o = Reader(line).ReadObject();
        ASSERT_TRUE(o) << "not a JSON object: " << line;
        const std::string err = Check(*o);
        EXPECT_EQ(err, "") << line;
        const std::string ev = (*o)[1].second.str;
        ++seen[ev];
        // Only the first credit event after the Ctrl+R input is captured into creditAfterReset.
        if (ev == "input" && Field(*o, "key") && Field(*o, "key")->num == (kCtrl | 'R')) afterReset = true;
        if (ev == "credit" && afterReset && !creditAfterReset) creditAfterReset = Field(*o, "value")->num;
        if (first.empty()) first = line;
        last = line;
    }
    EXPECT_NE(first.find(R"("ev":"start")"), std::string::npos) << "a run's trace opens with its start: " << first;
    // The first line shows test mode because RunProgram was given "TESTMODE".
    EXPECT_NE(first.find(R"("testmode":true)"), std::string::npos) << first;
    EXPECT_GT(lines, 50);
    for (const char* ev : {"start", "window", "input", "sound", "message", "credit", "reels", "eval", "players", "holds"})
        EXPECT_GT(seen[ev], 0) << ev;
    EXPECT_EQ(seen["start"], 1);
    EXPECT_EQ(creditAfterReset, 200.0) << "Reset's £2.00 is reported before the restart clears it";
    EXPECT_EQ(last.find(R"("ev":"window","name":"frmFruit","visible":false)") != std::string::npos, true) << last;
}

}  // namespace vn::test
