/*
 * Brings up the queue store, the screen resolution and the LoTW uploads, and takes the queue store
 * down again at the end. The resolution lives in one shared state that starts at 96 by 96 and
 * changes only when Initialize finds a primary screen, so the getters give 96 before that.
 */
#include "qsl/QSLModuleStart.h"

#include "common/ErrorLog.h"
#include "platform/forms/Form.h"
#include "platform/sys/Paths.h"
#include "online/tqsl/TQSL.h"
#include "qsl/queue/DXQSLModule.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

// The module's start-up values.
struct QSLModuleState {
    double pixelsPerInchX = 96;
    double pixelsPerInchY = 96;
};

QSLModuleState& qslModule() {
    static QSLModuleState state;
    return state;
}

} // namespace

namespace DXQSLModule {

void ResetQSLModuleState() { qslModule() = QSLModuleState(); }

void Initialize() {
    InitializeQueueStore();
    try {
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            qslModule().pixelsPerInchX = screen->logicalDotsPerInchX();
            qslModule().pixelsPerInchY = screen->logicalDotsPerInchY();
        }
        InitializeLotWUploads();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXQSLModule.Initialize"));
    }
}

void Terminate() {
    // Whatever unloading the preview throws is dropped here, so that the queue store below is
    // still closed.
    try {
        if (platform::forms::Form* preview = platform::forms::Forms::find(QStringLiteral("PrintPreview")))
            preview->unload(1);
    } catch (...) {
    }
    TerminateQueueStore();
}

double GetPixelsPerInchX() { return qslModule().pixelsPerInchX; }
double GetPixelsPerInchY() { return qslModule().pixelsPerInchY; }

} // namespace DXQSLModule
