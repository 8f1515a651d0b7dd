/*
 * Writes a text report of the prefixes worked under the log's current filter, with a status letter
 * for each award column switched on in the options, followed by totals. The QSOs are read in
 * prefix order, and each is judged to a level from 0 to 5 and assigned a band and a mode column.
 * Its level then raises the per-column states of the current prefix. When the next prefix or the
 * end is reached, those states are printed, added to the totals and cleared, so the grouping
 * depends on the sort order. The same pass can instead serve to offer unconfirmed QSOs to the QSL
 * queue, one for each listed prefix at most.
 */
#include "reports/awardreports/WPXReports.h"

#include "awards/unconfirmed/AddUnconfirmed.h"
#include "awards/kit/AwardNeedCodes.h"
#include "awards/kit/AwardUpdates.h"
#include "awards/dxcc/DXCCProgressUpdate.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/ReportFiles.h"
#include "common/WebShell.h"
#include "common/TextHelpers.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/qso/QSORecord.h"
#include "platform/dao/Collation.h"
#include "platform/ui/Dialogs.h"
#include "reports/AddUnconfirmed.h"
#include "reports/ReportFile.h"
#include "reports/ReportRun.h"

#include <QFile>
#include <QTextStream>

#include <algorithm>
#include <array>
#include <vector>

