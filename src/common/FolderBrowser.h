#pragma once

#include <QString>

class QWidget;

// The folder chooser of the option windows.
namespace FolderBrowser {

// Shows the folder chooser with the title, the initial folder preselected;
// the chosen folder's pathname, or the empty text when the operator cancels
// (or the chooser fails, which is reported). The owner and the new-dialog
// style are accepted for the callers' sake; the chooser is modal to the
// active window and always shows the current selection.
QString BrowseForFolder(QWidget* owner, const QString& title, const QString& initialFolder,
                        bool newDialogStyle = false);

} // namespace FolderBrowser
