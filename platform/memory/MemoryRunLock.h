#pragma once
// The lock as a test sets it up: free, or held by another run.
#include "platform/RunLock.h"

namespace oxu {

class MemoryRunLock final : public RunLock {
public:
    void HoldByAnotherRun() { heldByAnotherRun_ = true; }
    bool Held() const { return held_; }
    int TimesTheOtherRunWasShown() const { return otherRunShown_; }

    bool Take() override {
        held_ = !heldByAnotherRun_;
        return held_;
    }
    void Share() override { held_ = true; }
    void ShowTheOtherRun() override { ++otherRunShown_; }

private:
    bool heldByAnotherRun_ = false;
    bool held_ = false;
    int otherRunShown_ = 0;
};

}  // namespace oxu
