// A structured exception that no code handles, under Wine.
#include "platform/win32/Win32FaultEnding.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/FaultEnding.h"
#include "platform/win32/Win32Api.h"

namespace oxu {
namespace {

int WriteAndEndWithSeven(const char* what) {
    DWORD written = 0;
    ::WriteFile(::GetStdHandle(STD_ERROR_HANDLE), what, static_cast<DWORD>(std::strlen(what)), &written, nullptr);
    return 7;
}

// As the delay-load helper raises it for a system DLL that cannot be loaded:
// the ending hears of it and gives the exit code; no crash report waits.
TEST(Win32FaultEnding, AnUnhandledStructuredExceptionEndsTheProgramAsItsEndingSays) {
    EXPECT_EXIT(
        {
            win32::EndFaultsAsTheProgramSays();
            SetFaultEnding(WriteAndEndWithSeven);
            ::RaiseException(0xC06D007E, EXCEPTION_NONCONTINUABLE, 0, nullptr);
        },
        ::testing::ExitedWithCode(7), "a structured exception 0xC06D007E \\(a system DLL could not be loaded\\)");
}

}  // namespace
}  // namespace oxu
