// A file import run in a process of its own, for the tests that kill it in
// the middle or let the log's disk fill: imports the ADIF file named first
// into a new log at the path named second through the Import QSOs tab's file
// import, and writes "shown N" on stdout each time the progress window's
// imported count is shown with a new value, "box <text>" for each message
// box (answered OK), and at the end "done N" and "errors N" (the error log's
// lines naming error 3049). Options after the two paths: --every-turn
// commits at every turn of the read loop (as tests run it), --copy-to
// <folder> copies the log and its write-ahead file there at the end.
#include "adif/import/FileImport.h"
#include "adif/import/ImportProgress.h"
#include "adif/import/ImportState.h"
#include "common/ErrorLog.h"
#include "common/LocaleInfo.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/schema/LogTables.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "platform/dao/Database.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/forms/EventLoop.h"
#include "platform/ui/ScriptedDialogs.h"
#include "reference/BandTable.h"
#include "support/ProcessFolders.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv) {
    const testsupport::ProcessFolders folders;
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: adif_import_child <file.adi> <log path>\n");
        return 2;
    }
    const QString input = QString::fromLocal8Bit(argv[1]);
    const QString logPath = QString::fromLocal8Bit(argv[2]);
    QString copyTo;
    for (int i = 3; i < argc; ++i) {
        const QByteArray option(argv[i]);
        if (option == "--every-turn")
            platform::forms::TimeSlicedYield::setDefaultSliceMs(0);
        else if (option == "--copy-to" && i + 1 < argc)
            copyTo = QString::fromLocal8Bit(argv[++i]);
    }

    LocaleInfo::Initialize(LocaleInfo::ItemsOf(QLocale(QLocale::English, QLocale::UnitedStates)));
    CorvelModule::InitializeQSOTableDefinitions();
    const QString bands = folders.home() + QStringLiteral("/Bands.txt");
    QFile bandFile(bands);
    if (!bandFile.open(QIODevice::WriteOnly))
        return 2;
    bandFile.write("160M,1.8,2\n80M,3.5,4\n40M,7,7.3\n20M,14,14.35\n15M,21,21.45\n10M,28,29.7\n");
    bandFile.close();
    CorvelModule::LoadBandTable(bands);

    int result = 0;
    {
        dao::Database db = dao::Engine::instance().createDatabase(logPath);
        std::vector<CorvelModule::FieldDefinition> defs;
        for (const auto& d : CorvelModule::QSOTableDefinitions())
            defs.push_back(d);
        CorvelModule::CreateTableFromDefinitions(db, QStringLiteral("QSOs"), defs);
        CorvelModule::SetLogDatabase(db);
        dao::Recordset log = db.openRecordset(QStringLiteral("QSOs"));

        platform::ScriptedDialogs dialogs([](const QString& message) {
            std::fprintf(stderr, "unexpected dialog: %s\n", qPrintable(message));
        });
        dialogs.answerFile(input);
        for (int i = 0; i < 3; ++i)
            dialogs.answerMsgBox([](const platform::ScriptedDialogs::Call& box) {
                std::printf("box %s\n", qPrintable(QString(box.text).replace(QStringLiteral("\r\n"), QStringLiteral(" | "))));
                std::fflush(stdout);
                return int(platform::vbOK);
            });
        platform::Dialogs::install(&dialogs);

        // What the window shows is what it holds while events run.
        QString shown = QStringLiteral("0");
        QTimer watch;
        watch.setInterval(0);
        QObject::connect(&watch, &QTimer::timeout, [&shown] {
            if (!importProgressExists())
                return;
            const QString now = importProgress().ImportRecordsImported.caption();
            if (now != shown) {
                shown = now;
                std::printf("shown %s\n", qPrintable(now));
                std::fflush(stdout);
            }
        });
        watch.start();
        ADIF::ImportQSOs(log);
        watch.stop();
        std::printf("done %d\n", ADIF::importState().ImportedCount);
        QFile errors(Common::ErrorLogPathname());
        const QByteArray lines = errors.open(QIODevice::ReadOnly) ? errors.readAll() : QByteArray();
        std::printf("errors %d\n", static_cast<int>(lines.count("3049")));
        std::fflush(stdout);
        platform::Dialogs::install(nullptr);
        log.close();
        CorvelModule::SetLogDatabase(dao::Database());
        db.close();
    }
    if (!copyTo.isEmpty())
        for (const QString& side : {QString(), QStringLiteral("-wal")})
            if (QFile::exists(logPath + side))
                QFile::copy(logPath + side, copyTo + QStringLiteral("/") + QFileInfo(logPath).fileName() + side);
    platform::forms::destroyDefaultInstances();
    return result;
}
