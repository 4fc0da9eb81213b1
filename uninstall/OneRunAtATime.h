#pragma once
#include "platform/RunLock.h"
#include "platform/UninstallPlatform.h"
#include "texts/UninstallerTexts.h"
#include "uninstall/CommandLine.h"

namespace oxu::uninstall {

// Takes the lock of OXU's setup and removal for this run; the hand-over's
// copy shares it with its first process, which holds it until the copy has
// told the outcome. False while another setup or removal holds it: then
// nothing may change, and unless silent the user hears why and sees the other
// run's window.
bool TakeTheRun(RunLock& lock, const Arguments& arguments, User& user, const texts::UninstallerTexts& texts);

}  // namespace oxu::uninstall
