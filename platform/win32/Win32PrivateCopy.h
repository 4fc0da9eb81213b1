#pragma once
// The program's copy in a private folder (Win32PrivateFolder.h), which the
// hand-over starts: both go again unless the copy was started. Until it is
// released, nobody can rename or delete the folder, nor write, rename or
// delete the copy: what starts is what was copied, from where it was.
#include "platform/FixedText.h"
#include "platform/win32/UniqueHandle.h"

namespace oxu::win32 {

class PrivateCopy {
public:
    PrivateCopy() = default;
    PrivateCopy(const PrivateCopy&) = delete;
    PrivateCopy& operator=(const PrivateCopy&) = delete;
    ~PrivateCopy();

    // The file `self` into a new private folder of the place that `elevated` decides.
    bool Make(const uninstall::PathText& self, bool elevated);
    void Started() { started_ = true; }
    void Release();

    const uninstall::PathText& parent() const { return parent_; }
    const uninstall::PathText& folder() const { return folder_; }
    const uninstall::PathText& copy() const { return copy_; }

private:
    uninstall::PathText parent_;
    uninstall::PathText folder_;
    uninstall::PathText copy_;
    UniqueFile folderHandle_;
    UniqueFile copyHandle_;
    bool started_ = false;
};

}  // namespace oxu::win32
