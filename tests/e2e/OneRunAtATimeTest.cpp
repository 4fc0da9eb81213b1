// One OXU setup or removal at a time: while the wizard is open, a second start
// of either program changes nothing and ends at once; once it is closed, a
// silent install runs.
#include <gtest/gtest.h>

#include <iostream>
#include <semaphore>
#include <thread>

#include "platform/win32/Boundary.h"
#include "product/Product.h"
#include "texts/TextId.h"
#include "tests/e2e/E2eEnvironment.h"
#include "tests/e2e/InstallLogFile.h"
#include "tests/e2e/InstalledProduct.h"
#include "tests/e2e/WindowDriver.h"
#include "tests/win/system/ScratchFolder.h"

namespace oxu::e2e {
namespace {

constexpr const char* kTitle = "OXU Installer";

// Another program's top-level window with the installer's caption, on a thread
// of its own that answers its messages as a program's would.
class DecoyWindow {
public:
    explicit DecoyWindow(const char* caption) {
        thread_ = std::thread([this, title = win32::Wide(caption)] {
            window_ = ::CreateWindowExW(0, L"STATIC", title.c_str(), WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 300,
                                        200, nullptr, nullptr, nullptr, nullptr);
            threadId_ = ::GetCurrentThreadId();
            made_.release();
            MSG message;
            while (::GetMessageW(&message, nullptr, 0, 0) > 0) ::DispatchMessageW(&message);
            ::DestroyWindow(window_);
        });
        made_.acquire();
    }
    ~DecoyWindow() {
        ::PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
        thread_.join();
    }
    bool ToTheFront() const {
        ::SetForegroundWindow(window_);
        return WaitUntil([&] { return ::GetForegroundWindow() == window_; }, 5s);
    }

private:
    HWND window_ = nullptr;
    DWORD threadId_ = 0;
    std::binary_semaphore made_{0};
    std::thread thread_;
};

// The exit code of a program that must end by itself while the wizard waits, and how long it took.
std::optional<DWORD> ExitOfASecondStart(const std::string& program, const std::string& arguments) {
    const auto start = std::chrono::steady_clock::now();
    ProgramUnderTest second(program, arguments);
    const auto exitCode = second.WaitForExit(20s);
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    std::cout << "a second start of " << program << " ended in " << took.count() << " ms, Wine's process start included\n";
    return exitCode;
}

TEST(OneRunAtATime, WhileTheWizardIsOpenASecondSetupOrRemovalChangesNothing) {
    test::ScratchFolder scratch("C:\\oxu-e2e-one-run");
    const std::string installDir = scratch.Path() + "\\OXU\\";
    const std::string secondDir = scratch.Path() + "\\Second\\";
    const std::string log = scratch.Path() + "\\second.log";
    {
        ProgramUnderTest first(SetupExe(), "/S /D=" + installDir);
        ASSERT_EQ(first.WaitForExit(kInstallTimeout), 0u);
    }
    const QuietUninstall uninstall = QuietUninstallCommand();
    ASSERT_EQ(uninstall.program, installDir + "uninstoxu.exe");

    ProgramUnderTest wizard(SetupExe());
    HWND window = wizard.WaitForWindow(kTitle);
    ASSERT_NE(window, nullptr);

    EXPECT_EQ(ExitOfASecondStart(SetupExe(), "/S /LOG=" + log + " /D=" + secondDir), 1618u);
    EXPECT_FALSE(test::FolderExists(secondDir));
    EXPECT_EQ(LogLines(log), (std::vector<std::string>{std::string("Error: ") + texts::English(texts::TextId::kAnotherRun),
                                                       "Result: 1618 (another setup or removal is running)"}));
    EXPECT_EQ(ExitOfASecondStart(uninstall.program, uninstall.arguments), 1618u);
    ExpectPayloadIn(installDir);
    ExpectRegisteredAndLinked(installDir, ProgramsFolder() + "\\OXU\\");

    // A second wizard, or the uninstaller started by hand, says so and brings the first wizard to the
    // front: not another program's window in front of it that bears the same caption.
    const DecoyWindow decoy(kTitle);
    const std::string byHand = uninstall.arguments.substr(0, uninstall.arguments.rfind(" /S"));
    const struct {
        std::string program, arguments;
        const char* caption;
        const char* screenshot;
    } secondStarts[] = {
        {SetupExe(), "", kTitle, "another-run"},
        {uninstall.program, byHand, "OXU Uninstaller", "another-run-uninstaller"},
    };
    for (const auto& start : secondStarts) {
        SCOPED_TRACE(start.program);
        ASSERT_TRUE(decoy.ToTheFront());
        ProgramUnderTest second(start.program, start.arguments);
        HWND box = second.WaitForMessageBox(start.caption);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(MessageBoxText(box), texts::English(texts::TextId::kAnotherRun));
        EXPECT_TRUE(SaveScreenshot(box, start.screenshot));
        Click(FindControl(box, "Button", "OK")->window);
        EXPECT_EQ(second.WaitForExit(), 1618u);
        EXPECT_TRUE(WaitUntil([&] { return ::GetForegroundWindow() == window; }, 5s)) << "the first wizard stays behind";
    }

    Click(FindControl(window, "Button", "Exit")->window);
    ASSERT_EQ(wizard.WaitForExit(), 0u);
    ProgramUnderTest afterwards(SetupExe(), "/S /D=" + secondDir);
    EXPECT_EQ(afterwards.WaitForExit(kInstallTimeout), 0u);
    ExpectPayloadIn(secondDir);

    const QuietUninstall last = QuietUninstallCommand();
    ProgramUnderTest removal(last.program, last.arguments);
    EXPECT_EQ(removal.WaitForExit(60s), 0u);
}

}  // namespace
}  // namespace oxu::e2e
