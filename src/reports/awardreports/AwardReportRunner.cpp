/*
 * Turns the QSOs shown by the log display into a text report with graded rows, one for each code
 * or key met. RunAwardReport drives the run: it opens the report file, writes the header, lets
 * codeList fill the table, opens the display's QSOs through filtered clones, scans them and writes
 * the body. Within the scan, scanQSOs walks the rows, gradeQSO decides whether a QSO counts and
 * under which keys, and gradeKey adds or improves the row of each key. AwardRun carries the table,
 * source and report file between these steps and the hooks of the ReportDescriptor. The list must
 * be loaded before the scan, because a key without a row is dropped unless addUnlistedCodes is
 * set.
 */
#include "reports/awardreports/AwardReportRunner.h"

#include "awards/unconfirmed/AddUnconfirmed.h"
#include "awards/dxcc/DXCCProgressUpdate.h"
#include "awards/QSLConfirmationLetters.h"
#include "common/ErrorLog.h"
#include "common/Link.h"
#include "common/Options.h"
#include "common/ReportFiles.h"
#include "common/TextHelpers.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/links/NotificationLink.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/qso/QSORecord.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "platform/core/Error.h"
#include "platform/dao/Collation.h"
#include "platform/forms/EventLoop.h"
#include "platform/sys/Paths.h"
#include "platform/ui/Dialogs.h"
#include "reference/entities/CallsignLookup.h"
#include "reference/entities/MobileCallsigns.h"
#include "reports/LogReportAbort.h"
#include "reports/ReportFile.h"
#include "reports/ReportRun.h"
#include "reports/awardreports/AwardReportFiles.h"
#include "reports/awardreports/ReportSteps.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <algorithm>

