// The game's stand-in in a build without the product files: like the game, it
// runs until the user ends it, and its file is in use meanwhile.
#include "platform/win32/Win32Api.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    ::MessageBoxW(nullptr,
                  L"This build carries stand-in files in place of the game.\r\n"
                  L"Click OK to end it.",
                  L"OXU", MB_OK | MB_ICONINFORMATION);
    return 0;
}
