// UninstOXU.exe: removes what the installer made. See uninstall/UninstallRun.h
// for the run's steps, uninstall/Uninstaller.h for what it removes and
// platform/win32/Win32UninstallHandover.h for how it removes its own file.
#include "platform/win32/LockedResource.h"
#include "platform/win32/Win32Api.h"
#include "platform/win32/Win32RunLock.h"
#include "platform/win32/Win32UninstallHandover.h"
#include "platform/win32/Win32UninstallPlatform.h"
#include "product/Product.h"
#include "texts/TranslationPack.h"
#include "texts/UninstallerTexts.h"
#include "uninstall/Uninstaller.h"
#include "uninstall/UninstallRun.h"

// Without exceptions nothing calls std::terminate but a pure virtual call,
// which cannot happen here; this keeps the library's terminate path out.
extern "C" void __cxa_pure_virtual() { ::ExitProcess(oxu::uninstall::kSomethingStayed); }

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int) {
    using namespace oxu;
    win32::Win32UninstallFiles files;
    win32::Win32UninstallRegistry registry;
    // As Windows chooses a program's resources: by the UI language of the user who removes OXU.
    const texts::UninstallerTexts texts(
        win32::LockedResource(nullptr, texts::kTranslationsResourceTypeWide, texts::kUninstallerTranslationsId)
            .value_or(std::span<const std::uint8_t>()),
        texts::ChooseLanguage(::GetUserDefaultUILanguage()));
    win32::Win32UninstallUser user(texts.Text(texts::TextId::kUninstallerCaption));
    win32::Win32UninstallNames names;
    uninstall::Platform platform{files, registry, user, names};
    win32::Win32RunLock runLock;
    win32::Win32Handover handover;

    // Read by hand: the C runtime would take the "\" before each closing quote for an escape.
    win32::CommandLineBuffer commandLine;
    return uninstall::RunUninstaller(win32::CommandLineUtf8(commandLine), texts, platform, runLock, handover);
}
