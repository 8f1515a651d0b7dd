/*
 * Walks the outstanding card requests of the log display in one pass, writing a row for each QSO
 * an award still needs and, when the operator agreed, turning old requests into expired ones. Each
 * row is read whole into an AgingQSO before anything is written back, and its need is worked out
 * before its own letters change. A mark is saved first, then award progress is recomputed, then
 * the pass rereads the touched progress rows so that later QSOs are judged by the new state. A
 * step number runs through the code and ends up in the error log with the QSO in hand.
 */
#include "reports/QSLAgingReport.h"

#include "awards/window/AwardProgressDisplays.h"
#include "awards/kit/AwardUpdates.h"
#include "awards/dxcc/DXCCProgressUpdate.h"
#include "awards/window/RealtimeProgressDisplay.h"
#include "awards/kit/SiblingProgressLink.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/ReportFiles.h"
#include "common/TextHelpers.h"
#include "common/Utc.h"
#include "common/WebShell.h"
#include "logdb/LogDisplayNotices.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/qso/QSORecord.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "logdb/qso/ZoneText.h"
#include "platform/core/OleDate.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/EventLoop.h"
#include "platform/ui/Dialogs.h"
#include "platform/forms/DefaultInstance.h"
#include "reports/DXCCSummary.h"
#include "reports/LogReportAbort.h"
#include "reports/QSLAgingSummary.h"
#include "reports/QSLAgingWeeks.h"
#include "reports/ReportFile.h"
#include "reports/ReportRun.h"
#include "reports/submission/DisplayChild.h"

#include <QTextStream>

#include <cmath>
#include <optional>
#include <optional>

namespace qslaging {

// The step number is appended to this text, so the numbers assigned to state below are what a
// reader of the error log has to search for. Keep them distinct when adding steps.
const QString agingTrace = QStringLiteral("CorvelModule.GenerateQSLAgingReport, State = ");
// Written in lower case because FindAgingOptionalItem compares it with an item name that it has
// already lowered.
const QString userItemPrefix = QStringLiteral("app_varnoke_user_defined_");

// A date item's value as a date: a stored date or number, or a text that
// reads as one.
std::optional<double> dateOf(const dao::Value& value) {
    // A null, an unreadable text and a number that is not finite all give no date, so callers have
    // one case to handle instead of three.
    if (value.isNull())
        return std::nullopt;
    if (const QString* text = value.textPtr()) {
        double date = 0;
        // The parse result counts only when it succeeds; the date variable's initial 0 is not
        // returned as a date.
        if (platform::ole::parse(text->trimmed(), date))
            return date;
        return std::nullopt;
    }
    bool ok = false;
    const double date = value.toDouble(&ok);
    if (!ok || !std::isfinite(date))
        return std::nullopt;
    return date;
}

// The floor drops the time of day, so that ages are counted between calendar days and not between
// moments.
QDate calendarDay(double date) {
    const platform::ole::DateParts p = platform::ole::toParts(std::floor(date));
    return QDate(p.year, p.month, p.day);
}

// Compares whole days: 45000.25 and 45000.75 are the same date, 45000.75 and 45001.0 are not.
bool sameDate(double a, double b) { return std::floor(a) == std::floor(b); }

// A letter that confirms the QSO on its channel.
bool confirming(const QString& letter) {
    return letter == QLatin1String("Y") || letter == QLatin1String("S") || letter == QLatin1String("V");
}

bool usEntity(const QString& dxccId) {
    // A text that is not a number converts to 0, which matches none of the three ids, so a QSO
    // with an empty or unreadable entity id counts as not US.
    const int id = dxccId.trimmed().toInt();
    return id == 291 || id == 110 || id == 6;
}

// The items of one selected QSO the report reads.
struct AgingQSO {
    // Plain copies of the row's texts, so they keep the values from before the marking even after
    // the selection is edited and updated. The recompute and the row refreshes rely on them as
    // keys.
    QString call, band, mode, beginText, prefix, dxccId, iota, state, zone, wpx, region;
    QString grids[4];
    // Empty when the start time cannot be read as a date; the row then shows a blank QSO date,
    // while beginText still carries the raw text to the award code.
    std::optional<double> begin;
    // Kept as a raw value because AgingOfSentDate and logQSO each run it through dateOf
    // themselves.
    dao::Value sent;
    QString optional;

