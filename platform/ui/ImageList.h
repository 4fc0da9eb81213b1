#pragma once
// A list of 16 x 16 images as plain state: a bitmap strip from the program's
// resources cut into images, followed by drive icons from the shell. The
// native peer holds the real images (the strip with pure green transparent,
// the icons the shell associates with each drive root); without a peer the
// list only records what it holds.
#include <string>
#include <vector>

namespace oxu::ui {

class ImageListPeer {
public:
    virtual ~ImageListPeer() = default;
    virtual void StripLoaded() = 0;           // every image was replaced by the strip's
    virtual void IconAdded(int index) = 0;    // a drive icon was added at the end
    virtual void IconReplaced(int index) = 0;  // the image at index is now a drive icon
};

class ImageList {
public:
    static constexpr int kImageSize = 16;

    struct Image {
        bool fromStrip = false;
        std::string source;  // the strip's resource name, or the drive root whose icon this is
        int stripIndex = 0;
        bool operator==(const Image&) const = default;
    };

    ImageList() = default;
    ImageList(const ImageList&) = delete;
    ImageList& operator=(const ImageList&) = delete;

    // Replaces every image by the imageCount images of the bitmap resource.
    void LoadStrip(const std::string& bitmapResource, int imageCount);
    // Adds the icon of a drive root and gives its number.
    int AddDriveIcon(const std::string& root);
    // Puts the icon of a drive root in place of the image at index; nothing outside the list.
    void ReplaceWithDriveIcon(int index, const std::string& root);

    int Count() const { return static_cast<int>(images_.size()); }
    const Image& At(int index) const { return images_.at(static_cast<std::size_t>(index)); }

    void AttachPeer(ImageListPeer* peer) { peer_ = peer; }

private:
    std::vector<Image> images_;
    ImageListPeer* peer_ = nullptr;
};

}  // namespace oxu::ui
