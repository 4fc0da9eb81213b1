/*
 * Declares the known-folder lookup that goes through the Windows shell.
 */
#pragma once
#include "platform/KnownFolders.h"

namespace oxu {

class Win32KnownFolders final : public KnownFolders {
public:
    std::string AllUsersPrograms() override;
};

}  // namespace oxu