namespace awardreports {

namespace {

// One string shared by the whole program, built at the first call. It is returned by reference so
// that callers can set it and clear it; empty means that no failure is pending.
QString& injectedStoreFailure() {
    static QString description;
    return description;
}

QString storePathname(const QString& file) { return WorkStorePathname(file); }

// Deletes a store's file left at its pathname; false when one is still there.
bool removeStaleStore(const QString& path) {
    const QFileInfo stale(path);
    // exists() follows a symbolic link, so a link whose target is gone reads as absent. The
    // isSymLink test still finds it, as the link itself occupies the pathname.
    if (!stale.exists() && !stale.isSymLink())
        return true;
    QFile::remove(path);
    // Success is judged by looking at the disk again, not by what remove answered. The earlier
    // QFileInfo is not reused because it may hold cached facts from before the deletion.
    return !QFileInfo::exists(path) && !QFileInfo(path).isSymLink();
}

// The member's statement number, when it keeps one.
void at(const ReportDescriptor& report, int state) {
    // The descriptor is const, but the number behind its shared pointer is not, so the run and the
    // member's hooks write to the same counter.
    if (report.state)
        *report.state = state;
}

// Matches exactly one letter, with case: "Y" is in "YSV", while "y", "YS" and the empty text are
// not. The size test comes first, since at(0) needs a character to read.
bool isOneOf(const QString& letter, const char* letters) {
    return letter.size() == 1 && QLatin1String(letters).contains(letter.at(0));
}

void writeDefaultHeader(AwardRun& run, const ReportDescriptor& report) {
    awardreportfiles::WriteAwardReportHeader(*run.file, report.reportName, run.now);
    if (!report.headerLine.isEmpty())
        run.file->writeLine(report.headerLine);
    // WriteAwardReportHeader ends after its two lines, so the empty line that sets off the body is
    // written here, after the optional extra line.
    run.file->writeLine(QString());
}

bool inDateWindow(const ReportDescriptor::DateWindow& window, const dao::Recordset& qso) {
    const dao::Value begin = qso.value(CorvelModule::QSOFieldName(Item::QSO_Begin));
    bool ok = false;
    // A null begin leaves ok false, just as a failed conversion does, so both take unreadableBegin
    // and its value decides whether such QSOs count. With a window from 100 to 200, a begin of 100
    // counts and 200 does not; an unreadableBegin of 150 would let undated QSOs in.
    const double read = begin.isNull() ? 0 : begin.toDouble(&ok);
    const double when = ok ? read : window.unreadableBegin;
    return when >= window.validFrom && when < window.validBefore;
}

// One key of a QSO: found, added or raised in the work table.
void gradeKey(AwardRun& run, const ReportDescriptor& report, const dao::Recordset& qso, const QString& key) {
    at(report, 56);
    // The pointer leads into the table's vector and holds only until the next add, which is why
    // the branch that adds a row returns at once.
    AwardRow* row = run.table.find(key);
    const bool marked = row && row->invalid;
    // A valid confirmed row cannot improve, so the QSO is left before the invalid and status hooks
    // are called. A confirmed row marked invalid goes on, since a valid QSO may still replace it.
    if (row && row->status == AwardStatus::Confirmed && !marked)
        return;
    if (!row && !report.addUnlistedCodes)
        return;
    const bool invalid = report.invalid && report.invalid(run, qso, key);
    at(report, 57);
    // A valid row is not disturbed by an invalid QSO. When there is no row yet, the invalid QSO
    // may still add one, which then carries the mark.
    if (row && invalid && !marked)
        return;
    at(report, row ? 71 : 59);
    const std::optional<AwardStatus> letter = report.status(run, qso);
    if (!letter)
        return;
    // The step number for a replaced row follows the new letter: 73 for confirmed, 75 for
    // requested, 77 for anything else.
    const int replacing = *letter == AwardStatus::Confirmed ? 73 : *letter == AwardStatus::Requested ? 75 : 77;
    if (marked) {
        // Any QSO with a letter replaces an invalid one, even a lower one.
        if (*letter == AwardStatus::None)
            return;
        at(report, replacing);
        // The status is assigned here, not just raised. A row holding an invalid confirmed QSO
        // that meets a valid worked one becomes Worked and valid, and from then on the ordinary
        // rule below applies to it.
        row->status = *letter;
        row->invalid = invalid;
        report.details(run, *row, qso, *letter);
        row->qso = qso.bookmark();
        return;
    }
    if (!row) {
        at(report, 58);
        // When the unlisted hook is set it builds the whole row, code included; otherwise the key
        // itself serves as the code.
        AwardRow added = report.unlisted ? report.unlisted(key, qso) : AwardRow();
        if (!report.unlisted)
            added.code = key;
        // Status and mark are set before the details hook runs, so the hook sees the row as it
        // will be stored. The letter may be None: the row is then kept in the table but neither
        // counted nor listed by the frame's body.
        added.status = *letter;
        added.invalid = invalid;
        at(report, 60);
        report.details(run, added, qso, *letter);
        added.qso = qso.bookmark();
        run.table.add(key, std::move(added));
        return;
    }
    // Without a raised hook only a strictly higher letter wins, so among equal letters the first
    // QSO read stays. With the default sort that is the newest one.
    const bool take = report.raised ? report.raised(*row, *letter, qso) : *letter > row->status;
    if (!take)
        return;
    at(report, replacing);
    // A raised hook may accept a QSO whose letter is not higher, as RaiseKeepingSendable does for
    // a second worked QSO. The details and bookmark then change while the status stays where it
    // was.
    if (*letter > row->status)
        row->status = *letter;
    report.details(run, *row, qso, *letter);
    row->qso = qso.bookmark();
}

// One QSO of the scan, at the source's row.
void gradeQSO(AwardRun& run, const ReportDescriptor& report, const dao::Recordset& qso) {
    using namespace CorvelModule;
    at(report, 51);
    const QString call = GetQSOField(qso, Item::Call);
    // The skip tests come before everything else, so a report with its own scan hook gets them
    // too. The mobile tests are made only when skipMobile is set.
    if (IgnoreQSO(call) || (report.skipMobile && (MaritimeQSO(call) || AeronauticalQSO(call))))
        return;
    // A scan hook takes over completely: selector, dates, codes and the work table's grading are
    // not consulted after it.
    if (report.scan) {
        report.scan(run, qso);
        return;
    }
    at(report, 53);
    if (report.selector && !report.selector(qso))
        return;
    if (report.dates && !inDateWindow(*report.dates, qso))
        return;
    // When codes is set, code is never called. Otherwise a missing key means that the QSO changes
    // nothing.
    if (!report.codes) {
        if (const std::optional<QString> key = report.code(qso))
            gradeKey(run, report, qso, *key);
        return;
    }
    // Each key goes through the full grading, so the status hook may be asked once per key and
    // should give the same letter each time. A key that occurs twice meets its own row the second
    // time and, by the default rule, leaves it alone.
    for (const QString& key : report.codes(qso))
        gradeKey(run, report, qso, key);
}

// The scan: true when it ran to its end, false on the operator's Abort.
// The scan: true when it ran to its end, false on the operator's Abort.
// parts: the source's parts read one after the other (the member's list
// filters), or none for the source alone; shown: the QSOs the caption
// counts (the display's, when the parts stand for its every QSO).
bool scanQSOs(AwardRun& run, const ReportDescriptor& report, std::vector<dao::Recordset>& parts, qint64 shown) {
    // Counts the rows that will be read, over all parts. Parts of 30 and 12 QSOs give 42, the
    // bar's full length, even when shown makes the caption say 500.
    qint64 total = 0;
    if (parts.empty())
        total = run.source.isEmpty() ? 0 : run.source.recordCount();
    for (dao::Recordset& part : parts)
        total += part.isEmpty() ? 0 : part.recordCount();
    if (total == 0) {
        // Nothing to show; a stale Abort must not stop this run's body.
        CorvelModule::ClearAbortLogReport();
        return true;
    }
    at(report, 33);
    CorvelModule::ReportRun frame(report.progressCaption + QString::number(shown < 0 ? total : shown) +
                                      QStringLiteral(" QSOs)"),
                                  report.progressToolTip);
    qint64 done = 0;
    // Without parts the loop still runs once, over the source as it was opened.
    const size_t count = std::max<size_t>(1, parts.size());
    for (size_t p = 0; p < count; ++p) {
        // Hooks reach the QSOs through run.source, so it must follow the part being read. After
        // the loop it stays on the last part, even if that part is empty.
        if (!parts.empty())
            run.source = parts[p];
        dao::Recordset& qsos = run.source;
        if (qsos.isEmpty())
            continue;
        for (qsos.moveFirst(); !qsos.eof(); qsos.moveNext()) {
            at(report, 50);
            // The flag is read before the QSO is graded, so an abort leaves out this QSO and those
            // after it. The rows already graded remain in the table.
            if (report.abortable && CorvelModule::GetAbortLogReport())
                return false;
            if (!report.logQSOFailures) {
                gradeQSO(run, report, qsos);
            } else {
                // The try block surrounds a single QSO, so a failure costs only the grading of
                // that QSO and the walk and its progress go on. Without logQSOFailures the
                // exception leaves the scan and reaches the handler in RunAwardReport.
                try {
                    gradeQSO(run, report, qsos);
                } catch (const std::exception& e) {
                    using namespace CorvelModule;
                    Common::ReportError(e, report.traceName + QStringLiteral(", Call = ") +
                                               GetQSOField(qsos, Item::Call) + QStringLiteral(", QSO_Begin = ") +
                                               GetQSOField(qsos, Item::QSO_Begin));
                }
            }
            at(report, 80);
            frame.progress(++done, std::max<qint64>(total, 1));
        }
    }
    // Read once more because an abort may be asked while the last QSO is graded; the body must
    // then not be written either.
    return !(report.abortable && CorvelModule::GetAbortLogReport());
}

} // namespace

QString StatusLetter(AwardStatus status) {
    switch (status) {
    case AwardStatus::Worked: return QStringLiteral("W");
    case AwardStatus::Requested: return QStringLiteral("R");
    case AwardStatus::Confirmed: return QStringLiteral("C");
    default: return QString();
    }
}

AwardRow& AwardTable::add(const QString& key, AwardRow row) {
    // The row is appended in any case, but only the first one of a key is indexed. After adding
    // "K1" and then "k1" there are two rows, and find gives the first for either spelling. The
    // second still takes part in the counts and in sortedBy.
    const QString folded = dao::foldText(key);
    rows_.push_back(std::move(row));
    if (!keys_.contains(folded))
        keys_.insert(folded, static_cast<int>(rows_.size() - 1));
    // The reference, like the pointer from find, is good only until the next add, which may move
    // the vector's storage. The index stores positions for the same reason.
    return rows_.back();
}

AwardRow* AwardTable::find(const QString& key) {
    const auto it = keys_.constFind(dao::foldText(key));
    return it == keys_.constEnd() ? nullptr : &rows_[static_cast<size_t>(*it)];
}

int AwardTable::workedCount() const {
    // Counts rows, not QSOs, and confirmed rows are included: statuses None, Worked, Requested and
    // Confirmed give 3 here and 1 in confirmedCount.
    return static_cast<int>(
        std::count_if(rows_.begin(), rows_.end(), [](const AwardRow& r) { return r.status != AwardStatus::None; }));
}

int AwardTable::confirmedCount() const {
    return static_cast<int>(std::count_if(rows_.begin(), rows_.end(),
                                          [](const AwardRow& r) { return r.status == AwardStatus::Confirmed; }));
}

std::vector<const AwardRow*> AwardTable::sortedBy(const std::function<QString(const AwardRow&)>& text) const {
    // The text of each row is worked out once and kept beside the row's address, so the sort does
    // not call the function again at every comparison. The addresses returned go stale when a row
    // is added.
    std::vector<std::pair<QString, const AwardRow*>> keyed;
    keyed.reserve(rows_.size());
    for (const AwardRow& r : rows_)
        keyed.emplace_back(text(r), &r);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return dao::compareText(a.first, b.first) < 0; });
    std::vector<const AwardRow*> sorted;
    sorted.reserve(keyed.size());
    for (const auto& k : keyed)
        sorted.push_back(k.second);
    return sorted;
}