    explicit AgingQSO(const dao::Recordset& rows, int optionalItem) {
        using namespace CorvelModule;
        call = GetQSOField(rows, Item::Call);
        band = GetQSOField(rows, Item::Band);
        mode = GetQSOField(rows, Item::Mode);
        beginText = GetQSOField(rows, Item::QSO_Begin);
        begin = dateOf(rows.value(QSOFieldName(Item::QSO_Begin)));
        prefix = GetQSOField(rows, Item::DXCCPrefix);
        dxccId = GetQSOField(rows, Item::DXCCID);
        iota = GetQSOField(rows, Item::IOTA);
        const int gridItems[4] = {Item::GRIDSQUARE, Item::APP_Varnoke_Grid2, Item::APP_Varnoke_Grid3,
                                  Item::APP_Varnoke_Grid4};
        // The grids are cut to four characters, so "FN31pr" is handled as "FN31" both for the need
        // and for the grid keys of the recompute.
        for (int i = 0; i < 4; ++i)
            grids[i] = GetQSOField(rows, gridItems[i]).left(4);
        state = GetQSOField(rows, Item::State);
        zone = GetQSOField(rows, Item::CQZ);
        wpx = GetQSOField(rows, Item::PFX);
        region = GetQSOField(rows, Item::APP_Varnoke_REGION);
        // A sent date that cannot be read must not end the run: it becomes a null value, which
        // gives the QSO no age and so keeps it from expiring.
        try {
            sent = rows.value(QSOFieldName(Item::QSLSDATE));
        } catch (const std::exception&) {
            sent = dao::Value();
        }
        // A negative index means that no optional column was chosen, and the text stays empty.
        if (optionalItem >= 0)
            optional = GetQSOField(rows, optionalItem);
    }

