#pragma once

// The generated logs of the QSL queue benches, prepared once in the cache
// folder and opened as the program's log with its display and (empty) queue;
// the dialogs answered; a timing of wall and CPU time.
#include "LogCopy.h"
#include "CpuTime.h"
#include "GeneratedLog.h"

#include "awards/kit/AwardProgressTables.h"
#include "awards/AwardsLinks.h"
#include "common/Utc.h"
#include "common/Options.h"
#include "logdb/Items.h"
#include "logdb/logfile/LogFile.h"
#include "platform/dao/Database.h"
#include "platform/forms/EventLoop.h"
#include "platform/sys/Paths.h"
#include "platform/ui/Dialogs.h"
#include "qsl/queue/DXQSLModule.h"
#include "qsl/QSLLinks.h"
#include "qsl/queue/QSLQueue.h"
#include "qsl/queue/QSLQueueFields.h"
#include "qsl/QSLTab.h"
#include "logdb/links/QSLTabLink.h"
#include "platform/print/PrintJob.h"
#include "reference/entities/EntityDatabase.h"
#include "reference/ReferenceLinks.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <optional>

namespace qslbench {
// A new, enabled print queue entry for the QSO at the cursor, its QSL sent
// via the bureau or direct in turn; the caller sets the rest and updates it.
inline void addQueueEntryFor(dao::Recordset& queue, const dao::Recordset& qsos, int added) {
    queue.addNew();
    queue.setValue(QStringLiteral("CALL"), qsos.value(::Item::Call));
    queue.setValue(QStringLiteral("QSO_BEGIN"), qsos.value(::Item::QSO_Begin));
    queue.setValue(QStringLiteral("BAND"), qsos.value(::Item::Band));
    queue.setValue(QStringLiteral("MODE"), qsos.value(::Item::Mode));
    queue.setValue(QStringLiteral("DXCC"), qsos.value(::Item::DXCCPrefix));
    queue.setValue(QStringLiteral("ENABLED"), QStringLiteral("Y"));
    queue.setValue(QStringLiteral("QSL_SENT_VIA"), added % 2 ? QStringLiteral("B") : QStringLiteral("D"));
}

// 30,000 stations, one in twenty with a QSL manager; every QSO unsent, so
// that each may be queued; every progress cell worked.
inline void prepareLog(dao::Database& db) {
    dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"));
    db.beginTrans();
    int i = 0;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext(), ++i) {
        const int station = static_cast<int>((static_cast<quint64>(i) * 2654435761u) % 30000);
        const QString prefix = rs.value(::Item::DXCCPrefix).toString();
        rs.edit();
        rs.setValue(::Item::Call, prefix + QString::number(station % 10) +
                                      QString(QChar('A' + station / 1000 % 26)) +
                                      QString(QChar('A' + station / 26 % 26)) + QString(QChar('A' + station % 26)));
        // A manager serves three stations.
        const int manager = station / 20 % 500;
        rs.setValue(::Item::QSL_Via, station % 20 == 0 ? QStringLiteral("K%1%2%3")
                                                             .arg(manager % 10)
                                                             .arg(QChar('A' + manager / 10 % 26))
                                                             .arg(QChar('A' + manager / 260 % 26))
                                                       : QString());
        rs.setValue(::Item::QSL_Sent, QString());
        rs.update();
    }
    // One commit, as the generator's (the log's build holds its pages).
    db.commitTrans();
    rs.close();
    if (!db.hasTable(QStringLiteral("WAZProgress"))) {
        Options::SetWAZProgressDisplayCheck(true);
        WAZModule::CreateWAZProgressTable(db);
    }
    for (const char* table : {"Progress", "WAZProgress"}) {
        dao::Recordset cells = db.openRecordset(QString::fromLatin1(table));
        const bool dxcc = QLatin1String(table) == QLatin1String("Progress");
        if (cells.recordCount() > 0)
            cells.moveFirst();
        for (; cells.recordCount() > 0 && !cells.eof(); cells.moveNext()) {
            cells.edit();
            const int last = dxcc ? 17 : 22;
            for (int column = dxcc ? 3 : 1; column <= last; ++column)
                cells.setValue(column, QStringLiteral("W"));
            cells.setValue(dxcc ? 19 : 23, dxcc ? QStringLiteral("W") : QString(88, QLatin1Char('W')));
            cells.update();
        }
        cells.close();
    }
}

// The generated log of n QSOs prepared for the queue benches, made once in the
// cache folder.
inline QString cachedLog(const QString& cache, int n) {
    const QString cached = QDir(cache).filePath(QStringLiteral("qslqueue-log-%1.mdb").arg(n));
    if (!QFileInfo::exists(cached)) {
        std::printf("%d: generating %s\n", n, qPrintable(cached));
        std::fflush(stdout);
        lpdgen::makeProgramLog(cached, n, prepareLog);
    }
    return cached;
}

