#include "app/Unit1.h"

namespace oxu {

void TForm1::Button3Click() {}

}  // namespace oxu
