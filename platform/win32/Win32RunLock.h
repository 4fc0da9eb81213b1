#pragma once
// The lock of OXU's setup and removal: a named mutex that exists while a run
// holds a handle to it. Whether it exists is what counts, not who owns it,
// so that the uninstaller's copy can hold it beside its first process.
#include "platform/RunLock.h"
#include "platform/win32/UniqueHandle.h"

namespace oxu::win32 {

class Win32RunLock final : public RunLock {
public:
    bool Take() override;
    void Share() override;

private:
    UniqueKernelObject mutex_;
};

// The installer's: the same lock, and the other run's window found by its caption.
class Win32SetupRunLock final : public SetupRunLock {
public:
    bool Take() override { return lock_.Take(); }
    void Share() override { lock_.Share(); }
    void ShowTheOtherRun() override;

private:
    Win32RunLock lock_;
};

}  // namespace oxu::win32
