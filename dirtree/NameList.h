#pragma once
// The subfolder names of one scan, in the order of the tree's levels.
#include <string>
#include <vector>

namespace oxu {

struct tname {
    std::string name;
    std::string key;  // the name upper-cased ASCII-only, computed once
};

// Ascending by key compared as unsigned bytes, a prefix first; among equal
// keys the name listed later comes first. This is the order that inserting
// each name in listing order in front of the first record whose key is not
// less gives, reached without walking the list for every name.
std::vector<tname> SortedNameList(std::vector<std::string> listed);

}  // namespace oxu
