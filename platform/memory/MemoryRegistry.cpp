/*
 * Keeps a registry in memory as a tree of keys under the two roots HKCU and HKLM. Tests reach it
 * by text path, through Walk, to set up and inspect keys and values; the code under test uses the
 * handle calls, which find their key through KeyOf. Those calls, except CloseKey, ask Proceeds
 * before anything else, so a call with a bad handle is counted too. Names are upper-cased before
 * they are stored or looked up, so their spelling is not kept. Handles are plain pointers into the
 * tree, which alone owns the keys.
 */
#include "platform/memory/MemoryRegistry.h"

#include <cstring>

#include "platform/Text.h"

namespace oxu {

struct MemoryRegistry::Key {
    std::string keyClass;
    // Owns the children, so erasing an entry frees the whole branch below it.
    std::map<std::string, std::unique_ptr<Key>> subKeys;  // by upper-cased name
    std::map<std::string, Value> values;                  // by upper-cased name
    // Copied from parent to child when a key is made, so a write through any handle can be checked
    // against deniedRoots_ without climbing the tree.
    RegKey root = 0;
};

namespace {

struct RootName {
    const char* prefix;
    RegKey root;
};
constexpr RootName kRootNames[] = {{"HKCU", reg::kCurrentUser}, {"HKLM", reg::kLocalMachine}};

// Empty parts are dropped, so doubled, leading and trailing backslashes do not matter: "\A\\B\"
// gives A and B, and an empty path gives no parts. For "HKCU\A" the second search finds nothing,
// end becomes 6, and start moves to 7, past the size, which ends the loop.
std::vector<std::string> SplitKeyPath(const std::string& path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('\\', start), path.size());
        if (end > start) parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

}  // namespace

MemoryRegistry::MemoryRegistry() {
    for (const auto& r : kRootNames) {
        roots_[r.root] = std::make_unique<Key>();
        roots_[r.root]->root = r.root;
    }
}

// Defined here because destroying the roots needs the complete Key type.
MemoryRegistry::~MemoryRegistry() = default;

MemoryRegistry::Key* MemoryRegistry::Root(RegKey root) const {
    auto it = roots_.find(root);
    return it == roots_.end() ? nullptr : it->second.get();
}

// The roots are tried first, so their predefined values serve as handles without being opened.
MemoryRegistry::Key* MemoryRegistry::KeyOf(RegKey handle) const {
    if (Key* root = Root(handle)) return root;
    auto it = handles_.find(handle);
    return it == handles_.end() ? nullptr : it->second;
}

MemoryRegistry::Key* MemoryRegistry::Walk(const std::string& keyPath, bool create) {
    auto parts = SplitKeyPath(keyPath);
    Key* key = nullptr;
    // The root's name must match exactly, case included, unlike the names below it.
    for (const auto& r : kRootNames)
        if (!parts.empty() && parts.front() == r.prefix) key = Root(r.root);
    if (!key) return nullptr;
    for (std::size_t i = 1; i < parts.size(); ++i) {
        auto& slot = key->subKeys[UpperCase(parts[i])];
        if (!slot) {
            if (!create) return nullptr;
            slot = std::make_unique<Key>();
            slot->root = key->root;
        }
        key = slot.get();
    }
    return key;
}

// The terminating zero is stored as part of the data, so "abc" takes 4 bytes; GetString expects it
// and takes it off again.
void MemoryRegistry::PutString(const std::string& keyPath, const std::string& name, const std::string& text) {
    Value v;
    v.type = reg::kSz;
    v.data.assign(text.begin(), text.end());
    v.data.push_back(0);
    PutValue(keyPath, name, std::move(v));
}

// Creates the missing keys on the way and ignores DenyWrites. The path must begin with HKCU or
// HKLM, because the key Walk returns is used unchecked.
void MemoryRegistry::PutValue(const std::string& keyPath, const std::string& name, Value value) {
    Walk(keyPath, true)->values[UpperCase(name)] = std::move(value);
}

std::optional<MemoryRegistry::Value> MemoryRegistry::GetValue(const std::string& keyPath, const std::string& name) const {
    Key* key = const_cast<MemoryRegistry*>(this)->Walk(keyPath, false);
    if (!key) return std::nullopt;
    auto it = key->values.find(UpperCase(name));
    if (it == key->values.end()) return std::nullopt;
    return it->second;
}

// None also for a value of another type or one without a final zero, so a test can tell badly
// stored text from good text.
std::optional<std::string> MemoryRegistry::GetString(const std::string& keyPath, const std::string& name) const {
    auto v = GetValue(keyPath, name);
    if (!v || v->type != reg::kSz || v->data.empty() || v->data.back() != 0) return std::nullopt;
    return std::string(v->data.begin(), v->data.end() - 1);
}

bool MemoryRegistry::KeyExists(const std::string& keyPath) const {
    return const_cast<MemoryRegistry*>(this)->Walk(keyPath, false) != nullptr;
}

// Takes the key with everything below it, unlike DeleteKey. A path without a backslash names at
// most a root, and roots stay.
void MemoryRegistry::RemoveKey(const std::string& keyPath) {
    const std::size_t cut = keyPath.find_last_of('\\');
    if (cut == std::string::npos) return;
    if (Key* parent = Walk(keyPath.substr(0, cut), false)) parent->subKeys.erase(UpperCase(keyPath.substr(cut + 1)));
}

std::vector<std::string> MemoryRegistry::SubKeyNames(const std::string& keyPath) const {
    std::vector<std::string> names;
    if (const Key* key = const_cast<MemoryRegistry*>(this)->Walk(keyPath, false))
        for (const auto& [name, subKey] : key->subKeys) names.push_back(name);
    return names;
}

std::optional<std::string> MemoryRegistry::KeyClass(const std::string& keyPath) const {
    Key* key = const_cast<MemoryRegistry*>(this)->Walk(keyPath, false);
    if (!key) return std::nullopt;
    return key->keyClass;
}

void MemoryRegistry::DenyWrites(RegKey root) { deniedRoots_.insert(root); }

// An empty subKey opens the parent itself as an existing key. The disposition is written only on
// success.
long MemoryRegistry::CreateKey(RegKey parent, const std::string& subKey, const char* keyClass, RegKey& opened,
                               std::uint32_t& disposition) {
    opened = 0;
    if (!Proceeds()) return reg::kAccessDenied;
    Key* key = KeyOf(parent);
    if (!key) return reg::kInvalidHandle;
    if (deniedRoots_.count(key->root)) return reg::kAccessDenied;
    bool created = false;
    for (const auto& part : SplitKeyPath(subKey)) {
        auto& slot = key->subKeys[UpperCase(part)];
        if (!slot) {
            slot = std::make_unique<Key>();
            slot->root = key->root;
            created = true;
        }
        key = slot.get();
    }
    // Once one part is new, all parts after it are new, so created means that the last key is new.
    // With A present, creating "A\B\C" gives the class to C only; B keeps an empty one, and an
    // existing key keeps its own.
    if (created && keyClass) key->keyClass = keyClass;
    disposition = created ? reg::kCreatedNewKey : reg::kOpenedExistingKey;
    // Each opening gets its own number, even for the same key, so closing one leaves the others
    // usable.
    opened = nextHandle_++;
    handles_[opened] = key;
    return reg::kSuccess;
}

long MemoryRegistry::OpenKey(RegKey parent, const std::string& subKey, RegKey& opened) {
    opened = 0;
    if (!Proceeds()) return reg::kAccessDenied;
    Key* key = KeyOf(parent);
    if (!key) return reg::kInvalidHandle;
    for (const auto& part : SplitKeyPath(subKey)) {
        const auto it = key->subKeys.find(UpperCase(part));
        if (it == key->subKeys.end()) return reg::kFileNotFound;
        key = it->second.get();
    }
    opened = nextHandle_++;
    handles_[opened] = key;
    return reg::kSuccess;
}

long MemoryRegistry::QueryValue(RegKey key, const std::string& name, std::uint32_t& type, std::uint8_t* data,
                                std::uint32_t& size) {
    if (!Proceeds()) return reg::kAccessDenied;
    Key* k = KeyOf(key);
    if (!k) return reg::kInvalidHandle;
    auto it = k->values.find(UpperCase(name));
    if (it == k->values.end()) return reg::kFileNotFound;
    const auto& bytes = it->second.data;
    type = it->second.type;
    const auto needed = static_cast<std::uint32_t>(bytes.size());
    // A null buffer asks for the size alone. With 4 bytes stored and room for 3, nothing is
    // copied, size becomes 4 and the type is already set, so the caller can retry with a larger
    // buffer.
    if (data && needed > size) {
        size = needed;
        return reg::kMoreData;
    }
    if (data) std::memcpy(data, bytes.data(), bytes.size());
    size = needed;
    return reg::kSuccess;
}

long MemoryRegistry::SetValue(RegKey key, const std::string& name, std::uint32_t type, const std::uint8_t* data,
                              std::uint32_t size) {
    if (!Proceeds()) return reg::kAccessDenied;
    Key* k = KeyOf(key);
    if (!k) return reg::kInvalidHandle;
    if (deniedRoots_.count(k->root)) return reg::kAccessDenied;
    // Replaces type and data together, and stores the bytes as given: no terminating zero is added
    // to text.
    k->values[UpperCase(name)] = Value{type, std::vector<std::uint8_t>(data, data + size)};
    return reg::kSuccess;
}

long MemoryRegistry::DeleteValue(RegKey key, const std::string& name) {
    if (!Proceeds()) return reg::kAccessDenied;
    Key* k = KeyOf(key);
    if (!k) return reg::kInvalidHandle;
    if (deniedRoots_.count(k->root)) return reg::kAccessDenied;
    return k->values.erase(UpperCase(name)) ? reg::kSuccess : reg::kFileNotFound;
}

long MemoryRegistry::DeleteKey(RegKey parent, const std::string& subKey) {
    if (!Proceeds()) return reg::kAccessDenied;
    Key* key = KeyOf(parent);
    if (!key) return reg::kInvalidHandle;
    if (deniedRoots_.count(key->root)) return reg::kAccessDenied;
    const auto parts = SplitKeyPath(subKey);
    // An empty path would mean the parent itself, which cannot be deleted this way.
    if (parts.empty()) return reg::kAccessDenied;
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        const auto it = key->subKeys.find(UpperCase(parts[i]));
        if (it == key->subKeys.end()) return reg::kFileNotFound;
        key = it->second.get();
    }
    const auto it = key->subKeys.find(UpperCase(parts.back()));
    if (it == key->subKeys.end()) return reg::kFileNotFound;
    // Only a key without subkeys can go, so callers must delete from the bottom up; its values go
    // with it.
    if (!it->second->subKeys.empty()) return reg::kAccessDenied;
    // Every handle to the key is dropped before the key is freed, since it would point at released
    // memory. Later calls with such a handle get kInvalidHandle.
    for (auto handle = handles_.begin(); handle != handles_.end();)
        handle = handle->second == it->second.get() ? handles_.erase(handle) : std::next(handle);
    key->subKeys.erase(it);
    return reg::kSuccess;
}

