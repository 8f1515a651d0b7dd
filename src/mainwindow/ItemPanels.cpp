#include "mainwindow/ItemPanels.h"

#include "common/ErrorLog.h"
#include "logdb/QSOTableDefinitions.h"
#include "mainwindow/CorvelMain.h"
#include "mainwindow/QSOItemPanels.h"

namespace CorvelModule {

bool HiddenField(int item) { return item == 32 || item == 55 || item == 97 || item == 98; }

void InitializeFields() {}

} // namespace CorvelModule
