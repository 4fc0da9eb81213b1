#pragma once
// The product word that names the install folder, the link folder, the
// uninstall entry and the shortcuts.
namespace oxu {
inline constexpr const char* kProductName = "OXU";
}
