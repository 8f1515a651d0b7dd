/*
 * Lets other code query and drive the main window through free functions, without including the
 * CorvelMain class. No state is kept here: Exists asks whether the default instance is there, and
 * the other functions forward to corvelMain().
 */
#include "mainwindow/shared/MainFrame.h"

#include "mainwindow/frame/CorvelMain.h"
#include "platform/forms/DefaultInstance.h"

namespace MainFrame {

bool Exists() { return platform::forms::hasDefaultInstance<CorvelMain>(); }
bool Initializing() { return corvelMain().GetInitializing(); }
bool Terminating() { return corvelMain().Terminating(); }
bool DeferredStartPending() { return corvelMain().GetDeferredStartPending(); }
bool LogInTwoColumns() { return corvelMain().GetMainLogTwoColumns() == 1; }

int CurrentTab() { return corvelMain().TabbedDialog.tab(); }
// Moves the tab control only and does not raise IgnoreTabClick, so a click it causes is handled in
// full by TabbedDialog_Click. SelectTab suppresses that click and sets up visibility and size
// itself.
void SetCurrentTab(int tab) { corvelMain().TabbedDialog.setTab(tab); }
void SelectTab(int tab) { corvelMain().SelectTab(tab); }
bool TabsVisible() { return corvelMain().TabbedDialog.visible(); }

bool Visible() { return corvelMain().visible(); }
QWidget* Window() { return corvelMain().window(); }
void SetEnabled(bool enabled) { corvelMain().setEnabled(enabled); }
QString Caption() { return corvelMain().caption(); }
void SetCaption(const QString& caption) { corvelMain().setCaption(caption); }
void LayOut() { corvelMain().Form_Resize(); }
void ShowReportFrame() { corvelMain().ShowReportFrame(); }
void HideReportFrame() { corvelMain().HideReportFrame(); }
void SetTabsVisible(bool visible) { corvelMain().TabbedDialog.setVisible(visible); }

bool HandleFunctionKeyDown(int keyCode, int shift) { return corvelMain().HandleFunctionKeyDown(keyCode, shift); }
bool HandleFunctionKeyUp(int keyCode) { return corvelMain().HandleFunctionKeyUp(keyCode); }

} // namespace MainFrame
