#pragma once
// The folders that Windows itself knows, whichever registry view the program
// sees: a 32-bit program on 64-bit Windows has a "Shell Folders" key of its
// own in its view of HKEY_LOCAL_MACHINE, which need not hold the all-users
// values (Wine's holds none).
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