// The separator keeps different pairs apart: "AB" with "C" and "A" with "BC" would otherwise give
// the same key. This holds as long as neither part contains the character.
QString JoinKey(const QString& first, const QString& second) { return first + QChar(0x1f) + second; }

AwardStatus FrameStatus(const dao::Recordset& qso, bool lotwCounts, bool eqslCounts, const QString& eqsl,
                        const QString& eqslRequest) {
    using namespace CorvelModule;
    const QString card = GetQSOField(qso, Item::QSL_Rcvd).toUpper();
    const QString lotw = GetQSOField(qso, Item::APP_Varnoke_LotW_QSL_RCVD).toUpper();
    // The order of the tests is the rule: any confirmation that counts wins over a request or an
    // invalid letter elsewhere. A card of "I" with a LotW letter of "Y" is Confirmed when LotW
    // counts; when it does not, the later tests decide.
    if (isOneOf(card, "YSEBMV") || (lotwCounts && isOneOf(lotw, "YSV")) || (eqslCounts && isOneOf(eqsl, "YV")))
        return AwardStatus::Confirmed;
    if (QSLStatus(qso) == QLatin1String("R") || (lotwCounts && LotWStatus(qso) == QLatin1String("R")) ||
        (eqslCounts && eqslRequest == QLatin1String("R")))
        return AwardStatus::Requested;
    // An "X" on the card is not enough by itself: LotW must hold "X" as well. A card of "X" with
    // an empty LotW letter and no request therefore falls through to Worked, unless a counted eQSL
    // letter is "I" or "X".
    if (card == QLatin1String("I") || lotw == QLatin1String("I") ||
        (card == QLatin1String("X") && lotw == QLatin1String("X")) || (eqslCounts && isOneOf(eqsl, "IX")))
        return AwardStatus::None;
    return AwardStatus::Worked;
}