namespace WPXModule {

namespace {

// Column numbers index the state and total arrays directly. The bands take 3 to 13 and the modes
// 15 to 17, while 2 and 14 collect QSOs that fit no band or no mode and are not reported. Index 0
// is not in the report order either.
constexpr int kColumns = 18, kMixed = 1, kNoBand = 2, kFirstBand = 3, kLastBand = 13, kNoMode = 14,
              kFirstMode = 15, kLastMode = 17;
// The order must follow the column numbers, as the heading is picked by column less kFirstBand:
// column 3 gives 160M and column 13 gives 6M.
const char* const kBandHeadings[] = {"160M", "80M", "60M", "40M", "30M", "20M", "17M", "15M", "12M", "10M", "6M"};
const char* const kModeHeadings[] = {"SSB", "CW", "Digi"};
// Statuses start at 1 here, so status 3 is found at index 2.
const char* const kStatusNames[] = {"Worked", "Requested", "Confirmed", "Submitted", "Verified"};

// What the prefix being read has earned in one column.
struct ColumnState {
    // The highest level met so far for the prefix in this column, where 0 means nothing that
    // counts.
    qint16 status = 0;
    bool needsQSL = false, sentNotN = false;
    // The QSO to offer for a card; it has meaning only while needsQSL is set.
    dao::Bookmark qso;
    bool card = false, lotw = false, eqsl = false;
};

struct ColumnTotals {
    // Indexed by status, with element 0 unused.
    std::array<qint32, 6> status{};
    qint32 card = 0, eqsl = 0, lotw = 0;
};

bool wpxColumnShown(int column) {
    if (column == kMixed)
        return Options::WPXCheck();
    if (column >= kFirstBand && column <= kLastBand)
        return Options::WPXBandCheck(column - kFirstBand);
    // Modes are numbered from 1 for the option, unlike the bands: column 15 asks for mode 1,
    // whereas column 3 asks for band 0.
    if (column >= kFirstMode && column <= kLastMode)
        return Options::WPXModeCheck(column - kNoMode);
    // Columns 0, 2 and 14 end here, so the two catch-all columns are not shown.
    return false;
}

QString wpxHeading(int column) {
    if (column >= kFirstBand && column <= kLastBand)
        return QString::fromLatin1(kBandHeadings[column - kFirstBand]);
    if (column >= kFirstMode && column <= kLastMode)
        return QString::fromLatin1(kModeHeadings[column - kFirstMode]);
    return QStringLiteral("Mix");
}

// The columns in report order: Mixed, the bands, the modes.
constexpr std::array<int, 15> kReportOrder = {1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 16, 17};

// " WRCSV": the letter of a status 0-5.
QString wpxStatusLetter(qint16 status) {
    // Status 0 gives a blank and 3 gives C. A status outside the range gives an empty text instead
    // of reading past the letters.
    return status >= 0 && status <= 5 ? QString(QLatin1Char(" WRCSV"[status])) : QString();
}

bool wpxOneOf(const QString& letter, const char* letters) {
    // The length test is needed because Qt finds an empty text in every string, so a blank item
    // would otherwise count as a mark.
    return letter.size() == 1 && QString::fromLatin1(letters).contains(letter);
}

// One QSO's level for the report (0-5) and the sources that confirm it.
struct QSOLevel {
    qint16 level = 0;
    bool card = false, lotw = false, eqsl = false, sentNotN = false;
};

QSOLevel wpxJudge(const dao::Recordset& rs) {
    using CorvelModule::GetQSOField;
    QSOLevel q;
    const QString sent = GetQSOField(rs, Item::QSL_Sent).toUpper();
    q.sentNotN = sent != QLatin1String("N");
    const QString verified = GetQSOField(rs, Item::WPXVerified).toUpper();
    const QString card = GetQSOField(rs, Item::QSL_Rcvd).toUpper();
    const QString lotw = GetQSOField(rs, Item::APP_Varnoke_LotW_QSL_RCVD).toUpper();
    const QString eqsl = GetQSOField(rs, Item::APP_Varnoke_EQSL_QSL_RCVD).toUpper();
    // An eQSL confirmation counts only when the member item is A.
    const bool ag = GetQSOField(rs, Item::APP_Varnoke_EQSL_MEMBER).toUpper() == QLatin1String("A");
    const bool cardMark = wpxOneOf(card, "YSVEBM"), lotwMark = wpxOneOf(lotw, "YSV"), eqslMark = ag && wpxOneOf(eqsl, "YSV");
    // Credit already granted or submitted outranks the QSL items. The sources are still noted, so
    // that the prefix appears in the "via" lines of the totals.
    if (verified == QLatin1String("V") || verified == QLatin1String("S")) {
        q.level = verified == QLatin1String("V") ? 5 : 4;
        q.card = cardMark;
        q.lotw = lotwMark;
        q.eqsl = eqslMark;
        return q;
    }
    // Level 0 with no sources is returned, so this QSO neither raises a status nor marks a column.
    if (verified == QLatin1String("I"))
        return q;
    q.level = 1;
    // The QSO loses its worked level only when card, LotW and eQSL are all X. With two X and the
    // third blank, it stays at 1.
    int rejected = 0;
    if (cardMark) {
        q.level = 3;
        q.card = true;
    } else if (card == QLatin1String("R")) {
        // A request counts only if the card was also sent; R without a sent Y leaves the QSO at
        // worked.
        if (sent == QLatin1String("Y"))
            q.level = 2;
    } else if (card == QLatin1String("X")) {
        ++rejected;
    }
    // This can lift a QSO from requested to confirmed, since a LotW mark stands on its own.
    if (lotwMark) {
        q.level = 3;
        q.lotw = true;
    } else if (lotw == QLatin1String("X")) {
        ++rejected;
    }
    if (wpxOneOf(eqsl, "YSV")) {
        // An eQSL received without the A membership changes nothing: it does not confirm the QSO,
        // and it is not a rejection.
        if (ag) {
            q.level = 3;
            q.eqsl = true;
        }
    } else if (eqsl == QLatin1String("X")) {
        ++rejected;
    }
    if (q.level == 1 && rejected == 3)
        q.level = 0;
    return q;
}

// The band and mode columns of a QSO; the mode is not looked at off the bands.
std::pair<int, int> wpxColumnsOf(const dao::Recordset& rs) {
    using namespace WPXProgressTableDefinitions;
    // Gives the pair of column numbers for a QSO, with kNoBand or kNoMode where it has no place.
    const int band = WPXBandIndex(CorvelModule::GetQSOField(rs, Item::Band));
    if (band == kNoBand)
        return {band, kNoMode};
    const QString mode = CorvelModule::GetQSOField(rs, Item::Mode);
    int column = WPXModeIndex(mode);
    // A mode without a column of its own is placed by its category, tried in the order phone, CW,
    // digital.
    if (column == kNoMode)
        column = CountsForWPXPhone(mode) ? 15 : CountsForWPXCW(mode) ? 16 : CountsForWPXDigital(mode) ? 17 : kNoMode;
    return {band, column};
}

void wpxRaise(ColumnState& c, const QSOLevel& q, const dao::Recordset& rs) {
    // A higher level always wins, and on a tie the QSO read first is kept. The exception is two
    // worked QSOs where the first has QSL sent N and the new one does not: the new one then
    // becomes the candidate for a card.
    const bool better = c.status < q.level || (q.level == 1 && c.status == 1 && !c.sentNotN && q.sentNotN);
    if (!better || q.level == 0)
        return;
    c.status = q.level;
    if (q.level == 1) {
        c.needsQSL = true;
        c.sentNotN = q.sentNotN;
        // The bookmark belongs to the recordset being read, so offer() must go back to it in that
        // same recordset.
        c.qso = rs.bookmark();
    } else {
        // Once the column is requested or better, no card is needed for it, whatever worked QSOs
        // came before.
        c.needsQSL = false;
    }
}

void wpxMark(ColumnState& c, const QSOLevel& q) {
    // Sources add up over all QSOs of the prefix. With a card for one QSO and LotW for another,
    // the prefix counts in both "via" lines, so those lines can sum to more than the confirmed
    // total.
    c.card = c.card || q.card;
    c.lotw = c.lotw || q.lotw;
    c.eqsl = c.eqsl || q.eqsl;
}

void wpxCountPrefix(const std::array<ColumnState, kColumns>& states, std::array<ColumnTotals, kColumns>& totals) {
    for (int column = 0; column < kColumns; ++column) {
        const ColumnState& c = states[static_cast<size_t>(column)];
        ColumnTotals& t = totals[static_cast<size_t>(column)];
        if (c.status <= 0)
            continue;
        // The totals are partly cumulative. A prefix verified in a column (status 5) adds one to
        // Worked, Confirmed and Verified, but nothing to Requested or Submitted.
        ++t.status[1];
        if (c.status == 2)
            ++t.status[2];
        // The sources count only for a confirmed column. The test matters because a band column
        // can be marked by a QSO whose mode fits no column, and such a QSO does not raise the
        // status.
        if (c.status >= 3) {
            ++t.status[3];
            // Status 3 was counted just above, so only 4 and 5 are added here; otherwise a
            // confirmed prefix would count twice.
            if (c.status > 3)
                ++t.status[static_cast<size_t>(c.status)];
            t.card += c.card ? 1 : 0;
            t.lotw += c.lotw ? 1 : 0;
            t.eqsl += c.eqsl ? 1 : 0;
        }
    }
}

void wpxRight(QTextStream& out, const QString& text) { Common::PrintRightField(out, text, 6, 0); }

void wpxWriteTotals(CorvelModule::ReportFile& file, const std::array<ColumnTotals, kColumns>& totals) {
    QTextStream& out = file.stream();
    for (int i = 0; i < 3; ++i)
        file.endLine();
    // The lead fills 6 + 2 + 14 = 22 places, the same as the index and prefix of the listing, so
    // the totals stand under the listing's columns.
    auto lead = [&out](const QString& label) {
        wpxRight(out, QString());
        out << QStringLiteral("  ");
        Common::PrintLeftField(out, label, 14);
    };
    lead(QStringLiteral("Total"));
    // This table prints Mixed whether or not its box is ticked, and the loops here skip it to
    // avoid a second copy. The source rows further down show it only when ticked.
    wpxRight(out, QStringLiteral("Mixed"));
    for (const int column : kReportOrder)
        if (column != kMixed && wpxColumnShown(column))
            wpxRight(out, wpxHeading(column));
    file.endLine();
    file.endLine();
    for (int status = 1; status <= 5; ++status) {
        lead(QString::fromLatin1(kStatusNames[status - 1]));
        wpxRight(out, QString::number(totals[kMixed].status[static_cast<size_t>(status)]));
        for (const int column : kReportOrder)
            if (column != kMixed && wpxColumnShown(column))
                wpxRight(out, QString::number(totals[static_cast<size_t>(column)].status[static_cast<size_t>(status)]));
        file.endLine();
        file.endLine();
    }
    file.endLine();
    auto sourceRow = [&](const char* label, auto count) {
        // The label takes 22 places at once, matching the width of the lead above.
        Common::PrintLeftField(out, QString::fromLatin1(label), 22);
        for (const int column : kReportOrder)
            if (wpxColumnShown(column))
                wpxRight(out, QString::number(count(totals[static_cast<size_t>(column)])));
        file.endLine();
    };
    sourceRow("Confirmed WPX Prefixes", [](const ColumnTotals& t) { return t.status[3]; });
    sourceRow("   via QSL card", [](const ColumnTotals& t) { return t.card; });
    sourceRow("   via eQSL", [](const ColumnTotals& t) { return t.eqsl; });
    sourceRow("   via LotW", [](const ColumnTotals& t) { return t.lotw; });
}

} // namespace

QString WPXProgressReportPathname(const QString& callsign, double now) {
    return CorvelModule::DefaultReportPathname(callsign, QStringLiteral("Worked All Prefixes Progress"), now,
                                               QStringLiteral(".txt"));
}

// The pathname is both input and output: a name passed in is used, an empty one is replaced by the
// default, and a QSL queue run sets its own name over either.
void GenerateWPXProgressReport(QString& pathname) {
    using namespace CorvelModule;
    // Marks the step reached, for the error report and for the clean-up in the handler. The
    // numbers do not rise in step with the code (11 and 12 come before 4), but each one set after
    // the sort begins is 3 or more, and the handler relies on that.
    int state = 0;
    try {
        const bool addUnconfirmed = GetAddUnconfirmedToQSLQueue();
        const auto& counter = GetQSLQueueCounter();
        // The queue length is taken before anything is added, because the display of additions at
        // the end needs this starting count.
        qint32 queueCount = counter ? counter() : 0;
        const double now = ReportLocalNow();
        if (addUnconfirmed) {
            pathname = GetAddUnconfirmedFilename();
            // An earlier file of this name is removed first, so that its contents do not carry
            // over.
            QFile::remove(pathname);
        } else if (pathname.isEmpty()) {
            pathname = WPXProgressReportPathname(Options::MyCallsign(), now);
        }
        state = 1;
        if (!OpenReportFile(pathname)) {
            platform::Dialogs::current().msgBox(QStringLiteral("Unable to open the file ") + pathname +
                                                    QStringLiteral(" for output; a log report cannot be generated"),
                                                platform::vbOKOnly, GetProgramName());
            return;
        }
        ReportFile& file = TheReportFile();
        const ReportFileCloser closer;
        state = 2;
        Common::DebugLog(QStringLiteral("WPXModule.GenerateWPXProgressReport: start"));
        // The Log Page Display is sorted by prefix for the run and its own sort
        // and position are put back at the end; the QSOs are read in prefix
        // order through a copy of their own.
        LogDisplayFilterLink& display = Link<LogDisplayFilterLink>::current();
        // Used by the finished and the aborted run. The exception handler repeats the calls
        // itself, because this lambda is out of scope there.
        const auto restoreDisplay = [&display] {
            display.RestoreSort(false);
            display.RestoreLogPosition();
        };
        // Set before the sort is touched, so that a failure within SortLog also has the old sort
        // put back.
        state = 3;
        display.SortLog(QSOFieldName(Item::PFX));
        state = 11;
        const dao::Recordset& log = LogRecordset();
        // Taking over the display's filter limits the report to the QSOs shown there.
        const QString filter = log.isOpen() ? log.filter() : QString();
        dao::Recordset qsos =
            GetLogDatabase().openRecordset(QStringLiteral("QSOs"), filter, QSOFieldName(Item::PFX));
        state = 12;
        const qint64 total = qsos.recordCount();
        ReportRun run(addUnconfirmed ? QStringLiteral("Scanning QSOs for needed WPX QSLs (") + QString::number(total) +
                                           QStringLiteral(" QSOs)")
                                     : QStringLiteral("Generating Worked All Prefixes Progress Report (") +
                                           QString::number(total) + QStringLiteral(" QSOs)"),
                      QStringLiteral("Progress of WPX Report generation"));
        state = 4;
        QTextStream& out = file.stream();
        file.writeLine(Options::MyCallsign().toUpper() + QStringLiteral(" Worked All Prefixes Progress Report ") +
                       ReportDateFormat(now, QString()));
        file.writeLine(QStringLiteral("Log ") + Link<LogDisplayFilterLink>::current().FilterCaption());
        file.endLine();
        file.endLine();
        // A status column stands for each box ticked: with none, the report
        // says where to tick them rather than listing bare prefixes.
        if (std::none_of(kReportOrder.begin(), kReportOrder.end(), wpxColumnShown)) {
            file.writeLine(QStringLiteral("No WPX box (Mixed, a band or a mode) is checked on the Configuration window's "
                                          "Bands & Modes tab, so no status column is shown; check the WPX awards you "
                                          "pursue there"));
            file.endLine();
        }
        state = 10;
        wpxRight(out, QStringLiteral("Index"));
        out << QStringLiteral("  ");
        Common::PrintLeftField(out, QStringLiteral("Prefix"), 14);
        for (const int column : kReportOrder)
            if (wpxColumnShown(column))
                wpxRight(out, wpxHeading(column));
        file.endLine();

        // One pass in prefix order: each prefix is listed, offered and counted
        // as soon as the next prefix (or the end) is read, so that an abort
        // keeps the prefixes already complete. The prefixes are told apart as
        // the sort tells texts apart ("w1" and "W1" are one, shown as first
        // met), so that a prefix in two cases is one group.
        const QString none = QStringLiteral("~");
        // The marker means that no prefix has been met yet, which keeps the first prefix from
        // closing a group that does not exist.
        QString previous = none;
        std::array<ColumnState, kColumns> states{};
        std::array<ColumnTotals, kColumns> totals{};
        qint32 index = 0;
        // The QSL queue offer of a listed prefix: its first shown column that
        // needs a card, the walk put back on its row afterwards.
        const auto offer = [&](bool atEnd) {
            // Mixed comes first in this order, and the return after one offer keeps a prefix from
            // queuing several QSOs.
            for (const int column : kReportOrder) {
                const ColumnState& c = states[static_cast<size_t>(column)];
                if (!wpxColumnShown(column) || !c.needsQSL)
                    continue;
                // Past the last QSO there is no current row to come back to, so at the end no
                // bookmark is taken and none restored.
                const dao::Bookmark reading = atEnd ? dao::Bookmark{} : qsos.bookmark();
                qsos.setBookmark(c.qso);
                AddUnconfirmedQSOIfNeeded(qsos, true,
                                          GetQSOField(qsos, Item::APP_Varnoke_EQSL_MEMBER) == QLatin1String("A"),
                                          QStringLiteral("WPX"));
                if (!atEnd)
                    qsos.setBookmark(reading);
                return;
            }
        };
        const auto complete = [&](bool atEnd) {
            state = 17;
            // A QSO raises Mixed together with its band and mode columns or not at all, so a Mixed
            // status of 0 means there is nothing to list. Such a prefix also takes no index
            // number.
            if (states[kMixed].status > 0) {
                state = 18;
                ++index;
                state = 19;
                wpxRight(out, QString::number(index));
                out << QStringLiteral("  ");
                Common::PrintLeftField(out, previous, 14);
                for (const int column : kReportOrder)
                    if (wpxColumnShown(column))
                        wpxRight(out, wpxStatusLetter(states[static_cast<size_t>(column)].status));
                file.endLine();
                state = 22;
                if (addUnconfirmed)
                    offer(atEnd);
            }
            state = 30;
            // Counted after the line is written and before the states are cleared, so the totals
            // agree with the listing.
            wpxCountPrefix(states, totals);
            state = 35;
            // Without this, the next prefix would inherit the statuses and sources of this one.
            states = {};
        };
        bool aborted = false;
        qint64 read = 0;
        // An empty selection skips the walk, and the report still gets its headings and totals of
        // zero.
        if (total > 0) {
            state = 13;
            qsos.moveFirst();
            for (;;) {
                state = 14;
                if (run.progress(read, total)) {
                    aborted = true;
                    break;
                }
                state = 15;
                // The loop makes one extra turn after the last QSO, because the final prefix has
                // no following prefix to close it.
                const bool atEnd = qsos.eof();
                QString prefix;
                if (!atEnd) {
                    const QString call = GetQSOField(qsos, Item::Call);
                    // An ignored QSO is treated as having no prefix. It is passed over without
                    // closing the current group, just like a QSO with a blank PFX.
                    prefix = IgnoreQSO(call) ? QString() : GetQSOField(qsos, Item::PFX);
                }
                const bool started = !prefix.trimmed().isEmpty();
                const bool another = previous == none || dao::compareText(prefix, previous) != 0;
                state = 16;
                // With w1, W1 and W2 in turn, the second QSO joins the first one's group, and W2
                // closes that group before its own QSO is judged.
                if (previous != none && (atEnd || (started && another)))
                    complete(atEnd);
                state = 40;
                if (atEnd)
                    break;
                if (started) {
                    // The spelling is taken only when a new group starts, so w1 followed by W1 is
                    // listed as w1.
                    if (another)
                        previous = prefix;
                    state = 41;
                    const QSOLevel q = wpxJudge(qsos);
                    state = 42;
                    const auto [band, mode] = wpxColumnsOf(qsos);
                    state = 52;
                    if (q.card || q.lotw || q.eqsl) {
                        // The catch-all columns may be marked here too, which does no harm since
                        // they are not printed. Mixed is marked only for a QSO that has both a
                        // band and a mode column.
                        for (const int column : {band, mode})
                            wpxMark(states[static_cast<size_t>(column)], q);
                        if (band != kNoBand && mode != kNoMode)
                            wpxMark(states[kMixed], q);
                    }
                    // A status requires both a band and a mode column, so an unplaced QSO leaves
                    // even the column it does fit at its old status.
                    if (band != kNoBand && mode != kNoMode)
                        for (const int column : {kMixed, band, mode})
                            wpxRaise(states[static_cast<size_t>(column)], q, qsos);
                }
                state = 60;
                qsos.moveNext();
                ++read;
            }
        }
        state = 65;
        // An abort lists the prefixes already complete; the one in progress
        // is neither listed nor counted.
        if (aborted && !addUnconfirmed) {
            file.close();
            qsos.close();
            run.end();
            restoreDisplay();
            return;
        }

        state = 71;
        wpxWriteTotals(file, totals);
        AppendSeparator();
        // The file is closed before it is opened for the operator below, so that the viewer finds
        // the whole text.
        file.close();
        qsos.close();
        state = 80;
        run.end();
        // One of three endings applies: a queue run shows its additions, a plain report is opened,
        // and a report in append mode is left unopened.
        if (addUnconfirmed)
            DisplayQSLAdditions(queueCount, QStringLiteral("WPX"));
        else if (!GetReportAppendFlag())
            Common::RunShellExecute(QStringLiteral("Open"), pathname);
        state = 81;
        restoreDisplay();
    } catch (const std::exception& e) {
        // The number tells which step failed, which the exception's own text need not show.
        Common::ReportError(e, QStringLiteral("WPXModule.GenerateWPXProgressReport, State = ") + QString::number(state));
        // The display put back on its newest QSO, in its own sort (not left
        // sorted by prefix under sort buttons that say otherwise); the partial
        // file is closed unopened.
        if (state >= 3)
            Link<LogDisplayFilterLink>::current().RestoreSort(false);
        Link<LogDisplayFilterLink>::current().RestoreLogPosition();
        TheReportFile().close();
    }
}

} // namespace WPXModule
