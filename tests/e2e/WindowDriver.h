#pragma once
// Drives a program's real windows the way a person would: finds them, reads
// what they show, clicks with the mouse and types on the keyboard.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace oxu::e2e {

using namespace std::chrono_literals;

struct Rect {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const Rect&) const = default;
};

struct ShownControl {
    HWND window = nullptr;
    std::string windowClass;
    std::string text;
    Rect rect;  // in the top-level window's client coordinates
};

// Polls until the condition holds; false when it never did.
bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout = 10s);

// A visible top-level window of the process with that title (and class, when given); null when there is none.
HWND FindTopWindow(DWORD processId, const std::string& title, const char* windowClass = nullptr);
// Any visible top-level window of the process, whatever its title; null when there is none.
HWND FindAnyTopWindow(DWORD processId);

class ProgramUnderTest {
public:
    // The arguments follow the quoted program path on the command line, as given; both in UTF-8.
    explicit ProgramUnderTest(const std::string& exePath, const std::string& arguments = "");
    // Arguments that need not be text: an unpaired surrogate has no UTF-8 form.
    ProgramUnderTest(const std::string& exePath, const std::wstring& arguments);
    ~ProgramUnderTest();  // ends the program if it still runs
    ProgramUnderTest(const ProgramUnderTest&) = delete;
    ProgramUnderTest& operator=(const ProgramUnderTest&) = delete;

    HWND WaitForWindow(const std::string& title, std::chrono::milliseconds timeout = 20s) const;
    // A message box of the program with that caption, once its text is drawn; null when none came.
    HWND WaitForMessageBox(const std::string& caption, std::chrono::milliseconds timeout = 10s) const;
    std::optional<DWORD> WaitForExit(std::chrono::milliseconds timeout = 10s) const;
    DWORD ProcessId() const { return process_.dwProcessId; }

private:
    PROCESS_INFORMATION process_{};
};

std::string WindowText(HWND window);
// The text of a message box.
std::string MessageBoxText(HWND box);
Rect ClientSize(HWND top);
std::vector<ShownControl> VisibleControls(HWND top);
// Also the controls of pages that are not shown.
std::vector<ShownControl> AllControls(HWND top);
std::optional<ShownControl> FindControl(HWND top, const std::string& windowClass, const std::string& text);
std::optional<ShownControl> FindControlOfClass(HWND top, const std::string& windowClass);
// The extent of a text in the given font, as this machine draws it.
SIZE TextExtent(const std::string& text, const char* face, int height);

void Click(HWND control);
// A click at a point of the control's client area.
void ClickAt(HWND control, POINT point);
// Keys go to the control that has the focus in the window.
void PressKey(HWND top, WORD virtualKey);
void PressAltKey(HWND top, WORD virtualKey);
void TypeText(HWND top, const std::string& text);
// The close box, found where the window reports it.
std::optional<POINT> CloseBoxPoint(HWND top);
bool ClickCloseBox(HWND top);

// A PNG of the window as it is shown on the screen.
bool SaveScreenshot(HWND top, const std::string& name);

}  // namespace oxu::e2e
