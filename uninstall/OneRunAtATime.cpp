#include "uninstall/OneRunAtATime.h"

#include "product/Product.h"

namespace oxu::uninstall {

bool TakeTheRun(RunLock& lock, const Arguments& arguments, User& user) {
    if (arguments.handedOver) {
        lock.Share();
        return true;
    }
    if (lock.Take()) return true;
    if (!arguments.silent) {
        user.Tell(kAnotherRunMessage, true);
        lock.ShowTheOtherRun();
    }
    return false;
}

}  // namespace oxu::uninstall
