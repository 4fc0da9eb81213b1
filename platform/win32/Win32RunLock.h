#pragma once
// The lock of OXU's setup and removal: a named file mapping that exists while
// a run holds a handle to it, and holds the process id of the run to show.
// Whether it exists is what counts, not who made it, so that the
// uninstaller's copy can hold it beside its first process.
//
// It lives in a private namespace whose boundary is the Administrators group
// and whose objects only Administrators and SYSTEM may open: an ordinary
// user can neither make the lock first nor hold it open, nor publish a
// process of their own as its holder. Both programs run elevated, so each
// run is within that boundary.
#include "platform/RunLock.h"
#include "platform/win32/UniqueHandle.h"

namespace oxu::win32 {

struct PrivateNamespaceTraits {
    using Type = HANDLE;
    static Type Invalid() { return nullptr; }
    static void Close(Type h) { ::ClosePrivateNamespace(h, 0); }
};
using UniquePrivateNamespace = UniqueHandle<PrivateNamespaceTraits>;

class Win32RunLock final : public RunLock {
public:
    bool Take() override;
    void Share() override;
    void ShowTheOtherRun() override;

private:
    // The lock's name, with the namespace entered where it is used; null
    // when it cannot be entered, which counts as held.
    const wchar_t* Name();
    // Makes the lock's mapping or opens it; `existed` tells which.
    bool Hold(bool& existed);
    void Publish();
    DWORD HolderProcessId();

    // Held for the whole run: the namespace lasts while a run holds it open.
    UniquePrivateNamespace namespace_;
    UniqueKernelObject run_;
};

}  // namespace oxu::win32
