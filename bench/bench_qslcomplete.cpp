// bench_qslcomplete: the QSL queue's completion on generated logs (the logs
// of bench_qslqueue, shared through the cache folder): Update Log of a
// 10,000-entry queue of sent QSL cards with WAS and WPX tracked in real time,
// Clear of the same queue, and the queue grid scrolled and repainted with its
// LoTW and eQSL colouring.
//
// Usage: bench_qslcomplete [sizes, e.g. 100000,1000000] [cache folder] [runs]
// Each case works on a fresh copy of the cached log. Wall time and the
// process's CPU time are both given (the machine may be shared).
#include "BenchGoals.h"
#include "Checks.h"
#include "CpuTime.h"
#include "GeneratedLog.h"
#include "Memory.h"
#include "QSLQueueBench.h"

#include "awards/kit/AwardProgressTables.h"
#include "awards/AwardsLinks.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/Utc.h"
#include "logdb/Items.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/links/QSLTabLink.h"
#include "platform/core/OleDate.h"
#include "platform/dao/Database.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/forms/EventLoop.h"
#include "platform/sys/Paths.h"
#include "platform/ui/Dialogs.h"
#include "qsl/queue/DXQSLModule.h"
#include "qsl/QSLLinks.h"
#include "qsl/queue/QSLQueue.h"
#include "qsl/queue/QSLQueueFields.h"
#include "qsl/queue/QSLQueueUploads.h"
#include "qsl/QSLTab.h"
#include "reference/entities/EntityDatabase.h"
#include "reference/ReferenceLinks.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QScrollBar>
#include <QTableView>
#include <QWidget>

#include <cmath>
#include <cstdio>

using namespace qslbench;

namespace {

void report(int n, const char* name, const Timing& t, int entries) {
    std::printf("%8d  %-40s  wall %8.2f s  cpu %8.2f s  %8d entries left  rss %.0f MB, peak %.0f MB\n", n, name, t.wall,
                t.cpu, entries, benchmem::rssMB(), benchmem::peakMB());
    std::fflush(stdout);
    // 10,000 entries at every size: the time should not grow with the log.
    benchgoals::recordFlat(QLatin1String(name), n, t.wall);
}

// 10,000 queue entries, spread over the log, for QSOs that were queued as
// cards and printed today: their cells marked queued, their received item
// requested, one in three a LoTW user and one in four an eQSL AG member.
void queueSentCards(dao::Database& db) {
    const double today = std::floor(UTC::CurrentTime());
    dao::Recordset qsos = db.openRecordset(QStringLiteral("QSOs"));
    dao::Recordset queue = db.openRecordset(QStringLiteral("PrintQueue"));
    const int count = qsos.recordCount();
    const int step = std::max(1, count / 10000);
    db.beginTrans();
    int added = 0;
    for (int i = 0; i < count && added < 10000; i += step, ++added) {
        qsos.setAbsolutePosition(i);
        qslbench::addQueueEntryFor(queue, qsos, added);
        queue.setValue(QStringLiteral("LOTW_MEMBER"), added % 3 == 0 ? QStringLiteral("Y") : QStringLiteral("N"));
        queue.setValue(QStringLiteral("EQSL_MEMBER"), added % 4 == 0 ? QStringLiteral("A") : QStringLiteral("N"));
        queue.setValue(QStringLiteral("QSL_DATE"), dao::Value::date(today));
        queue.update();
        qsos.edit();
        qsos.setValue(::Item::QSL_Rcvd, QStringLiteral("R"));
        qsos.update();
        if (added % 2000 == 1999) {
            db.commitTrans();
            db.beginTrans();
        }
    }
    db.commitTrans();
    qsos.close();
    queue.close();
    for (const char* table : {"Progress", "WAZProgress"}) {
        dao::Recordset cells = db.openRecordset(QString::fromLatin1(table));
        const bool dxcc = QLatin1String(table) == QLatin1String("Progress");
        for (cells.moveFirst(); !cells.eof(); cells.moveNext()) {
            cells.edit();
            for (int column = dxcc ? 3 : 1; column <= (dxcc ? 17 : 22); ++column)
                cells.setValue(column, QStringLiteral("Q"));
            cells.update();
        }
        cells.close();
    }
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const lpdgen::Args given = lpdgen::args(argc, argv, {100000, 1000000}, 1);
    Answers dialogs;
    startProgram(dialogs);
    for (int column = 3; column <= 17; ++column)
        Options::SetAwardCheck(column, true);
    Options::SetWAZProgressDisplayCheck(true);
    Options::SetAutoProgressRecomputeCheck(true);
    Options::SetRealtimeProgressDisplayCheck(2, true);
    Options::SetRealtimeProgressDisplayCheck(3, true);
    Options::SetDisplayLotWeQSLStatus(true);
    Link<QSLTabLink>::current().qslMode = 0;

    // The QSL tab on a bare page, so that the queue has its grid.
    QWidget page;
    page.resize(1200, 800);
    QSLTab tab(&page, &page);
    tab.QSLGrid.widget()->setGeometry(0, 0, 1150, 600);
    page.show();

    for (int n : given.sizes) {
        const QString cached = cachedLog(given.cache, n);
        const QString work = QDir(given.cache).filePath(QStringLiteral("qslcomplete-work.mdb"));
        for (int run = 0; run < given.runs; ++run) {
            for (const bool clear : {false, true}) {
                dao::Database db = openQueuedCopy(cached, work, queueSentCards);
                if (!clear && run == 0) {
                    // Scrolling and repainting the grid, a page at a time.
                    QTableView* view = tab.QSLGrid.tableView();
                    QScrollBar* bar = view->verticalScrollBar();
                    QElapsedTimer t;
                    int frames = 0;
                    t.start();
                    for (int value = 0; value <= bar->maximum() && frames < 400; value += bar->pageStep(), ++frames) {
                        bar->setValue(value);
                        // The frame drawn as the screen would show it.
                        (void)view->viewport()->grab();
                    }
                    const double perFrame = frames ? static_cast<double>(t.nsecsElapsed()) / 1e6 / frames : 0;
                    std::printf("%8d  %-40s  %6.2f ms/frame over %d frames of %d rows\n", n,
                                "queue grid scroll and repaint", perFrame, frames, tab.QSLGrid.rowCount());
                    std::fflush(stdout);
                    benchgoals::record(QStringLiteral("queue grid scroll and repaint, per frame"), n, perFrame / 1000, 0.05);
                    benchcheck::check(frames > 0 && tab.QSLGrid.rowCount() > 0,
                          QStringLiteral("the queue grid showed %1 rows at %2").arg(tab.QSLGrid.rowCount()).arg(n));
                }
                const Timing t = clear ? timed([] { DXQSLModule::ClearQSLDatabase(true); })
                                       : timed([] { DXQSLModule::ProcessPrintedQSLs(); });
                report(n, clear ? "Clear of 10,000 entries" : "Update Log of 10,000 sent cards", t,
                       DXQSLModule::QSLQueueCount());
                benchcheck::check(DXQSLModule::QSLQueueCount() == 0,
                      QStringLiteral("%1 entries left after %2 at %3")
                          .arg(DXQSLModule::QSLQueueCount())
                          .arg(clear ? QStringLiteral("Clear") : QStringLiteral("Update Log"))
                          .arg(n));
                closeLog(db);
            }
        }
        QFile::remove(work);
    }
    platform::forms::destroyDefaultInstances();
    platform::Dialogs::install(nullptr);
    benchgoals::print();
    return benchcheck::exitCode();
}
