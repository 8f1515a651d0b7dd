#include "reports/awardreports/WPXSubmission.h"

#include "awards/QSLConfirmationLetters.h"
#include "awards/QSOCreditPredicates.h"
#include "awards/SubmissionMark.h"
#include "awards/kit/AwardUpdates.h"
#include "awards/dxcc/DXCCProgressUpdate.h"
#include "awards/wpx/WPXModule.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/ReportFiles.h"
#include "common/TextHelpers.h"
#include "logdb/LogDisplayNotices.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/qso/QSORecord.h"
#include "logdb/qso/QSORowStore.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "platform/core/OleDate.h"
#include "platform/dao/Collation.h"
#include "platform/dao/WriteBatch.h"
#include "platform/ui/Dialogs.h"
#include "reports/LogReportAbort.h"
#include "reports/ReportFile.h"
#include "reports/ReportRun.h"
#include "reports/awardreports/ReportSteps.h"
#include "reports/awardreports/SubmissionLines.h"

#include <QFile>
#include <QTextStream>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace WPXModule {

namespace {

constexpr int kCards = 1, kLoTW = 2, kEQSL = 4;
constexpr int kMarkCommitSpacingMs = 1000, kMarkCheckpointSpacingMs = 8000;

bool oneOf(const QString& letter, const char* letters) {
    return letter.size() == 1 && QString::fromLatin1(letters).contains(letter);
}

QString yesOrNo(bool yes) { return yes ? QStringLiteral("Y") : QStringLiteral("N"); }

double dateValue(const dao::Recordset& q, int item, double none) {
    const dao::Value v = q.value(CorvelModule::QSOFieldName(item));
    bool ok = false;
    const double d = v.isNull() ? none : v.toDouble(&ok);
    return v.isNull() || !ok ? none : d;
}

// A displayed QSO that has a prefix, as the scan reads it: its bookmark,
// whether a chosen source confirms it, its level (the report's 5 verified,
// 4 submitted, 0 else; the assembly's 0-5) and, for the assembly, its band
// and mode columns.
struct Entry {
    dao::Bookmark at;
    // Counted: already submitted or verified, or confirmed through a chosen
    // source (chosen).
    bool counted = false;
    bool chosen = false;
    qint16 level = 0;
    qint16 band = 0, mode = 0;
};

// The filter and caption the display takes while the report runs: the
// award's filter, combined with the display's own when it has one.
struct AwardView {
    QString filter, caption;
};
AwardView awardView(const QString& award, const QString& awardFilter, const QString& filter, const QString& caption) {
    if (awardFilter.isEmpty())
        return {filter, caption};
    if (filter.isEmpty())
        return {awardFilter, award};
    const QString head = QStringLiteral("Filter: ");
    const QString old = caption.size() > head.size() && caption.startsWith(head) ? caption.mid(head.size()) : filter;
    return {awardFilter + QStringLiteral(" and ") + filter, award + QStringLiteral(" and (") + old + QLatin1Char(')')};
}

class SubmissionFile {
public:
    // Opens the file when asked; false (after telling why) when it cannot be written.
    bool open(const WPXSubmissionRequest& r, const QString& pathname) {
        platform::Dialogs& dialogs = platform::Dialogs::current();
        file_.setFileName(pathname);
        if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            dialogs.msgBox(QStringLiteral("Unable to generate Submission File in ") + pathname + QStringLiteral(", :") +
                               file_.errorString(),
                           platform::vbOKOnly, CorvelModule::GetProgramName());
            return false;
        }
        if (r.email.size() < 3 || !r.email.contains(QLatin1Char('@'))) {
            file_.close();
            dialogs.msgBox(QStringLiteral("Unable to generate Submission File: Email Address specified on the "
                                          "Configuration window's Default tab is not valid"),
                           platform::vbOKOnly, CorvelModule::GetProgramName());
            return false;
        }
        out_.setDevice(&file_);
        out_.setEncoding(QStringConverter::Latin1);
        out_ << r.email << "\r\ncall,WPX,date,band,mode,cont,card,LoTW,eQSL AG\r\n";
        return true;
    }
    bool isOpen() const { return file_.isOpen(); }
    void write(const QStringList& fields) { out_ << fields.join(QLatin1Char(',')) << "\r\n"; }
    void close() {
        if (!file_.isOpen())
            return;
        out_.flush();
        file_.close();
    }

private:
    QFile file_;
    QTextStream out_;
};