void FrameDetails(AwardRow& row, const dao::Recordset& qso, const QString& eqsl) {
    using namespace CorvelModule;
    // Only what describes the QSO is overwritten. Code, name, status and willQSL stay as they are,
    // since gradeKey and the raised hook look after them.
    row.call = GetQSOField(qso, Item::Call);
    row.begin = qso.value(QSOFieldName(Item::QSO_Begin)).toDouble();
    row.qsoBand = GetQSOField(qso, Item::Band);
    row.mode = GetQSOField(qso, Item::Mode);
    row.qsl = QSLStatus(qso);
    row.lotw = LotWStatus(qso);
    row.eqsl = eqsl;
}

QStringList ItemFields(std::initializer_list<int> items) {
    QStringList names;
    for (const int item : items)
        names << CorvelModule::QSOFieldName(item);
    return names;
}

QStringList FrameReadFields() {
    // RunAwardReport reads these fields when the descriptor names none of its own. They include
    // what FrameStatus and FrameDetails read directly.
    return ItemFields({Item::Band, Item::Call, Item::DXCCID, Item::Mode, Item::QSL_Rcvd, Item::QSL_Sent,
                       Item::QSO_Begin, Item::State, Item::APP_Varnoke_LotW_QSL_RCVD, Item::APP_Varnoke_LotW_QSL_SENT,
                       Item::APP_Varnoke_EQSL_QSL_RCVD, Item::APP_Varnoke_EQSL_QSL_SENT, Item::APP_Varnoke_EQSL_MEMBER,
                       Item::APP_Varnoke_DOK, Item::APP_Varnoke_REGION, Item::APP_Varnoke_ClubLog_QSL_Rcvd});
}

