#pragma once
// The installer's two forms, the wizard and the folder dialog, with their own
// logic over the real Windows services, shown in real windows as the program
// shows them, and what those windows show.
#include <memory>
#include <optional>
#include <string>

#include "platform/win32/Win32Api.h"  // before commctrl.h

#include "app/Unit1.h"
#include "dirtree/ChooseDirectory.h"
#include "platform/win32/Win32Account.h"
#include "platform/win32/Win32Application.h"
#include "platform/win32/Win32FileSystem.h"
#include "platform/win32/Win32KnownFolders.h"
#include "platform/win32/Win32FormWindow.h"
#include "platform/win32/Win32Registry.h"
#include "platform/win32/Win32Resources.h"
#include "platform/win32/Win32RunLock.h"
#include "platform/win32/Win32ShellLinks.h"
#include "platform/win32/Win32UiLanguage.h"
#include "system/FolderLookups.h"

namespace oxu::win32 {

class ShownForms {
public:
    ShownForms()
        : wizard_(services_), wizardWindow_(wizard_.Form(), Instance(), nullptr) {}

    TForm1& Wizard() { return wizard_; }
    Win32FormWindow& WizardWindow() { return wizardWindow_; }

    // The "..." dialog at the Program Files folder, owned by the wizard's window, as the program makes it.
    TChooseDirectoryForm& FolderDialog() {
        if (!folderDialog_) {
            folderDialog_ = std::make_unique<TChooseDirectoryForm>(fileSystem_, fileSystem_);
            folderDialog_->DirectoryListTree1.SelectPath(GetProgramFilesDir(registry_) + "\\");
            folderWindow_.emplace(folderDialog_->Form(), Instance(), wizardWindow_.Window());
        }
        return *folderDialog_;
    }
    Win32FormWindow& FolderWindow() {
        FolderDialog();
        return *folderWindow_;
    }

    // The wizard's pages one after the other, as a person goes through them:
    // a page's windows are made when it is first shown. Ends on the first.
    void ShowEveryPage() {
        for (int page = 0; page < wizard_.Notebook.PageCount(); ++page) wizard_.Notebook.SetPageIndex(page);
        wizard_.Notebook.SetPageIndex(0);
    }

    // What the program's message loop would handle by now.
    void HandleMessages() { application_.ProcessMessages(); }

    static HINSTANCE Instance() { return ::GetModuleHandleW(nullptr); }

private:
    Win32Registry registry_;
    Win32FileSystem fileSystem_;
    Win32Resources resources_;
    Win32ShellLinks shellLinks_;
    Win32Application application_{Instance()};
    Win32RunLock runLock_;
    Win32UiLanguage uiLanguage_;
    Win32Account account_;
    Win32KnownFolders knownFolders_;
    Services services_{registry_,   fileSystem_, fileSystem_, resources_, shellLinks_,
                       application_, runLock_,   uiLanguage_, account_,   knownFolders_};
    TForm1 wizard_;
    Win32FormWindow wizardWindow_;
    std::unique_ptr<TChooseDirectoryForm> folderDialog_;
    std::optional<Win32FormWindow> folderWindow_;
};

// Where a control's window is, in device pixels of its parent's client area.
inline ui::Rect ShownRect(HWND window) {
    RECT r{};
    ::GetWindowRect(window, &r);
    ::MapWindowPoints(nullptr, ::GetParent(window), reinterpret_cast<POINT*>(&r), 2);
    return ui::Rect{r.left, r.top, r.right - r.left, r.bottom - r.top};
}

// The window's text as drawn in that font: its width, and the font's line height.
inline SIZE TextExtent(HFONT font, const std::string& text) {
    HDC dc = ::GetDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, font);
    const std::wstring wide = Wide(text);
    SIZE extent{};
    ::GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &extent);
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(dc, &metrics);
    extent.cy = metrics.tmHeight;
    ::SelectObject(dc, old);
    ::ReleaseDC(nullptr, dc);
    return extent;
}

}  // namespace oxu::win32