void writeHeader(CorvelModule::ReportFile& file) {
    QTextStream& out = file.stream();
    CorvelModule::PrintSubmissionHeader(out, QStringLiteral("WPX"), 14,
                                        {{"Callsign", 16}, {"Date & Time", 20}, {"Band", 8}, {"Mode", 8}, {"Sent Via", 10},
                                         {"Card Cfm", 11}, {"LotW Cfm", 11}, {"eQSL Cfm", 11}, {"WPX Status", 12}});
    file.endLine();
}

// The columns of a listed QSO that the report and the assembly write
// differently: the card's and LoTW's confirmation and the WPX status.
struct StatusColumns {
    QString card, lotw, status;
};

// The line of the QSO at the row, listed as the count-th of the report.
QString qsoLine(const dao::Recordset& q, int count, const QString& prefix, const StatusColumns& columns) {
    using namespace CorvelModule;
    QString line;
    QTextStream out(&line);
    const std::array<QString, 4> texts = reportsteps::QSORowTexts(q);
    Common::PrintRightField(out, QString::number(count), 6, 0);
    out << "  ";
    Common::PrintLeftField(out, prefix, 14);
    Common::PrintField(out, texts[0], 16);
    Common::PrintField(out, texts[1], 20);
    Common::PrintField(out, texts[2], 8);
    Common::PrintField(out, texts[3], 8);
    Common::PrintField(out, GetQSOField(q, Item::QSL_SENT_VIA), 10);
    Common::PrintField(out, columns.card, 11);
    Common::PrintField(out, columns.lotw, 11);
    Common::PrintField(out, eQSLAGStatus(q), 11);
    Common::PrintField(out, columns.status, 12);
    PrintQSLNumber(out, GetQSOField(q, Item::APP_Varnoke_QSL_NUMBER));
    out.flush();
    return line;
}

// The report's QSO at the row (and its line of the file).
void writeQSO(CorvelModule::ReportFile& file, SubmissionFile& csv, const dao::Recordset& q, int count, const QString& prefix) {
    using namespace CorvelModule;
    const QString card = GetQSOField(q, Item::QSL_Rcvd);
    const QString lotw = LotWStatus(q);
    const bool cardYes = oneOf(card.toUpper(), "VSYEBM"), lotwYes = oneOf(lotw, "VSY");
    file.stream() << qsoLine(q, count, prefix,
                             {cardYes ? QStringLiteral("Y") : card, lotwYes ? QStringLiteral("Y") : lotw,
                              GetQSOField(q, Item::WPXVerified)});
    file.endLine();
    if (csv.isOpen()) {
        const double begin = dateValue(q, Item::QSO_Begin, std::numeric_limits<double>::quiet_NaN());
        csv.write({GetQSOField(q, Item::Call), GetQSOField(q, Item::PFX),
                   std::isnan(begin) ? QString() : platform::ole::isoDate(std::floor(begin)), GetQSOField(q, Item::Band),
                   GetQSOField(q, Item::Mode), GetQSOField(q, Item::CONT), yesOrNo(cardYes), yesOrNo(lotwYes),
                   yesOrNo(oneOf(eQSLAGStatus(q), "YSV"))});
    }
}

bool confirmedThroughChosen(const dao::Recordset& q, int sources) {
    using namespace CorvelModule;
    return ((sources & kCards) && ConfirmedViaCard(q)) || ((sources & kEQSL) && ConfirmedViaeQSLAG(q)) ||
           ((sources & kLoTW) && ConfirmedViaLotW(q));
}

