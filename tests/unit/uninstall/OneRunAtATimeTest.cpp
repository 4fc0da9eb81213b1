/*
 * Checks when TakeTheRun lets a removal go on, with a lock, a file system and a registry that live
 * in memory. Each case sets up the lock first, then the arguments, and compares the answer with
 * the lock's state and with what the user was told. A copy that takes over from the first process
 * passes although the lock is held.
 */
#include "uninstall/OneRunAtATime.h"

#include <gtest/gtest.h>

#include "platform/memory/MemoryRunLock.h"
#include "platform/memory/MemoryServices.h"
#include "platform/memory/MemoryUninstallPlatform.h"
#include "product/Product.h"
#include "texts/TextId.h"

namespace oxu::uninstall {
namespace {

TEST(UninstallOneRunAtATime, ARemovalRunsOnlyWhileNoOtherSetupOrRemovalDoes) {
    struct Case {
        const char* what;
        bool heldByAnotherRun;
        bool silent;
        bool handedOver;
        bool runs;
        bool told;  // the user hears why, and the other run's window comes to the front
    };
    const Case cases[] = {
        {"no other run", false, false, false, true, false},
        {"another run", true, false, false, false, true},
        {"another run, silent", true, true, false, false, false},
        // The first process holds the lock while its copy takes the removal over.
        {"the hand-over's copy", true, true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryServices m;
        MemoryUninstallPlatform memory{m.fileSystem, m.registry};
        MemoryRunLock lock;
        if (c.heldByAnotherRun) lock.HoldByAnotherRun();
        Arguments arguments;
        arguments.silent = c.silent;
        arguments.handedOver = c.handedOver;
        EXPECT_EQ(TakeTheRun(lock, arguments, memory, texts::UninstallerTexts()), c.runs);
        // A run that may go on ends up holding the lock, the copy included; a refused one does
        // not.
        EXPECT_EQ(lock.Held(), c.runs);
        EXPECT_EQ(memory.messages(), c.told ? std::vector<std::string>{texts::English(texts::TextId::kAnotherRun)} : std::vector<std::string>{});
        EXPECT_EQ(lock.TimesTheOtherRunWasShown(), c.told ? 1 : 0);
    }
}

}  // namespace
}  // namespace oxu::uninstall
