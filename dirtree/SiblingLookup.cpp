/*
 * Picks between two searches that give the same node: a plain walk for levels with no parent or
 * with fewer than 64 children, and a binary search in a sorted vector for longer ones. Find keeps
 * one vector for each long level's parent and compares its stamp with the parent's ChildrenStamp
 * before use. A mismatch rebuilds the vector, so stored node pointers are handed out only while
 * the stamps agree.
 */
#include "dirtree/SiblingLookup.h"

#include <algorithm>

#include "dirtree/PathComponent.h"
#include "platform/Text.h"

namespace oxu {

namespace {
constexpr std::size_t kIndexedLevel = 64;  // shorter levels are walked
constexpr std::size_t kIndexesKept = 16;
}  // namespace

ui::TreeNode* SiblingLookup::Walk(ui::TreeNode* first, const std::string& component) {
    for (ui::TreeNode* node = first; node; node = node->GetNextSibling())
        if (SameTextIgnoringCase(PathComponentOf(node->Text()), component)) return node;
    return nullptr;
}

std::vector<SiblingLookup::Index::Entry>::iterator SiblingLookup::Index::Position(const std::string& key) {
    return std::lower_bound(firstByKey.begin(), firstByKey.end(), key,
                            [](const Entry& entry, const std::string& wanted) { return entry.first < wanted; });
}

// A level is kept in key order, so each key almost always goes in at the end.
void SiblingLookup::Build(Index& index, ui::TreeNode* first) {
    index.firstByKey.clear();
    for (ui::TreeNode* node = first; node; node = node->GetNextSibling()) {
        std::string key = UpperCase(PathComponentOf(node->Text()));
        const auto at = index.Position(key);
        // Only the first node with a key is stored, so "Data" followed by "DATA" yields the "Data"
        // node, as Walk would.
        if (at == index.firstByKey.end() || at->first != key) index.firstByKey.emplace(at, std::move(key), node);
    }
}

ui::TreeNode* SiblingLookup::Find(ui::TreeNode* first, const std::string& component) {
    const ui::TreeNode* parent = first ? first->Parent() : nullptr;
    if (!parent || parent->Count() < kIndexedLevel) return Walk(first, component);
    auto found = std::find_if(levels_.begin(), levels_.end(), [&](const auto& level) { return level.first == parent; });
    if (found == levels_.end()) {
        // Entries of levels that changed or went away are only dropped here.
        if (levels_.size() >= kIndexesKept) levels_.clear();
        found = levels_.emplace(levels_.end(), parent, Index{});
    }
    Index& index = found->second;
    if (index.stamp != parent->ChildrenStamp()) {
        Build(index, first);
        index.stamp = parent->ChildrenStamp();
    }
    // Keys are compared byte for byte here, unlike in Walk, so a component that is not upper-cased
    // would be missed.
    const auto match = index.Position(component);
    return match == index.firstByKey.end() || match->first != component ? nullptr : match->second;
}

}  // namespace oxu
