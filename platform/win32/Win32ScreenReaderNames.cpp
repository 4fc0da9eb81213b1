#include "platform/win32/Win32ScreenReaderNames.h"

#include <initguid.h>  // the interface and property identifiers of oleacc.h, defined here

#include <oleacc.h>

#include "platform/win32/Boundary.h"
#include "platform/win32/Win32ControlPeers.h"

namespace oxu::win32 {

// oleacc.dll is a COM server that Windows registers by its System32 path:
// no DLL is looked up by name. Without it the controls keep Windows' names.
Win32ScreenReaderNames::Win32ScreenReaderNames() {
    ::CoInitialize(nullptr);
    ::CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                       service_.put_void());
}

Win32ScreenReaderNames::~Win32ScreenReaderNames() {
    for (HWND window : named_)
        service_->ClearHwndProps(window, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, &PROPID_ACC_NAME, 1);
}

void Win32ScreenReaderNames::Name(const ui::Control& control, const char* name) {
    const Win32Peer* peer = PeerOf(control);
    if (!peer) return;
    const HWND window = peer->Window();
    if (service_ && SUCCEEDED(service_->SetHwndPropStr(window, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                                       PROPID_ACC_NAME, Wide(name).c_str())))
        named_.push_back(window);
}

}  // namespace oxu::win32
