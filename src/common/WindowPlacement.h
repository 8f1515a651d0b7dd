#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <QtGlobal>
#include <functional>

namespace platform::forms {
class Form;
}

// Window placement kept in section "Windows" of the settings store, the
// topmost band, the tooltip switch over every window's controls, and the
// default font. Nothing here fails to its caller: failures go to the error log.
namespace Common {

// Every window calls RestoreWindowPosition from its load handler and
// SaveWindowPosition when it is unloaded or hidden. Keys are the window's
// name + "Left", "Top", "Width", "Height" (whole twips) and "WindowState".
// A restored window never lands out of sight: with the dual-monitor option
// off its position is clamped to the primary screen; with it on a saved
// position is kept when it lies on some monitor, and otherwise the window is
// cascaded from the top-left corner. Then the window is moved, where it must
// be, to lie inside the available area of its screen with its title bar
// showing (Form::keepOnScreen). Only a sizable window (one whose size is not
// fixed) takes the saved width and height.
void RestoreWindowPosition(platform::forms::Form& window);
void SaveWindowPosition(platform::forms::Form& window);

// Placement rules against the primary screen (twips); 0 after a failure.
qint32 ReasonableLeft(qint32 left);
qint32 ReasonableTop(qint32 top);
qint32 ReasonableWidth(qint32 width);
qint32 ReasonableHeight(qint32 height);

// The dual-monitor option (read by Initialize from Windows\DualMonitor);
// setting it also stores it.
void SetDualMonitor(bool flag);
bool GetDualMonitor();

// Puts the window in the topmost band or back among the ordinary windows,
// keeping its place, size and visibility.
void MakeTopMostZOrder(platform::forms::Form& window);
void MakeNormalZOrder(platform::forms::Form& window);
// With "Capture always on top" ticked, puts the loaded Capture window back
// above a topmost window just shown.
void KeepCaptureOnTop();
// Brings the named window, when it is loaded and shown, to the front of the
// program's windows with the activation (a long operation started from
// another window shows its progress there).
void BringWindowToFront(const QString& formName);

// The tooltip switch. InitializeTooltips records the tooltips of every
// control of every window loaded at that moment and answers the
// General\ShowToolTips setting (default True); ClearTooltips empties the
// recorded controls' tooltips and RestoreTooltips puts the recorded texts
// back. Windows loaded later are not affected; controls deleted since the
// recording are passed over.
bool InitializeTooltips();
void SaveTooltips();
void ClearTooltips();
void RestoreTooltips();
void SaveTooltipSetting(bool flag);

// The default font of the grids: "Microsoft Sans Serif" when a font of
// exactly that name is installed, the system's general font otherwise.
void ChooseDefaultFont();
QString GetDefaultFont();

// The monitors' rectangles in pixels, the primary first, as the window
// system reports them. Tests install a list of their own, which also stands
// for the screens' available areas (platform::forms::availableScreenAreas);
// an empty function restores the window system's.
QList<QRect> MonitorRects();
void SetMonitorListHook(std::function<QList<QRect>()> hook);

} // namespace Common
