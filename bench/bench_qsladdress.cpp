// bench_qsladdress: the QSL queue's addresses on generated logs (the logs of
// bench_qslqueue, shared through the cache folder): the address report of a
// 20,000-entry queue, envelopes and 3-column address labels for 1,000
// addresses to the "PDF file" printer, and the address editor's write-back
// to an entry whose callsign has 50 more entries in the queue, with the
// operator's Yes for them. The write-back's outcome is checked: every
// entry of the callsign carries the new address, and every enabled address
// keeps exactly one entry marked as its own; a failed check ends the bench
// non-zero.
//
// Usage: bench_qsladdress [sizes, e.g. 100000,1000000] [cache folder] [runs]
#include "BenchGoals.h"
#include "CpuTime.h"
#include "GeneratedLog.h"
#include "Memory.h"
#include "QSLQueueBench.h"

#include "common/ErrorLog.h"
#include "common/RunHeader.h"
#include "common/Options.h"
#include "logdb/links/QSLTabLink.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/print/PrintJob.h"
#include "qsl/address/QSLAddressPrinting.h"
#include "qsl/QSLTab.h"
#include "qsl/address/QSLWriteBack.h"

#include <QApplication>
#include <QHash>
#include <QWidget>

#include <algorithm>
#include <cstdio>

using namespace qslbench;

namespace {

const QString kNamesake = QStringLiteral("ZZ9QSL");

void report(int n, const char* name, const Timing& t, int items) {
    std::printf("%8d  %-44s  wall %8.3f s  cpu %8.3f s  %6d items  per item %8.3f ms  peak %.0f MB\n", n, name, t.wall,
                t.cpu, items, items ? t.wall * 1000.0 / items : 0.0, benchmem::peakMB());
    std::fflush(stdout);
    // The queue's work is the same at every size: its time should not grow
    // with the log; the write-back is a window operation.
    if (QByteArray(name).startsWith("write-back"))
        benchgoals::record(QLatin1String(name), n, t.wall, 0.05);
    else
        benchgoals::recordFlat(QLatin1String(name), n, t.wall);
}

// A queue of `entries` entries spread over the log, sent direct, one address
// in ten shared by two stations; the first of each address marked as its own.
// With namesakes, 51 of the QSOs become the one station's, each queued.
void fillQueue(dao::Database& db, int entries, bool namesakes) {
    dao::Recordset qsos = db.openRecordset(QStringLiteral("QSOs"));
    dao::Recordset queue = db.openRecordset(QStringLiteral("PrintQueue"));
    const int count = qsos.recordCount();
    const int step = std::max(1, count / entries);
    QHash<QString, bool> marked;
    db.beginTrans();
    for (int added = 0, i = 0; added < entries && i < count; i += step, ++added) {
        qsos.setAbsolutePosition(i);
        if (namesakes && added < 51) {
            qsos.edit();
            qsos.setValue(::Item::Call, kNamesake);
            qsos.update();
        }
        addQueueEntryFor(queue, qsos, added);
        queue.setValue(QStringLiteral("QSL_SENT_VIA"), QStringLiteral("D"));
        const int place = added % 10 == 0 ? added - 1 : added;
        const QString address = QStringLiteral("%1 Main Street\r\nApt #%2\r\nTown %3").arg(place).arg(place % 97).arg(place % 13);
        queue.setValue(QStringLiteral("ADDRESS"), address);
        queue.setValue(QStringLiteral("UNIQUE_ADDRESS"), marked.contains(address) ? QStringLiteral("N") : QStringLiteral("Y"));
        queue.setValue(QStringLiteral("QSL_DATE"), QStringLiteral("4000-01-01"));
        marked.insert(address, true);
        queue.update();
        if (added % 2000 == 1999) {
            db.commitTrans();
            db.beginTrans();
        }
    }
    db.commitTrans();
    qsos.close();
    queue.close();
}

// Every entry of the callsign carries the address, and every enabled address
// has one marked entry.
bool writeBackChecked(dao::Database& db, const QString& address) {
    dao::Recordset rs = db.openRecordset(QStringLiteral("PrintQueue"));
    QHash<QString, int> marks;
    bool ok = true;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const QString a = rs.value(QStringLiteral("ADDRESS")).toString();
        if (rs.value(QStringLiteral("CALL")).toString() == kNamesake && a != address)
            ok = false;
        if (rs.value(QStringLiteral("ENABLED")).toString() == QLatin1String("Y") && !a.isEmpty())
            marks[a] += rs.value(QStringLiteral("UNIQUE_ADDRESS")).toString() == QLatin1String("Y") ? 1 : 0;
    }
    rs.close();
    for (auto it = marks.cbegin(); it != marks.cend(); ++it)
        if (it.value() != 1) {
            std::fprintf(stderr, "check failed: %d marked entries for %s\n", it.value(), qPrintable(it.key()));
            ok = false;
        }
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const lpdgen::Args given = lpdgen::args(argc, argv, {100000, 1000000}, 1);
    Answers dialogs;
    // A run's failures go to the error log in the cache folder.
    Common::Initialize(QDir(given.cache).filePath(QStringLiteral("qsladdress-ErrorLog.txt")));
    startProgram(dialogs);
    Options::SetMyCallsign(QStringLiteral("K1ABC"));
    Options::SetEnvelopePrinterName(platform::print::kPdfPrinter);
    Options::SetLabelPrinterName(platform::print::kPdfPrinter);
    Options::SetEnvelopeSizeCombo(QStringLiteral("Envelope #10, 4 1/8 x 9 1/2 in"));
    Options::SetLabelSizeCombo(QStringLiteral("Letter, 8 1/2 x 11 in"));
    Options::SetEnvelopeNarrowLabelsPerColumn(QStringLiteral("10"));
    Options::SetEnvelopeNarrowTopOffset(QStringLiteral("0.5"));
    Options::SetEnvelopeNarrowColumnOffset(0, QStringLiteral("0.25"));
    Options::SetEnvelopeNarrowColumnOffset(1, QStringLiteral("2.75"));
    Options::SetEnvelopeNarrowColumnOffset(2, QStringLiteral("5.5"));
    Options::SetEnvelopeNarrowRowHeight(QStringLiteral("1"));
    Options::SetEnvelopeNarrowLabelWidth(QStringLiteral("2.5"));
    Link<QSLTabLink>::current().qslMode = 0;
    QWidget page;
    QSLTab tab(&page, &page);
    for (int i = 0; i < 4; ++i)
        tab.IncludeViaCheck[i].setValue(1);
    tab.MissingLabels.setText(QStringLiteral("0"));
    int failures = 0;