// Map order makes the text the same for equal trees, so two states can be compared. Values come
// before subkeys, paths start below the root, and data is added as raw bytes, including a string's
// final zero.
std::string MemoryRegistry::Describe(RegKey root) const {
    std::string text;
    // A std::function, because the lambda calls itself by name.
    const std::function<void(const Key&, const std::string&)> describe = [&](const Key& key, const std::string& path) {
        for (const auto& [name, value] : key.values) {
            text += path + " : " + name + " [" + std::to_string(value.type) + "] ";
            text.append(value.data.begin(), value.data.end());
            text += "\n";
        }
        for (const auto& [name, sub] : key.subKeys) {
            text += path + "\\" + name + "\n";
            describe(*sub, path + "\\" + name);
        }
    };
    if (const Key* key = Root(root)) describe(*key, "");
    return text;
}

// Without a function set, every call goes ahead. Callers must ask once per operation, as each
// question may count as one.
bool MemoryRegistry::Proceeds() { return !proceed_ || proceed_(); }

// Frees only the number, never the key. Roots are not in handles_, so closing one gives
// kInvalidHandle.
long MemoryRegistry::CloseKey(RegKey key) {
    return handles_.erase(key) ? reg::kSuccess : reg::kInvalidHandle;
}

}  // namespace oxu
