#pragma once
// The system services the logic runs on, handed in so a test can pass in-memory ones.
#include "platform/Account.h"
#include "platform/Application.h"
#include "platform/Drives.h"
#include "platform/FileSystem.h"
#include "platform/KnownFolders.h"
#include "platform/ModuleResources.h"
#include "platform/Registry.h"
#include "platform/RunLock.h"
#include "platform/ShellLinks.h"
#include "platform/UiLanguage.h"

namespace oxu {

struct Services {
    Registry& registry;
    FileSystem& fileSystem;
    Drives& drives;
    ModuleResources& resources;
    ShellLinks& shellLinks;
    Application& application;
    RunLock& runLock;
    UiLanguage& uiLanguage;
    Account& account;
    KnownFolders& knownFolders;
};

}  // namespace oxu
