/*
 * Decides whether this run may go on: a handed-over copy shares the lock, while any other run must
 * take it or stop.
 */
#include "uninstall/OneRunAtATime.h"


namespace oxu::uninstall {

bool TakeTheRun(RunLock& lock, const Arguments& arguments, User& user, const texts::UninstallerTexts& texts) {
    if (arguments.handedOver) {
        lock.Share();
        return true;
    }
    if (lock.Take()) return true;
    if (!arguments.silent) {
        user.Tell(texts.Text(texts::TextId::kAnotherRun), true);
        lock.ShowTheOtherRun();
    }
    return false;
}

}  // namespace oxu::uninstall
