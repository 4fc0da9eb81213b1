#pragma once
// The folders that Windows itself knows, whichever registry view the program
// sees: a 32-bit program on 64-bit Windows finds no all-users values under
// "Shell Folders" in its view of HKEY_LOCAL_MACHINE unless some other 32-bit
// program has had them written there.
#include <string>

namespace oxu {

class KnownFolders {
public:
    // The Programs folder of the all-users Start menu, without a closing "\";
    // empty when the system cannot tell.
    virtual std::string AllUsersPrograms() = 0;

protected:
    ~KnownFolders() = default;
};

}  // namespace oxu
