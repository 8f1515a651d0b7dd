/*
 * Asks the current platform dialogs for a folder and turns an exception into a reported error with
 * an empty result, so callers see failure and cancellation alike.
 */
#include "common/FolderBrowser.h"

#include "common/ErrorLog.h"
#include "platform/ui/Dialogs.h"

namespace FolderBrowser {

QString BrowseForFolder(QWidget* owner, const QString& title, const QString& initialFolder, bool newDialogStyle) {
    Q_UNUSED(owner);
    Q_UNUSED(newDialogStyle);
    try {
        return platform::Dialogs::current().pickFolder(title, initialFolder);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("FolderBrowser.BrowseForFolder"));
        return QString();
    }
}

} // namespace FolderBrowser
