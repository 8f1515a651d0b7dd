/*
 * Builds a zone-by-zone credit report from the log's displayed QSOs, plus one spreadsheet for each
 * award kind ticked in the options. One pass over a copy of the display remembers, by bookmark,
 * the first verified QSO for each sought kind and zone. A second stage goes back to those
 * bookmarks and writes both outputs zone by zone. The kind list drives the matching, the headings
 * and the file names, so its names and conditions have to stay in step. The submission command
 * frame must agree to proceed before the display is read, and it is also told how the run ended.
 */
#include "reports/awardreports/WAZCredits.h"

#include "awards/kit/AwardNeedCodes.h"
#include "awards/kit/AwardProgressColumns.h"
#include "awards/QSLConfirmationLetters.h"
#include "awards/waz/WAZModule.h"
#include "common/ErrorLog.h"
#include "common/FileNames.h"
#include "common/Options.h"
#include "common/ReportFiles.h"
#include "common/TextHelpers.h"
#include "common/WebShell.h"
#include "logdb/qso/CurrentQSOSettle.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/qso/QSORecord.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "logdb/links/ShellLink.h"
#include "logdb/qso/ZoneText.h"
#include "platform/core/OleDate.h"
#include "platform/dao/Collation.h"
#include "platform/ui/Dialogs.h"
#include "reports/ReportFile.h"
#include "reports/ReportRun.h"
#include "reports/submission/DXCCSubmission.h"
#include "reports/submission/SubmissionCommandFrame.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/forms/EventLoop.h"

#include <QWidget>

#include <QFile>
#include <QStringList>
#include <QTextStream>

#include <cmath>
#include <stdexcept>
#include <vector>

