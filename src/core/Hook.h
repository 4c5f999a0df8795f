#pragma once
// A routine of a higher layer that a lower one calls. Until a routine is installed
// the hook does nothing and answers the default value, so a part of the machine
// that is not built yet is simply not offered: calling an empty hook can never end
// the program.
#include <functional>
#include <type_traits>
#include <utility>

namespace vn {

template <class Sig>
class Hook;

template <class R, class... Args>
class Hook<R(Args...)> {
public:
    Hook() = default;
    template <class F>
        requires(!std::is_same_v<std::decay_t<F>, Hook>)
    Hook(F f) : f_(std::move(f)) {}  // NOLINT: assigned from plain routines and lambdas
    template <class F>
        requires(!std::is_same_v<std::decay_t<F>, Hook> && !std::is_null_pointer_v<F>)
    Hook& operator=(F f) {
        f_ = std::move(f);
        return *this;
    }
    Hook& operator=(std::nullptr_t) {
        f_ = nullptr;
        return *this;
    }
    // Installed: the routine is offered.
    explicit operator bool() const { return bool(f_); }
    R operator()(Args... args) const {
        if (!f_) return R();
        return f_(std::forward<Args>(args)...);
    }

private:
    std::function<R(Args...)> f_;
};

}  // namespace vn
