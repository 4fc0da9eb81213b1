#pragma once
#include "platform/ShellLinks.h"

namespace oxu {

// Shell links through the shell's own link object (COM: IShellLinkW, IPersistStream),
// saved into a file opened as itself, never through a link at its name.
class Win32ShellLinks : public ShellLinks {
public:
    bool Save(const ShellLinkFields& link, const std::string& linkPath) override;
};

}  // namespace oxu
