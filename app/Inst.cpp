#include "app/Inst.h"

#include "app/Unit1.h"

namespace oxu {

int Inst(Services& services) {
    TForm1 form1(services);
    services.application.Run(form1.Form());
    return 0;
}

}  // namespace oxu
