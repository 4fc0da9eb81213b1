#pragma once
// Finds the first node of a tree level whose path component matches, as a
// walk from the level's first node does. A long level is looked up through
// an index that lives while the level is unchanged, so that reading every
// child of a large folder does not walk the level again for each child.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/ui/TreeView.h"

namespace oxu {

class SiblingLookup {
public:
    // component is upper-cased ASCII-only; first is the level's first node.
    ui::TreeNode* Find(ui::TreeNode* first, const std::string& component);

private:
    struct Index {
        std::uint64_t stamp = 0;
        std::unordered_map<std::string, ui::TreeNode*> firstByKey;
    };

    static ui::TreeNode* Walk(ui::TreeNode* first, const std::string& component);
    static void Build(Index& index, ui::TreeNode* first);

    std::unordered_map<const ui::TreeNode*, Index> levels_;  // by the level's parent
};

}  // namespace oxu