// The assembly's level of a counted QSO: 4 submitted, 5 verified, 0 invalid
// for WPX; else 3 when confirmed by card, LoTW or an AG member's eQSL, 2 when
// a card was requested and is recorded as received "R", 1 worked.
qint16 wpxAssemblyLevel(const dao::Recordset& q, const QString& verified) {
    using namespace CorvelModule;
    if (const qint16 marked = SubmissionMark::MarkedLevel(verified); marked >= 0)
        return marked;
    const QString card = GetQSOField(q, Item::QSL_Rcvd).toUpper();
    if (oneOf(card, "YSVEBM") || oneOf(GetQSOField(q, Item::APP_Varnoke_LotW_QSL_RCVD).toUpper(), "YSV") ||
        (oneOf(GetQSOField(q, Item::APP_Varnoke_EQSL_QSL_RCVD).toUpper(), "YSV") &&
         GetQSOField(q, Item::APP_Varnoke_EQSL_MEMBER).toUpper() == QLatin1String("A")))
        return 3;
    return card == QLatin1String("R") && GetQSOField(q, Item::QSL_Sent).toUpper() == QLatin1String("Y") ? 2 : 1;
}

// What the scan reads of the QSO at the row, which has a prefix: its sort
// key is the scan's own order, so only its bookmark, sources, level and
// columns are taken.
Entry entryOf(const dao::Recordset& scan, int sources, bool assembly) {
    using namespace CorvelModule;
    using namespace WPXProgressTableDefinitions;
    Entry e;
    e.at = scan.bookmark();
    e.chosen = confirmedThroughChosen(scan, sources);
    const QString w = GetQSOField(scan, Item::WPXVerified).toUpper();
    e.counted = e.chosen || w == QLatin1String("V") || w == QLatin1String("S");
    if (!assembly) {
        e.level = w == QLatin1String("V") ? 5 : w == QLatin1String("S") ? 4 : 0;
    } else if (e.counted) {
        e.level = wpxAssemblyLevel(scan, w);
        e.band = WPXBandIndex(GetQSOField(scan, Item::Band));
        e.mode = e.band == NoBandColumn ? qint16(NoModeColumn)
                                        : WPXModule::WPXModeColumn(GetQSOField(scan, Item::Mode).toUpper());
    }
    return e;
}

// The assembly's tally of one prefix: per WPXProgress column the best
// level seen (and the count of confirmed QSOs), the QSO that fills a band
// and a mode column at once (or the mode column of a band already filled),
// and the QSO that fills the one column. An entry at 3 is a live candidate;
// 4 and 5 close the column (submitted or verified already).
class WPXAssembly {
public:
    WPXAssembly(CorvelModule::ReportFile& file, dao::Recordset& scan) : file_(file), scan_(scan) {}

    // The columns the operator seeks, read at the start of each prefix.
    void readSought();
    // A counted QSO of the prefix.
    void add(const Entry& qso);
    // The prefix ended: its picks submitted and listed, the tally cleared.
    void prefixEnded(int& listed);

private:
    struct Candidate {
        qint16 status = 0;
        dao::Bookmark at;
        int band = 0, mode = 0;
        int confirmed = 0;
    };
    using Table = std::array<Candidate, WPXProgressTableDefinitions::kColumnCount>;

    static void store(Candidate& entry, const Entry& qso) {
        entry.status = 3;
        entry.at = qso.at;
        entry.band = qso.band;
        entry.mode = qso.mode;
    }
    void take(Candidate entry, int& listed);
    bool submitQSO(const Candidate& entry, int count);
    void markAsSubmitted(int band, int mode);

    CorvelModule::ReportFile& file_;
    dao::Recordset& scan_;
    std::array<bool, WPXProgressTableDefinitions::kColumnCount> sought_{};
    Table best_{}, pair_{}, single_{};
};

constexpr int kWPXMixed = WPXProgressTableDefinitions::MixedColumn;
// The band columns, then the mode columns, in the order the passes take them.
constexpr std::array<int, 14> kWPXPassColumns = {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 16, 17};

void WPXAssembly::readSought() {
    sought_.fill(false);
    sought_[kWPXMixed] = Options::WPXCheck();
    for (int c = 3; c <= 13; ++c)
        sought_[size_t(c)] = Options::WPXBandCheck(c - 3);
    for (int c = 15; c <= 17; ++c)
        sought_[size_t(c)] = Options::WPXModeCheck(c - 14);
}

