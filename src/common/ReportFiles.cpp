#include "common/ReportFiles.h"

#include "common/ErrorLog.h"
#include "platform/core/OleDate.h"
#include "platform/sys/Files.h"
#include "platform/sys/Paths.h"
#include "platform/ui/Dialogs.h"

namespace CorvelModule {

QString ReportFolderName() {
    const QString program = platform::sys::programFolder();
    const QString folder = platform::sys::joinPath(program, QStringLiteral("Reports"));
    bool made = false;
    try {
        if (!platform::sys::folderExists(folder))
            platform::sys::createFolder(folder, true);
        made = platform::sys::folderExists(folder);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.ReportFolderName"));
    }
    if (made)
        return folder;
    platform::Dialogs::current().msgBox(QStringLiteral("unable to create ") + folder +
                                            QStringLiteral("; the requested report will be placed in ") + program,
                                        platform::vbOKOnly, QStringLiteral("Varnoke"));
    return program;
}

QString ReportDateFormat(double date, const QString& timeFormat) {
    const platform::ole::DateParts p = platform::ole::toParts(date);
    QString out = QString::asprintf("%04d-%02d-%02d", p.year, p.month, p.day);
    if (!timeFormat.isEmpty()) {
        QString t = timeFormat.toLower();
        t.replace(QStringLiteral("hh"), QString::asprintf("%02d", p.hour));
        t.replace(QStringLiteral("nn"), QString::asprintf("%02d", p.minute));
        t.replace(QStringLiteral("ss"), QString::asprintf("%02d", p.second));
        out += QLatin1Char(' ') + t;
    }
    return out;
}

} // namespace CorvelModule
