// The WPX award credit spreadsheet, set into the log with an action line per
// row and a summary of what changed.
#include "reports/awardreports/WPXCredit.h"

#include "awards/credits/AwardCreditUpdateProgress.h"
#include "common/Callsigns.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/TextHelpers.h"
#include "logdb/CheckProgressNotices.h"
#include "logdb/Items.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/qso/QSORecord.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "platform/core/Error.h"
#include "platform/core/OleDate.h"
#include "platform/dao/WriteBatch.h"
#include "platform/forms/EventLoop.h"
#include "platform/office/SpreadsheetReader.h"
#include "platform/ui/Dialogs.h"
#include "reference/ModeTable.h"
#include "reports/ReportFile.h"
#include "reports/awardreports/CreditImport.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <cmath>
#include <optional>

namespace WPXModule {

namespace {

const QString kTitle = QStringLiteral("Worked All Prefixes Award Credit Update");
const QString kTrace = QStringLiteral("WPXModule.UpdateWPXAwardCredit");

// The tallies of one run, shown in the progress window as they change and written again in the
// summary. One row can count in more than one: a missing prefix set against a wrong spreadsheet
// prefix adds to both corrected and incorrect.
struct Counters {
    qint32 credits = 0, corrected = 0, incorrect = 0, notFound = 0, errors = 0;
};

void column(QTextStream& out, const QString& text, int width) { Common::PrintLeftField(out, text, width); }

void show(platform::forms::Label& label, qint32 count) { label.setCaption(QString::number(count)); }

// One data row of a sheet, as read.
struct CreditRow {
    // The cells are kept as the sheet gives them, neither trimmed nor upper-cased; category is the
    // exception, being the sheet's name in upper case.
    QString call, prefix, date, band, category, continent;
};

// The row's criteria, or false with `dateUnreadable` set when its date is
// not a date.
bool criteria(const CreditRow& row, QString& where, bool& dateUnreadable) {
    // The call is the one condition that is always present. A blank date, band or continent cell
    // adds nothing, so it widens the search instead of making the row fail.
    QStringList parts{CorvelModule::CriteriaEquals(CorvelModule::QSOFieldName(Item::Call), row.call)};
    if (!row.date.trimmed().isEmpty()) {
        double when = 0;
        if (!CreditImport::ReadDate(row.date.trimmed(), when)) {
            dateUnreadable = true;
            return false;
        }
        // The time of day is dropped so that the whole day is searched: a cell read as 45000.75
        // gives the bounds 45000 and 45001.
        const double day = std::floor(when);
        parts << CreditImport::BeginFrom(day, day + 1);
    }
    if (!row.band.trimmed().isEmpty())
        parts << CorvelModule::CriteriaEquals(CorvelModule::QSOFieldName(Item::Band), row.band);
    const QString mode = CorvelModule::QSOFieldName(Item::Mode);
    // SSB and CW are compared with the mode item itself, while DIGITAL stands for a list of modes.
    // MIXED meets neither branch and so accepts a QSO in any mode.
    if (row.category == QLatin1String("SSB") || row.category == QLatin1String("CW")) {
        parts << CorvelModule::CriteriaEquals(mode, row.category);
    } else if (row.category == QLatin1String("DIGITAL")) {
        // The modes flagged WPX digital, in table order; none: no condition.
        QStringList modes;
        const CorvelModule::ModeTableData& table = CorvelModule::ModeTable();
        // Each name is quoted, and a quote inside it doubled, so that it stays one text in the
        // criteria: two flagged modes A and B give in ('A','B').
        for (const CorvelModule::ModeTableEntry& e : table.entries)
            if (e.WPXDigital)
                modes << QLatin1Char('\'') + QString(e.Name).replace(QLatin1Char('\''), QStringLiteral("''")) +
                             QLatin1Char('\'');
        if (!modes.isEmpty())
            parts << mode + QStringLiteral(" in (") + modes.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    if (!row.continent.trimmed().isEmpty())
        parts << CorvelModule::CriteriaEquals(CorvelModule::QSOFieldName(Item::CONT), row.continent);
    where = parts.join(QStringLiteral(" AND "));
    return true;
}

// The prefix check and the credit of the QSO a row found: its action text,
// the counters, and the QSO saved when it changed.
QString credit(const CreditRow& row, dao::Recordset& qso, Counters& n, bool& changed) {
    // The logged and computed prefixes are upper-cased but the credited one is not, which decides
    // the outcome below. With K1 logged, K1 computed and k1 in the sheet, the row counts as an
    // incorrect prefix and the log keeps K1.
    const QString logged = CorvelModule::GetQSOField(qso, Item::PFX).trimmed().toUpper();
    const QString computed = Common::GetWPXPrefix(row.call).toUpper();
    // The credited prefix as the sheet has it: a lower-case "k1" is not K1.
    const QString& credited = row.prefix;
    // An empty written means that PFX stays as it is. When the logged prefix equals the credited
    // one, no branch below applies, even if the prefix computed from the call differs from both.
    QString action, written;
    bool wrong = false;
    // With nothing logged, the prefix computed from the call wins over the sheet's: computed K1
    // against a credited K2 writes K1 and marks the row wrong.
    if (logged.isEmpty() && computed != credited) {
        written = computed;
        action = QStringLiteral("missing WPX prefix item set to ") + computed +
                 QStringLiteral(", prefix in spreadsheet is incorrect: ") + row.prefix;
        wrong = true;
    } else if (logged.isEmpty()) {
        written = credited;
        action = QStringLiteral("missing WPX prefix item set to ") + credited;
    } else if (logged != credited && computed != credited && computed != logged) {
        // Here all three prefixes differ, so the computed one replaces the logged one and the
        // sheet's is only reported.
        written = computed;
        action = QStringLiteral("WPX prefix item changed from ") + logged + QStringLiteral(" to ") + computed +
                 QStringLiteral(", prefix in spreadsheet is incorrect: ") + row.prefix;
        wrong = true;
    } else if (logged != credited && computed != credited) {
        // The logged and computed prefixes agree against the sheet, two to one, so the log is left
        // alone.
        action = QStringLiteral("ignored incorrect prefix in spreadsheet: ") + row.prefix +
                 QStringLiteral(", logged WPX prefix item remains ") + logged;
        wrong = true;
    } else if (logged != credited) {
        // The computed prefix backs the sheet's here, so the logged one gives way.
        written = credited;
        action = QStringLiteral("WPX prefix item changed from ") + logged + QStringLiteral(" to ") + credited;
    }
    // This is counted before the QSO is saved, so the failure path below has to take it back.
    if (!written.isEmpty())
        ++n.corrected;
    if (wrong)
        ++n.incorrect;
    AwardCreditUpdateProgress& window = awardCreditUpdateProgress();
    show(window.PrefixCorrectedDisplay, n.corrected);
    show(window.IncorrectPrefixDisplay, n.incorrect);

    // The prefix part of the action can be empty, so the separator is added only between two
    // texts.
    auto add = [&action](const char* text) {
        if (!action.isEmpty())
            action += QStringLiteral("; ");
        action += QString::fromLatin1(text);
    };
    // An earlier "V" is tested before the wrong prefix, so a QSO already verified keeps its credit
    // even when the sheet's prefix is incorrect.
    const bool verified = CorvelModule::GetQSOField(qso, Item::WPXVerified).trimmed().toUpper() == QLatin1String("V");
    bool grant = false;
    if (verified)
        add("WPX verified item was already set to 'V'");
    else if (wrong)
        add("WPX verified item not set to 'V'");
    else
        grant = true;
    // Leaving here avoids an edit that would change nothing, and leaves the changed flag as it
    // was, so such a row does not cause a recompute by itself.
    if (written.isEmpty() && !grant)
        return action;
    try {
        // Both items go into one edit, so the prefix and the credit are saved together.
        qso.edit();
        if (!written.isEmpty())
            qso.setValue(CorvelModule::QSOFieldName(Item::PFX), written);
        if (grant)
            qso.setValue(CorvelModule::QSOFieldName(Item::WPXVerified), QStringLiteral("V"));
        qso.update();
    } catch (...) {
        // A failure of the cancel itself is swallowed so that the throw below still passes on the
        // first error, the one that explains why the save failed.
        try {
            qso.cancelUpdate();
        } catch (const std::exception&) {
        }
        // Only the corrected count is taken back, because the QSO did not get its new prefix. The
        // incorrect count stays, as the sheet's prefix was wrong whether or not the save worked.
        if (!written.isEmpty())
            show(window.PrefixCorrectedDisplay, --n.corrected);
        throw;
    }
    // The flag is set only after a successful update and is not cleared by later rows, so one
    // saved QSO is enough to report a change.
    changed = true;
    // Unlike a correction, a credit is worded and counted only once it is saved, so it needs no
    // undoing.
    if (grant) {
        add("WPX verified item set to 'V'");
        ++n.credits;
        show(window.CreditCountDisplay, n.credits);
    }
    return action;
}

void run(CreditImport::Result& result) {
    Common::DebugLog(kTrace + QStringLiteral(": start"));
    if (!CreditImport::OfferBackup(
            {QStringLiteral("Would you like to backup your log before updating WPX Award Credit (strongly recommended)?"),
             QStringLiteral("Varnoke WPX Award Credit Update"), QStringLiteral("WPX Status Update"),
             QStringLiteral("Varnoke WPX Status Update")}))
        return;
    platform::FileRequest request;
    request.title = QStringLiteral("Select WPX Award Credit Spreadsheet");
    request.defaultExt = QStringLiteral(".xls");
    request.filter = QStringLiteral("Excel Worksheet (*.xls or *.xlsx)|*.xls; *.xlsx");
    const QString path = CreditImport::ChooseFile(request, QStringLiteral("WPX"), QStringLiteral("WPXCreditDirectory"),
                                                  QStringLiteral("WPXCreditFilename"), QString());
    if (path.isEmpty())
        return;
    // The time is taken once, so that the report's file name and its heading cannot fall on
    // different days.
    const double now = CorvelModule::ReportLocalNow();
    const QString reportPath = CorvelModule::DefaultReportPathname(Options::MyCallsign(), kTitle, now, QStringLiteral(".txt"));
    QFile::remove(reportPath);
    // The workbook reader is built in, so it is always there to start.
    Common::DebugLog(QStringLiteral("   Excel present"));
    // The file chosen can be gone by now (today's report itself, just
    // removed, or one taken away meanwhile): said, and nothing is written.
    if (!QFileInfo::exists(path)) {
        platform::Dialogs::current().msgBox(
            QStringLiteral("the selected file is empty; the WPX Status Update operation is terminated"),
            platform::vbOKOnly, CorvelModule::GetProgramName());
        return;
    }
    Counters n;
    // These widths are repeated where the rows are written below, and the two must stay equal or
    // the columns no longer stand under their headings.
    if (!CreditImport::StartReport(reportPath, kTitle, now,
                                   {{"Callsign", 16}, {"Prefix", 14}, {"Date", 14}, {"Band", 8}, {"Mode", 12}, {"Cont", 8}}))
        return;
    // The main window's progress bar and its label are hidden as the files
    // close, however the run ends.
    struct ProgressBarHidden {
        // The work is in the destructor so that it also happens when a row throws. Being declared
        // before the closer, this object is destroyed after it.
        ~ProgressBarHidden() { checkProgressNotices().setRecomputeShown(false); }
    } const progressBarHidden;
    CorvelModule::ReportFile& file = CorvelModule::TheReportFile();
    const CorvelModule::ReportFileCloser closer;
    // This is set only now that the report has been started, so that no earlier return names a
    // report that was not written.
    result.report = reportPath;
    QTextStream& out = file.stream();

    AwardCreditUpdateProgress& window = awardCreditUpdateProgress();
    window.setCaption(QStringLiteral("Varnoke WPX Credit Update"));
    window.Reset();
    window.show(0);

    // The optional stays empty when the workbook cannot be opened. The sheet loop is then skipped,
    // and the summary is still written with its one error.
    std::optional<platform::office::SpreadsheetReader> book;
    try {
        book.emplace(path);
    } catch (const platform::Error& e) {
        // Not a workbook: said in the report, which is opened, where the run
        // would end with no more than an error-log line and no word to the
        // operator.
        out << e.description();
        file.endLine();
        ++n.errors;
        show(window.ErrorCountDisplay, n.errors);
    }

    dao::WriteBatch batch(CorvelModule::GetLogDatabase());
    platform::forms::TimeSlicedYield slice;
    // Sorting by start time puts the earliest match first, and credit() works on the record the
    // search stands on. Of two QSOs with the same call, band and day, the earlier gets the credit.
    const QString sort = CorvelModule::QSOFieldName(Item::QSO_Begin);
    static const QStringList categories{"MIXED", "SSB", "CW", "DIGITAL"};
    for (int s = 0; book && s < book->sheetCount(); ++s) {
        CreditRow row;
        // The whole name must match after upper-casing: Mixed is read, whereas a sheet called CW 2
        // is skipped.
        row.category = book->sheetName(s).toUpper();
        if (!categories.contains(row.category))
            continue;
        window.Phase.setCaption(QStringLiteral("processing ") + row.category + QStringLiteral(" credits"));
        // The loop has no upper limit; the first blank call cell ends the sheet, so rows below a
        // gap are not read. The number shown is the row less one, row 2 being credit 1.
        for (int r = 2;; ++r) {
            row.call = book->cell(s, r, 1);
            window.SheetCreditNumber.setCaption(QString::number(r - 1));
            if (row.call.trimmed().isEmpty())
                break;
            row.prefix = book->cell(s, r, 2);
            row.date = book->cell(s, r, 3);
            row.band = book->cell(s, r, 4);
            // Column 5 is passed over, because the mode category comes from the sheet's name.
            row.continent = book->cell(s, r, 6);
            double when = 0;
            const bool dated = CreditImport::ReadDate(row.date.trimmed(), when);
            column(out, row.call, 16);
            column(out, row.prefix, 14);
            // A date that can be read is printed in one fixed form; otherwise the cell's own text
            // is printed, so the operator can see what was rejected.
            column(out, dated ? platform::ole::toQDateTime(when).toString(QStringLiteral("yyyy-MM-dd")) : row.date, 14);
            column(out, row.band, 8);
            column(out, row.category, 12);
            column(out, row.continent, 8);
            QString where;
            bool dateUnreadable = false;
            // An unreadable date is the sole reason criteria() returns false, so the message can
            // be this specific.
            if (!criteria(row, where, dateUnreadable)) {
                out << QStringLiteral("invalid date");
                show(window.ErrorCountDisplay, ++n.errors);
            } else if (dao::Recordset qso = CreditImport::FindShownQSOs(where, sort); !qso.isOpen()) {
                out << QStringLiteral("not found in log");
                show(window.NotFoundCountDisplay, ++n.notFound);
            } else {
                // A QSO that cannot take the change ends the run (the QSOs
                // saved before it stay saved).
                out << credit(row, qso, n, result.changed);
                qso.close();
            }
            file.endLine();
            if (slice.due())
                slice.yield();
        }
    }
    // The batch covers the rows of all sheets and is ended before the summary is written.
    batch.end();

    window.Phase.setCaption(QStringLiteral("summarizing"));
    file.writeLine(QString());
    file.writeLine(QString());
    file.writeLine(QStringLiteral("Summary"));
    file.writeLine(QString());
    const std::pair<const char*, qint32> summary[] = {{"QSOs newly granted WPX credit", n.credits},
                                                      {"Logged prefixes corrected", n.corrected},
                                                      {"Incorrect prefixes reported", n.incorrect},
                                                      {"QSOs not found", n.notFound},
                                                      {"Errors", n.errors}};
    for (const auto& [label, count] : summary) {
        column(out, QString::fromLatin1(label), 32);
        Common::PrintRightField(out, QString::number(count), 6, 0);
        file.endLine();
        file.writeLine(QString());
    }
    window.Phase.setCaption(QStringLiteral("closing files"));
    window.SheetCreditNumber.setCaption(QString());
}

} // namespace

// Only the hooks are set here; run() does the import, and CreditImport::Run calls it between its
// own steps.
QString UpdateWPXAwardCredit() {
    CreditImport::RunHooks hooks;
    // The option is read when the hook is called, not when the hooks are set up.
    hooks.recompute = [] { return Options::RealtimeProgressDisplayCheck(3); };
    hooks.phase = [](const QString& phase) {
        awardCreditUpdateProgress().Phase.setCaption(phase);
        if (phase == QLatin1String("complete"))
            Common::DebugLog(kTrace + QStringLiteral(": complete"));
    };
    return CreditImport::Run(kTrace, run, hooks);
}

} // namespace WPXModule
