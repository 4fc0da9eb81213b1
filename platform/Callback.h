#pragma once
// The programs' event handlers and callbacks. std::function gives every kind
// of callable a manager that copies and destroys it: over 3 KiB of the
// installer's code for handlers that are lambdas capturing a few pointers.
// A Callback holds such a lambda in place and keeps only its call: what it
// holds must be small and trivially copyable, which the compiler checks.
// A FunctionRef is a parameter's view of a callable that outlives the call.
#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

#include "platform/FaultEnding.h"

namespace oxu {

template <class Signature>
class Callback;

template <class Result, class... Args>
class Callback<Result(Args...)> {
public:
    Callback() = default;
    Callback(std::nullptr_t) {}

    template <class Callable>
        requires(!std::is_same_v<std::remove_cvref_t<Callable>, Callback> &&
                 std::is_invocable_r_v<Result, std::remove_cvref_t<Callable>&, Args...>)
    Callback(Callable&& callable) {
        using Held = std::remove_cvref_t<Callable>;
        static_assert(sizeof(Held) <= sizeof(held_) && alignof(Held) <= alignof(void*),
                      "a handler captures a few pointers at most");
        static_assert(std::is_trivially_copyable_v<Held> && std::is_trivially_destructible_v<Held>,
                      "a handler captures by reference or pointer");
        ::new (static_cast<void*>(held_)) Held(std::forward<Callable>(callable));
        call_ = [](void* held, Args... args) -> Result {
            return (*std::launder(static_cast<Held*>(held)))(std::forward<Args>(args)...);
        };
    }

    explicit operator bool() const { return call_ != &CallNothing; }

    Result operator()(Args... args) const { return call_(held_, std::forward<Args>(args)...); }

private:
    // An empty handler's call ends the program as std::function's does.
    [[noreturn]] static Result CallNothing(void*, Args...) { EndWithFault("an empty function was called"); }

    alignas(void*) mutable unsigned char held_[3 * sizeof(void*)]{};
    Result (*call_)(void*, Args...) = &CallNothing;
};

template <class Signature>
class FunctionRef;

template <class Result, class... Args>
class FunctionRef<Result(Args...)> {
public:
    template <class Callable>
        requires(!std::is_same_v<std::remove_cvref_t<Callable>, FunctionRef> &&
                 std::is_invocable_r_v<Result, Callable&, Args...>)
    FunctionRef(Callable&& callable)
        : callable_(const_cast<void*>(static_cast<const void*>(std::addressof(callable)))),
          call_([](void* callable, Args... args) -> Result {
              return (*static_cast<std::remove_reference_t<Callable>*>(callable))(std::forward<Args>(args)...);
          }) {}

    Result operator()(Args... args) const { return call_(callable_, std::forward<Args>(args)...); }

private:
    void* callable_;
    Result (*call_)(void*, Args...);
};

}  // namespace oxu
