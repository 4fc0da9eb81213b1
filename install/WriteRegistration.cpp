/*
 * Writes the planned keys, values and shortcuts, and beforehand records what they will change.
 * RecordPriorState has to run before WriteRegistration, as it reads the state that the writing
 * replaces. Its rows gather in one list across all the keys, so that a later key can tell which
 * parents an earlier one will already make. WriteRegistration undoes nothing when it stops: what
 * it wrote until then stays for the caller to deal with.
 */
#include "install/WriteRegistration.h"

#include "platform/Text.h"
#include "system/ShellLink.h"
#include "system/TRegistry.h"

namespace oxu {

namespace {

// Any type other than reg::kDword is written as a string.
Status WriteValue(TRegistry& registry, const RegistryValue& value) {
    if (value.type == reg::kDword) return registry.WriteInteger(value.name, value.number);
    return registry.WriteString(value.name, value.text);
}

Failure CannotRead(const std::string& what) { return Failure(texts::TextId::kCannotRead, what); }

// Nothing is written while the rows are gathered, so a key that an earlier write will make still
// opens as missing. Finding its row here prevents a second one. Case is ignored, as the registry
// does in key names.
bool MadeByTheRun(const std::vector<PriorState>& rows, RegKey root, const std::string& key) {
    for (const PriorState& row : rows)
        if (row.kind == PriorState::Kind::kKey && row.root == root && SameTextIgnoringCase(row.path, key)) return true;
    return false;
}

// Each key on the way that is not there yet, outermost first; true when the
// key itself is there, with values that may be replaced.
Expected<bool> RecordKeys(std::vector<PriorState>& rows, Registry& registry, RegKey root, const std::string& key) {
    bool made = false;  // by this run: so is every key below it
    // For "Software\A\B" the paths are "Software", "Software\A" and "Software\A\B"; the last comes
    // when no "\" is found and substr takes the whole key. If "Software\A" is missing, it and
    // "Software\A\B" get rows, and the result is false.
    for (std::size_t end = key.find('\\');; end = key.find('\\', end + 1)) {
        const std::string path = key.substr(0, end);
        const bool recorded = MadeByTheRun(rows, root, path);
        if (!made && !recorded) {
            RegKey opened = 0;
            const long status = registry.OpenKey(root, path, opened);
            if (status == reg::kSuccess) registry.CloseKey(opened);
            // Only a key reported as not found counts as one to be made; any other error, such as
            // denied access, leaves its state unknown and ends the recording.
            if (status != reg::kSuccess && status != reg::kFileNotFound) return CannotRead(path);
            made = status == reg::kFileNotFound;
        } else {
            made = true;
        }
        if (made && !recorded) rows.push_back({PriorState::Kind::kKey, root, path, {}, false, 0, {}});
        if (end == std::string::npos) return !made;
    }
}

Status RecordValues(std::vector<PriorState>& rows, Registry& registry, const RegistryKeyWrite& write) {
    RegKey key = 0;
    if (registry.OpenKey(write.root, write.key, key) != reg::kSuccess) return CannotRead(write.key);
    Status status;
    for (const RegistryValue& value : write.values) {
        PriorState row{PriorState::Kind::kValue, write.root, write.key, value.name, true, 0, {}};
        std::uint32_t size = 0;
        // Asked first without a buffer, for the type and size alone, then again for the bytes.
        // They are kept raw with their type, so a value of another type than the planned one is
        // recorded as well.
        long read = registry.QueryValue(key, value.name, row.type, nullptr, size);
        if (read == reg::kSuccess) {
            row.bytes.resize(size);
            read = registry.QueryValue(key, value.name, row.type, reinterpret_cast<std::uint8_t*>(row.bytes.data()), size);
        }
        // A value not found still gets a row, with existed false: undoing then means deleting it.
        row.existed = read == reg::kSuccess;
        if (read != reg::kSuccess && read != reg::kFileNotFound) {
            status = CannotRead(write.key + "\\" + value.name);
            // Leaves the loop rather than the function, so that the key is closed.
            break;
        }
        rows.push_back(std::move(row));
    }
    registry.CloseKey(key);
    return status;
}

Status RecordLink(std::vector<PriorState>& rows, FileSystem& fileSystem, const std::string& link) {
    const auto facts = fileSystem.Inspect(link);
    if (!facts) return CannotRead(link);
    if (facts->exists && (facts->attributes & (kAttrDirectory | kAttrReparsePoint) || facts->hardLinks > 1)) return {};
    // A link that is not there yet gets a row without bytes, marked as not existing.
    PriorState row{PriorState::Kind::kLink, 0, link, {}, facts->exists, 0, {}};
    if (facts->exists) {
        auto bytes = fileSystem.ReadText(link);
        if (!bytes) return CannotRead(link);
        row.bytes = std::move(*bytes);
    }
    rows.push_back(std::move(row));
    return {};
}

}  // namespace

RegistrationOutcome WriteRegistration(const InstallPlan& plan, Registry& registry, ShellLinks& shellLinks) {
    RegistrationOutcome outcome;
    {
        // The block ends the registry object's life before the first shortcut is made.
        TRegistry keys(registry);
        for (const RegistryKeyWrite& write : plan.registry) {
            keys.SetRootKey(write.root);
            if (!keys.OpenKey("\\" + write.key)) ++outcome.passedOver;
            for (const RegistryValue& value : write.values) {
                outcome.stopped = WriteValue(keys, value);
                // Later keys and all the shortcuts are left undone then.
                if (!outcome.stopped.ok()) return outcome;
            }
            keys.CloseKey();
        }
    }
    for (const ShortcutSpec& shortcut : plan.shortcuts)
        if (!CreateShellLink(shellLinks, shortcut.target, shortcut.link, "", shortcut.arguments)) ++outcome.passedOver;
    return outcome;
}

Expected<std::vector<PriorState>> RecordPriorState(const InstallPlan& plan, const std::vector<Folder>& madeLinkFolders,
                                                   Registry& registry, FileSystem& fileSystem) {
    std::vector<PriorState> rows;
    for (const Folder& folder : madeLinkFolders)
        rows.push_back({PriorState::Kind::kLinkFolder, 0, folder.Path(), {}, false, 0, {}});
    for (const RegistryKeyWrite& write : plan.registry) {
        const auto there = RecordKeys(rows, registry, write.root, write.key);
        if (!there.ok()) return there.failure();
        // A key still to be made has no values to record.
        if (*there)
            if (Status recorded = RecordValues(rows, registry, write); !recorded.ok()) return recorded.failure();
    }
    for (const ShortcutSpec& shortcut : plan.shortcuts)
        if (Status recorded = RecordLink(rows, fileSystem, shortcut.link); !recorded.ok()) return recorded.failure();
    return rows;
}

}  // namespace oxu
