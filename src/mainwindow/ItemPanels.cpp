#include "mainwindow/ItemPanels.h"

namespace CorvelModule {

bool HiddenField(int item) { return item == 32 || item == 55 || item == 97 || item == 98; }

void InitializeFields() {}

} // namespace CorvelModule
