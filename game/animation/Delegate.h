#pragma once
// A callback with an identity: copies of one Delegate compare equal, two Delegates made separately
// do not (even for the same function). Skeletons use this to tell whether the callback stored for
// the current animation is the one a caller started it with.

#include <functional>
#include <memory>
#include <utility>

namespace V_AnimationSystem {

template <typename... Args>
class Delegate {
public:
    Delegate() = default;
    Delegate(std::nullptr_t) {}  // NOLINT: "no callback" reads like a null pointer
    template <typename F, typename = std::enable_if_t<std::is_invocable_v<F&, Args...> &&
                                                      !std::is_same_v<std::decay_t<F>, Delegate>>>
    Delegate(F function)  // NOLINT: made from lambdas everywhere
        : target(std::make_shared<std::function<void(Args...)>>(std::move(function))) {}

    explicit operator bool() const { return target != nullptr; }
    bool operator==(const Delegate& other) const { return target == other.target; }
    void operator()(Args... args) const {
        if (target) (*target)(std::forward<Args>(args)...);
    }

private:
    std::shared_ptr<std::function<void(Args...)>> target;
};

}  // namespace V_AnimationSystem
