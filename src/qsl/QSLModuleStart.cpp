#include "qsl/QSLModuleStart.h"

#include "common/ErrorLog.h"
#include "platform/forms/Form.h"
#include "platform/sys/Paths.h"

namespace {

// The module's start-up values.
struct QSLModuleState {
    QString lotWUploadPathname;
    QString lotWSignedPathname;
};

QSLModuleState& qslModule() {
    static QSLModuleState state;
    return state;
}

} // namespace

namespace DXQSLModule {

void ResetQSLModuleState() { qslModule() = QSLModuleState(); }

void Initialize() {
    try {
        const QString folder = platform::sys::programFolder();
        qslModule().lotWUploadPathname = platform::sys::joinPath(folder, QStringLiteral("LotWUpload.adi"));
        qslModule().lotWSignedPathname = platform::sys::joinPath(folder, QStringLiteral("LotWUpload.tq8"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXQSLModule.Initialize"));
    }
}

void Terminate() {
    try {
        if (platform::forms::Form* preview = platform::forms::Forms::find(QStringLiteral("PrintPreview")))
            preview->unload(1);
    } catch (...) {
    }
}

void DisplayTQSLAnnouncements() {
    Common::DebugLog(QStringLiteral("DXQSLModule.DisplayTQSLAnnouncements: TQSL is not available"));
}

QString GetLotWUploadPathname() { return qslModule().lotWUploadPathname; }
QString GetLotWSignedPathname() { return qslModule().lotWSignedPathname; }

} // namespace DXQSLModule
