/*
 * Starts the watcher script through Wine and talks to it through two files in one folder on drive
 * C:. The watcher gets the Linux path of a result file, and writing the same name with ".stop"
 * tells it to end. The constructor launches it, KilledAfter waits for the program and reads the
 * result, and the destructor stops the watcher and removes the files. A watcher must therefore be
 * built before the program it is to kill.
 */
#include "tests/e2e/KillWhen.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/win32/Boundary.h"
#include "platform/win32/UniqueHandle.h"
#include "tests/e2e/InstalledProduct.h"

namespace oxu::e2e {

namespace {

constexpr const char* kResultFolder = "C:\\oxu-e2e-kill-when";

std::string Quoted(const std::string& argument) { return "\"" + argument + "\""; }

}  // namespace

std::string UnixPath(const std::string& windowsPath) {
    using ToUnix = char*(CDECL*)(const wchar_t*);
    // Looked up once and kept. Where kernel32 has no such export the pointer is null, and every
    // path comes back empty.
    static const auto toUnix = reinterpret_cast<ToUnix>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"kernel32"), "wine_get_unix_file_name")));
    if (!toUnix) return {};
    char* path = toUnix(win32::Wide(windowsPath).c_str());
    if (!path) return {};
    // Copied first, because the buffer is then returned to the process heap.
    std::string unixPath = path;
    ::HeapFree(::GetProcessHeap(), 0, path);
    return unixPath;
}

KillWhen::KillWhen(const std::string& commandLineText, const std::vector<KillCondition>& conditions) {
    static int runs = 0;
    const char* script = std::getenv("OXU_KILL_WHEN_SCRIPT");
    ::CreateDirectoryW(win32::Wide(kResultFolder).c_str(), nullptr);
    // The counter gives each watcher in this process its own name, run-1, run-2 and so on. It
    // restarts with the process, so files left under the same name are deleted before the launch.
    resultFile_ = std::string(kResultFolder) + "\\run-" + std::to_string(++runs) + ".result";
    ::DeleteFileW(win32::Wide(resultFile_).c_str());
    ::DeleteFileW(win32::Wide(resultFile_ + ".stop").c_str());
    // Asked only after the folder has been created, since the lookup needs it to exist.
    const std::string unixFolder = UnixPath(kResultFolder);
    if (!script || unixFolder.empty()) return;
    const std::string unixResult = unixFolder + "/run-" + std::to_string(runs) + ".result";
    // Wine starts a Linux program as it starts a Windows one, without a handle to wait on.
    std::string commandLine = Quoted(script) + " " + Quoted(unixResult) + " " + Quoted(commandLineText);
    for (const auto& condition : conditions)
        for (const auto& word : condition) commandLine += " " + Quoted(word);
    // CreateProcessW may write into the command line, so it needs a buffer of its own.
    std::wstring wideCommandLine = win32::Wide(commandLine);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    started_ = ::CreateProcessW(nullptr, wideCommandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                &startup, &process);
    const win32::UniqueKernelObject processHandle(process.hProcess), threadHandle(process.hThread);
}

KillWhen::~KillWhen() {
    if (started_) {
        // The temporary stream closes at the end of the statement, so the stop file is complete
        // before the wait begins. Waiting for the result keeps the deletions below from running
        // ahead of the watcher's last write.
        std::ofstream(resultFile_ + ".stop") << "stop";
        WaitUntil([&] { return ::GetFileAttributesW(win32::Wide(resultFile_).c_str()) != INVALID_FILE_ATTRIBUTES; }, 10s);
    }
    ::DeleteFileW(win32::Wide(resultFile_).c_str());
    ::DeleteFileW(win32::Wide(resultFile_ + ".stop").c_str());
    // Nothing of the test's may stay on drive C:, where the folder dialog's tests look.
    ::RemoveDirectoryW(win32::Wide(kResultFolder).c_str());
}

std::vector<int> KillWhen::KilledAfter(const ProgramUnderTest& program) {
    if (!started_ || !program.WaitForExit(kInstallTimeout)) return {};
    std::ofstream(resultFile_ + ".stop") << "stop";
    std::string result;
    WaitUntil([&] {
        const auto bytes = FileBytes(resultFile_);
        result = bytes ? std::string(bytes->begin(), bytes->end()) : "";
        // The final newline marks a complete result, so a half-written list of PIDs is read again.
        // "killed 41 57" gives 41 and 57; any other first word gives an empty list.
        return result.ends_with('\n');
    }, 10s);
    std::istringstream words(result);
    std::string word;
    words >> word;
    std::vector<int> killed;
    if (word == "killed")
        for (int pid = 0; words >> pid;) killed.push_back(pid);
    return killed;
}

}  // namespace oxu::e2e
