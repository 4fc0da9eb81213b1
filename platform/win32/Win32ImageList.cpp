#include "platform/win32/Win32ImageList.h"

#include <shellapi.h>

#include <string>

#include "platform/win32/Boundary.h"

namespace oxu::win32 {

namespace {

constexpr COLORREF kTransparent = RGB(0, 255, 0);
constexpr int kDrawnSizes[] = {16, 20, 24, 32};

int DrawnSize(int wanted) {
    int size = kDrawnSizes[0];
    for (const int drawn : kDrawnSizes)
        if (drawn <= wanted) size = drawn;
    return size;
}

// The strip's resource of that size: its own name at 16 pixels, the name and the size ("ALL5_24") else.
std::wstring StripName(const std::string& source, int size) {
    std::wstring name = Wide(source);
    if (size != ui::ImageList::kImageSize)
        name.append({L'_', static_cast<wchar_t>(L'0' + size / 10), static_cast<wchar_t>(L'0' + size % 10)});
    return name;
}

}  // namespace

Win32ImageList::Win32ImageList(ui::ImageList& model, HINSTANCE instance, int wantedSize)
    : model_(model),
      instance_(instance),
      size_(DrawnSize(wantedSize)),
      list_(::ImageList_Create(size_, size_, ILC_COLOR24 | ILC_MASK, 8, 8)) {
    Rebuild();
    model_.AttachPeer(this);
}

Win32ImageList::~Win32ImageList() { model_.AttachPeer(nullptr); }

void Win32ImageList::Rebuild() {
    ::ImageList_RemoveAll(list_.get());
    for (int i = 0; i < model_.Count(); ++i) {
        const ui::ImageList::Image& image = model_.At(i);
        if (!image.fromStrip) {
            PutDriveIcon(-1, image.source);
        } else if (image.stripIndex == 0) {
            UniqueGdiObject strip(
                ::LoadImageW(instance_, StripName(image.source, size_).c_str(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
            if (strip) ::ImageList_AddMasked(list_.get(), static_cast<HBITMAP>(strip.get()), kTransparent);
        }
    }
}

// Puts the shell's icon of a drive root at index (-1: at the end). Without an
// icon the image becomes the hard-disk picture, so that numbers stay in step.
void Win32ImageList::PutDriveIcon(int index, const std::string& root) {
    // The call may write the icon's file name into the buffer.
    wchar_t path[MAX_PATH] = {};
    Wide(root).copy(path, MAX_PATH - 1);
    WORD iconNumber = 0;
    UniqueIcon icon(::ExtractAssociatedIconW(instance_, path, &iconNumber));
    if (!icon) icon.reset(::ImageList_GetIcon(list_.get(), 0, ILD_NORMAL));
    ::ImageList_ReplaceIcon(list_.get(), index, icon.get());
}

void Win32ImageList::StripLoaded() { Rebuild(); }

void Win32ImageList::IconAdded(int index) {
    // Whatever went missing before, the native list catches up with the model.
    if (::ImageList_GetImageCount(list_.get()) != index) return Rebuild();
    PutDriveIcon(-1, model_.At(index).source);
}

void Win32ImageList::IconReplaced(int index) {
    PutDriveIcon(index, model_.At(index).source);
    if (onReplaced) onReplaced();
}

}  // namespace oxu::win32
