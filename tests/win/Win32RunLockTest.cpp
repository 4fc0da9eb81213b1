// The lock of OXU's setup and removal against Wine's named objects and windows.
#include "platform/win32/Win32RunLock.h"

#include <gtest/gtest.h>

#include <memory>

namespace oxu::win32 {
namespace {

TEST(Win32RunLock, OneRunHoldsItUntilItEndsAndTheHandOversCopyHoldsItOn) {
    auto first = std::make_unique<Win32RunLock>();
    ASSERT_TRUE(first->Take());
    Win32RunLock second;
    EXPECT_FALSE(second.Take());

    auto copy = std::make_unique<Win32RunLock>();
    copy->Share();
    first.reset();
    EXPECT_FALSE(second.Take()) << "the copy holds it after the first run ended";
    copy.reset();
    EXPECT_TRUE(second.Take()) << "free once no run holds it";
}

// A top-level window with the installer's caption, minimised behind another.
struct Window {
    explicit Window(const wchar_t* title)
        : handle(::CreateWindowExW(0, L"STATIC", title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, nullptr,
                                   nullptr, nullptr, nullptr)) {}
    ~Window() { ::DestroyWindow(handle); }
    HWND handle;
};

void HandleMessages() {
    for (int round = 0; round < 20; ++round) {
        MSG message;
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&message);
        ::Sleep(10);
    }
}

TEST(Win32RunLock, TheOtherRunsWindowComesToTheFront) {
    const Window other(L"OXU Installer");
    const Window elsewhere(L"Another program");
    ::ShowWindow(other.handle, SW_MINIMIZE);
    ::SetForegroundWindow(elsewhere.handle);
    HandleMessages();
    ASSERT_TRUE(::IsIconic(other.handle));

    Win32SetupRunLock().ShowTheOtherRun();
    HandleMessages();
    EXPECT_FALSE(::IsIconic(other.handle));
    EXPECT_EQ(::GetForegroundWindow(), other.handle);
}

}  // namespace
}  // namespace oxu::win32