void WPXAssembly::add(const Entry& qso) {
    using namespace WPXProgressTableDefinitions;
    const qint16 b = qso.band, m = qso.mode, level = qso.level;
    // A band outside 160M-6M or a mode of no WPX mode group counts for
    // nothing, Mixed included. The mode "mixed" has the Mixed column for its
    // mode column: such a QSO fills its band and Mixed, no mode.
    if (b < 3 || b > 13 || (m != MixedColumn && (m < SSBColumn || m > DigitalColumn)))
        return;
    Candidate &bestB = best_[size_t(b)], &bestM = best_[size_t(m)], &mixed = best_[kWPXMixed];
    if (level >= 3) {
        ++bestB.confirmed;
        ++bestM.confirmed;
    }
    if (sought_[kWPXMixed] && mixed.status < level) {
        if (level == 3)
            store(mixed, qso);
        else
            mixed.status = level;
    }
    if (sought_[size_t(b)] && bestB.status < level) {
        if (level == 3) {
            bestB.status = 3;
            if (sought_[size_t(m)] && bestM.status < 3) {
                for (Candidate* e : {&pair_[size_t(b)], &pair_[size_t(m)], &single_[size_t(b)], &single_[size_t(m)]})
                    store(*e, qso);
                bestM.status = 3;
            } else {
                store(single_[size_t(b)], qso);
            }
        } else {
            bestB.status = level;
            if (level > 3)
                pair_[size_t(b)].status = pair_[size_t(m)].status = single_[size_t(b)].status = level;
        }
    }
    if (sought_[size_t(m)] && bestM.status < level) {
        if (level == 3) {
            bestM.status = 3;
            // The first confirmed QSO of its mode on a band already filled
            // pairs up; on a band not sought it stands alone.
            if (!sought_[size_t(b)])
                store(single_[size_t(m)], qso);
            else if (bestB.status >= 3)
                store(pair_[size_t(m)], qso);
        } else {
            bestM.status = level;
            if (level > 3)
                pair_[size_t(m)].status = pair_[size_t(b)].status = single_[size_t(m)].status = level;
        }
    }
}

void WPXAssembly::prefixEnded(int& listed) {
    readSought();
    // Pairs before singles; in each, the columns only one QSO fills first.
    for (const Table* table : {&pair_, &single_})
        for (const bool onlyOne : {true, false})
            for (const int c : kWPXPassColumns)
                if (sought_[size_t(c)] && (*table)[size_t(c)].status == 3 &&
                    (!onlyOne || best_[size_t(c)].confirmed == 1))
                    take((*table)[size_t(c)], listed);
    if (sought_[kWPXMixed] && best_[kWPXMixed].status == 3)
        take(best_[kWPXMixed], listed);
    best_ = pair_ = single_ = Table{};
}

void WPXAssembly::take(Candidate entry, int& listed) {
    if (submitQSO(entry, listed + 1))
        ++listed;
    markAsSubmitted(entry.band, entry.mode);
}

// The QSO marked submitted ("S") and, once that is saved, listed. A QSO
// whose save fails is named in the error log and not listed (its columns
// still close for this run, so that it is not tried again).
bool WPXAssembly::submitQSO(const Candidate& entry, int count) {
    using namespace CorvelModule;
    int state = 4;
    try {
        scan_.setBookmark(entry.at);
        state = 5;
        const QString card = GetQSOField(scan_, Item::QSL_Rcvd);
        const QString lotw = LotWStatus(scan_);
        const auto yes = [](const QString& letter) { return oneOf(letter, "VS") ? QStringLiteral("Y") : letter; };
        const QString line = qsoLine(scan_, count, GetQSOField(scan_, Item::PFX).trimmed(),
                                     {yes(card), yes(lotw), QStringLiteral("C")});
        state = 6;
        scan_.edit();
        SubmissionMark::MarkSubmitted(scan_, SubmissionMark::WPX);
        state = 7;
        StoreQSORecordset(scan_);
        file_.stream() << line;
        file_.endLine();
        return true;
    } catch (const std::exception& e) {
        try {
            scan_.cancelUpdate();
        } catch (...) {
        }
        Common::ReportError(e, QStringLiteral("WPXModule.SubmitQSO, State = ") + QString::number(state));
        return false;
    }
}

void WPXAssembly::markAsSubmitted(int band, int mode) {
    for (const int c : {kWPXMixed, band, mode})
        if (best_[size_t(c)].status <= 3)
            best_[size_t(c)].status = pair_[size_t(c)].status = single_[size_t(c)].status = 4;
}

} // namespace

