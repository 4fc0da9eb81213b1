/*
 * Drives TRegistry against an in-memory registry: choose a root, open a key, write values, then
 * read the stored bytes back from the registry itself. The object holds at most one open key as
 * its state, and opening another key, changing the root, closing or destroying the object releases
 * it. A write goes to the key open at that moment, so it must follow a successful OpenKey.
 */
#include <gtest/gtest.h>

#include "platform/memory/MemoryRegistry.h"
#include "system/TRegistry.h"

namespace oxu {
namespace {

TEST(TRegistry, OpensFromTheRootOrBelowTheOpenKey) {
    MemoryRegistry registry;
    {
        // The inner scope destroys r before the last handle count is taken.
        TRegistry r(registry);
        EXPECT_EQ(r.RootKey(), reg::kCurrentUser);
        EXPECT_TRUE(r.OpenKey("\\Software\\Fresh"));
        // Without a leading backslash the path continues below the open key. With one, as in
        // "\Other" further down, it starts again at the root.
        EXPECT_TRUE(r.OpenKey("Below\\Deeper"));
        EXPECT_TRUE(r.WriteString("Name", "one").ok());
        EXPECT_TRUE(r.OpenKey("\\Other"));
        // An empty name addresses the key's default value.
        EXPECT_TRUE(r.WriteString("", "default").ok());
        // Three keys were opened one after the other, yet one handle remains: each OpenKey gives
        // up the key before it.
        EXPECT_EQ(registry.OpenHandleCount(), 1u);
    }
    EXPECT_EQ(registry.GetString("HKCU\\Software\\Fresh\\Below\\Deeper", "Name"), "one");
    EXPECT_EQ(registry.GetString("HKCU\\Other", ""), "default");
    EXPECT_EQ(registry.OpenHandleCount(), 0u) << "the destructor closes the key still open";
}

TEST(TRegistry, WritesZeroTerminatedStringsAndOverwrites) {
    MemoryRegistry registry;
    registry.PutString("HKLM\\Software\\Classes\\.oxu", "", "old");
    registry.PutString("HKLM\\Software\\Classes\\.oxu", "Other", "kept");
    TRegistry r(registry);
    r.SetRootKey(reg::kLocalMachine);
    r.OpenKey("\\Software\\Classes\\.oxu");
    EXPECT_TRUE(r.WriteString("", "oxu_file").ok());
    r.CloseKey();
    // Eight characters and the zero make nine bytes. The terminator is part of the stored data,
    // and the shorter "old" is replaced completely.
    EXPECT_EQ(registry.GetValue("HKLM\\Software\\Classes\\.oxu", "")->data, (std::vector<std::uint8_t>{'o', 'x', 'u', '_', 'f', 'i', 'l', 'e', 0}));
    EXPECT_EQ(registry.GetValue("HKLM\\Software\\Classes\\.oxu", "")->type, reg::kSz);
    EXPECT_EQ(registry.GetString("HKLM\\Software\\Classes\\.oxu", "Other"), "kept");
    EXPECT_EQ(registry.OpenHandleCount(), 0u);
}

TEST(TRegistry, WritesIntegersAsLittleEndianDwords) {
    MemoryRegistry registry;
    TRegistry r(registry);
    r.OpenKey("\\Software\\X");
    EXPECT_TRUE(r.WriteInteger("Size", 10228).ok());
    EXPECT_TRUE(r.WriteInteger("Minus", -2).ok());
    // 10228 is 0x27F4, stored low byte first as F4 27 00 00. Below, -2 is 0xFFFFFFFE in two's
    // complement.
    EXPECT_EQ(registry.GetValue("HKCU\\Software\\X", "Size")->data, (std::vector<std::uint8_t>{0xF4, 0x27, 0, 0}));
    EXPECT_EQ(registry.GetValue("HKCU\\Software\\X", "Size")->type, reg::kDword);
    EXPECT_EQ(registry.GetValue("HKCU\\Software\\X", "Minus")->data, (std::vector<std::uint8_t>{0xFE, 0xFF, 0xFF, 0xFF}));
}

TEST(TRegistry, SettingTheRootClosesTheOpenKey) {
    MemoryRegistry registry;
    TRegistry r(registry);
    r.OpenKey("\\Software");
    r.SetRootKey(reg::kLocalMachine);
    EXPECT_EQ(registry.OpenHandleCount(), 0u);
    // After the change no key is open, so a write at this point would fail until OpenKey succeeds
    // under the new root.
    EXPECT_EQ(r.CurrentKey(), 0u);
    r.OpenKey("\\Software\\X");
    EXPECT_TRUE(r.WriteString("V", "x").ok());
    EXPECT_EQ(registry.GetString("HKLM\\Software\\X", "V"), "x");
}

TEST(TRegistry, WriteWithoutAnOpenKeyFailsWithTheFrameworkMessage) {
    struct Case {
        const char* what;
        std::function<void(TRegistry&)> prepare;
        const char* name;
        const char* message;
    };
    // The three ways to be without a key: none opened, one closed again, and one whose opening was
    // refused. All must end in the same message, with the value's name between the quotes.
    const Case cases[] = {
        {"no key was ever opened", [](TRegistry&) {}, "", "Konnte Daten f\u00FCr '' nicht setzen"},
        {"the key was closed", [](TRegistry& r) { r.OpenKey("\\Software"); r.CloseKey(); }, "DisplayName",
         "Konnte Daten f\u00FCr 'DisplayName' nicht setzen"},
        {"opening under a root without rights failed",
         [](TRegistry& r) {
             r.SetRootKey(reg::kLocalMachine);
             EXPECT_FALSE(r.OpenKey("\\SOFTWARE\\Uninstall\\OXU"));
         },
         "UninstallString", "Konnte Daten f\u00FCr 'UninstallString' nicht setzen"},
    };
    for (const Case& c : cases) {
        MemoryRegistry registry;
        // Affects the third row alone, as the others stay under the current user's root.
        registry.DenyWrites(reg::kLocalMachine);
        TRegistry r(registry);
        c.prepare(r);
        // Strings and integers share one failure text, so the message does not tell which kind was
        // written.
        for (const Status& written : {r.WriteString(c.name, "data"), r.WriteInteger(c.name, 1)}) {
            ASSERT_FALSE(written.ok()) << c.what;
            EXPECT_EQ(written.failure().text, c.message) << c.what;
        }
    }
}

}  // namespace
}  // namespace oxu
