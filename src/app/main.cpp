#include "app/StartWindow.h"
#include "app/Termination.h"
#include "platform/forms/Form.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Varnoke"));
    QApplication::setApplicationVersion(QStringLiteral(VARNOKE_VERSION));
    // The program ends when its last window is unloaded, as the windows'
    // own unload handlers decide, not when the last one is merely hidden.
    QApplication::setQuitOnLastWindowClosed(false);
    platform::forms::Forms::setAllUnloadedHandler([] { QCoreApplication::quit(); });
    app::onTerminationSignal([] {
        platform::forms::Forms::unloadAll(2);
        QCoreApplication::quit();
    });

    app::StartWindow mainWindow;
    mainWindow.show();
    return app.exec();
}
