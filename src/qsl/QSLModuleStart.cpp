#include "qsl/QSLModuleStart.h"

#include "common/ErrorLog.h"
#include "platform/forms/Form.h"
#include "platform/sys/Paths.h"

namespace {
QString lotWUploadPathname;
QString lotWSignedPathname;
} // namespace

namespace DXQSLModule {

void Initialize() {
    try {
        const QString folder = platform::sys::programFolder();
        lotWUploadPathname = platform::sys::joinPath(folder, QStringLiteral("LotWUpload.adi"));
        lotWSignedPathname = platform::sys::joinPath(folder, QStringLiteral("LotWUpload.tq8"));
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

QString GetLotWUploadPathname() { return lotWUploadPathname; }
QString GetLotWSignedPathname() { return lotWSignedPathname; }

} // namespace DXQSLModule
