#pragma once
// A directory tree over an in-memory disk set, and ways to read it back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dirtree/DirectoryListTree.h"
#include "platform/memory/MemoryFileSystem.h"

namespace oxu {

// The texts of a level, from its first node on.
inline std::vector<std::string> Texts(const ui::TreeNode* first) {
    std::vector<std::string> texts;
    for (const ui::TreeNode* n = first; n; n = n->GetNextSibling()) texts.push_back(n->Text());
    return texts;
}

// An in-memory disk set that can also list a folder whose name is not text, as
// the Windows adapter hands such a name on: empty.
struct DirTreeFileSystem : MemoryFileSystem {
    void ListFolder(const std::string& pattern, FunctionRef<void(const DirEntry&)> visit) override {
        MemoryFileSystem::ListFolder(pattern, visit);
        if (listsUnnamedFolder) visit(DirEntry{"", kAttrDirectory});
    }
    bool listsUnnamedFolder = false;
};

class DirTreeTest : public ::testing::Test {
protected:
    // The tree as the dialog makes it: from a layout, loaded once loading ends.
    TDirectoryListTree& Load() {
        tree.Loaded();
        return tree;
    }
    ui::TreeNode& Node(const std::string& path) {
        ui::TreeNode* node = tree.FindNode(path, false);
        EXPECT_NE(node, nullptr) << path;
        return *node;
    }
    std::vector<std::string> ChildTexts(const std::string& path) { return Texts(Node(path).GetFirstChild()); }

    DirTreeFileSystem fs;
    TDirectoryListTree tree{"DirectoryListTree1", ui::Rect{0, 33, 328, 215}, 2, fs, fs};
};

}  // namespace oxu
