/*
 * Runs a LoTW import from end to end against a test log and gives the tests its traces to check. A
 * test fills the QSOs table with addLogged or its own rows, builds record text with tag,
 * adifRecord or confirmation, and puts it on disk with writeReport. importQSLs then reads that
 * file at reportPath() and writes to resultsPath(), which resultLines and resultMessages read
 * back. The report has to be written before the import, and the results read after it. While the
 * import runs, its progress notices reach SyncWindowFake, which can stop it part way.
 */
#pragma once

// A log with a few QSOs and the LoTW reports applied to it: report files
// written from ADIF records, the progress window played by a fake that can
// abort after a number of records, the results file read back, the modes
// the matching asks about defined.
#include "logdb/logfile/LogSession.h"
#include "LoTWSyncLog.h"
#include "OpenedFiles.h"

#include "adif/import/ImportState.h"
#include "online/lotw/LoTWSync.h"
#include "online/OnlineLinks.h"
#include "online/OnlineQSLSyncLink.h"
#include "online/SyncWindowNotices.h"
#include "platform/sys/Paths.h"
#include "reference/ModeTable.h"

#include <QStringList>

namespace lotwsynctest {

// The progress window, told through its own notices: Abort clicked when the
// given record starts.
class SyncWindowFake final : public OnlineQSLSyncLink {
public:
    // The check runs on each progress notice, and abortAt = 0 leaves the import alone. Disabling
    // the abort button doubles as the mark that the click has happened: later notices find it
    // disabled and do not write the abort lines again.
    SyncWindowFake() {
        QObject::connect(&told, &Online::SyncWindowNotices::progressValueChanged, &told, [this](int) {
            if (abortAt > 0 && ADIF::importState().ProcessedCount >= abortAt && told.abortEnabled()) {
                told.setAbortEnabled(false);
                ADIF::WriteSyncResultsLine(QStringLiteral("Operation aborted"));
                ADIF::WriteSyncResultsLine(QString());
            }
        });
    }
    int abortAt = 0;
    Online::SyncWindowNotices told;
    // Declared after told because it refers to it: it is built later and destroyed first.
    Online::ScopedSyncWindowNotices toldScope{told};
};

// An ADIF field "<NAME:n>value".
inline QString tag(const char* name, const QString& value) {
    // The length is counted from the value, so callers cannot get it wrong: BAND with 20M gives
    // <BAND:3>20M. It counts QString characters, which equal the bytes in the UTF-8 file as long
    // as the value is ASCII.
    return QLatin1Char('<') + QString::fromLatin1(name) + QLatin1Char(':') + QString::number(value.size()) +
           QLatin1Char('>') + value;
}

// A record of tag-value pairs ending in <eor>.
inline QString adifRecord(std::initializer_list<std::pair<const char*, const char*>> fields) {
    QString text;
    for (const auto& [name, value] : fields)
        text += tag(name, QString::fromUtf8(value));
    return text + QStringLiteral("<eor>\r\n");
}

class LoTWReportTest : public LoTWSyncLogTest {
protected:
    void SetUp() override {
        LoTWSyncLogTest::SetUp();
        InstallOnlineLinks();
        // Entities 291, 1, 230 and 339, which the golden report uses, each have a line here. Zone
        // 3 is in the first list of 291 and 1 but not in that of 230 or 339.
        writeValidZones("291,(3,4,5),(6,7,8)\n6,(1),(1,2)\n110,(31),(61)\n1,(1,2,3,4,5),(2,3,4,9,75)\n"
                        "230,(14),(28)\n339,(25),(45)\n");
        // The mode table is not owned by the fixture, so it is reset here and again in TearDown;
        // otherwise modes defined by one test would still be there for the next.
        CorvelModule::ResetModeTableState();
        for (const auto& [mode, tags] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"SSB", "DXCC_PHONE, WPX_PHONE"},
                 {"FM", "DXCC_PHONE"},
                 {"CW", "DXCC_CW, WPX_CW"},
                 {"RTTY", "DXCC_RTTY, WAZ_RTTY, WAS_RTTY"},
                 {"FT8", "DXCC_DIGI, WAZ_DIGITAL, WPX_DIGITAL, WAS_DIGITAL"},
                 {"FT4", "DXCC_DIGI, WAZ_DIGITAL, WPX_DIGITAL, WAS_DIGITAL"},
                 {"MFSK", "DXCC_DIGI"},
                 {"PSK31", "DXCC_DIGI, PSK, WAZ_DIGITAL"}})
            CorvelModule::InitializeMode(s(mode), true, s(tags));
        Options::SetReportUnmatchedQSLs(true);
    }
    void TearDown() override {
        CorvelModule::ResetModeTableState();
        LoTWSyncLogTest::TearDown();
    }

    static QString databases(const char* name) {
        return platform::sys::joinPath(CorvelModule::DatabasesFolder(), s(name));
    }
    QString reportPath() const { return databases("LotW_QSLs_ADI.txt"); }
    QString resultsPath() const { return databases("LotW_QSLs_ADI_results.txt"); }

    // A report: the header's lines, then the records.
    void writeReport(const QString& header, const QStringList& records, const QString& path = QString()) {
        // The end-of-header tag is added here, so the header passed in must not carry its own.
        QString text = header + QStringLiteral("<eoh>\r\n");
        for (const QString& r : records)
            text += r;
        // importQSLs always reads reportPath(), so a report written to another path has to be
        // imported by a direct call.
        testsupport::writeFile(path.isEmpty() ? reportPath() : path, text.toUtf8());
    }
    // The two arguments are left out in different ways: a null numrec drops the record count,
    // while lastQSL is dereferenced and has to be an empty string to drop its tag.
    static QString qslHeader(const char* numrec, const char* lastQSL = "2024-03-10 17:05:00") {
        QString header = s("ARRL Logbook of the World Status Report\r\n");
        if (*lastQSL)
            header += tag("APP_LoTW_LASTQSL", s(lastQSL)) + s("\r\n");
        if (numrec)
            header += tag("APP_LoTW_NUMREC", s(numrec)) + s("\r\n");
        return header;
    }
    // A confirmation of a QSO: its call, band, mode, date and time, the
    // station callsign K1ABC, QSL_RCVD Y, and further fields.
    static QString confirmation(const char* call, const char* band, const char* mode, const char* date,
                                const char* time,
                                std::initializer_list<std::pair<const char*, const char*>> more = {}) {
        QString text = tag("APP_LoTW_OWNCALL", s("K1ABC")) + tag("STATION_CALLSIGN", s("K1ABC")) +
                       tag("CALL", s(call)) + tag("BAND", s(band)) + tag("MODE", s(mode)) +
                       tag("QSO_DATE", s(date)) + tag("TIME_ON", s(time)) + tag("QSL_RCVD", s("Y"));
        // Further fields are appended and replace nothing, so naming a standard one such as
        // QSL_RCVD again puts both tags in the record.
        for (const auto& [name, value] : more)
            text += tag(name, s(value));
        return text + s("<eor>\r\n");
    }
    void addLogged(const char* call, const char* band, const char* mode, const char* begin, Items more = {}) {
        std::vector<std::pair<int, const char*>> items{{Item::Call, call},
                                                       {Item::Band, band},
                                                       {Item::Mode, mode},
                                                       {Item::QSO_Begin, begin},
                                                       {Item::STATION_CALLSIGN, "K1ABC"},
                                                       {Item::APP_Varnoke_LotW_QSLSDATE, "4000-01-01"},
                                                       {Item::APP_Varnoke_LotW_QSLRDATE, "4000-01-01"}};
        // The caller's items come after the defaults, so one that repeats a default, such as
        // Item::STATION_CALLSIGN, is set last and wins.
        for (const auto& p : more)
            items.push_back(p);
        dao::Recordset rs = db.openRecordset(s("QSOs"));
        rs.addNew();
        for (const auto& [item, value] : items)
            rs.setValue(CorvelModule::QSOFieldName(item), s(value));
        rs.update();
        rs.close();
    }
    void importQSLs(qint16 kind = 3) {
        logSession().lock().SetCommandInProgress(true);
        ADIF::ImportLotWQSLs(showLog(), reportPath(), resultsPath(), kind);
    }
    QStringList resultLines(const QString& path = QString()) {
        // Lines the writer still holds have to reach the file before it is read.
        ADIF::FlushSyncResultsFile();
        const QString text = QString::fromUtf8(testsupport::readFile(path.isEmpty() ? resultsPath() : path));
        QStringList lines = text.split(s("\r\n"));
        // The CRLF that ends the last line leaves one empty string after the split. Only that one
        // is removed, so a blank line written at the end, as the abort does, stays in the result.
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }
    // The result lines after the header, each with its columns cut off.
    QStringList resultMessages(const QString& path = QString()) {
        QStringList out;
        const QStringList lines = resultLines(path);
        // The first six lines count as the header. A later line is cut only if it starts with a
        // space and is longer than 96 characters: one of 100 keeps its last 4, while one of
        // exactly 96 stays whole.
        for (qsizetype i = 6; i < lines.size(); ++i)
            out << (lines[i].size() > 96 && lines[i].startsWith(QLatin1Char(' ')) ? lines[i].mid(96) : lines[i]);
        return out;
    }
    // The messages the dialogs showed, in order.
    QStringList messages() const {
        QStringList out;
        for (const auto& call : dialogs.calls())
            out << call.text;
        return out;
    }

    SyncWindowFake window;
    // Refers to window, so it has to stay declared after it; destruction then removes the link
    // before the fake it points to.
    ScopedLink<OnlineQSLSyncLink> installedWindow{window};
    OpenedFiles opened;
};

} // namespace lotwsynctest
