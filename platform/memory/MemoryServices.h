#pragma once
// Every in-memory stand-in, wired together as one set of services.
#include "platform/Services.h"
#include "platform/memory/MemoryAccount.h"
#include "platform/memory/MemoryApplication.h"
#include "platform/memory/MemoryFileSystem.h"
#include "platform/memory/MemoryKnownFolders.h"
#include "platform/memory/MemoryRegistry.h"
#include "platform/memory/MemoryResources.h"
#include "platform/memory/MemoryRunLock.h"
#include "platform/memory/MemoryShellLinks.h"
#include "platform/memory/MemoryUiLanguage.h"

namespace oxu {

struct MemoryServices {
    MemoryRegistry registry;
    MemoryFileSystem fileSystem;
    MemoryResources resources;
    MemoryShellLinks shellLinks{fileSystem};
    MemoryApplication application;
    MemoryRunLock runLock;
    MemoryUiLanguage uiLanguage{0x0409};  // English (United States)
    MemoryAccount account;
    MemoryKnownFolders knownFolders;
    // Must come after the members it names. fileSystem is passed twice because one object fills
    // two of the places.
    Services services{registry,    fileSystem, fileSystem, resources, shellLinks,
                      application, runLock,    uiLanguage, account,   knownFolders};
};

}  // namespace oxu
