#include "app/DialogAnswers.h"
#include "app/Termination.h"
#include "common/SettingsBatch.h"
#include "mainwindow/frame/CorvelMain.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/forms/Form.h"

#include <QApplication>
#include <QSessionManager>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Varnoke"));
    QApplication::setApplicationVersion(QStringLiteral(VARNOKE_VERSION));
    // The program ends when the main window's closing sequence is done, not
    // when its last window is merely hidden.
    QApplication::setQuitOnLastWindowClosed(false);
    const QString answers = qEnvironmentVariable("VARNOKE_DIALOG_ANSWERS");
    if (!answers.isEmpty())
        app::InstallDialogAnswers(answers);

    CorvelMain& main = corvelMain();
    main.onProgramEnd = [] { app::endProgram(); };
    // A termination request, and the desktop's logout, close the program as
    // the close box does, so the options kept until the windows unload are
    // saved; a box left open is dismissed first, so that neither the closing
    // sequence nor the operation that opened it waits for an answer.
    const auto closeAll = [&main] {
        app::dismissModalWindows();
        if (!main.isLoaded())
            app::endProgram();
        else
            main.unload(2);
        Common::FlushSettings();
    };
    app::onTerminationSignal(closeAll);
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &app, [closeAll](QSessionManager&) { closeAll(); });

    // The main window's load is the program's start-up; the window is shown
    // when it returns.
    main.load();
    int rc = 0;
    if (main.isLoaded() && !main.GetStartRefused()) {
        main.show();
        // Started (a first run's settings written): from here a burst of
        // saves, such as a box's keystrokes, is written once, shortly after.
        Common::DeferSettingsWrites();
        rc = app.exec();
    }
    Common::StopDeferringSettingsWrites();
    platform::forms::destroyDefaultInstances();
    return rc;
}
