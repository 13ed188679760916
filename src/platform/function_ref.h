// A callable handed to a function that calls it only before it returns, as C++26's
// std::function_ref: the caller's callable itself, never copied, never allocated, with one small
// function to call it instead of std::function's manager for each kind of callable.
//
// For parameters only: a FunctionRef made from a lambda in a declaration outlives the lambda.
//   bool Poll(FunctionRef<bool()> stop);       // Poll([&] { return ++tries > 3; })
//   const auto stop = [&] { return done; };    // not: const FunctionRef<bool()> stop = [&]...
#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace corvane::platform {

template <typename Signature>
class FunctionRef;

template <typename R, typename... Args>
class FunctionRef<R(Args...)> {
public:
    // Empty: calling it returns R().
    FunctionRef() = default;

    // From an object that can be called; a function is passed as a lambda that calls it.
    template <typename F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, FunctionRef> &&
             !std::is_function_v<std::remove_reference_t<F>> &&
             std::is_invocable_r_v<R, F&, Args...>) FunctionRef(F&& callable)
        : callable_(const_cast<void*>(static_cast<const void*>(std::addressof(callable)))),
          call_([](void* object, Args... args) -> R {
              return std::invoke(*static_cast<std::remove_reference_t<F>*>(object),
                                 std::forward<Args>(args)...);
          }) {}

    R operator()(Args... args) const {
        if (!call_) return R();
        return call_(callable_, std::forward<Args>(args)...);
    }
    explicit operator bool() const { return call_ != nullptr; }

private:
    void* callable_ = nullptr;
    R (*call_)(void*, Args...) = nullptr;
};

}  // namespace corvane::platform
