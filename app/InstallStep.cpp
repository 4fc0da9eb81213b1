#include "app/Unit1.h"

namespace oxu {

void TForm1::Button1Click() {}

void TForm1::DeZLIBDeZLibProgress(TDeZLIB&, const std::string&, std::int32_t, std::int32_t, std::int32_t,
                                  std::int32_t) {}

}  // namespace oxu
