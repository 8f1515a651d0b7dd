// The layout audit of the program's other windows (the Configuration,
// Advanced Sorts, Filters and Modifiers, Welcome, Import Progress, Realtime
// Award Tracking, QSL Configuration and Capture windows): each opened at its
// default size and audited with every tab page as LayoutAuditTest.cpp does
// for the main window (tests/support/LayoutAudit.h). A window added to the
// program gets its entry here, and its picture with it.
#include "mainwindow/MainWindowFixture.h"

#include "support/LayoutAudit.h"

class LayoutAuditWindowsTest : public MainWindowTest {};
