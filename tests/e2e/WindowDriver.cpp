/*
 * Starts a program, finds its windows by process id, reads their controls and posts mouse and key
 * input to them, all from outside the process. The searches pass a struct through the LPARAM of an
 * enumeration callback, which writes its result back into it. A test makes a ProgramUnderTest,
 * waits for a window, hands it to the free functions and then waits for the exit. Posted input
 * brings no answer, so a short sleep follows it.
 */
#include "tests/e2e/WindowDriver.h"

#include <cstdlib>
#include <stdexcept>
#include <thread>

#include "platform/win32/Boundary.h"
#include "tests/e2e/PngFile.h"

namespace oxu::e2e {

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        // The deadline is looked at only after the condition has failed, so the condition is tried
        // at least once, even with a zero timeout, and once more after the last sleep.
        if (std::chrono::steady_clock::now() > deadline) return false;
        ::Sleep(25);
    }
    return true;
}

ProgramUnderTest::ProgramUnderTest(const std::string& exePath, const std::string& arguments)
    : ProgramUnderTest(exePath, win32::Wide(arguments)) {}

ProgramUnderTest::ProgramUnderTest(const std::string& exePath, const std::wstring& arguments) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    std::wstring commandLine = L"\"" + win32::Wide(exePath) + L"\"" + (arguments.empty() ? L"" : L" " + arguments);
    // CreateProcessW may write into the command line, so it gets the string's own buffer. When the
    // start fails, the constructor throws before any handle is held, and the destructor does not
    // run.
    if (!::CreateProcessW(win32::Wide(exePath).c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                          nullptr, &startup, &process_))
        throw std::runtime_error("cannot start " + exePath);
}

ProgramUnderTest::~ProgramUnderTest() {
    // A wait of zero only asks whether the process still runs. TerminateProcess returns before the
    // process is gone, hence the second wait, of up to 5 seconds.
    if (::WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
        ::TerminateProcess(process_.hProcess, 99);
        ::WaitForSingleObject(process_.hProcess, 5000);
    }
    ::CloseHandle(process_.hThread);
    ::CloseHandle(process_.hProcess);
}

