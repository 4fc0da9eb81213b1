#pragma once
// Names for screen readers through Windows' Dynamic Annotation: each name
// takes the place of the one that Windows derives for the control's window,
// until this object goes, before the windows do.
#include <vector>

#include "platform/ui/ScreenReaderNames.h"
#include "platform/win32/ComPtr.h"
#include "platform/win32/Win32Api.h"

struct IAccPropServices;

namespace oxu::win32 {

class Win32ScreenReaderNames : public ui::ScreenReaderNames {
public:
    Win32ScreenReaderNames();
    ~Win32ScreenReaderNames() override;
    Win32ScreenReaderNames(const Win32ScreenReaderNames&) = delete;
    Win32ScreenReaderNames& operator=(const Win32ScreenReaderNames&) = delete;

    // A control of a Win32 form; one without its window yet, on a page not
    // shown yet, is named when its page is made.
    void Name(const ui::Control& control, const char* name) override;

private:
    ComPtr<IAccPropServices> service_;
    std::vector<HWND> named_;
};

}  // namespace oxu::win32
