#include "logdb/LogFile.h"

#include "common/ErrorLog.h"
#include "common/FileNames.h"
#include "common/Utc.h"
#include "platform/core/Error.h"
#include "platform/core/OleDate.h"
#include "platform/dao/Errors.h"
#include "platform/sys/Files.h"
#include "platform/sys/Paths.h"
#include "platform/ui/Dialogs.h"

#include <QFileInfo>

namespace CorvelModule {

namespace {

dao::Database logDatabase;
QString logPathname;
dao::Recordset logRecordset;
dao::Recordset qthRecordset;
dao::Recordset settingsRecordset;
dao::Recordset progressRecordset;
dao::Recordset logDisplayRecordset;
dao::Recordset progressDisplay[2];

QString description(const std::exception& e) {
    if (const auto* p = dynamic_cast<const platform::Error*>(&e))
        return p->description();
    return QString::fromLocal8Bit(e.what());
}

} // namespace

dao::Database GetLogDatabase() { return logDatabase; }
void SetLogDatabase(const dao::Database& db) { logDatabase = db; }

void CloseLogDatabase() {
    try {
        if (logDatabase.isOpen())
            logDatabase.close();
    } catch (const std::exception&) {
    }
}

QString GetLogPathname() { return logPathname; }
void SetLogPathname(const QString& pathname) { logPathname = pathname; }

dao::Recordset& LogRecordset() { return logRecordset; }
dao::Recordset& QTHRecordset() { return qthRecordset; }
dao::Recordset& SettingsRecordset() { return settingsRecordset; }
dao::Recordset& LogDisplayRecordset() { return logDisplayRecordset; }

void OpenQTHRecordset() {
    try {
        qthRecordset = logDatabase.openRecordset(QStringLiteral("QTHs"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.OpenQTHRecordset"));
    }
}

dao::Recordset GetProgressRecordset() { return progressRecordset; }
void SetProgressRecordset(const dao::Recordset& rs) { progressRecordset = rs; }
dao::Recordset& ProgressDisplayRecordset(int which) { return progressDisplay[which == 0 ? 0 : 1]; }

QString CriteriaEquals(const QString& field, const QString& value) {
    QString v = value;
    v.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('[') + field + QStringLiteral("] = '") + v + QLatin1Char('\'');
}

void CloseQuietly(dao::Recordset& rs) {
    try {
        if (rs.isOpen())
            rs.close();
    } catch (const std::exception&) {
    }
    rs = dao::Recordset();
}

QString GetLogSetting(const QString& name) {
    try {
        settingsRecordset.findFirst(CriteriaEquals(QStringLiteral("Name"), name));
        if (settingsRecordset.noMatch()) {
            Common::DebugLog(QStringLiteral("CorvelModule.GetLogSettings: attempt to query ") + name);
            return QString();
        }
        const dao::Value v = settingsRecordset.value(QStringLiteral("Value"));
        return v.isNull() ? QString() : v.toString();
    } catch (const std::exception& e) {
        Common::DebugLog(QStringLiteral("CorvelModule.GetLogSetting ") + name + QStringLiteral(" : FindFirst failed with ") +
                         description(e));
        return QString();
    }
}

void UpdateLogSetting(const QString& name, const QString& value) {
    try {
        try {
            settingsRecordset.findFirst(CriteriaEquals(QStringLiteral("Name"), name));
        } catch (const std::exception& e) {
            Common::DebugLog(QStringLiteral("CorvelModule.UpdateLogSetting ") + name +
                             QStringLiteral(" : FindFirst failed with ") + description(e));
            return;
        }
        if (settingsRecordset.noMatch()) {
            Common::DebugLog(QStringLiteral("CorvelModule.UpdateLogSetting: attempt to update ") + name +
                             QStringLiteral(" with ") + value);
            return;
        }
        settingsRecordset.edit();
        settingsRecordset.setValue(QStringLiteral("Value"), value);
        settingsRecordset.update();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.UpdateLogSetting"));
        try {
            if (settingsRecordset.isOpen() && settingsRecordset.editMode() != dao::EditMode::None)
                settingsRecordset.cancelUpdate();
        } catch (const std::exception&) {
        }
    }
}

void InitializeLogSetting(const QString& name, const QString& defaultValue) {
    Common::DebugLog(QStringLiteral("CorvelModule.InitializeLogSetting: theName = ") + name +
                     QStringLiteral(", DefaultValue = ") + defaultValue);
    try {
        settingsRecordset.findFirst(CriteriaEquals(QStringLiteral("Name"), name));
        if (!settingsRecordset.noMatch())
            return;
        settingsRecordset.addNew();
        settingsRecordset.setValue(QStringLiteral("Name"), name);
        settingsRecordset.setValue(QStringLiteral("Value"), defaultValue);
        settingsRecordset.update();
        Common::DebugLog(QStringLiteral("   Setting added"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.InitializeLogSetting"));
        try {
            if (settingsRecordset.isOpen() && settingsRecordset.editMode() != dao::EditMode::None)
                settingsRecordset.cancelUpdate();
        } catch (const std::exception&) {
        }
    }
}

bool FindQTHID(const QString& myQTHID) {
    if (myQTHID.isEmpty())
        return false;
    try {
        qthRecordset.findFirst(CriteriaEquals(QStringLiteral("MYQTHID"), myQTHID));
        return !qthRecordset.noMatch();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.FindQTHID"));
        return false;
    }
}

bool BackupLog(bool closeLog, bool interactive) {
    Q_UNUSED(closeLog); // the copy is taken through the engine, consistent while the log is open
    const QString source = logPathname;
    try {
        if (source.isEmpty() || !QFileInfo::exists(source))
            return false;
        const platform::ole::DateParts t = platform::ole::toParts(UTC::CurrentTime());
        const QString stamp = QString::asprintf("%04d-%02d-%02d_%02d-%02d-%02d", t.year, t.month, t.day, t.hour,
                                                t.minute, t.second);
        const QString folder = Common::ContainingDirectory(source);
        const QString proposal = QFileInfo(source).completeBaseName() + QLatin1Char('_') + stamp +
                                 QStringLiteral(".mdb");
        QString target = platform::sys::joinPath(folder, proposal);
        if (interactive) {
            platform::FileRequest request;
            request.title = QStringLiteral("Backup Log");
            request.filter = QStringLiteral("Log files (*.mdb)|*.mdb");
            request.initDir = folder;
            request.fileName = proposal;
            request.defaultExt = QStringLiteral("mdb");
            request.overwritePrompt = true;
            target = platform::Dialogs::current().saveFile(request);
            if (target.isEmpty())
                return false;
        }
        // The engine writes a whole, consistent copy beside the target, which
        // then replaces any earlier file of that name in one step.
        const QString partial = target + QStringLiteral(".partial");
        if (platform::sys::fileExists(partial))
            platform::sys::deleteFile(partial);
        dao::Engine::instance().compactDatabase(source, partial);
        platform::sys::moveFile(partial, target, true);
        if (interactive)
            platform::Dialogs::current().msgBox(target + QStringLiteral(" created"), platform::vbOKOnly);
        return true;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.BackupLog"));
        if (interactive)
            platform::Dialogs::current().msgBox(QStringLiteral("The backup of ") + source +
                                                    QStringLiteral(" failed: ") + description(e),
                                                platform::vbOKOnly);
        return false;
    }
}

} // namespace CorvelModule
