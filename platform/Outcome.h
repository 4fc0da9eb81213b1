#pragma once
// A failure is a value the caller must look at: nothing unwinds past a frame unseen.
#include <optional>
#include <string>
#include <utility>

#include "texts/TextId.h"

namespace oxu {

// What went wrong: a text by its identifier and what fills its "%1" (a path,
// a name), so that the window shows it in the user's language; `text` is the
// same in English, which the log writes and administrators search.
struct Failure {
    Failure(texts::TextId id, std::string argument = {});

    texts::TextId id;
    std::string argument;
    std::string text;
};

// The end of a step that makes nothing: done, or the failure that stopped it.
class [[nodiscard]] Status {
public:
    Status() = default;
    Status(Failure failure) : failure_(std::move(failure)) {}

    bool ok() const { return !failure_; }
    const Failure& failure() const { return *failure_; }

private:
    std::optional<Failure> failure_;
};

// A value, or the failure that kept it from being made.
template <class T>
class [[nodiscard]] Expected {
public:
    Expected(T value) : value_(std::move(value)) {}
    Expected(Failure failure) : failure_(std::move(failure)) {}

    bool ok() const { return value_.has_value(); }
    T& operator*() { return *value_; }
    const T& operator*() const { return *value_; }
    T* operator->() { return &*value_; }
    const T* operator->() const { return &*value_; }
    const Failure& failure() const { return *failure_; }
    // The failure, for a caller that passes it on as its own end.
    Status status() const { return ok() ? Status() : Status(*failure_); }

private:
    std::optional<T> value_;
    std::optional<Failure> failure_;
};

}  // namespace oxu
