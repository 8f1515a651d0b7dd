#include "mainwindow/QSOEditState.h"

#include "common/ErrorLog.h"
#include "common/FileNames.h"
#include "common/Utc.h"
#include "common/Versions.h"
#include "logdb/LogFile.h"
#include "mainwindow/CorvelMain.h"

namespace {

bool setupLoaded = false;
bool qsoModified = false;
QString programName = QStringLiteral("Varnoke");
bool logFiltered = false;
QString interopCaption;
qint16 lastFieldVisibilityDXCC = -1;
double currentTime = 0;
bool mainQSOActive = false;
bool captureQSOActive = false;
QString lastXcvrFreq;
QString lastXcvrMode;
bool lastQueryNotFound = false;

} // namespace

namespace CorvelModule {

void SetSetupLoaded(bool loaded) { setupLoaded = loaded; }
bool GetSetupLoaded() { return setupLoaded; }

void SetModified(bool modified, const QString& caller) {
    try {
        Common::DebugLog(QStringLiteral("CorvelModule.SetModified: ") +
                         (modified ? QStringLiteral("True") : QStringLiteral("False")) + QStringLiteral(" [") +
                         caller + QStringLiteral("]}"));
        const bool changed = modified != qsoModified;
        qsoModified = modified;
        CorvelMain& main = corvelMain();
        if (main.SaveCmd.exists(0))
            main.SaveCmd[0].setEnabled(modified);
        main.RevertCmd.setEnabled(modified);
        if (!modified)
            for (int item = 0; item < 126; ++item)
                SetFieldModified(item, false, false);
        if (changed)
            UpdateCaption(QString());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.SetModified"));
    }
}

bool GetModified() { return qsoModified; }

bool RecordModified() { return LogOpen() && qsoModified; }

QString GetProgramName() { return programName; }
void SetProgramName(const QString& name) { programName = name; }

void UpdateCaption(const QString& text) {
    try {
        CorvelMain& main = corvelMain();
        if (main.Terminating())
            return;
        QString caption = programName + QLatin1Char(' ') + Common::Version();
        if (LogOpen()) {
            caption += QStringLiteral(" - ") + Common::SimpleName(GetLogPathname());
            if (logFiltered)
                caption += QStringLiteral(" (filtered)");
        } else {
            caption += QStringLiteral(" (no log open)");
        }
        if (!text.isEmpty())
            caption += QStringLiteral(" - ") + text;
        if (!interopCaption.isEmpty())
            caption += QLatin1Char(' ') + interopCaption;
        if (Common::GetErrorLogExists())
            caption += QStringLiteral(" - see ErrorLog.txt");
        main.setCaption(caption);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.UpdateCaption"));
    }
}

void SetLogFiltered(bool filtered) { logFiltered = filtered; }
bool GetLogFiltered() { return logFiltered; }
void SetInteropCaption(const QString& caption) { interopCaption = caption; }
QString GetInteropCaption() { return interopCaption; }

void SetLastFieldVisibilityDXCC(qint16 dxccId) { lastFieldVisibilityDXCC = dxccId; }
qint16 GetLastFieldVisibilityDXCC() { return lastFieldVisibilityDXCC; }

void SetCurrentTime() { currentTime = UTC::CurrentTime(); }
double GetCurrentTime() { return currentTime; }

void SetMainQSOActive(bool active) { mainQSOActive = active; }
bool GetMainQSOActive() { return mainQSOActive; }
void SetCaptureQSOActive(bool active) { captureQSOActive = active; }
bool GetCaptureQSOActive() { return captureQSOActive; }

QString GetLastXcvrFreq() { return lastXcvrFreq; }
QString GetLastXcvrMode() { return lastXcvrMode; }
void ResetXcvrValues() {
    lastXcvrFreq.clear();
    lastXcvrMode.clear();
}

bool LastQueryCallbookNotFound() { return lastQueryNotFound; }
void SetLastQueryCallbookNotFound(bool notFound) { lastQueryNotFound = notFound; }

} // namespace CorvelModule
