#pragma once
// What the program under test is and what its Windows shows it: the runner
// script names the program; its bitness decides the registry view it writes
// to and the Program Files folder it proposes (on 64-bit Windows a 32-bit
// program sees "Program Files (x86)" and the 32-bit registry view).
#include <optional>
#include <string>

#include "tests/e2e/WindowDriver.h"

namespace oxu::e2e {

// The installer under test, as a Windows path handed in by the runner script.
std::string SetupExe();
// The same program carrying an older version's payload (tests/e2e/OlderVersionFiles.txt); empty where the runner names none.
std::string OlderSetupExe();

bool ProgramIs32Bit();
// KEY_WOW64_32KEY or KEY_WOW64_64KEY: the view in which the program's HKLM\SOFTWARE lies.
REGSAM ProgramRegistryView();

// A REG_SZ value as the program under test reads it; empty when missing.
std::optional<std::string> RegString(HKEY root, const std::string& key, const char* name);
// A REG_DWORD value as the program under test reads it.
std::optional<DWORD> RegDword(HKEY root, const std::string& key, const char* name);
bool KeyExists(HKEY root, const std::string& key);

// The ProgramFilesDir the program reads, and the install folder it proposes from it.
std::string ProgramFilesOfTheProgram();
std::string ProposedInstallDir();

// The current user's Programs folder, where the wizard proposes the link folder.
std::string ProgramsFolder();
// The all-users Programs folder, as Windows gives it (no closing "\\").
std::string AllUsersProgramsFolder();

}  // namespace oxu::e2e