namespace {

struct WindowSearch {
    DWORD pid;
    const std::string* title;  // any title when null
    const char* windowClass;
    HWND found;
};

BOOL CALLBACK MatchTopWindow(HWND window, LPARAM param) {
    auto& s = *reinterpret_cast<WindowSearch*>(param);
    DWORD pid = 0;
    ::GetWindowThreadProcessId(window, &pid);
    // TRUE goes on to the next window, FALSE ends the enumeration. The process id is compared
    // first, so WindowText sends its message only to visible windows of the wanted process.
    if (pid != s.pid || !::IsWindowVisible(window) || (s.title && WindowText(window) != *s.title)) return TRUE;
    char windowClass[64] = {};
    ::GetClassNameA(window, windowClass, sizeof windowClass);
    if (s.windowClass && std::string(windowClass) != s.windowClass) return TRUE;
    s.found = window;
    return FALSE;
}

struct ControlCollection {
    HWND top;
    bool visibleOnly;
    std::vector<ShownControl> found;
};

BOOL CALLBACK CollectControl(HWND window, LPARAM param) {
    auto& c = *reinterpret_cast<ControlCollection*>(param);
    if (c.visibleOnly && !::IsWindowVisible(window)) return TRUE;
    char cls[64] = {};
    ::GetClassNameA(window, cls, sizeof cls);
    // The screen rectangle is mapped as two points, its corners, into the client area of the top
    // window, so nested controls are measured from the same origin.
    RECT r{};
    ::GetWindowRect(window, &r);
    ::MapWindowPoints(nullptr, c.top, reinterpret_cast<POINT*>(&r), 2);
    c.found.push_back(
        ShownControl{window, cls, WindowText(window), Rect{r.left, r.top, r.right - r.left, r.bottom - r.top}});
    return TRUE;
}

HWND SearchTopWindows(WindowSearch search) {
    ::EnumWindows(MatchTopWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

}  // namespace

HWND FindTopWindow(DWORD processId, const std::string& title, const char* windowClass) {
    return SearchTopWindows({processId, &title, windowClass, nullptr});
}

HWND FindAnyTopWindow(DWORD processId) { return SearchTopWindows({processId, nullptr, nullptr, nullptr}); }

std::string MessageBoxText(HWND box) {
    for (const auto& control : VisibleControls(box))
        if (control.windowClass == "Static" && !control.text.empty()) return control.text;
    return "";
}

HWND ProgramUnderTest::WaitForMessageBox(const std::string& caption, std::chrono::milliseconds timeout) const {
    HWND found = nullptr;
    WaitUntil([&] { return (found = FindTopWindow(process_.dwProcessId, caption, "#32770")) != nullptr; }, timeout);
    if (found) ::Sleep(300);
    return found;
}

HWND ProgramUnderTest::WaitForWindow(const std::string& title, std::chrono::milliseconds timeout) const {
    HWND found = nullptr;
    WaitUntil([&] { return (found = FindTopWindow(process_.dwProcessId, title)) != nullptr; }, timeout);
    if (found) {
        // A person waits until the window is up and in front before using it.
        ::WaitForInputIdle(process_.hProcess, 5000);
        ::SetForegroundWindow(found);
        // Whether the window came to the front is not checked: after 2 seconds it is returned all
        // the same.
        WaitUntil([&] { return ::GetForegroundWindow() == found; }, 2s);
        ::Sleep(200);
    }
    return found;
}

std::optional<DWORD> ProgramUnderTest::WaitForExit(std::chrono::milliseconds timeout) const {
    if (::WaitForSingleObject(process_.hProcess, static_cast<DWORD>(timeout.count())) != WAIT_OBJECT_0)
        return std::nullopt;
    DWORD code = 0;
    ::GetExitCodeProcess(process_.hProcess, &code);
    return code;
}

std::string WindowText(HWND window) {
    // WM_GETTEXT is sent because GetWindowText does not read the text of a control in another
    // process. The text is cut at 1023 units, and a window that does not answer within 2 seconds
    // gives an empty string.
    wchar_t text[1024] = {};
    ::SendMessageTimeoutW(window, WM_GETTEXT, std::size(text), reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 2000,
                          nullptr);
    return win32::Utf8(text);
}

Rect ClientSize(HWND top) {
    RECT r{};
    ::GetClientRect(top, &r);
    return Rect{0, 0, r.right, r.bottom};
}

std::vector<ShownControl> VisibleControls(HWND top) {
    ControlCollection collect{top, true, {}};
    ::EnumChildWindows(top, CollectControl, reinterpret_cast<LPARAM>(&collect));
    return collect.found;
}

std::vector<ShownControl> AllControls(HWND top) {
    ControlCollection collect{top, false, {}};
    ::EnumChildWindows(top, CollectControl, reinterpret_cast<LPARAM>(&collect));
    return collect.found;
}

std::optional<ShownControl> FindControl(HWND top, const std::string& windowClass, const std::string& text) {
    for (auto& c : VisibleControls(top))
        if (_stricmp(c.windowClass.c_str(), windowClass.c_str()) == 0 && c.text == text) return c;
    return std::nullopt;
}

std::optional<ShownControl> FindControlOfClass(HWND top, const std::string& windowClass) {
    for (auto& c : VisibleControls(top))
        if (_stricmp(c.windowClass.c_str(), windowClass.c_str()) == 0) return c;
    return std::nullopt;
}

SIZE TextExtent(const std::string& text, const char* face, int height) {
    // A negative height asks for the height of the characters, a positive one for that of the
    // whole cell.
    HFONT font = ::CreateFontA(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                               CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face);
    HDC dc = ::GetDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, font);
    SIZE extent{};
    ::GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    TEXTMETRICA metrics{};
    ::GetTextMetricsA(dc, &metrics);
    // The line height comes from the font, so an empty text has it too.
    extent.cy = metrics.tmHeight;
    ::SelectObject(dc, old);
    ::ReleaseDC(nullptr, dc);
    ::DeleteObject(font);
    return extent;
}

namespace {

// Input is posted into the program's queue, as the system does with a
// person's clicks and keys, so a busy program never blocks the driver.
HWND FocusOf(HWND top) {
    // The focus belongs to the program's own thread, so it is asked for by thread id. With no
    // focus, or when the call fails, the field stays null and the window itself gets the keys.
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    ::GetGUIThreadInfo(::GetWindowThreadProcessId(top, nullptr), &info);
    return info.hwndFocus ? info.hwndFocus : top;
}

void PostKey(HWND target, UINT down, UINT up, WORD virtualKey, LPARAM flags) {
    // The lParam is built as for a real key: repeat count 1 and the scan code from bit 16 on. The
    // release also sets bits 30 and 31, for a key that was down and goes up.
    const UINT scan = ::MapVirtualKeyA(virtualKey, MAPVK_VK_TO_VSC);
    ::PostMessageA(target, down, virtualKey, 1 | (scan << 16) | flags);
    ::PostMessageA(target, up, virtualKey, 1 | (scan << 16) | flags | (1u << 30) | (1u << 31));
}

}  // namespace

void Click(HWND control) {
    RECT r{};
    ::GetClientRect(control, &r);
    // The client area starts at 0, so half its right and bottom is the middle: a 75 by 25 button
    // is clicked at (37, 12).
    ClickAt(control, POINT{r.right / 2, r.bottom / 2});
}

void ClickAt(HWND control, POINT point) {
    const LPARAM at = MAKELPARAM(point.x, point.y);
    ::PostMessageA(control, WM_MOUSEMOVE, 0, at);
    ::PostMessageA(control, WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::PostMessageA(control, WM_LBUTTONUP, 0, at);
    ::Sleep(150);
}

void PressKey(HWND top, WORD virtualKey) {
    PostKey(FocusOf(top), WM_KEYDOWN, WM_KEYUP, virtualKey, 0);
    ::Sleep(150);
}

void PressAltKey(HWND top, WORD virtualKey) {
    // KF_ALTDOWN shifted by 16 is bit 29, which says that Alt is held; no message for the Alt key
    // itself is posted.
    PostKey(FocusOf(top), WM_SYSKEYDOWN, WM_SYSKEYUP, virtualKey, KF_ALTDOWN << 16);
    ::Sleep(150);
}

void TypeText(HWND top, const std::string& text) {
    HWND target = FocusOf(top);
    // One WM_CHAR goes out for each UTF-16 unit, so a character beyond U+FFFF arrives as its two
    // surrogates. No key-down messages come with them.
    for (wchar_t unit : win32::Wide(text)) ::PostMessageW(target, WM_CHAR, unit, 1);
    ::Sleep(150);
}

bool ClickCloseBox(HWND top) {
    auto point = CloseBoxPoint(top);
    if (!point) return false;
    ::PostMessageA(top, WM_SYSCOMMAND, SC_CLOSE, MAKELPARAM(point->x, point->y));
    return true;
}

std::optional<POINT> CloseBoxPoint(HWND top) {
    RECT r{};
    ::GetWindowRect(top, &r);
    // A mirrored window has its close box at the left end of its title bar.
    const bool mirrored = (::GetWindowLongW(top, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0;
    // Tries every second pixel of the top 40 rows, from the outer edge inwards, and takes the
    // first that answers HTCLOSE. With a right edge at 500, x runs 499, 497 and so on down to 441.
    // The points are in screen coordinates, as WM_NCHITTEST wants them.
    for (int y = r.top; y < r.top + 40; y += 2)
        for (int from = 1; from < 60; from += 2) {
            const int x = mirrored ? r.left + from : r.right - from;
            const auto hit = ::SendMessageA(top, WM_NCHITTEST, 0, MAKELPARAM(x, y));
            if (hit == HTCLOSE) return POINT{x, y};
        }
    return std::nullopt;
}

namespace {

// The window's pixels as the screen shows them, top row first.
std::vector<std::uint8_t> CaptureRgb(const RECT& r) {
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = ::SelectObject(memory, bitmap);
    ::BitBlt(memory, 0, 0, width, height, screen, r.left, r.top, SRCCOPY);
    ::GdiFlush();
    // Rows of the bitmap are padded to a multiple of 4 bytes: 5 pixels take 15 bytes and fill 16.
    const int stride = (width * 3 + 3) & ~3;
    std::vector<std::uint8_t> rgb;
    rgb.reserve(static_cast<std::size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(bits) + static_cast<std::ptrdiff_t>(y) * stride;
        // The bitmap stores blue first, so the three bytes are turned round.
        for (int x = 0; x < width; ++x) rgb.insert(rgb.end(), {row[x * 3 + 2], row[x * 3 + 1], row[x * 3]});
    }
    ::SelectObject(memory, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    return rgb;
}

bool OneColour(const std::vector<std::uint8_t>& rgb) {
    for (std::size_t i = 3; i < rgb.size(); ++i)
        if (rgb[i] != rgb[i % 3]) return false;
    return true;
}

}  // namespace

bool SaveScreenshot(HWND top, const std::string& name) {
    const char* folder = std::getenv("OXU_SCREENSHOT_DIR");
    if (!folder) return false;
    ::RedrawWindow(top, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    ::Sleep(150);
    RECT r{};
    ::GetWindowRect(top, &r);
    // The first window of a fresh desktop may reach the screen a moment after it is shown.
    std::vector<std::uint8_t> rgb = CaptureRgb(r);
    // Up to 20 more captures, some 2 seconds in all; a picture still of one colour is then saved
    // as it is.
    for (int tries = 0; OneColour(rgb) && tries < 20; ++tries) {
        ::Sleep(100);
        rgb = CaptureRgb(r);
    }
    return WritePng(std::string(folder) + "\\" + name + ".png", r.right - r.left, r.bottom - r.top, rgb);
}

}  // namespace oxu::e2e