// The copy of the log open as the program's log, with its Log Page Display
// and its (empty) QSL queue.
inline dao::Database openLog(const QString& path) {
    if (!DXQSLModule::ConfigureQSLTable(path, true)) {
        std::printf("FAILED: the QSL queue's table of %s could not be set up\n", qPrintable(path));
        benchcheck::stop(2);
    }
    dao::Database db = CorvelModule::OpenLogDatabaseFile(path);
    CorvelModule::SetLogDatabase(db);
    CorvelModule::SetLogPathname(path);
    CorvelModule::SetProgressRecordset(db.openRecordset(QStringLiteral("Progress")));
    CorvelModule::LogRecordset() = db.openRecordset(QStringLiteral("QSOs"));
    CorvelModule::LogRecordset().setSort(QStringLiteral("QSO_Begin"));
    CorvelModule::LogDisplayRecordset() = CorvelModule::LogRecordset().openRecordset();
    CorvelModule::SetLogOpen(true);
    DXQSLModule::OpenQSLRecordset(path, true);
    return db;
}

// A fresh work copy of the cached log whose queue table the fill fills, open
// as the program's log.
template <class Fill>
dao::Database openQueuedCopy(const QString& cached, const QString& work, Fill fill) {
    benchlog::freshCopy(cached, work);
    {
        dao::Database prepare = dao::Engine::instance().openDatabase(work);
        if (!prepare.hasTable(QStringLiteral("PrintQueue")))
            DXQSLModule::CreateQueueTable(prepare);
        fill(prepare);
        prepare.close();
    }
    return openLog(work);
}

inline void closeLog(dao::Database& db) {
    DXQSLModule::ResetQSLQueueState();
    CorvelModule::LogDisplayRecordset() = dao::Recordset();
    CorvelModule::LogRecordset() = dao::Recordset();
    CorvelModule::SetLogOpen(false);
    CorvelModule::ResetOpenLog();
    if (db.isOpen())
        db.close();
}

// Every box answered (Yes to a question, OK otherwise), every save dialog
// with the file set last.
class Answers final : public platform::Dialogs {
public:
    QString file;

protected:
    int doMsgBox(const QString& text, int style, const QString&) override {
        if (qEnvironmentVariableIsSet("BENCH_SHOW_BOXES"))
            std::fprintf(stderr, "box: %s\n", qPrintable(text));
        return (style & 7) == platform::vbYesNo ? platform::vbYes : platform::vbOK;
    }
    QString doInputBox(const QString&, const QString&, const QString&) override { return {}; }
    bool doFile(platform::FileRequest& request, bool) override {
        request.fileName = file;
        return !file.isEmpty();
    }
    QString doPickFolder(const QString&, const QString&) override { return {}; }
    std::optional<platform::FontChoice> doPickFont(const platform::FontChoice&) override { return std::nullopt; }
    std::optional<long> doPickColor(long) override { return std::nullopt; }
};

struct Timing {
    double wall;
    double cpu;
};

template <class Work>
Timing timed(Work work) {
    const double cpu = benchcpu::seconds();
    QElapsedTimer t;
    t.start();
    work();
    return {static_cast<double>(t.nsecsElapsed()) / 1e9, benchcpu::seconds() - cpu};
}

// The program's definitions, links and QSL options as the queue benches
// need them, the dialogs answered by the given ones and the entity database open (without
// it the sort keys of the QSL routes stay the QSOs' own).
inline void startProgram(platform::Dialogs& dialogs) {
    lpdgen::initializeLogDefinitions();
    Common::InitializeMonths();
    DXQSLModule::InitializeQueueDefinitions();
    // The entity database fills the new logs' Progress; the awards make WAZProgress.
    InstallReferenceLinks();
    InstallAwardsLinks();
    InstallQSLLinks();
    platform::forms::TimeSlicedYield::setDefaultSliceMs(30);
    // The QSL configuration window's defaults, which its load at the
    // program's start gives these options (the benches make no window):
    // several QSOs per card or label, the card's station callsign printed.
    Options::SetMultiQSOQSLCheck(true);
    Options::SetQSLPrintOpCallsignCheck(true);
    Options::SetDropCallCheck(false);
    platform::Dialogs::install(&dialogs);
    if (!CorvelModule::OpenDXCCDatabase(platform::sys::readablePath(QStringLiteral("Databases/DXCC.mdb"))))
        std::fprintf(stderr, "no entity database: the sort keys of the QSL routes stay the QSOs' own\n");
}

// The QSL tab the print benches print from, once the program has started:
// QSL cards, every via included, the "PDF file" printer on Letter sheets.
struct PrintTab {
    QWidget page;
    QSLTab tab{&page, &page};
    PrintTab() {
        Link<QSLTabLink>::current().qslMode = 0;
        page.resize(1200, 800);
        for (int via : tab.IncludeViaCheck.indexes())
            tab.IncludeViaCheck[via].setValue(1);
        Options::SetPrinterName(platform::print::kPdfPrinter);
        Options::SetPaperSizeCombo(QStringLiteral("Letter, 8 1/2 x 11 in"));
    }
};

} // namespace qslbench
