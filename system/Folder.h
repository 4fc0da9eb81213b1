#pragma once
// A folder path as the programs keep and pass it on: ending with exactly one "\",
// so that a file's path is the folder's text followed by the file's name.
#include <string>
#include <string_view>

namespace oxu {

class Folder {
public:
    Folder() = default;
    // Any trailing "\" of the text is taken as the one the folder ends with.
    explicit Folder(std::string_view path) : path_(path) {
        while (!path_.empty() && path_.back() == '\\') path_.pop_back();
        path_ += '\\';
    }

    const std::string& Path() const { return path_; }
    std::string operator/(std::string_view name) const { return path_ + std::string(name); }
    bool Empty() const { return path_.empty(); }
    friend bool operator==(const Folder&, const Folder&) = default;

private:
    std::string path_;
};

}  // namespace oxu
