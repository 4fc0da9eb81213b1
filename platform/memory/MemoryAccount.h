#pragma once
// The account as a test sets it: an administrator's unless told otherwise.
#include "platform/Account.h"

namespace oxu {

class MemoryAccount final : public Account {
public:
    bool localSystem = false;
    bool IsLocalSystem() override { return localSystem; }
};

}  // namespace oxu