void AddCurrentEntities(AwardRun& run, const std::function<QString(const AwardRow&)>& keyOf) {
    dao::Recordset progress = CorvelModule::GetProgressRecordset();
    // The filter is cleared before opening, so that a condition left on the progress table cannot
    // keep entities out of the list.
    progress.setFilter(QString());
    dao::Recordset entities = progress.openRecordset();
    for (; !entities.eof(); entities.moveNext()) {
        if (!entities.value(QStringLiteral("Valid")).toBool())
            continue;
        AwardRow row;
        row.code = entities.value(QStringLiteral("CountryCode")).toString();
        row.prefix = entities.value(QStringLiteral("Prefix")).toString();
        row.name = CorvelModule::GetDXCCName(row.prefix);
        // The key is taken in a statement of its own because the row is moved in the next call,
        // and the order in which arguments are evaluated is not fixed.
        const QString key = keyOf(row);
        run.table.add(key, std::move(row));
    }
    entities.close();
}

void PrintQSOColumns(QTextStream& out, const AwardRow& row, int bandWidth, int modeWidth) {
    Common::PrintLeftField(out, row.call, 16);
    // A begin of 0 stands for no date. An empty field is printed in its place, so the columns
    // after it stay aligned.
    Common::PrintLeftField(out, row.begin != 0 ? CorvelModule::ReportDateFormat(row.begin, QStringLiteral(" hh:nn"))
                                               : QString(),
                           20);
    Common::PrintLeftField(out, row.qsoBand, bandWidth);
    Common::PrintLeftField(out, row.mode, modeWidth);
    Common::PrintLeftField(out, row.qsl, 8);
}

void WriteFrameBody(AwardRun& run, const ReportDescriptor& report) {
    CorvelModule::ReportFile& file = *run.file;
    file.writeLine(report.workedLabel + QString::number(run.table.workedCount()));
    file.writeLine(report.confirmedLabel + QString::number(run.table.confirmedCount()));
    file.writeLine(QString());
    file.writeLine(QString());
    // The fields are put straight on the file's stream, and endLine finishes each line. The
    // headings and the rows must use the same widths in the same order; the 16, 20 and 8 here
    // repeat those in PrintQSOColumns.
    QTextStream& out = file.stream();
    Common::PrintLeftField(out, report.codeHeading, report.codeWidth);
    Common::PrintLeftField(out, QStringLiteral("Name"), report.nameWidth);
    const struct {
        const char* heading;
        int width;
    } columns[] = {{"Callsign", 16}, {"Date & Time", 20}, {"Band", report.bandWidth}, {"Mode", report.modeWidth},
                   {"Card", 8}};
    for (const auto& column : columns)
        Common::PrintLeftField(out, QLatin1String(column.heading), column.width);
    // The same two flags decide on the heading here and on the field in each row below, so a
    // report that does not count LotW or eQSL has no column for it.
    if (run.lotwCounts)
        Common::PrintLeftField(out, QStringLiteral("LotW"), 8);
    if (run.eqslCounts)
        Common::PrintLeftField(out, QStringLiteral("eQSL"), 8);
    file.endLine();
    for (const AwardRow* row : run.table.sortedBy([](const AwardRow& r) { return r.code; })) {
        // This is the test workedCount makes, so the number of lines listed equals the worked
        // count written above them.
        if (row->status != AwardStatus::None) {
            Common::PrintLeftField(out, row->code, report.codeWidth);
            Common::PrintLeftField(out, row->name, report.nameWidth);
            PrintQSOColumns(out, *row, report.bandWidth, report.modeWidth);
            if (run.lotwCounts)
                Common::PrintLeftField(out, row->lotw, 8);
            if (run.eqslCounts)
                Common::PrintLeftField(out, row->eqsl, 8);
            file.endLine();
        }
        // Called for rows left out as well, so a long list with few credits still lets events
        // through.
        run.yield();
    }
}

