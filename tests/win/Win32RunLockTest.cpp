// The lock of OXU's setup and removal against Wine's named objects and windows.
// Wine has no private namespaces, so these show the lock that it uses there,
// `Global\OXU Setup and Removal`; that an ordinary user cannot enter the
// namespace of a Windows that has them only Windows can show.
#include "platform/win32/Win32RunLock.h"

#include <gtest/gtest.h>

#include <memory>

namespace oxu::win32 {
namespace {

constexpr const wchar_t* kMachineWideName = L"Global\\OXU Setup and Removal";

bool SystemHasPrivateNamespaces() {
    return ::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "CreatePrivateNamespaceW") != nullptr;
}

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

// Something of another kind made first under the lock's name is no free lock.
TEST(Win32RunLock, AnyObjectUnderItsNameCountsAsHeld) {
    if (SystemHasPrivateNamespaces()) GTEST_SKIP() << "the lock is in a private namespace here";
    const struct {
        const char* what;
        HANDLE (*make)(const wchar_t* name);
    } squatters[] = {
        {"an event", [](const wchar_t* name) { return ::CreateEventW(nullptr, FALSE, FALSE, name); }},
        {"a mutex", [](const wchar_t* name) { return ::CreateMutexW(nullptr, FALSE, name); }},
        {"a semaphore", [](const wchar_t* name) { return ::CreateSemaphoreW(nullptr, 0, 1, name); }},
    };
    for (const auto& squatter : squatters) {
        SCOPED_TRACE(squatter.what);
        UniqueKernelObject squat(squatter.make(kMachineWideName));
        ASSERT_TRUE(squat);
        EXPECT_FALSE(Win32RunLock().Take());
        squat.reset();
        EXPECT_TRUE(Win32RunLock().Take()) << "free once it is gone";
    }
}

// A top-level window, shown unless hidden.
struct Window {
    explicit Window(const wchar_t* title, HWND owner = nullptr, DWORD shown = WS_VISIBLE)
        : handle(::CreateWindowExW(0, L"STATIC", title, WS_OVERLAPPEDWINDOW | shown, 0, 0, 200, 100, owner, nullptr,
                                   nullptr, nullptr)) {}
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

// The run that holds the lock is found by the process id it published, not
// by a caption that any program may give its window.
TEST(Win32RunLock, OnlyTheWindowOfTheRunThatHoldsItComesToTheFront) {
    const struct {
        const char* what;
        bool heldHere;
        bool comesToTheFront;
    } cases[] = {
        {"held by this process", true, true},
        {"free, the caption alone", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Win32RunLock holder;
        if (c.heldHere) {
            ASSERT_TRUE(holder.Take());
        }
        const Window window(L"OXU Installer");
        // In front, and owned by a hidden window: no main window of this process that could be shown instead.
        const Window hiddenOwner(L"Owner", nullptr, 0);
        const Window elsewhere(L"Another program", hiddenOwner.handle);
        ::ShowWindow(window.handle, SW_MINIMIZE);
        ::SetForegroundWindow(elsewhere.handle);
        HandleMessages();
        ASSERT_TRUE(::IsIconic(window.handle));
        ASSERT_EQ(::GetForegroundWindow(), elsewhere.handle);

        Win32RunLock().ShowTheOtherRun();
        HandleMessages();
        EXPECT_EQ(!::IsIconic(window.handle), c.comesToTheFront);
        EXPECT_EQ(::GetForegroundWindow() == window.handle, c.comesToTheFront);
    }
}

}  // namespace
}  // namespace oxu::win32
