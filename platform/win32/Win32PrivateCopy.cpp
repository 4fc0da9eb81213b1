/*
 * Copies a program file into a new, randomly named folder and holds both open against change. Make
 * fills the paths and handles step by step; the destructor uses them to undo whatever was made,
 * unless Started was called.
 */
#include "platform/win32/Win32PrivateCopy.h"

#include "platform/win32/UninstallWideText.h"
#include "platform/win32/Win32PrivateFolder.h"

namespace oxu::win32 {

namespace {

constexpr char kCopyName[] = "OXU-uninstall.exe";

}  // namespace

PrivateCopy::~PrivateCopy() {
    // Neither handle shares deletion, so both must be closed before the file and folder can go.
    Release();
    if (started_ || folder_.empty()) return;
    ::DeleteFileW(WidePathText(copy_.c_str()).c_str());
    ::RemoveDirectoryW(WidePathText(folder_.c_str()).c_str());
}

bool PrivateCopy::Make(const uninstall::PathText& self, bool elevated) {
    parent_ = PrivateFolderParent(elevated);
    uninstall::PathText folder(parent_.c_str());
    if (parent_.empty() || !AppendRandomName(folder.Append("OXU-")) || folder.Append('\\').cutShort() ||
        !CreatePrivateFolder(folder.c_str(), elevated))
        return false;
    // Set only once the folder exists, so a failure before this leaves the destructor nothing to
    // remove, and a later one leaves it the folder.
    folder_ = folder;
    folderHandle_ = UniqueFile(::CreateFileW(WidePathText(folder_.c_str()).c_str(), FILE_LIST_DIRECTORY | SYNCHRONIZE,
                                             FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                             FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    copy_ = uninstall::Join(folder_.c_str(), kCopyName);
    const WidePathText wideCopy(copy_.c_str());
    // TRUE makes the copy fail if the name is already taken.
    if (!folderHandle_ || copy_.cutShort() || !::CopyFileW(WidePathText(self.c_str()).c_str(), wideCopy.c_str(), TRUE))
        return false;
    copyHandle_ =
        UniqueFile(::CreateFileW(wideCopy.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    return bool(copyHandle_);
}

void PrivateCopy::Release() {
    copyHandle_.reset();
    folderHandle_.reset();
}

}  // namespace oxu::win32