    // Passes the QSO's saved texts to the award check. An empty result keeps the QSO out of the
    // listing, but not out of the expiry marking.
    QString need() const {
        return CorvelModule::GetNeededButUnconfirmed(call, dxccId, band, mode, zone, region, iota, grids[0], grids[1],
                                                     grids[2], grids[3], state, wpx, beginText);
    }
};

// The four lines about the QSO being handled that follow an error's entry.
void logQSO(const AgingQSO* qso, const QString& weeks) {
    // Without a date the text is empty, so the log entry keeps its four lines whatever could be
    // read. A null qso gives empty values in the same way, for errors raised outside the handling
    // of a row.
    const auto dateText = [](const std::optional<double>& date, bool withTime) {
        if (!date)
            return QString();
        return withTime ? platform::ole::isoDateTime(*date) : platform::ole::isoDate(*date);
    };
    Common::WriteErrorLog(QStringLiteral("  theCall      = ") + (qso ? qso->call : QString()));
    Common::WriteErrorLog(QStringLiteral("  QSODate      = ") + (qso ? dateText(qso->begin, true) : QString()));
    Common::WriteErrorLog(QStringLiteral("  QSL_DateSent = ") + (qso ? dateText(dateOf(qso->sent), false) : QString()));
    Common::WriteErrorLog(QStringLiteral("  Age          = ") + weeks);
}

// The letters of a QSO's row that a mark changes, to put back when its
// recompute fails.
struct Letters {
    // Held as database values and not as texts, so that putting them back restores exactly what
    // was read, a null included.
    dao::Value card, lotw, eqsl;
};

Letters lettersOf(const dao::Recordset& rows) {
    using namespace CorvelModule;
    return {rows.value(QSOFieldName(Item::QSL_Rcvd)), rows.value(QSOFieldName(Item::APP_Varnoke_LotW_QSL_RCVD)),
            rows.value(QSOFieldName(Item::APP_Varnoke_EQSL_QSL_RCVD))};
}

// The card, LoTW and eQSL letters a recompute weighs: those the QSO had
// before its change, so that an entry whose cells stand above what they
// gave is left as it is (marking a request expired can only lower what the
// QSO gives).
struct ChangedLetters {
    QString card, lotw, eqsl;
};

// Has to be called before the letters are overwritten when the old ones are wanted.
// GenerateQSLAgingReport calls it once before marking and, if the recompute fails, again before
// taking the marks back.
ChangedLetters letterTextsOf(const dao::Recordset& rows) {
    using namespace CorvelModule;
    return {GetQSOField(rows, Item::QSL_Rcvd), GetQSOField(rows, Item::APP_Varnoke_LotW_QSL_RCVD),
            GetQSOField(rows, Item::APP_Varnoke_EQSL_QSL_RCVD)};
}

// Brings the award progress in line with the marked QSO at the row, whose
// letters were `changed` before, and tells the spot collector, as the
// operator's tracking options ask.
void recomputeMarked(const dao::Recordset& rows, const AgingQSO& q, const ChangedLetters& changed, int& state) {
    using namespace CorvelModule;
    // The state is the caller's own variable and is advanced before each award, so an exception
    // leaves behind the number of the award that was being recomputed.
    state = 117;
    const QString propMode = GetQSOField(rows, Item::PROP_MODE);
    const QString iotaVerified = GetQSOField(rows, Item::IOTAVerified);
    const QString vuccVerified = GetQSOField(rows, Item::VUCCVerified);
    const QString wasVerified = GetQSOField(rows, Item::WASVerified);
    const QString wazVerified = GetQSOField(rows, Item::WAZVerified);
    const QString wpxVerified = GetQSOField(rows, Item::WPXVerified);
    // The recompute functions below take these letters in different orders: DXCC wants card, LoTW,
    // eQSL, while VUCC, WAS, WAZ and WPX want card, eQSL, LoTW, and IOTA takes Club Log in place
    // of eQSL. All are strings, so the compiler will not notice a swap.
    const QString& card = changed.card;
    const QString& lotw = changed.lotw;
    const QString& eqsl = changed.eqsl;
    const QString clubLog = GetQSOField(rows, Item::APP_Varnoke_ClubLog_QSL_Rcvd);
    SiblingProgressLink& sibling = Link<SiblingProgressLink>::current();
    using AwardDisplays::Award;
    state = 118;
    // Opens the batch of sibling updates that CompletePelvatchProgressUpdate closes at the end;
    // the sibling calls for the single awards belong between the two.
    sibling.StartPelvatchProgressUpdate();
    state = 119;
    // DXCC is recomputed without asking an option, unlike the awards that follow. Each award's
    // local progress is updated before the sibling is told to recompute the same key.
    RecomputeDXCCEntityProgress(q.prefix, card, lotw, eqsl, q.band, q.mode, q.call, false);
    sibling.PelvatchRecomputeProgress(sibling.GetPLFilter(Award::DXCC, {q.prefix}));
    state = 120;
    if (Options::RealtimeProgressDisplayCheck(0)) {
        IOTAModule::RecomputeIOTAProgress(q.iota, card, lotw, clubLog, iotaVerified, q.band, q.beginText);
        sibling.PelvatchRecomputeProgress(sibling.GetPLFilter(Award::IOTA, {q.iota}));
    }
    state = 121;
    // Besides the option, the band must have a place in the VUCC table; an index of -1 means it
    // has none, and the grids are then left alone.
    if (Options::RealtimeProgressDisplayCheck(1) && VUCCProgressTableDefinitions::ExtendedVUCCBandIndex(q.band) != -1) {
        VUCCModule::RecomputeVUCCProgressGrids(q.grids[0], q.grids[1], q.grids[2], q.grids[3], q.beginText, card, eqsl,
                                               lotw, q.band, propMode, vuccVerified);
        sibling.PelvatchRecomputeProgress(
            sibling.GetPLFilter(Award::VUCC, {q.grids[0], q.grids[1], q.grids[2], q.grids[3]}));
    }
    state = 122;
    // A QSO outside the US entities may still carry a state text, so the entity is tested before a
    // WAS state is touched.
    if (Options::RealtimeProgressDisplayCheck(2) && usEntity(q.dxccId)) {
        WASModule::RecomputeWASStateProgress(q.state, q.beginText, card, eqsl, lotw, q.band, q.mode, propMode,
                                             wasVerified);
        sibling.PelvatchRecomputeProgress(sibling.GetPLFilter(Award::WAS, {q.state}));
    }
    state = 123;
    if (Options::WAZProgressDisplayCheck()) {
        WAZModule::RecomputeWAZZoneProgress(q.zone, q.beginText, card, eqsl, lotw, q.band, q.mode, wazVerified);
        sibling.PelvatchRecomputeProgress(sibling.GetPLFilter(Award::WAZ, {q.zone}));
    }
    state = 124;
    if (Options::RealtimeProgressDisplayCheck(3)) {
        WPXModule::RecomputeWPXPrefixProgress(q.wpx, q.beginText, card, eqsl, lotw, q.band, q.mode, wpxVerified);
        sibling.PelvatchRecomputeProgress(sibling.GetPLFilter(Award::WPX, {q.wpx}));
    }
    state = 125;
    sibling.CompletePelvatchProgressUpdate();
    state = 126;
}

// The hourglass on the main window for the run, the pointer found put back;
// the DXCC summary window, when it is loaded, shows it too and then the
// default pointer.
class BusyPointer {
public:
    // The pointer found is read in the initializer, before the hourglass replaces it; otherwise
    // the destructor would put the hourglass back.
    BusyPointer() : pointer_(logSession().lock().mousePointer()) {
        logSession().lock().SetMousePointer(CommandLock::kHourglass);
        if (platform::forms::hasDefaultInstance<DXCCSummary>())
            dxccSummary().window()->setCursor(Qt::WaitCursor);
    }
    ~BusyPointer() {
        logSession().lock().SetMousePointer(pointer_);
        // Asked again instead of remembered, because the summary window may have been loaded or
        // unloaded while the run let events through.
        if (platform::forms::hasDefaultInstance<DXCCSummary>())
            dxccSummary().window()->unsetCursor();
    }
    // A copy would put the pointer back a second time, and too early, when it was destroyed.
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

private:
    int pointer_;
};

} // namespace qslaging

