#pragma once
// Known folders as a test sets them: none unless told.
#include "platform/KnownFolders.h"

namespace oxu {

class MemoryKnownFolders final : public KnownFolders {
public:
    std::string allUsersPrograms;
    std::string AllUsersPrograms() override { return allUsersPrograms; }
};

}  // namespace oxu
