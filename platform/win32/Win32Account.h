/*
 * Tells whether the process runs as LocalSystem, by comparing SIDs.
 */
#pragma once
#include "platform/Account.h"

namespace oxu {

class Win32Account final : public Account {
public:
    bool IsLocalSystem() override;
};

}  // namespace oxu
