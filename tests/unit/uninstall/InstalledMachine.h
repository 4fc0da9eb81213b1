#pragma once
// A machine on which the installer's last step has run for real, and the
// hand-over's first process in memory: what the uninstaller's tests start from.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Unit1.h"
#include "platform/memory/MemoryServices.h"
#include "platform/memory/MemoryUninstallPlatform.h"
#include "resources/payload/ShippedFileNames.h"
#include "uninstall/Uninstaller.h"

namespace oxu::uninstall {

inline constexpr const char* kInstallDir = "C:\\Program Files\\OXU\\";
inline constexpr const char* kLinkDir = "C:\\Menu\\Programs\\OXU\\";
inline constexpr const char* kLinks[] = {"OXU.lnk", "OXU Readme.lnk", "OXU Leveleditor.lnk", "Uninstall OXU.lnk"};
inline constexpr const char* kUninstallKey = "HKLM\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\OXU";
inline constexpr const char* kShellFolders = "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
inline constexpr const char* kPartlyRemoved = "OXU was removed, except for these, which stayed:\n\n";

// A machine with the Programs folder inside the Start Menu folder, on which
// the installer's last step runs for real: the uninstaller must undo exactly that.
struct InstalledMachine {
    InstalledMachine() {
        m.fileSystem.AddDrive('C');
        m.fileSystem.MakeFolders("C:\\Program Files");
        m.fileSystem.MakeFolders("C:\\Menu\\Programs");
        m.registry.PutString(kShellFolders, "Start Menu", "C:\\Menu");
        m.registry.PutString(kShellFolders, "Programs", "C:\\Menu\\Programs");
    }

    // The payload's files, then the wizard's "MakeLinks" step; returns the uninstall command.
    std::string Install(const std::string& installDir, const std::string& comboText) {
        m.fileSystem.MakeFolders(installDir);
        for (const char* name : kShippedFileNames) m.fileSystem.PutFile(installDir + name, {1, 2, 3});
        TForm1 form{m.services};
        m.application.Run(form.Form());
        form.InstallDir = installDir;
        form.LinkBaseDir = "C:\\Menu\\";
        form.Notebook.SetPageIndex(TForm1::kMakeLinks);
        form.ComboEdit.TextEditedByUser(comboText);
        m.application.Click(form.Button2);
        return *m.registry.GetString(kUninstallKey, "UninstallString");
    }

    // As the program runs without the hand-over: question, removal, message.
    int Uninstall(const std::string& commandLine) {
        parsed = ParseCommandLine(commandLine.c_str());
        EXPECT_EQ(parsed.error, CommandLineError::kNone) << commandLine;
        Uninstaller uninstaller(parsed.arguments, platform, userTexts);
        int exitCode = 0;
        return uninstaller.Confirm(exitCode) ? uninstaller.Remove() : exitCode;
    }

    bool AnyPayloadFileIn(const std::string& folder) {
        for (const char* name : kShippedFileNames)
            if (m.fileSystem.FileExists(folder + name)) return true;
        return false;
    }
    bool AnyLinkIn(const std::string& folder) {
        for (const char* link : kLinks)
            if (m.fileSystem.FileExists(folder + link)) return true;
        return false;
    }
    bool AnyRegistryEntry() {
        return m.registry.KeyExists(kUninstallKey) || m.registry.KeyExists("HKLM\\Software\\Classes\\oxu_file") ||
               m.registry.KeyExists("HKLM\\Software\\Classes\\.oxu");
    }
    std::string LastMessage() { return memory.messages().empty() ? "" : memory.messages().back(); }
    bool Exists(const std::string& path) {
        return m.fileSystem.FileExists(path) || m.fileSystem.FolderExists(path) || m.registry.KeyExists(path);
    }

    MemoryServices m;
    MemoryUninstallPlatform memory{m.fileSystem, m.registry};
    Platform platform{memory.Platform()};
    texts::UninstallerTexts userTexts;  // English unless a test chooses another language
    ParsedCommandLine parsed;
};

class UninstallerTest : public ::testing::Test, public InstalledMachine {};

// The hand-over's first process as the copy sees it: its file moves into the
// copy's own folder unless something keeps it, and runs until the first
// process has ended; what the copy asks of it is kept, in order.
class OriginalInMemory : public RunningOriginal {
public:
    struct Behaviour {
        bool movable = true;       // false: another program holds the running file without letting it move
        int pausesAfterEnd = 0;    // the system holds the ended program's file that much longer; -1: for ever
    };
    OriginalInMemory(MemoryFileSystem& fileSystem, MemoryUninstallPlatform& memory, const std::string& file,
                     Behaviour behaviour)
        : fileSystem_(fileSystem), memory_(memory), file_(file), behaviour_(behaviour),
          messagesBefore_(memory.messages().size()) {
        memory_.HoldOpen(file_);  // it runs from there
    }

    bool MoveOutOfInstallFolder(const char* file) override {
        events.push_back("move " + std::string(file));
        if (!memory_.Proceeds() || !behaviour_.movable || !fileSystem_.FileExists(file)) return false;
        memory_.Release(file_);
        fileSystem_.RemoveEntry(file);
        file_ = std::string(kPrivateFolder) + "uninstoxu.exe";
        fileSystem_.MakeFolders(kPrivateFolder);
        fileSystem_.PutFile(file_);
        memory_.HoldOpen(file_);
        return true;
    }
    void SendVerdict(int exitCode) override {
        const bool told = memory_.messages().size() > messagesBefore_;
        events.push_back("verdict " + std::to_string(exitCode) + (told ? ", after the outcome" : ""));
    }
    void WaitForEnd() override {
        events.push_back("wait");
        if (behaviour_.pausesAfterEnd == 0) memory_.Release(file_);
    }
    bool DeleteMovedFile() override {
        events.push_back("delete");
        if (!memory_.Proceeds() || memory_.IsHeldOpen(file_)) return false;
        if (fileSystem_.FileExists(file_)) fileSystem_.RemoveEntry(file_);
        return true;
    }
    void Pause() override {
        events.push_back("pause");
        if (behaviour_.pausesAfterEnd > 0 && --behaviour_.pausesAfterEnd == 0) memory_.Release(file_);
    }
    void DeleteMovedFileAtRestart() override { events.push_back("moved file at restart"); }
    void DeleteCopyAtRestart() override { events.push_back("copy at restart"); }

    static constexpr const char* kPrivateFolder = "C:\\Temp\\OXU-0123\\";
    std::vector<std::string> events;

private:
    MemoryFileSystem& fileSystem_;
    MemoryUninstallPlatform& memory_;
    std::string file_;
    Behaviour behaviour_;
    std::size_t messagesBefore_;
};

}  // namespace oxu::uninstall