bool RaiseKeepingSendable(AwardRow& row, AwardStatus letter, const dao::Recordset& qso) {
    if (letter == AwardStatus::Confirmed)
        return true;
    // From here on the letter is not a confirmation, so a requested row keeps its first QSO, even
    // against another request.
    if (row.status == AwardStatus::Requested)
        return false;
    if (letter == AwardStatus::Requested)
        return true;
    // An empty QSL_Sent counts as sendable; only "N", in either case, rules a reply out.
    const bool send = CorvelModule::GetQSOField(qso, Item::QSL_Sent).toUpper() != QLatin1String("N");
    if (row.status == AwardStatus::None) {
        row.willQSL = send;
        return true;
    }
    // For worked QSOs read with QSL_Sent "N", empty and empty, the first fills the row with
    // willQSL false, the second replaces it and sets willQSL, and the third is refused because the
    // row already has a QSO that can be answered.
    if (row.status == AwardStatus::Worked && !row.willQSL && send) {
        row.willQSL = true;
        return true;
    }
    return false;
}

bool SeekListedQSO(AwardRun& run, const dao::Bookmark& qso) {
    try {
        // An exception from setBookmark is taken as the answer that the QSO is gone, so callers
        // test the result and need no handler of their own.
        run.source.setBookmark(qso);
        return !run.source.eof();
    } catch (const std::exception&) {
        return false;
    }
}

void CloseWrittenReport(AwardRun& run, bool addUnconfirmed) {
    // Closed before it is handed over for opening, so that everything written has reached the
    // file.
    run.file->close();
    if (!addUnconfirmed && !CorvelModule::GetReportAppendFlag() && !CorvelModule::GetAbortLogReport())
        CorvelModule::OpenFinishedReport(run.pathname);
}

QString WorkStorePathname(const QString& file) {
    return platform::sys::joinPath(platform::sys::programFolder(), QStringLiteral("databases/") + file);
}

dao::Database MakeWorkStore(const QString& pathname, const QString& table,
                            const std::vector<std::pair<QString, dao::FieldType>>& fields, QString& notMade) {
    std::vector<dao::FieldInfo> infos;
    for (const auto& [name, type] : fields) {
        dao::FieldInfo field = dao::FieldInfo::make(name, type);
        // Without this, storing an empty text in the field would be refused by the engine, and
        // rows often have empty columns.
        field.allowZeroLength = true;
        infos.push_back(field);
    }
    return MakeWorkStoreOf(pathname, table, infos, notMade);
}

dao::Database MakeWorkStoreOf(const QString& pathname, const QString& table, const std::vector<dao::FieldInfo>& fields,
                            QString& notMade) {
    try {
        // The folder may not exist yet. The answer of mkpath is not tested; createDatabase is the
        // step that has to succeed.
        QDir().mkpath(QFileInfo(pathname).absolutePath());
        dao::Database work =
            dao::Engine::instance().createDatabase(pathname, QString::fromLatin1(dao::kGeneralLocale));
        // The definition is completed with its fields first and only then appended, which is what
        // creates the table in the database.
        dao::TableDef def = work.createTableDef(table);
        for (const dao::FieldInfo& field : fields)
            def.appendField(field);
        work.appendTableDef(def);
        return work;
    } catch (const platform::Error& e) {
        // platform::Error is caught before std::exception, its base, because its description is
        // the text wanted for the operator.
        notMade = e.description();
    } catch (const std::exception& e) {
        notMade = QString::fromLocal8Bit(e.what());
    }
    // A failure always leaves a reason, even when the exception had no text. On success notMade is
    // not touched, so a caller that tests it must pass it in empty.
    if (notMade.isEmpty())
        notMade = QStringLiteral("the database engine gave no reason");
    return dao::Database();
}

