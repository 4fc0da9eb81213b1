#pragma once
// TDirectoryListTree: a tree of the machine's drives and their folders that
// reads a folder's subfolders when they are needed, keeps every level in one
// case-insensitive order, and reports its events with folder paths.
#include <memory>
#include <string>
#include <vector>

#include "dirtree/NameList.h"
#include "dirtree/SiblingLookup.h"
#include "platform/Callback.h"
#include "platform/Drives.h"
#include "platform/FileSystem.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/TreeView.h"

namespace oxu {

using TDLTChangedEvent = Callback<void(ui::Control& Sender, const std::string& DirectoryPath)>;
using TDLTChangingEvent =
    Callback<void(ui::Control& Sender, const std::string& DirectoryPath, bool& AllowChange)>;
using TDLTExpandedEvent = Callback<void(ui::Control& Sender, const std::string& DirectoryPath)>;
using TDLTExpandingEvent =
    Callback<void(ui::Control& Sender, const std::string& DirectoryPath, bool& AllowExpansion)>;
using TDLTCollapsingEvent =
    Callback<void(ui::Control& Sender, const std::string& DirectoryPath, bool& AllowCollapse)>;
using TDLTEditedEvent = Callback<void(ui::Control& Sender, const std::string& DirectoryPath, std::string& s)>;
using TDLTEditingEvent =
    Callback<void(ui::Control& Sender, const std::string& DirectoryPath, bool& AllowEdit)>;
using TNotifyEvent = Callback<void(ui::Control& Sender)>;

enum class TSortType { stNone, stData, stText, stBoth };

namespace treeimage {
inline constexpr const char* kStrip = "ALL5";
inline constexpr int kStripCount = 5;
inline constexpr int kHardDisk = 0;
inline constexpr int kFloppy = 1;
inline constexpr int kCdRom = 2;
inline constexpr int kFolder = 3;
inline constexpr int kOpenFolder = 4;
}  // namespace treeimage

class TDirectoryListTree : public ui::TreeView {
public:
    TDirectoryListTree(std::string name, ui::Rect bounds, int tabOrder, Drives& drives, FileSystem& fileSystem);
    // Silent: no deletion event for the nodes that go with the control.
    ~TDirectoryListTree() override;

    bool ScanAllDrives() const { return FScanAllDrives; }
    void SetScanAllDrives(bool value) { FScanAllDrives = value; }
    bool ScanSubDirs() const { return FScanSubDirs; }
    void SetScanSubDirs(bool value) { FScanSubDirs = value; }
    // The base never reorders nodes; the control keeps its levels sorted itself.
    TSortType SortType() const { return FSortType; }
    // Stands where the base's node-comparison event would be: the control offers none.
    int oncompare() const { return FOnCompare; }

    // Loading from the form's layout has finished: the drives are loaded.
    void Loaded() override;

    static std::string PathComponent(const std::string& Text);
    // The folder path of a node, ending with "\"; empty for none.
    std::string NodePath(const ui::TreeNode* Node) const;
    // The node of a path, every component matched; with Scan, each folder on
    // the way is read before its children are searched.
    ui::TreeNode* FindNode(const std::string& Path, bool Scan);
    // Selects and expands each node along a path as far as it matches.
    void SelectPath(const std::string& Path);
    std::string GetSelectedPath() const;
    // Brings the children of the node of Path up to date with the disk; false
    // when the tree has no node for Path.
    bool ScanFolder(const std::string& Path);

    TDLTExpandingEvent OnExpanding;
    TDLTChangedEvent OnChange;
    TDLTChangingEvent OnChanging;
    TDLTExpandedEvent OnCollapsed;
    TDLTCollapsingEvent OnCollapsing;
    TDLTExpandedEvent OnDeletion;
    TDLTEditedEvent OnEdited;
    TDLTEditingEvent OnEditing;
    TDLTExpandedEvent OnExpanded;
    TNotifyEvent OnLoaded;

protected:
    // The window exists: a control created by code loads its drives now.
    void CreateWnd() override;

private:
    void LoadDrives();
    void DecorateDriveNode(ui::TreeNode& node, const std::string& root);
    std::vector<tname> ListSubfolders(const std::string& folder);
    void Merge(ui::TreeNode& parent, const std::string& folder, std::vector<tname> names);
    void ScanBelowIfVisible(const ui::TreeNode& node, const std::string& folder);
    void MoveToSortedPlace(ui::TreeNode& node, const std::string& newText);

    void TreeChanging(ui::TreeNode* Node, bool& AllowChange);
    void TreeChange(ui::TreeNode* Node);
    void TreeExpanding(ui::TreeNode& Node, bool& AllowExpansion);
    void TreeExpanded(ui::TreeNode& Node);
    void TreeCollapsing(ui::TreeNode& Node, bool& AllowCollapse);
    void TreeCollapsed(ui::TreeNode& Node);
    void TreeDeletion(ui::TreeNode& Node);
    void TreeEditing(ui::TreeNode& Node, bool& AllowEdit);
    void TreeEdited(ui::TreeNode& Node, std::string& S);

    Drives& drives_;
    FileSystem& fileSystem_;
    SiblingLookup siblings_;

    // Whether the tree view's notifications reach the published events.
    bool EventsEnabled = false;
    const int FOnCompare = 0;
    bool DrivesLoaded = false;
    // The last path selected before the drives were loaded.
    std::string InitialPath;
    bool FScanAllDrives = false;
    bool FScanSubDirs = false;
    const TSortType FSortType = TSortType::stNone;
    std::unique_ptr<ui::ImageList> TreeImages;
};

}  // namespace oxu
