// The folder dialog when the user turns a high-contrast theme on, which sets
// the system colours: here white text on black. The panel's caption is drawn
// in the system's text colour, the tree takes the new colours too, and its
// pictures keep their background transparent, so that they stand on the
// tree's own colour, not on a fixed one.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "tests/win/ui/ShownForms.h"

#include <commctrl.h>

namespace oxu::win32 {
namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// Sets system colours for the test's life, and then those that were there.
class SystemColours {
public:
    explicit SystemColours(std::vector<std::pair<int, COLORREF>> colours) {
        for (const auto& [element, colour] : colours) {
            elements_.push_back(element);
            before_.push_back(::GetSysColor(element));
            wanted_.push_back(colour);
        }
        Set(wanted_);
    }
    ~SystemColours() { Set(before_); }

private:
    void Set(const std::vector<COLORREF>& colours) {
        ::SetSysColors(static_cast<int>(elements_.size()), elements_.data(), colours.data());
    }

    std::vector<int> elements_;
    std::vector<COLORREF> before_;
    std::vector<COLORREF> wanted_;
};

// What a shown window's client area holds, pixel by pixel, row by row.
std::vector<COLORREF> Pixels(HWND window, int& width) {
    RECT client{};
    ::GetClientRect(window, &client);
    width = client.right;
    HDC shown = ::GetDC(window);
    HDC copy = ::CreateCompatibleDC(shown);
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), client.right, -client.bottom, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    UniqueGdiObject bitmap(::CreateDIBSection(shown, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    HGDIOBJ old = ::SelectObject(copy, bitmap.get());
    ::BitBlt(copy, 0, 0, client.right, client.bottom, shown, 0, 0, SRCCOPY);
    ::GdiFlush();
    std::vector<COLORREF> pixels;
    const auto* bgrx = static_cast<const BYTE*>(bits);
    for (int i = 0; i < client.right * client.bottom; ++i)
        pixels.push_back(RGB(bgrx[4 * i + 2], bgrx[4 * i + 1], bgrx[4 * i]));
    ::SelectObject(copy, old);
    ::DeleteDC(copy);
    ::ReleaseDC(window, shown);
    return pixels;
}

TEST(HighContrast, TheFolderDialogDrawsInTheSystemsColours) {
    ShownForms forms;
    TChooseDirectoryForm& dialog = forms.FolderDialog();
    forms.FolderWindow().Show();
    forms.HandleMessages();
    const SystemColours theme({{COLOR_BTNFACE, kBlack}, {COLOR_BTNTEXT, kWhite}, {COLOR_WINDOW, kBlack},
                               {COLOR_WINDOWTEXT, kWhite}});
    forms.HandleMessages();
    ::RedrawWindow(forms.FolderWindow().Window(), nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);

    int width = 0;
    const std::vector<COLORREF> panel = Pixels(PeerOf(dialog.Panel1)->Window(), width);
    EXPECT_EQ(panel.front(), kBlack) << "the panel's background";
    EXPECT_GT(std::count(panel.begin(), panel.end(), kWhite), 20) << "the panel's caption: " << dialog.Panel1.Caption();

    // The selected folder's picture is transparent in its upper rows: there the tree shows its own colour.
    const HWND tree = PeerOf(dialog.DirectoryListTree1)->Window();
    RECT text{};
    ASSERT_TRUE(TreeView_GetItemRect(tree, TreeView_GetSelection(tree), &text, TRUE));
    int size = 0;
    ASSERT_TRUE(::ImageList_GetIconSize(TreeView_GetImageList(tree, TVSIL_NORMAL), &size, &size));
    const std::vector<COLORREF> shown = Pixels(tree, width);
    const int row = text.top + (text.bottom - text.top - size) / 2 + 1;
    // The control leaves a gap of a few pixels between a picture and its text.
    for (int x = text.left - size; x < text.left - 4; ++x)
        EXPECT_EQ(shown[static_cast<std::size_t>(row * width + x)], kBlack) << "at " << x << ", " << row;
}

}  // namespace
}  // namespace oxu::win32
