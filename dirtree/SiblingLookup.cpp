#include "dirtree/SiblingLookup.h"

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

void SiblingLookup::Build(Index& index, ui::TreeNode* first) {
    index.firstByKey.clear();
    for (ui::TreeNode* node = first; node; node = node->GetNextSibling())
        index.firstByKey.emplace(UpperCase(PathComponentOf(node->Text())), node);
}

ui::TreeNode* SiblingLookup::Find(ui::TreeNode* first, const std::string& component) {
    const ui::TreeNode* parent = first ? first->Parent() : nullptr;
    if (!parent || parent->Count() < kIndexedLevel) return Walk(first, component);
    auto found = levels_.find(parent);
    if (found == levels_.end()) {
        // Entries of levels that changed or went away are only dropped here.
        if (levels_.size() >= kIndexesKept) levels_.clear();
        found = levels_.emplace(parent, Index{}).first;
    }
    Index& index = found->second;
    if (index.stamp != parent->ChildrenStamp()) {
        Build(index, first);
        index.stamp = parent->ChildrenStamp();
    }
    const auto match = index.firstByKey.find(component);
    return match == index.firstByKey.end() ? nullptr : match->second;
}

}  // namespace oxu
