#pragma once
// What the bonus routines share: their waits, the trace of what they paid, and the
// decided spin that lands the win a bonus has chosen.
#include <cstdint>
#include <functional>
#include <string>

namespace vn::bonus {

// Pump events until the tick count reaches `deadline`; pumps at least once, so a key
// pressed just before can still be seen.
void WaitUntil(int64_t deadline);
// The free, aimed spin of the bonuses: nothing held but what the bonus held.
void DecidedSpin(int16_t want);
// Players changed: report it.
void PlayersChanged();
// The feature award, through the machine's hook.
void AwardFeature(int16_t amount);
// The slow-down of test mode: true once 'S' has been seen.
bool SlowKey();

// Someone following the bonuses as they start and end, by name (the simulator's
// books, which must know whose prize a credit is); nobody in the game.
struct RunWatch {
    std::function<void(const std::string& name, bool end)> seen;
};

// A bonus's run in the trace: `start` when it begins, `end` with what it added to
// the credit when it returns. Bonuses nest (a signing inside a signing), each
// reports its own.
class Run {
public:
    explicit Run(const char* name);
    ~Run();
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

private:
    std::string name_;
    int32_t creditAtStart_;
};

}  // namespace vn::bonus