namespace WAZModule {

namespace {

// Zones count from 1, so tables indexed by zone are given kCreditZones + 1 slots and slot 0 stays
// unused.
constexpr int kCreditZones = 40;
// The order in which single-band kinds are listed and reported: columns 6, 8, 10 and 12 come after
// the others instead of in column order.
constexpr int kCreditBandOrder[] = {3, 4, 5, 7, 9, 11, 6, 8, 10, 12};

// One award kind: its name, its box and its QSO condition (a band column
// or 0, a mode column or 0).
struct CreditKind {
    QString name;
    bool sought = false;
    int band = 0, mode = 0;
};

// Lists the kinds in report order: Mixed, single modes, single bands, then band and mode pairs.
// The option boxes are read on each call, so a list already built does not follow later changes to
// them.
std::vector<CreditKind> creditKinds() {
    using namespace WAZProgressTableDefinitions;
    std::vector<CreditKind> kinds;
    kinds.push_back({QStringLiteral("Mixed"), Options::WAZMixedCheck(), 0, 0});
    for (int mode = FirstModeColumn; mode <= LastModeColumn; ++mode)
        kinds.push_back({WAZModeFieldName(mode), Options::WAZModeCheck(mode), 0, mode});
    for (const int band : kCreditBandOrder)
        kinds.push_back({WAZBandFieldName(band), Options::WAZBandCheck(band), band, 0});
    // Multiples of 11 are passed over, so positions 11, 22, 33, 44 and 55 yield no kind and the
    // other 60 each yield one band and mode pair.
    for (int position = 1; position <= 65; ++position) {
        if (position % 11 == 0)
            continue;
        const int band = WAZStatusString::GetBandIndex(position), mode = WAZStatusString::GetModeIndex(position);
        kinds.push_back({WAZBandFieldName(band) + QLatin1Char('_') + WAZModeFieldName(mode),
                         Options::WAZBandModeCheck(position), band, mode});
    }
    return kinds;
}

bool creditSameText(const QString& a, const QString& b) { return dao::compareText(a, b) == 0; }

// Whether a QSO's band and mode meet a kind's condition (the database's
// text comparison, which ignores case; Digital by the WAZ digital modes).
bool creditMeets(const CreditKind& kind, const QString& band, const QString& mode) {
    using namespace WAZProgressTableDefinitions;
    // Band 0 means no band condition. Mixed has 0 for both band and mode, so it falls through to
    // the last line and accepts every QSO.
    if (kind.band != 0 && !creditSameText(band, WAZBandFieldName(kind.band)))
        return false;
    // This has to come before the name comparison: the last mode column takes a QSO by its own
    // mode text, which need not equal the column's name.
    if (kind.mode == LastModeColumn)
        return CountsForWAZDigital(mode);
    return kind.mode == 0 || creditSameText(mode, WAZModeFieldName(kind.mode));
}

// Both V and S print as Y; other letters, and an empty text, pass through unchanged.
QString creditYes(const QString& letter) {
    return letter == QLatin1String("V") || letter == QLatin1String("S") ? QStringLiteral("Y") : letter;
}

// Writes the QSO on which the recordset now stands. The caller has already printed the zone in the
// report and ends that line itself, while the spreadsheet row is written whole here, with its line
// end.
void creditLine(QTextStream& out, QTextStream& csv, int zone, dao::Recordset& qsos) {
    using CorvelModule::GetQSOField;
    const double begin = qsos.value(CorvelModule::QSOFieldName(Item::QSO_Begin)).toDouble();
    const QString call = GetQSOField(qsos, Item::Call), band = GetQSOField(qsos, Item::Band),
                  mode = GetQSOField(qsos, Item::Mode);
    Common::PrintField(out, call, 16);
    Common::PrintField(out, CorvelModule::ReportDateFormat(begin, QStringLiteral(" hh:nn")), 20);
    Common::PrintField(out, band, 8);
    Common::PrintField(out, mode, 8);
    Common::PrintField(out, GetQSOField(qsos, Item::QSL_SENT_VIA), 10);
    Common::PrintField(out, creditYes(GetQSOField(qsos, Item::QSL_Rcvd)), 11);
    Common::PrintField(out, creditYes(CorvelModule::LotWStatus(qsos)), 11);
    Common::PrintField(out, CorvelModule::eQSLAGStatus(qsos), 11);
    bool isNumber = false;
    const qint64 number = GetQSOField(qsos, Item::APP_Varnoke_QSL_NUMBER).trimmed().toLongLong(&isNumber);
    // Blank or non-numeric text fails the conversion and prints nothing. The upper limit keeps the
    // number within its six-character field; with the three spaces before it, it fills the nine
    // characters of the QSL # heading.
    if (isNumber && number > 0 && number <= 999999) {
        out << QStringLiteral("   ");
        Common::PrintField(out, QString::number(number), 6);
    }
    // The begin value holds the day in its whole part and the time in its fraction, so floor
    // leaves the date. From 2024-03-05 14:30:00, mid(11, 8) skips the date and separator and takes
    // 14:30:00.
    csv << zone << ',' << call << ',' << platform::ole::isoDate(std::floor(begin)) << ','
        << platform::ole::isoDateTime(begin).mid(11, 8) << ',' << band << ',' << mode << "\r\n";
}

void creditTell(const QString& text, const QString& title) {
    platform::Dialogs::current().msgBox(text, platform::vbOKOnly, title);
}

} // namespace

QStringList WAZCreditKinds() {
    QStringList names;
    for (const CreditKind& k : creditKinds())
        names << k.name;
    return names;
}

// Only the day goes into the name, for example an ending of _WAZ_Credit_Mixed_2024-05-01.csv, so a
// second run on the same day arrives at the same path.
QString WAZCreditSpreadsheetPathname(const QString& callsign, const QString& kind, double now) {
    return CorvelModule::ReportFolderName() + QLatin1Char('/') + Common::Safefilename(callsign) +
           QStringLiteral("_WAZ_Credit_") + kind + QLatin1Char('_') + platform::ole::isoDate(std::floor(now)) +
           QStringLiteral(".csv");
}

void GenerateWAZCredits() {
    using namespace CorvelModule;
    if (logSession().lock().commandInProgress())
        return;
    Common::DebugLog(QStringLiteral("WAZModule.GenerateWAZCredits"));
    // The current QSO checked and saved, the display's filter, caption and
    // QSO remembered, the flag held and the filter question asked, as the
    // award submission window's commands do; the display is put back on the
    // way out of a run that got as far as its report.
    SubmissionCommand command;
    command.operation = QStringLiteral("an Assemble Submission");
    command.saveText = QStringLiteral("DXCCSubmission.AssembleSubmisionCmd: saving modified current QSO");
    command.traceName = QStringLiteral("WAZModule.GenerateWAZCredits");
    command.hourglass = true;
    command.offerFilterRemoval = true;
    command.numberedSteps = true;
    command.reenterLastModified = true;
    command.windowPointer = [](bool busy) {
        if (!platform::forms::hasDefaultInstance<DXCCSubmission>())
            return;
        if (QWidget* w = dxccSubmission().window())
            busy ? w->setCursor(Qt::WaitCursor) : w->unsetCursor();
    };
    // Declared outside the try block so that the catch below can still report the failure through
    // it.
    SubmissionCommandFrame frame(command);
    if (!frame.proceed())
        return;
    // The last step reached, raised as the run goes on and handed to the frame if an exception
    // ends it.
    int state = 6;
    try {
        dao::Recordset& display = LogDisplayRecordset();
        LogDisplayFilterLink& filter = Link<LogDisplayFilterLink>::current();
        const QString program = GetProgramName();
        state = 7;
        // The display's QSOs in its order, read through a copy of its own.
        dao::Recordset qsos = display.clone();
        // Read once, so the report's name, its title and all the spreadsheets carry the same date
        // even if midnight passes during the run.
        const double now = ReportLocalNow();
        const QString callsign = Options::MyCallsign();
        const std::vector<CreditKind> kinds = creditKinds();
        // The searches run to their end: the report has no Abort.
        ReportRun run(QStringLiteral("Generating WAZ Credit Report (") + QString::number(qsos.recordCount()) +
                          QStringLiteral(" QSOs)"),
                      QStringLiteral("Progress of WAZ Credit Report generation"), false);
        state = 9;
        const QString pathname = DefaultReportPathname(callsign, QStringLiteral("WAZ Credit Report"), now,
                                                       QStringLiteral(".txt"));
        if (!OpenReportFile(pathname)) {
            creditTell(QStringLiteral("Unable to open the file ") + pathname +
                           QStringLiteral(" for output; a WAZ Credit Report cannot be generated"),
                       program);
            frame.endEarly();
            return;
        }
        ReportFile& file = TheReportFile();
        const ReportFileCloser closer;
        state = 10;
        file.writeLine(callsign.toUpper() + QStringLiteral(" WAZ Credit Report ") + ReportDateFormat(now, QString()));
        // The caption begins with "Filter: " itself.
        file.writeLine(QStringLiteral("Log ") + filter.FilterCaption());
        file.endLine();

        // Kept (c): the first verified QSO of each sought kind and zone in
        // one pass over the copy, in its order, rather than a search of the
        // copy from its first row for each kind and zone: the same QSOs,
        // where the 2,600 searches took 91.5 s on a log of 100,000 QSOs
        // against 0.83 s for the pass (and grow with the log).
        state = 20;
        // Holds indexes into kinds, and first and found are indexed the same way, so the three
        // must keep the same order.
        std::vector<size_t> sought;
        for (size_t k = 0; k < kinds.size(); ++k)
            if (kinds[k].sought)
                sought.push_back(k);
        std::vector<std::vector<dao::Bookmark>> first(kinds.size(), std::vector<dao::Bookmark>(kCreditZones + 1));
        std::vector<std::vector<bool>> found(kinds.size(), std::vector<bool>(kCreditZones + 1, false));
        const qint64 total = qsos.recordCount();
        qint64 read = 0;
        // With no kind sought the pass is skipped, and the count test keeps moveFirst off an empty
        // set.
        if (!sought.empty() && total > 0)
            for (qsos.moveFirst(); !qsos.eof(); qsos.moveNext(), ++read) {
                if (run.progress(read, total))
                    break;
                if (!creditSameText(GetQSOField(qsos, Item::WAZVerified), QStringLiteral("V")))
                    continue;
                // An unreadable zone becomes 0 and is dropped by the range test, which also keeps
                // the indexes below inside the tables.
                const int zone = ParseZone(GetQSOField(qsos, Item::CQZ), ZoneReading::LeadingDigits).value_or(0);
                if (zone < 1 || zone > kCreditZones)
                    continue;
                const QString band = GetQSOField(qsos, Item::Band), mode = GetQSOField(qsos, Item::Mode);
                // One QSO can fill its zone for several kinds at once, such as Mixed, its band,
                // its mode and the pair of both. A slot once filled is not replaced, so the
                // earliest in display order wins.
                for (const size_t k : sought)
                    if (!found[k][static_cast<size_t>(zone)] && creditMeets(kinds[k], band, mode)) {
                        found[k][static_cast<size_t>(zone)] = true;
                        first[k][static_cast<size_t>(zone)] = qsos.bookmark();
                    }
            }

        state = 30;
        QTextStream& out = file.stream();
        for (const size_t k : sought) {
            const CreditKind& kind = kinds[k];
            state = 31;
            const QString sheet = WAZCreditSpreadsheetPathname(callsign, kind.name, now);
            // The result of remove is ignored because it is also false when there was no file; the
            // exists test tells a real failure from that.
            QFile::remove(sheet);
            if (QFile::exists(sheet)) {
                creditTell(QStringLiteral("unable to delete existing spreadsheet: ") + sheet,
                     QStringLiteral("Generate WAZ Credit Report"));
                return;
            }
            state = 32;
            QFile csvFile(sheet);
            // Opened without text mode, so the explicit carriage return and line feed pairs are
            // written as they stand.
            if (!csvFile.open(QIODevice::WriteOnly))
                throw std::runtime_error("unable to create the spreadsheet " + sheet.toStdString());
            QTextStream csv(&csvFile);
            // Three lines for the applicant to fill in, then the headings of the six columns that
            // creditLine and the empty rows below write.
            csv << "Your Name and Callsign:\r\nAward Type and number\r\nEmail Address\r\n"
                   "Zone,Call Sign,Date,Time,Band,Mode\r\n";
            state = 33;
            file.writeLine(kind.name);
            file.endLine();
            Common::PrintLeftField(out, QStringLiteral("Zone"), 6);
            // The widths and their order repeat those of creditLine; change both together or the
            // headings drift from their columns.
            for (const auto& [heading, width] : {std::pair{"Callsign", 16}, {"Date & Time", 20}, {"Band", 8},
                                                 {"Mode", 8}, {"Sent Via", 10}, {"Card Cfm", 11},
                                                 {"LotW Cfm", 11}, {"eQSL Cfm", 11}})
                Common::PrintField(out, QString::fromLatin1(heading), width);
            out << QStringLiteral("    QSL #");
            file.endLine();
            state = 34;
            for (int zone = 1; zone <= kCreditZones; ++zone) {
                Common::PrintLeftField(out, QString::number(zone), 6);
                // A zone without a QSO still gets its line: the number alone in the report, and in
                // the spreadsheet a row like 7,,,,, which keeps all six columns.
                if (found[k][static_cast<size_t>(zone)]) {
                    qsos.setBookmark(first[k][static_cast<size_t>(zone)]);
                    creditLine(out, csv, zone, qsos);
                } else {
                    csv << zone << ",,,,,\r\n";
                }
                file.endLine();
                // Lets waiting window events run between zones. A command chosen then meets the
                // commandInProgress test at the top while the frame holds the flag.
                platform::forms::doEvents();
            }
            state = 50;
            file.endLine();
            file.endLine();
            // The text stream has its own buffer, so it is emptied before the file closes and the
            // shell opens the sheet.
            csv.flush();
            csvFile.close();
            Common::RunShellExecute(QStringLiteral("Open"), sheet);
        }
        state = 70;
        // Closed before the shell opens it below, so the viewer finds the complete report.
        file.close();
        run.end();
        Common::RunShellExecute(QStringLiteral("Open"), pathname);
        frame.setState(100);
        Common::DebugLog(QStringLiteral("WAZModule.GenerateWAZCredits complete"));
    } catch (const std::exception& e) {
        frame.setState(state);
        frame.fail(e);
    }
}

} // namespace WAZModule
