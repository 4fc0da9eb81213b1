/* What a program pays in the benchmark's prefix before any work of its own,
 * as a floor under both sides' figures (bench/peer/run.sh). One program per
 * kind, so that each imports only what it uses:
 *   -DFLOOR_LINKS   floor-links.exe <folder>: saves four shortcuts in the folder (a path
 *                   without spaces) through the shell's link object, as both installers do
 *   -DFLOOR_WINDOW  floor-window.exe: shows a window titled "OXU floor" with one button until it
 *                   is closed; linked with floor-themed.manifest, floor-themed.exe shows the same
 *                   window in visual styles, whose button loads the common controls 6
 *   neither         floor-exit.exe: starts and ends */
#define COBJMACROS
#include <windows.h>
#include <objbase.h>
#include <shlobj.h>
#include <stdio.h>

#if defined(FLOOR_LINKS)

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE previous, LPWSTR folder, int show) {
    (void)instance;
    (void)previous;
    (void)show;
    CoInitializeEx(NULL, COINIT_MULTITHREADED);
    CreateDirectoryW(folder, NULL);
    for (int k = 0; k < 4; ++k) {
        wchar_t path[MAX_PATH];
        _snwprintf(path, MAX_PATH, L"%ls\\link %d.lnk", folder, k);
        IShellLinkW* link = NULL;
        IPersistFile* file = NULL;
        if (FAILED(CoCreateInstance(&CLSID_ShellLink, NULL, CLSCTX_INPROC_SERVER, &IID_IShellLinkW, (void**)&link)))
            return 1;
        IShellLinkW_SetPath(link, L"C:\\windows\\notepad.exe");
        HRESULT saved = IShellLinkW_QueryInterface(link, &IID_IPersistFile, (void**)&file);
        if (SUCCEEDED(saved)) {
            saved = IPersistFile_Save(file, path, TRUE);
            IPersistFile_Release(file);
        }
        IShellLinkW_Release(link);
        if (FAILED(saved)) return 1;
    }
    return 0;
}

#elif defined(FLOOR_WINDOW)

static LRESULT CALLBACK FloorWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProcW(window, message, wParam, lParam);
}

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE previous, LPWSTR arguments, int show) {
    (void)previous;
    (void)arguments;
    (void)show;
    WNDCLASSW windowClass = {0};
    windowClass.lpfnWndProc = FloorWindowProc;
    windowClass.hInstance = instance;
    windowClass.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = L"OxuFloor";
    RegisterClassW(&windowClass);
    HWND window = CreateWindowExW(0, L"OxuFloor", L"OXU floor", WS_POPUP | WS_CAPTION | WS_SYSMENU, 100, 100, 400,
                                  300, NULL, NULL, instance, NULL);
    CreateWindowExW(0, L"BUTTON", L"OK", WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON, 160, 200, 75, 25, window, NULL,
                    instance, NULL);
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    MSG message;
    while (GetMessageW(&message, NULL, 0, 0) > 0) DispatchMessageW(&message);
    return 0;
}

#else

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE previous, LPWSTR arguments, int show) {
    (void)instance;
    (void)previous;
    (void)arguments;
    (void)show;
    return 0;
}

#endif
