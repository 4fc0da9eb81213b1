#include "uninstall/OneRunAtATime.h"

#include "texts/TextId.h"

namespace oxu::uninstall {

bool TakeTheRun(RunLock& lock, const Arguments& arguments, User& user) {
    if (arguments.handedOver) {
        lock.Share();
        return true;
    }
    if (lock.Take()) return true;
    if (!arguments.silent) {
        user.Tell(texts::English(texts::TextId::kAnotherRun), true);
        lock.ShowTheOtherRun();
    }
    return false;
}

}  // namespace oxu::uninstall
