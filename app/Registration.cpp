#include "app/Unit1.h"

namespace oxu {

void TForm1::Button2Click() {}

}  // namespace oxu
