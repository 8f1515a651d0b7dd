/*
 * Brings a service window forward without letting it cover a Capture window that is to stay on
 * top, and sets a window's pointer.
 */
#include "online/OnlineWindows.h"

#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/WindowPlacement.h"
#include "platform/forms/Form.h"

#include <QWidget>

namespace OnlineWindows {

void BringForward(platform::forms::Form& window, bool topmost) {
    try {
        window.load();
        // A window already visible keeps the band it has, whatever topmost says.
        if (!window.visible())
            window.setTopmost(topmost);
        window.show(); // shown in front
        if (Options::CaptureOnTopCheck())
            if (platform::forms::Form* capture = platform::forms::Forms::find(QStringLiteral("Capture")))
                if (capture->isLoaded() && capture->visible()) {
                    // Done after the window is shown; the other order would leave the window in
                    // front of Capture.
                    Common::MakeTopMostZOrder(*capture);
                    capture->window()->raise();
                }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("OnlineWindows.BringForward, window = ") + window.name());
    }
}

void SetMousePointer(platform::forms::Form& window, int pointer) {
    if (pointer == 11)
        window.window()->setCursor(Qt::WaitCursor);
    else
        window.window()->unsetCursor();
}

} // namespace OnlineWindows