bool GenerateWPXSubmission(qint16 kind, QString& reportPath, const WPXSubmissionRequest& request) {
    using namespace CorvelModule;
    if (kind != 1 && kind != 2)
        return false;
    const bool assembly = kind == 2;
    int state = 0;
    SubmissionFile csv;
    try {
        const double now = ReportLocalNow();
        platform::Dialogs& dialogs = platform::Dialogs::current();
        if (!assembly && request.award.isEmpty()) {
            dialogs.msgBox(QStringLiteral("no WPX Award has been selected"), platform::vbOKOnly, GetProgramName());
            return false;
        }
        const QString title = assembly ? QStringLiteral("Worked All Prefixes Submission Assembly")
                                       : QStringLiteral("Worked All Prefixes ") + request.award + QStringLiteral(" Submission");
        const QString callsign = Options::MyCallsign();
        if (reportPath.isEmpty())
            reportPath = DefaultReportPathname(callsign, title, now, QStringLiteral(".txt"));
        state = 1;
        if (!OpenReportFile(reportPath)) {
            reportsteps::TellCannotOpen(reportPath, "a log report");
            return false;
        }
        ReportFile& file = TheReportFile();
        const ReportFileCloser closer;
        const int sources = request.sources & 7;
        if (sources == 0) {
            dialogs.msgBox(QStringLiteral("QSL cards and eQSL confirmations and LotW confirmations are all disabled "
                                          "for inclusion in submissions, which means that nothing will be submitted"),
                           platform::vbOKOnly, GetProgramName());
            return false;
        }
        Common::DebugLog(QStringLiteral("WPXModule.GenerateWPXSubmissionReport: start"));
        state = 2;
        const bool fileAsked = !assembly && request.submissionFile;
        const bool fileWritten =
            fileAsked &&
            csv.open(request, DefaultReportPathname(callsign, title + QStringLiteral(" File"), now, QStringLiteral(".csv")));
        if (fileAsked && !fileWritten && request.fileRefused)
            request.fileRefused();
        // The report narrows the display itself to the award chosen (and
        // puts the display's own filter back at the end); both runs sort it
        // by prefix.
        LogDisplayFilterLink& filters = Link<LogDisplayFilterLink>::current();
        const QString awardFilter = assembly ? QString() : BuildWPXReportFilter(request.award);
        const QString oldFilter = filters.GetLogFilter(), oldCaption = filters.FilterCaption();
        const AwardView view = awardView(request.award, awardFilter, oldFilter, oldCaption);
        if (!awardFilter.isEmpty())
            filters.FilterDisplay(view.filter, view.caption, false);
        const QString caption = filters.FilterCaption();
        state = 3;
        const QString sort = sources == kLoTW ? QStringLiteral("PFX, APP_Varnoke_LotW_QSLRDATE")
                                              : QStringLiteral("PFX, qso_begin desc");
        filters.SortLog(sort);
        state = 4;
        // The run's recordset: the display's QSOs in the display's sort, by
        // prefix.
        dao::Recordset& display = LogDisplayRecordset();
        dao::Recordset scan;
        if (display.isOpen()) {
            dao::Recordset copy = display.clone();
            if (!awardFilter.isEmpty())
                copy.setFilter(awardFilter);
            copy.setSort(sort);
            scan = copy.openRecordset();
            copy.close();
        }
        state = 6;
        const qint64 total = scan.isOpen() ? scan.recordCount() : 0;
        const QString count = QString::number(total);
        ReportRun progress(assembly ? QStringLiteral("Assembling an WPX Submission (") + count + QStringLiteral(" QSOs)")
                                    : QStringLiteral("Generating WPX Submission Report (") + count + QStringLiteral(" QSOs)"),
                           QStringLiteral("Progress of WPX Submission generation"));
        file.writeLine(callsign.toUpper() + QLatin1Char(' ') + title + QStringLiteral(" Report ") +
                       ReportDateFormat(now, QString()));
        file.writeLine(QStringLiteral("Log ") + caption);
        file.writeLine(QString());
        QString via;
        if (sources & kCards)
            via = QStringLiteral("QSL card");
        if (sources & kEQSL)
            via += via.isEmpty() ? QStringLiteral("eQSL") : QStringLiteral(" and eQSL");
        if (sources & kLoTW)
            via += via.isEmpty() ? QStringLiteral("LotW") : QStringLiteral(" and LotW");
        file.writeLine(QStringLiteral("Limited to QSOs confirmed via ") + via);
        file.writeLine(QString());
        state = 10;
        file.writeLine(assembly ? QStringLiteral("QSOs added to submission") : QStringLiteral("QSOs in submission"));
        file.writeLine(QString());
        writeHeader(file);
        state = 12;
        // The assembly's marks go to the log in a batch, committed once a
        // second at the yields and at every other pause, its checkpoints 8 s
        // apart: the marks land on rows all over a large log, and a longer
        // transaction writes a page that several of them change once. Each
        // mark saved stays whatever ends the run.
        std::unique_ptr<dao::WriteBatch> batch;
        if (assembly && total > 0)
            batch = std::make_unique<dao::WriteBatch>(GetLogDatabase(), kMarkCommitSpacingMs, kMarkCheckpointSpacingMs);
        WPXAssembly picks(file, scan);
        int listed = 0;
        // The current group: the prefix of its first counted QSO; the report
        // keeps its first QSO of the highest mark (verified before
        // submitted), the assembly hands each counted QSO to its tally.
        bool inGroup = false;
        QString groupPrefix;
        std::optional<Entry> best;
        // The group ends: the report lists its QSO when a chosen source
        // confirms it, the assembly chooses and marks; the scan then goes on
        // from where it stood.
        const auto endGroup = [&] {
            const bool atRow = !scan.eof();
            const dao::Bookmark here = atRow ? scan.bookmark() : dao::Bookmark{};
            if (assembly) {
                state = 17;
                picks.prefixEnded(listed);
            } else if (best && best->level >= 4 && best->chosen) {
                state = 16;
                scan.setBookmark(best->at);
                writeQSO(file, csv, scan, ++listed, GetQSOField(scan, Item::PFX).trimmed());
            }
            if (atRow)
                scan.setBookmark(here);
            inGroup = false;
            best.reset();
        };
        qint64 passed = 0;
        if (total > 0)
            scan.moveFirst();
        for (;;) {
            state = 14;
            if (GetAbortLogReport() || !LogOpen())
                break;
            state = 15;
            const bool atEnd = scan.eof();
            QString prefix;
            if (!atEnd && !IgnoreQSO(GetQSOField(scan, Item::Call)))
                prefix = GetQSOField(scan, Item::PFX).trimmed();
            if (inGroup && (atEnd || (!prefix.isEmpty() && dao::compareText(prefix, groupPrefix) != 0)))
                endGroup();
            if (atEnd)
                break;
            state = 40;
            if (!prefix.isEmpty()) {
                const Entry e = entryOf(scan, sources, assembly);
                if (e.counted) {
                    if (!inGroup) {
                        inGroup = true;
                        groupPrefix = prefix;
                        if (assembly)
                            picks.readSought();
                    }
                    if (assembly)
                        picks.add(e);
                    else if (e.level > (best ? best->level : 0))
                        best = e;
                }
            }
            state = 60;
            scan.moveNext();
            // Pending events run; an Abort is seen before the next QSO.
            progress.progress(++passed, total);
        }
        if (batch)
            batch->end();
        state = 74;
        file.endLine();
        file.endLine();
        progress.end();
        csv.close();
        state = 80;
        // Opened for the operator after an abort too, with what it holds so
        // far; a script's appended report is left closed.
        file.close();
        if (!GetReportAppendFlag())
            OpenFinishedReport(reportPath);
        state = 81;
        if (scan.isOpen())
            scan.close();
        if (!assembly)
            logDisplayNotices().showLogGrid();
        if (!awardFilter.isEmpty())
            filters.FilterDisplay(oldFilter, oldCaption, false);
        filters.RestoreSort(false);
        filters.RestoreLogPosition();
        state = 62;
        return fileWritten;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("WPXModule.GenerateWPXSubmission, State = ") + QString::number(state));
        // The display put back on its newest QSO; the partial file is closed
        // unopened.
        Link<LogDisplayFilterLink>::current().RestoreLogPosition();
        csv.close();
        TheReportFile().close();
        return false;
    }
}

} // namespace WPXModule
