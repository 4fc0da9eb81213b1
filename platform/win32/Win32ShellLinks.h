#pragma once
#include "platform/ShellLinks.h"

namespace oxu {

// Shell links through the shell's own link object (COM: IShellLinkW, IPersistFile).
class Win32ShellLinks : public ShellLinks {
public:
    bool Save(const ShellLinkFields& link, const std::string& linkPath) override;
};

}  // namespace oxu
