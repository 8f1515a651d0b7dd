#pragma once

#include <QString>

class QWidget;

// What the window's panels (the QSO commands, the Log Page Display, the item
// panels) ask of the window's frame: its flags, its tab control, its report
// progress frame, its layout pass and the function keys it routes to the
// siblings. The bodies are the frame's (frame/MainFrame.cpp), so that no panel
// includes the frame's class. The command lock and the mouse pointer are the
// log session's (logSession().lock()).
namespace MainFrame {

// The window has been made (panels that outlive it, or run before it, ask).
bool Exists();

// The flags of start-up and shutdown (CorvelMain::GetInitializing,
// Terminating, GetDeferredStartPending).
bool Initializing();
bool Terminating();
bool DeferredStartPending();
// The Log QSOs tab shows its panels in two columns.
bool LogInTwoColumns();

// The tab control: the tab shown, a tab shown without preparing it, a tab
// selected and prepared (CorvelMain::SelectTab), the control visible.
int CurrentTab();
void SetCurrentTab(int tab);
void SelectTab(int tab);
bool TabsVisible();

// The window itself.
bool Visible();
QWidget* Window();
void SetEnabled(bool enabled);
QString Caption();
void SetCaption(const QString& caption);
// The layout pass (CorvelMain::Form_Resize).
void LayOut();
// The report progress frame in the tab control's place, and back.
void ShowReportFrame();
void HideReportFrame();
// The tab control hidden (or shown again) by a run that shows no progress.
void SetTabsVisible(bool visible);

// The function keys routed to the siblings: true when the key was taken.
bool HandleFunctionKeyDown(int keyCode, int shift);
bool HandleFunctionKeyUp(int keyCode);

} // namespace MainFrame
