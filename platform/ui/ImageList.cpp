/*
 * Records which images the list holds and tells the peer, if there is one, after each change, so
 * the peer finds the new entry already in place.
 */
#include "platform/ui/ImageList.h"

namespace oxu::ui {

void ImageList::LoadStrip(const std::string& bitmapResource, int imageCount) {
    images_.clear();
    for (int i = 0; i < imageCount; ++i) images_.push_back(Image{true, bitmapResource, i});
    if (peer_) peer_->StripLoaded();
}

int ImageList::AddDriveIcon(const std::string& root) {
    images_.push_back(Image{false, root, 0});
    const int index = Count() - 1;
    if (peer_) peer_->IconAdded(index);
    return index;
}

void ImageList::ReplaceWithDriveIcon(int index, const std::string& root) {
    // An index outside the list, such as -1, changes nothing and tells no one.
    if (index < 0 || index >= Count()) return;
    images_[static_cast<std::size_t>(index)] = Image{false, root, 0};
    if (peer_) peer_->IconReplaced(index);
}

}  // namespace oxu::ui
