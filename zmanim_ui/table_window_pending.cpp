// Stand-ins until the workbooks and the twilight table are merged.
#include "table_window.h"
namespace almavor {
void TFMemH::HandOffTable(HandOff) {}
void TFMemH::Button1Click() {}
void TFMemH::Button6Click() {}
void TFMemH::Button7Click() {}
void TFMemH::HandOffAllColumns() {}
void TFMemH::Button10Click() {}
void TFMemH::Button11Click() {}
void TFMemH::Button12Click() {}
void TFMemH::Button13Click() {}
}  // namespace almavor
