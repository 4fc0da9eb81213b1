#pragma once
#include <string>

#include "platform/Registry.h"

namespace oxu {

// Opens the key, or creates it (class "myclass") with every missing key above
// it. True only when it already existed; opened is 0 when the call failed.
bool OpenOrCreateKey(Registry& registry, RegKey root, const std::string& subKey, RegKey& opened);

// The value's bytes up to the first zero, read through a 500-byte buffer;
// the default on any failure, including a value that does not fit.
std::string ReadRegString(Registry& registry, RegKey key, const std::string& name, const std::string& defaultText);

}  // namespace oxu
