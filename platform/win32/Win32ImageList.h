#pragma once
// The native side of an image list: an HIMAGELIST holding the bitmap strip
// from the program's resources (pure green transparent) and the icons that
// the shell associates with drive roots, at a size in device pixels.

#include "platform/Callback.h"
#include "platform/ui/ImageList.h"
#include "platform/win32/UniqueHandle.h"

#include <commctrl.h>

namespace oxu::win32 {

struct ImageListTraits {
    using Type = HIMAGELIST;
    static Type Invalid() { return nullptr; }
    static void Close(Type h) { ::ImageList_Destroy(h); }
};

using UniqueImageList = UniqueHandle<ImageListTraits>;

class Win32ImageList : public ui::ImageListPeer {
public:
    // The strip is drawn at 16, 20, 24 and 32 pixels: the list takes the
    // largest of these that the wanted size holds, since a stretched picture blurs.
    Win32ImageList(ui::ImageList& model, HINSTANCE instance, int wantedSize);
    ~Win32ImageList() override;
    Win32ImageList(const Win32ImageList&) = delete;
    Win32ImageList& operator=(const Win32ImageList&) = delete;

    HIMAGELIST Handle() const { return list_.get(); }

    void StripLoaded() override;
    void IconAdded(int index) override;
    void IconReplaced(int index) override;

    // An image that may be on show was replaced.
    Callback<void()> onReplaced;

private:
    void Rebuild();
    void PutDriveIcon(int index, const std::string& root);

    ui::ImageList& model_;
    HINSTANCE instance_;
    int size_;
    UniqueImageList list_;
};

}  // namespace oxu::win32