    for (int n : given.sizes) {
        const QString cached = cachedLog(given.cache, n);
        const QString work = QDir(given.cache).filePath(QStringLiteral("qsladdress-work.mdb"));
        for (int run = 0; run < given.runs; ++run) {
            {
                dao::Database db = openQueuedCopy(cached, work, [](dao::Database& d) { fillQueue(d, 20000, false); });
                report(n, "address report, 20,000 entries", timed([] { DXQSLModule::PrintAddressReport(); }), 20000);
                closeLog(db);
            }
            {
                // 1,100 entries: 1,000 addresses.
                dao::Database db = openQueuedCopy(cached, work, [](dao::Database& d) { fillQueue(d, 1100, false); });
                const Timing envelopes = timed([] { DXQSLModule::PrintAddressEnvelopes(); });
                const int addressed = DXQSLModule::LastAddressPrintPages();
                report(n, "envelopes, 1,000 addresses", envelopes, addressed);
                const Timing labels = timed([] { DXQSLModule::PrintAddressLabels(1); });
                const int labelled = int(DXQSLModule::LastAddressPrintTexts().filter(QStringLiteral("Main Street")).size());
                report(n, "3-column address labels, 1,000 addresses", labels, labelled);
                // (some of the 1,000 drawn addresses are the same one)
                if (run == 0 && (addressed < 900 || labelled != addressed)) {
                    std::printf("FAILED: %d envelopes and %d labels of about 1,000 addresses at %d\n", addressed,
                                labelled, n);
                    ++failures;
                }
                closeLog(db);
            }
            {
                dao::Database db = openQueuedCopy(cached, work, [](dao::Database& d) { fillQueue(d, 500, true); });
                dao::Recordset shown = DXQSLModule::GetQSLRecordset();
                dao::Bookmark entry;
                for (shown.moveFirst(); !shown.eof(); shown.moveNext())
                    if (DXQSLModule::GetQueueField(shown, DXQSLModule::QueueField::CALL) == kNamesake) {
                        entry = shown.bookmark();
                        break;
                    }
                const QString address = QStringLiteral("1 New Road\r\nApt #5 [B]\r\nNewtown");
                const Timing t = timed([&] {
                    DXQSLModule::UpdateQSLInfo(entry, address, QString(), QStringLiteral("D"), QStringLiteral("TNX"));
                });
                report(n, "write-back with 50 namesakes (500 entries)", t, 51);
                if (!writeBackChecked(db, address)) {
                    std::printf("%8d  write-back check FAILED\n", n);
                    ++failures;
                }
                closeLog(db);
            }
        }
        QFile::remove(work);
    }
    platform::forms::destroyDefaultInstances();
    platform::Dialogs::install(nullptr);
    benchgoals::print();
    return failures ? 1 : 0;
}
