#pragma once
// Finds the first node of a tree level whose path component matches, as a
// walk from the level's first node does. A long level is looked up through
// an index that lives while the level is unchanged, so that reading every
// child of a large folder does not walk the level again for each child.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/TreeView.h"

namespace oxu {

class SiblingLookup {
public:
    // component is upper-cased ASCII-only; first is the level's first node.
    ui::TreeNode* Find(ui::TreeNode* first, const std::string& component);

private:
    struct Index {
        using Entry = std::pair<std::string, ui::TreeNode*>;
        // Where key is or belongs in firstByKey.
        std::vector<Entry>::iterator Position(const std::string& key);

        std::uint64_t stamp = 0;
        std::vector<Entry> firstByKey;  // by key, each the first node of the level that has it
    };

    static ui::TreeNode* Walk(ui::TreeNode* first, const std::string& component);
    static void Build(Index& index, ui::TreeNode* first);

    std::vector<std::pair<const ui::TreeNode*, Index>> levels_;  // by the level's parent; a few
};

}  // namespace oxu