namespace CorvelModule {

AgingAge AgingOfSentDate(const dao::Value& sentDate, double nowUtc) {
    using namespace qslaging;
    AgingAge age;
    const std::optional<double> sent = dateOf(sentDate);
    if (!sent)
        return age;
    // The empty-date value is a readable number but means that no date was entered, so it yields
    // neither a date text nor an age.
    if (!sameDate(*sent, platform::ole::kNoDate))
        age.dateText = ReportDateFormat(std::floor(*sent), QString()).trimmed();
    // A sent date at or after now keeps the defaults, weeks -1 and the "  ?" text, though its date
    // text is still shown. Since -1 exceeds no expiration age, such a request cannot expire.
    if (*sent < nowUtc && !sameDate(*sent, platform::ole::kNoDate)) {
        age.weeks = AgingWeeks(calendarDay(*sent), calendarDay(nowUtc));
        age.weeksText = QString::number(age.weeks);
    }
    return age;
}

// Scans the item names in index order and stops at the first match. Both sides are lowered, so the
// stored option may be written in any case.
AgingOptionalItem FindAgingOptionalItem(const QString& comboText) {
    AgingOptionalItem found;
    if (comboText.isEmpty())
        return found;
    const QString wanted = comboText.toLower();
    for (int item = 0; item < Item::Count; ++item) {
        const QString name = QSOFieldName(item).toLower();
        if (name != wanted)
            continue;
        found.item = item;
        found.heading = comboText;
        if (name.startsWith(qslaging::userItemPrefix)) {
            // One character after the prefix is read as the field number: a name ending in
            // "defined_3" gives 3, and the heading becomes the caption of user field 3.
            const int d = name.mid(qslaging::userItemPrefix.size(), 1).toInt();
            found.heading = Options::UDFCaption(d);
        }
        // The column grows with a long heading: 10 characters give a width of 16, 20 characters
        // give 20.
        found.width = std::max<int>(16, static_cast<int>(found.heading.size()));
        return found;
    }
    return found;
}

// Heading and data rows share this one sequence of fields, so their columns cannot drift apart.
// The data texts are taken by position, which means that GenerateQSLAgingReport must append them
// in this same order and under the same column switches.
QString AgingRow(const AgingColumns& columns, const QStringList& texts, const QString& need) {
    const bool heading = texts.isEmpty();
    QString line;
    QTextStream out(&line);
    int next = 0;
    const auto field = [&](const char* title, int width, bool left = false) {
        // A heading consumes no texts. For a data row, QStringList::value gives an empty string
        // past the end of the list, so a short list leaves blanks instead of failing.
        const QString text = heading ? QString::fromLatin1(title) : texts.value(next++);
        if (left)
            Common::PrintLeftField(out, text, width);
        else
            Common::PrintRightField(out, text, width, 0);
    };
    field("Call", 16, true);
    field("Band", 8);
    field("Mode", 8);
    field("QSO Date", 14);
    field("DXCC", 8);
    if (columns.iota)
        field("IOTA", 8);
    if (columns.vucc)
        for (const char* grid : {"Grid1", "Grid2", "Grid3", "Grid4"})
            field(grid, 7);
    if (columns.was)
        field("State", 7);
    if (columns.waz)
        field("CQ", 6);
    if (columns.wpx)
        field("WPX", 8);
    field("QSL Date", 14);
    field("Weeks", 7);
    field("Expired", 9);
    if (columns.optional.item >= 0) {
        // The optional column bypasses the helper because its heading and width are known only at
        // run time.
        const QString text = heading ? columns.optional.heading : texts.value(next++);
        Common::PrintRightField(out, text, columns.optional.width, 2);
    }
    out << (heading ? QStringLiteral("Need") : need);
    out.flush();
    return line;
}

void GenerateQSLAgingReport() {
    using namespace qslaging;
    int state = 0;
    // This, the weeks text and the selection are declared outside the try block so that the
    // handler at the end can log and close them.
    std::optional<AgingQSO> current; // the QSO being handled, for the error log
    QString weeksText;
    dao::Recordset selection;
    try {
        dao::Recordset& display = LogDisplayRecordset();
        if (!display.isOpen() || display.isEmpty())
            return;
        const QString ageText = Options::ExpirationAge();
        bool converted = false;
        // The age has to fit a short and be positive. "26" gives 26, while "abc", "-3" and "40000"
        // all give 0, which turns expiry off and skips the question.
        const int parsed = ageText.trimmed().toShort(&converted);
        const int expiration = converted && parsed > 0 ? parsed : 0;
        bool marking = false;
        if (expiration > 0)
            marking = platform::Dialogs::current().msgBox(
                          QStringLiteral("Mark as 'expired' all QSOs in the Log Page Display having QSL cards "
                                         "outstanding for more than ") +
                              ageText + QStringLiteral(" weeks?"),
                          platform::vbYesNo, QStringLiteral("Varnoke")) == platform::vbYes;
        state = 1;
        bool anyMarked = false;
        // Created after the question, so the hourglass is not showing while the operator answers.
        // Its destructor puts the pointer back on every way out of the try block, before the
        // handler runs.
        const BusyPointer busy;
        AgingColumns columns;
        columns.iota = Options::RealtimeProgressDisplayCheck(0);
        columns.vucc = Options::RealtimeProgressDisplayCheck(1);
        columns.was = Options::RealtimeProgressDisplayCheck(2);
        columns.wpx = Options::RealtimeProgressDisplayCheck(3);
        columns.waz = Options::WAZProgressDisplayCheck();
        columns.optional = FindAgingOptionalItem(Options::AgingFieldNameCombo());
        const bool recompute = Options::AutoProgressRecomputeCheck();

        state = 2;
        // Read once, so that the file name, the title and every QSO's age refer to the same
        // moment.
        const double now = UTC::CurrentTime();
        const QString callsign = Options::MyCallsign();
        const QString pathname = DefaultReportPathname(callsign, QStringLiteral("QSL Aging"), now, QStringLiteral(".txt"));
        if (!OpenReportFileForOutput(pathname)) {
            // The run's failure, in the error log with its state, and told to
            // the operator, as every report is.
            Common::ReportError(75, agingTrace + QString::number(state));
            logQSO(nullptr, weeksText);
            platform::Dialogs::current().msgBox(QStringLiteral("Unable to open the file ") + pathname +
                                                    QStringLiteral(" for output; a QSL aging report cannot be generated"),
                                                platform::vbOKOnly, GetProgramName());
            return;
        }
        ReportFile& file = TheReportFile();
        const ReportFileCloser closer;
        file.writeLine(callsign.toUpper() + QStringLiteral(" QSL aging analysis @ ") + ReportDateFormat(now, QString()));
        file.writeLine(QString());

        // The list is complete before the loop writes its first line, and so before any request is
        // marked: the counts show the progress as the run found it.
        for (const QString& line : QSLAgingSummaryLines(&state))
            file.writeLine(line);

        state = 50;
        selection = OpenDisplayChild(QStringLiteral("(QSL_Sent = 'Y') and (QSL_Rcvd = 'R')"), QStringLiteral("QSO_Begin"));
        state = 57;
        const qint64 count = selection.recordCount();
        if (count == 0) {
            // The title and summary are already in the file at this point; it is closed and stays
            // on disk, but is not opened for the operator.
            state = 101;
            platform::Dialogs::current().msgBox(QStringLiteral("There are no needed QSLs outstanding"),
                                                platform::vbOKOnly, QStringLiteral("Varnoke QSL Aging Report"));
            state = 102;
            selection.close();
            file.close();
            return;
        }
        state = 103;
        file.writeLine(QString());
        file.writeLine(AgingRow(columns, {}, QString()));

        // Negative when the log has no such field; the rows are then listed without being
        // selected.
        const int selectField = selection.fieldIndex(QSOFieldName(Item::APP_Varnoke_SELECT));
        const QString cardField = QSOFieldName(Item::QSL_Rcvd);
        const QString lotwField = QSOFieldName(Item::APP_Varnoke_LotW_QSL_RCVD);
        const QString eqslField = QSOFieldName(Item::APP_Varnoke_EQSL_QSL_RCVD);
        {
            state = 104;
            ReportRun run(QStringLiteral("Generating QSL Aging Report (") + QString::number(count) + QStringLiteral(" QSOs)"),
                          QStringLiteral("Progress of QSl Aging Report generation"));
            state = 105;
            // Held in an optional so that the failure path below can end the pass before the
            // progress is rebuilt.
            std::optional<NeededButUnconfirmedPass> pass;
            pass.emplace();
            qint64 processed = 0;
            // The award displays are filtered again once the expiries are
            // marked, not after each one (also when the run fails).
            std::optional<AwardDisplays::DeferredProgressRefresh> refresh;
            refresh.emplace();
            // The abort flag is looked at before each row, so a row once begun is finished with
            // its mark and recompute. An abort leaves the loop normally, and the rows written so
            // far are still closed and opened.
            for (selection.moveFirst(); !selection.eof() && !GetAbortLogReport(); selection.moveNext()) {
                state = 106;
                current.emplace(selection, columns.optional.item);
                const AgingQSO& qso = *current;
                // Reset before the need is worked out, so that an error there is not logged with
                // the age of the QSO before.
                weeksText = QStringLiteral("  ?");
                const QString need = qso.need();
                state = 107;
                const AgingAge age = AgingOfSentDate(qso.sent, now);
                state = 108;
                weeksText = age.weeksText;
                // The age must exceed the limit: with 26 set, 26 weeks is not yet expired and 27
                // is. Refusing the question does not change this, so the asterisk also shows on
                // rows that will not be marked.
                const bool expired = expiration > 0 && age.weeks > expiration;
                bool editing = false;
                if (!need.isEmpty()) {
                    state = 111;
                    QStringList texts{qso.call, qso.band, qso.mode,
                                      qso.begin ? ReportDateFormat(*qso.begin, QString()).trimmed() : QString(),
                                      qso.prefix};
                    state = 112;
                    if (columns.iota)
                        texts << qso.iota;
                    if (columns.vucc)
                        texts << qso.grids[0] << qso.grids[1] << qso.grids[2] << qso.grids[3];
                    if (columns.was)
                        texts << (usEntity(qso.dxccId) ? qso.state : QString());
                    // A QSO outside the US entities gets an empty text instead of none, because a
                    // missing entry would shift every later column to the left.
                    if (columns.waz)
                        texts << qso.zone;
                    if (columns.wpx)
                        texts << qso.wpx;
                    // Both texts are nine characters long, the full width of the Expired column,
                    // which keeps the asterisk at the column's left edge although the field is
                    // aligned right.
                    texts << age.dateText << age.weeksText
                          << (expired ? QStringLiteral("*        ") : QString(9, QLatin1Char(' ')));
                    if (columns.optional.item >= 0)
                        texts << qso.optional;
                    state = 113;
                    file.writeLine(AgingRow(columns, texts, need));
                    selection.edit();
                    // Tells the marking below that the row is already in edit, so the selection
                    // and the expiry letters are saved by a single update.
                    editing = true;
                    if (selectField >= 0)
                        selection.setValue(selectField, QStringLiteral("Y"));
                }
                state = 114;
                if (expired && marking) {
                    state = 115;
                    anyMarked = true;
                    // An expired QSO that no award needs was not listed and has no edit open yet,
                    // but is marked all the same.
                    if (!editing)
                        selection.edit();
                    // Both copies have to be taken before the first letter is set: one to put the
                    // values back, the other to tell the recompute what the QSO gave before.
                    const Letters before = lettersOf(selection);
                    const ChangedLetters requested = letterTextsOf(selection);
                    // The card letter is "R" by the selection's filter and can be replaced
                    // outright. The other two are kept when they confirm: card R, LoTW Y, eQSL R
                    // become X, Y, X.
                    selection.setValue(cardField, QStringLiteral("X"));
                    if (!confirming(selection.value(lotwField).toString()))
                        selection.setValue(lotwField, QStringLiteral("X"));
                    if (!confirming(selection.value(eqslField).toString()))
                        selection.setValue(eqslField, QStringLiteral("X"));
                    // Saved before the recompute, so a failing update leaves the award progress
                    // untouched.
                    selection.update();
                    state = 116;
                    Common::DebugLog(QStringLiteral("CorvelModule.GenerateQSLAgingReport: setting QSO to X"));
                    if (recompute) {
                        try {
                            recomputeMarked(selection, qso, requested, state);
                        } catch (...) {
                            // The mark stands only with its recompute: the
                            // letters go back, and the progress the recompute
                            // may have touched is rebuilt from them.
                            const int failedAt = state;
                            try {
                                // Judged by the marks taken back, so that
                                // every entry is rebuilt.
                                const ChangedLetters marked = letterTextsOf(selection);
                                selection.edit();
                                selection.setValue(cardField, before.card);
                                selection.setValue(lotwField, before.lotw);
                                selection.setValue(eqslField, before.eqsl);
                                selection.update();
                                // Ended before the rebuild, since the run will not go on and no
                                // further needs are read through it.
                                pass.reset();
                                // The rebuild counts its steps in a variable of its own, so the
                                // state still names the step that failed first.
                                int ignored = 0;
                                recomputeMarked(selection, qso, marked, ignored);
                            } catch (...) {
                            }
                            state = failedAt;
                            // A failure inside the rebuild was swallowed above, so this rethrows
                            // the exception of the first recompute, which the outer handler then
                            // logs.
                            throw;
                        }
                        // The need of the QSOs still to come is read from the
                        // progress as it now stands: the rows the recompute
                        // touched are read again.
                        pass->RefreshRows(AwardDisplays::DXCC, {qso.dxccId});
                        pass->RefreshRows(AwardDisplays::IOTA, {qso.iota});
                        pass->RefreshRows(AwardDisplays::VUCC,
                                          {qso.grids[0], qso.grids[1], qso.grids[2], qso.grids[3]});
                        // The state is given both as logged and as WASState returns it, so the row
                        // is found under either key.
                        pass->RefreshRows(AwardDisplays::WAS, {qso.state, WASState(qso.dxccId, qso.state)});
                        const std::optional<int> zone = ParseZone(qso.zone, ZoneReading::Digits);
                        // The zone goes in as logged and as a plain number, so if "05" reads as 5
                        // the keys are "05" and "5". An unreadable zone adds just an empty second
                        // key.
                        pass->RefreshRows(AwardDisplays::WAZ, {qso.zone, zone ? QString::number(*zone) : QString()});
                        pass->RefreshRows(AwardDisplays::WPX, {qso.wpx});
                    }
                } else if (editing) {
                    // Reached by a listed QSO that is not being marked: its edit, opened for the
                    // selection letter, still has to be saved before the move to the next row.
                    selection.update();
                }
                // Cleared so that an error while moving to the next row is not blamed on the QSO
                // just finished.
                current.reset();
                state = 130;
                ++processed;
                run.progress(processed, count);
            }
            // Ends the deferral while the run is still shown, so the award displays are filtered
            // once for all marks.
            refresh.reset();
            state = 21;
            // Closed before the shell is asked to open the same pathname further down.
            file.close();
            run.end();
            platform::forms::doEvents();
        }
        selection.close();
        if (anyMarked) {
            // The marks went through a recordset of their own, so the display is queried again to
            // show them. The requery loses the current record, which is why the log position is
            // restored last.
            display.requery();
            logDisplayNotices().formatLogGrid();
            Link<LogDisplayFilterLink>::current().RestoreLogPosition();
        }
        Common::RunShellExecute(QStringLiteral("Open"), pathname);
        state = 23;
    } catch (const std::exception& e) {
        Common::ReportError(e, agingTrace + QString::number(state));
        logQSO(current ? &*current : nullptr, weeksText);
        // The error has been logged by now; a second failure while closing is dropped so that it
        // cannot leave the handler.
        try {
            TheReportFile().close();
            if (selection.isOpen())
                selection.close();
        } catch (...) {
        }
    }
}

} // namespace CorvelModule