bool ClearStaleStore(const QString& file, const QString& text, const QString& title) {
    if (removeStaleStore(storePathname(file)))
        return true;
    platform::Dialogs::current().msgBox(text, platform::vbOKOnly, title);
    return false;
}

void InjectStoreFailureForTests(const QString& description) { injectedStoreFailure() = description; }

// Reads and clears in one step. RunAwardReport consumes the same string, so an injected failure
// strikes whichever of the two comes first, and only once.
QString TakeStoreFailure() { return std::exchange(injectedStoreFailure(), QString()); }

void RunAwardReport(const ReportDescriptor& report, QString& pathname) {
    using namespace CorvelModule;
    platform::Dialogs& dialogs = platform::Dialogs::current();
    // Both are needed: the report must name an award for this mode, and the mode must be switched
    // on.
    const bool addUnconfirmed = !report.addUnconfirmedAward.isEmpty() && GetAddUnconfirmedToQSLQueue();
    qint32 queueCount = 0;
    if (addUnconfirmed) {
        const std::function<qint32()>& counter = GetQSLQueueCounter();
        // The queue is counted before the run, so that DisplayQSLAdditions can tell at the end
        // what was added since. With no counter set the count starts at 0.
        queueCount = counter ? counter() : 0;
    }
    // A report that keeps quiet about an empty view ends here, before DisplayHasQSOs could show
    // its message. isOpen is tested first so that isEmpty is asked only of an open recordset.
    if (!report.tellEmptyView && (!LogDisplayRecordset().isOpen() || LogDisplayRecordset().isEmpty()))
        return;
    if (!reportsteps::DisplayHasQSOs(pathname, report.reportName))
        return;
    AwardRun run;
    run.now = ReportLocalNow();
    run.lotwCounts = report.lotwCounts;
    run.eqslCounts = report.eqslCounts;
    platform::forms::TimeSlicedYield slice;
    // The lambda refers to the local slice, so a hook may call yield during the run but must not
    // keep a copy beyond it.
    run.yield = [&slice] {
        if (slice.due())
            slice.yieldNow();
    };
    // The mode takes precedence over a pathname the caller gave, and the old file is removed so
    // that the report starts afresh. In each case the name used goes back through the argument.
    if (addUnconfirmed) {
        pathname = GetAddUnconfirmedFilename();
        QFile::remove(pathname);
    } else if (pathname.isEmpty()) {
        pathname = DefaultReportPathname(Options::MyCallsign(), report.reportName, run.now, QStringLiteral(".txt"));
    }
    run.pathname = pathname;
    if (!OpenReportFile(pathname)) {
        reportsteps::TellCannotOpen(pathname, "a log report", report.openFailureTitle);
        return;
    }
    ReportFile& file = TheReportFile();
    run.file = &file;
    // From here on the report file is open. An exception from a step or a hook ends in the handler
    // below, which closes it; the early returns each close it themselves and pass over the end
    // hook.
    try {
        at(report, 2);
        if (report.header)
            report.header(run);
        else
            writeDefaultHeader(run, report);
        at(report, 4);
        // Done before the list is loaded and any QSO is read, so a store that cannot be cleared
        // ends the run at little cost.
        if (!report.staleStoreText.isEmpty() &&
            !ClearStaleStore(report.storeName, report.staleStoreText,
                             report.staleStoreTitle.isEmpty() ? GetProgramName() : report.staleStoreTitle)) {
            file.close();
            return;
        }
        if (!injectedStoreFailure().isEmpty()) {
            // Taken out before the box is shown, so the failure applies to this run alone and the
            // next one proceeds normally.
            const QString why = std::exchange(injectedStoreFailure(), QString());
            dialogs.msgBox(report.createFailureText + storePathname(report.storeName) + QStringLiteral(" because ") +
                               why,
                           platform::vbOKOnly, GetProgramName());
            file.close();
            return;
        }
        QString missing;
        // Must precede the scan, which finds its rows in the table, and listFilter, which may
        // build its conditions from them.
        if (report.codeList && !report.codeList(run, missing)) {
            dialogs.msgBox(missing, platform::vbOKOnly, GetProgramName());
            file.close();
            return;
        }
        at(report, 3);
        // A negative count tells scanQSOs to put the number of QSOs actually read in the caption.
        qint64 shown = -1;
        std::vector<dao::Recordset> parts;
        {
            const QStringList listed = report.listFilter ? report.listFilter(run) : QStringList();
            // With no sourceFilter, the parts stand for the whole display, so the caption names
            // the display's count. With one, the caption names what is read, unless
            // captionCountsDisplay asks otherwise.
            if ((!listed.isEmpty() && report.sourceFilter.isEmpty()) || report.captionCountsDisplay)
                shown = LogDisplayRecordset().recordCount();
            const auto open = [&report](const QString& listFilter) {
                QString filter = report.sourceFilter;
                // The parentheses keep an Or inside either filter from binding across the And: "a
                // Or b" with "c" becomes "(a Or b) And (c)". If only one filter is present it is
                // used as it stands.
                if (!listFilter.isEmpty())
                    filter = filter.isEmpty() ? listFilter
                                              : QLatin1Char('(') + filter + QStringLiteral(") And (") + listFilter +
                                                    QLatin1Char(')');
                // Filter and sort are set on a clone, so the display keeps its own. They have to
                // be set before openRecordset, because they shape the recordset opened from the
                // clone.
                dao::Recordset shownRows = LogDisplayRecordset().clone();
                shownRows.setFilter(filter);
                shownRows.setSort(report.sourceSort);
                dao::Recordset source = shownRows.openRecordset();
                shownRows.close();
                source.setReadFields(report.readFields.isEmpty() ? FrameReadFields() : report.readFields);
                return source;
            };
            if (listed.isEmpty()) {
                run.source = open(QString());
            } else {
                for (const QString& part : listed)
                    parts.push_back(open(part));
                // Gives the source a valid recordset from the start; the scan then moves it from
                // part to part.
                run.source = parts.front();
            }
        }
        run.aborted = !scanQSOs(run, report, parts, shown);
        at(report, 81);
        // An aborted run skips the body but still passes through the closing steps below, so the
        // file and the recordsets are closed all the same.
        if (!run.aborted) {
            at(report, 82);
            if (report.body)
                report.body(run);
            else
                WriteFrameBody(run, report);
        }
        at(report, 99);
        run.source.close();
        // The source may be the same recordset as one of the parts, which is then closed already;
        // isOpen keeps it from being closed twice.
        for (dao::Recordset& part : parts)
            if (part.isOpen())
                part.close();
        // An end hook replaces both closing branches below, so it has to close the report file
        // itself.
        if (report.end) {
            report.end(run);
        } else if (addUnconfirmed) {
            AppendSeparator();
            file.close();
        } else {
            CloseReportFile(pathname);
        }
        // Runs after an end hook and after an abort too, since QSOs may have been queued before
        // the run stopped.
        if (addUnconfirmed)
            DisplayQSLAdditions(queueCount, report.addUnconfirmedAward);
    } catch (const std::exception& e) {
        // The number is the last step recorded through the shared counter, so the log shows how
        // far the run got, for instance 56 for a failure while looking up a key.
        Common::ReportError(e, report.state ? report.traceName + report.stateLabel +
                                                  QString::number(*report.state)
                                            : report.traceName);
        // The display back on its newest QSO, as after the log's other work.
        Link<LogDisplayFilterLink>::current().RestoreLogPosition();
        file.close();
        QString what = QString::fromUtf8(e.what());
        // The description is preferred to what() when the exception is the platform's own; others
        // keep the text of what().
        if (const auto* error = dynamic_cast<const platform::Error*>(&e))
            what = error->description();
        Link<NotificationLink>::current().NotifyUser(
            GetProgramName(), QStringLiteral("The ") + report.reportName + QStringLiteral(" report stopped on an error (") +
                                  what + QStringLiteral("); the partial report is left in ") + pathname);
    }
}

} // namespace awardreports
