/*
 * Matches downloaded DXCC credits against the QSOs in the log and, depending on the kind of run,
 * reports what would be linked, links them, or creates QSOs for credits that match none.
 * UpdateDXCCCredit has start() refuse or prepare the run; passes() then walks the credits twice
 * and gives each open one to handle(), which searches the log and hands the result to noMatch() or
 * oneMatch(). These steps share one credit cursor, so each must leave it on the credit it was
 * given. Outcomes go into the tally and, as formatted lines, to the run object. The remaining
 * functions choose which confirmation a link promotes and name what a credit would add.
 */
#include "awards/credits/DXCCCreditLinking.h"

#include "awards/AwardModules.h"
#include "awards/window/AwardProgressDisplays.h"
#include "awards/dxcc/DXCCProgressUpdate.h"
#include "awards/kit/SiblingProgressLink.h"
#include "awards/credits/CreditOnlyQSO.h"
#include "awards/credits/DXCCCreditModule.h"
#include "awards/credits/DXCCCreditUI.h"
#include "common/ErrorLog.h"
#include "common/Link.h"
#include "common/Options.h"
#include "common/TextHelpers.h"
#include "common/Utc.h"
#include "common/WindowPlacement.h"
#include "logdb/links/CurrentQSOLink.h"
#include "logdb/Items.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/qso/QSORowStore.h"
#include "logdb/ShellNotices.h"
#include "platform/core/OleDate.h"
#include "platform/ui/Dialogs.h"
#include "reference/ModeTable.h"

#include <QSet>
#include <QTextStream>

#include <optional>

namespace CorvelModule {

namespace {

const QString kCreditsTitle = QStringLiteral("Varnoke DXCC Credits");
const QString kCreateTitle = QStringLiteral("Varnoke Create Credit-only QSOs");


// Quotes a value for a criteria string by doubling inner apostrophes: O'X becomes 'O''X'. Text
// from a credit or the mode table has to pass through here, or an apostrophe would end the literal
// early.
QString literal(QString value) {
    value.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + value + QLatin1Char('\'');
}

// Reads a null field as an empty string, so callers test for a missing value with isEmpty() alone.
QString textOf(const dao::Recordset& rs, const QString& field) {
    const dao::Value v = rs.value(field);
    return v.isNull() ? QString() : v.toString();
}

QString textOf(const dao::Recordset& rs, int item) {
    const dao::Value v = rs.value(item);
    return v.isNull() ? QString() : v.toString();
}

// The mode table's DXCC groups as lists of literals: a mode with several
// group flags joins the first of CW, phone, digital.
struct ModeLists {
    QString cw, phone, digital;
};

ModeLists dxccModeLists() {
    QStringList cw, phone, digital;
    const ModeTableData& table = ModeTable();
    // The table counts from 1, hence the inclusive upper bound.
    for (int i = 1; i <= table.count(); ++i) {
        const ModeTableEntry& mode = table[i];
        if (mode.DXCCCW)
            cw << literal(mode.Name);
        else if (mode.DXCCPhone)
            phone << literal(mode.Name);
        else if (mode.DXCCDigital)
            digital << literal(mode.Name);
    }
    // A table without the group still names the group's own mode.
    const auto join = [](const QStringList& list, const char* fallback) {
        // The fallback also keeps the criteria well formed: an empty list would produce "MODE IN
        // ()".
        return list.isEmpty() ? literal(QString::fromLatin1(fallback)) : list.join(QLatin1Char(','));
    };
    return {join(cw, "CW"), join(phone, "SSB"), join(digital, "RTTY")};
}

// One credit as the search and the report see it.
struct Credit {
    QString number; // ARRLQSONumber, kind letter included
    QString kind;   // its last character
    QString call, prefix, countryCode, date, band, mode, freq;
    // The mode name under which GetCreditStatus looks up award progress. It stays empty for a
    // credit mode outside CW, PHONE, DATA and SATELLITE, and the mode check is then left out
    // there.
    QString progressMode;
    // The search's terms; empty for a criterion that does not exist.
    QString callTerm, entityTerm, dateTerm, bandTerm, modeTerm;
    bool placeholderDate = false; // the award's first day stands for "no date"

    QString reportDate() const { return date.left(10); }
    // Identifies the contact a credit stands for, without the credit number, so that a LotW credit
    // and a card credit for the same contact give the same key. Analyze uses it to foresee
    // duplicates.
    QString key() const {
        return QStringList{call, countryCode, band, mode, reportDate()}.join(QLatin1Char('|'));
    }
};

QString freqText(const dao::Value& v) {
    if (v.isNull())
        return QString();
    QString text = QString::number(v.toDouble(), 'f', 6);
    // The length test stops the trimming at three decimals: in "14.025" the point is at 2 and the
    // size less 4 is 2, so nothing more is cut.
    while (text.endsWith(QLatin1Char('0')) && text.indexOf(QLatin1Char('.')) < text.size() - 4)
        text.chop(1);
    return text;
}

// The callsign, band, mode and day are looked up through the index on
// them (CallBandModeBegin), so a credit costs a few seeks however many QSOs
// the log holds with the station; the entity is tested on the QSOs found.
// Without a callsign the entity's index serves the search.
Credit readCredit(const dao::Recordset& credits, const ModeLists& modes) {
    Credit c;
    c.number = textOf(credits, QStringLiteral("ARRLQSONumber")).trimmed();
    c.kind = c.number.right(1);
    c.call = textOf(credits, QStringLiteral("Call")).trimmed();
    c.prefix = textOf(credits, QStringLiteral("Prefix")).trimmed();
    c.countryCode = textOf(credits, QStringLiteral("CountryCode")).trimmed();
    c.date = textOf(credits, QStringLiteral("Date")).trimmed();
    c.band = textOf(credits, QStringLiteral("Band")).trimmed();
    c.mode = textOf(credits, QStringLiteral("Mode")).trimmed();
    c.freq = freqText(credits.value(QStringLiteral("Freq")));

    // A portable operation counts as the same station: a credit for K1ABC also finds a QSO logged
    // as K1ABC/P. Other suffixes and prefixes are not tried.
    if (!c.call.isEmpty())
        c.callTerm = QStringLiteral("(CALL IN (") + literal(c.call) + QLatin1Char(',') +
                     literal(c.call + QStringLiteral("/P")) + QStringLiteral("))");
    // A leading + makes the column an expression, which keeps the entity from being chosen as the
    // search index while the callsign can serve. Without a callsign the + is left off so that the
    // entity's index can be used.
    const QString unindexed = c.callTerm.isEmpty() ? QString() : QStringLiteral("+");

    bool numeric = false;
    // A code that is not a number, or is below 1, is cleared and not just left out of the search.
    // The report then shows it blank, and GetCreditStatus answers "unknown" for it.
    const int code = c.countryCode.toInt(&numeric);
    if (!numeric || code < 1)
        c.countryCode.clear();
    else
        c.entityTerm = QStringLiteral("(") + unindexed + QStringLiteral("DXCCID = ") + literal(c.countryCode) +
                       QLatin1Char(')');

    const QString upperMode = c.mode.toUpper();
    // Text longer than a plain ten-character date is cut to its day, since the search compares
    // days and a time of day would play no part.
    const QString day = c.date.size() >= 11 ? c.date.left(10) : c.date;
    c.placeholderDate = (upperMode == QLatin1String("CW") && c.date == QLatin1String("1975-01-01")) ||
                        (upperMode != QLatin1String("CW") && c.date == QLatin1String("1945-11-15"));
    double when = 0;
    // The term spans the whole day, from 00:00:00 to 23:59:59, because the credit is matched by
    // day while QSO_BEGIN also holds a time. A date that can't be read leaves the term empty,
    // which missingInformation() then notices.
    if (!c.placeholderDate && Common::IsDate(c.date) && platform::ole::parse(day, when)) {
        const QString iso = platform::ole::isoDate(when);
        c.dateTerm = QStringLiteral("(QSO_BEGIN >= #") + iso + QStringLiteral(" 00:00:00# and QSO_BEGIN <= #") +
                     iso + QStringLiteral(" 23:59:59#)");
    }

    if (!c.band.isEmpty())
        c.bandTerm = QStringLiteral("(BAND = ") + literal(c.band) + QLatin1Char(')');

    // The credit's mode is a group name, not a logged mode, so each group is turned into the modes
    // it covers. The group names are compared without regard to case.
    if (upperMode == QLatin1String("CW")) {
        c.modeTerm = QStringLiteral("(MODE IN (") + modes.cw + QStringLiteral("))");
        c.progressMode = QStringLiteral("CW");
    } else if (upperMode == QLatin1String("PHONE")) {
        c.modeTerm = QStringLiteral("(MODE IN (") + modes.phone + QStringLiteral("))");
        c.progressMode = QStringLiteral("SSB");
    } else if (upperMode == QLatin1String("DATA")) {
        // DATA starts with this fixed, narrow list. When it finds nothing, handle() searches again
        // with the digital modes of the mode table.
        c.modeTerm = QStringLiteral("(MODE IN ('RTTY','PSK31','PSK63'))");
        c.progressMode = QStringLiteral("RTTY");
    } else if (upperMode == QLatin1String("SATELLITE")) {
        // A satellite credit is recognized by propagation mode, so any logged mode can match it.
        c.modeTerm = QStringLiteral("(+PROP_MODE = 'SAT')");
        c.progressMode = QStringLiteral("SATELLITE");
    } else if (!c.mode.isEmpty()) {
        // Any other mode text is taken as a logged mode and must match as it stands.
        c.modeTerm = QStringLiteral("(MODE = ") + literal(c.mode) + QLatin1Char(')');
    }
    return c;
}

// The criteria that exist, joined: a QSO whose card or LoTW status is
// invalid ("I") is never a candidate.
QString criteria(const Credit& c, const QString& modeTerm) {
    // The mode term is a parameter and not read from the credit, so that handle() can repeat a
    // DATA search with a wider list and the same remaining terms.
    QStringList terms;
    if (!c.callTerm.isEmpty())
        terms << c.callTerm;
    // The Is Null alternatives are needed because a comparison with null is not true in SQL:
    // without them, QSOs that have no status would drop out of the search.
    terms << QStringLiteral("(QSL_RCVD Is Null Or +QSL_RCVD <> 'I')")
          << QStringLiteral("(APP_VARNOKE_LOTW_QSL_RCVD Is Null Or +APP_VARNOKE_LOTW_QSL_RCVD <> 'I')");
    for (const QString* term : {&c.entityTerm, &c.dateTerm, &c.bandTerm, &modeTerm})
        if (!term->isEmpty())
            terms << *term;
    return terms.join(QStringLiteral(" and "));
}

// The award's first days give no date criterion either: Analyze and AutoLink
// pass such a credit over, Create searches it on the rest of its contents.
bool missingInformation(const Credit& c) {
    // The band may be absent for a satellite credit alone; any other gap makes the credit unfit
    // for Analyze and AutoLink.
    return c.callTerm.isEmpty() || c.entityTerm.isEmpty() ||
           (c.bandTerm.isEmpty() && c.progressMode != QLatin1String("SATELLITE")) || c.modeTerm.isEmpty() ||
           c.dateTerm.isEmpty();
}

// Carries one run over the credits. It keeps references to the caller's run object and tally, so
// both must outlive it. start() has to succeed before passes(), because it fills the mode lists
// and the total that passes() divides by.
class LinkingRun {
public:
    LinkingRun(int kind, DXCCCreditRun& run, DXCCCreditUpdateTally& tally)
        : kind_(kind), run_(run), tally_(tally), progressWord_(DXCCCreditUpdateProgressWord(kind)) {}

    // False when the run was refused before it began.
    bool start(dao::Recordset& credits);
    void passes(dao::Recordset& credits);

private:
    // Numbers the line before sending it, so report lines count from 1 and run on across both
    // passes.
    void report(const Credit& c, const QString& action) {
        ++tally_.lines;
        run_.ReportLine(FormatDXCCCreditUpdateLine(tally_.lines, c.number, c.call, c.countryCode, c.reportDate(),
                                                   c.band, c.mode, action));
    }
    void handle(dao::Recordset& credits, const Credit& c);
    void noMatch(dao::Recordset& credits, const Credit& c);
    void oneMatch(dao::Recordset& credits, dao::Recordset& qso, const Credit& c);
    void link(dao::Recordset& credits, dao::Recordset& qso, const Credit& c, int action);

    int kind_;
    DXCCCreditRun& run_;
    DXCCCreditUpdateTally& tally_;
    QString progressWord_;
    ModeLists modes_;
    // Keys of the credits Analyze would have linked so far. Analyze writes nothing to the log, so
    // this set stands in for the credit numbers that AutoLink would have left on the QSOs.
    QSet<QString> analysisKeys_;
};

// Makes its checks in order, from an empty credit list to the offer of a backup, and touches the
// tally after the last of them. A refused run therefore leaves the tally as the caller reset it,
// with no report due.
bool LinkingRun::start(dao::Recordset& credits) {
    platform::Dialogs& dialogs = platform::Dialogs::current();
    int total = 0;
    if (credits.isOpen() && !credits.isEmpty()) {
        credits.moveLast();
        total = credits.recordCount();
    }
    Common::DebugLog(QStringLiteral("CorvelModule.UpdateDXCCCredit, Kind = ") + QString::number(kind_) +
                     QStringLiteral(", DXCC Credit = ") + QString::number(total));
    if (total == 0) {
        dialogs.msgBox(QStringLiteral("No DXCC credits have been downloaded"), platform::vbOKOnly, GetProgramName());
        return false;
    }
    if (kind_ == CreateCreditOnlyQSOs) {
        if (!LogOpen()) {
            dialogs.msgBox(QStringLiteral("no log is open"), platform::vbOKOnly, kCreateTitle);
            return false;
        }
        // Creating a QSO goes through the entry fields of the current one, so the run begins only
        // when those hold valid data.
        if (!Link<CurrentQSOLink>::current().ValidFields(false)) {
            shellNotices().showTab(0);
            dialogs.msgBox(QStringLiteral("the current QSO must be corrected and saved before a Credit-only QSO can "
                                          "be created"),
                           platform::vbOKOnly, kCreateTitle);
            return false;
        }
    }
    const QString word = DXCCCreditUpdateReportWord(kind_);
    // Analyze changes neither log nor credits and skips the backup question. For the other kinds,
    // No goes on without a backup, while Cancel or a failed backup ends the run.
    if (kind_ != AnalyzeCredits) {
        const int answer =
            dialogs.msgBox(QStringLiteral("Would you like to backup your log before updating it (highly recommended)?"),
                           platform::vbYesNoCancel, GetProgramName());
        if (answer == platform::vbCancel) {
            dialogs.msgBox(QStringLiteral("The ") + word + QStringLiteral("  operation is cancelled"),
                           platform::vbOKOnly, GetProgramName());
            return false;
        }
        if (answer == platform::vbYes && !BackupLog(true, true)) {
            dialogs.msgBox(QStringLiteral("Backup failed; the ") + word + QStringLiteral("  operation is cancelled"),
                           platform::vbOKOnly, GetProgramName());
            return false;
        }
    }
    tally_.total = total;
    tally_.start = UTC::CurrentTime();
    tally_.reportDue = true;
    modes_ = dxccModeLists();
    return true;
}

// Takes the LotW credits (number ending in L) first and the card credits (ending in C) second.
// When both exist for one contact, the LotW credit gets the QSO and the card credit is then
// treated as the duplicate. A number with any other ending is passed over without a report line,
// though it still moves the progress on.
void LinkingRun::passes(dao::Recordset& credits) {
    for (int pass = 1; pass <= 2; ++pass) {
        const QString passText = QStringLiteral(" of 2");
        run_.SetCaption(progressWord_ + QLatin1Char(' ') + QString::number(tally_.total) +
                        QStringLiteral(" DXCC Credits, Pass ") + QString::number(pass) + passText);
        run_.SetProgress(0);
        run_.ClearAbort();
        const QString passKind = pass == 1 ? QStringLiteral("L") : QStringLiteral("C");
        int visited = 0;
        if (!credits.isEmpty())
            credits.moveFirst();
        for (; !credits.eof(); credits.moveNext()) {
            // The abort request is polled between credits, so a credit already begun is finished.
            // What earlier credits changed stays changed.
            if (run_.AbortRequested()) {
                platform::Dialogs::current().msgBox(QStringLiteral("Operation aborted before completing"),
                                                    platform::vbOKOnly, kCreditsTitle);
                tally_.aborted = true;
                return;
            }
            const dao::Value status = credits.value(QStringLiteral("LinkStatus"));
            // Both passes visit every credit, so linked and duplicate ones are counted in the
            // first pass alone. This also keeps a credit linked during pass 1 from being counted
            // again as already linked.
            if (!status.isNull() && status.toLongLong() > 0) {
                if (pass == 1)
                    ++tally_.counters.alreadyLinked;
            } else if (textOf(credits, QStringLiteral("Dup")).trimmed().compare(QLatin1String("Y"),
                                                                                 Qt::CaseInsensitive) == 0) {
                if (pass == 1)
                    ++tally_.counters.alreadyDuplicate;
            } else if (textOf(credits, QStringLiteral("ARRLQSONumber")).trimmed().right(1) == passKind) {
                const Credit c = readCredit(credits, modes_);
                run_.SetCaption(progressWord_ + QStringLiteral(" DXCC Credit ") + c.number.chopped(1) +
                                QStringLiteral(" (") +
                                (c.kind == QLatin1String("C") ? QStringLiteral("card") : QStringLiteral("LotW")) +
                                QStringLiteral(") - Pass ") + QString::number(pass) + passText);
                handle(credits, c);
            }
            ++visited;
            // Progress runs in thousandths: 50 of 250 credits visited gives 200. The long long
            // constant keeps the product from overflowing an int.
            run_.SetProgress(static_cast<int>(1000LL * visited / tally_.total));
        }
    }
}

// Searches the log for one credit and acts on the number of QSOs found: none goes to noMatch(),
// exactly one to oneMatch(), and several are reported and left alone, since nothing here could
// choose among them.
void LinkingRun::handle(dao::Recordset& credits, const Credit& c) {
    if (kind_ != CreateCreditOnlyQSOs && missingInformation(c)) {
        report(c, QStringLiteral("DXCC Credit is missing information"));
        ++tally_.counters.missingInformation;
        return;
    }
    // Without a callsign or an entity a search would take every QSO of the
    // log: such a credit (only Create searches one) matches none.
    if (c.callTerm.isEmpty() && c.entityTerm.isEmpty()) {
        noMatch(credits, c);
        return;
    }
    dao::Database db = GetLogDatabase();
    const QString filter = criteria(c, c.modeTerm);
    if (Common::GetDebug())
        Common::DebugLog(QStringLiteral("   theCriteria = ") + filter);
    dao::Recordset matches = db.openRecordset(QStringLiteral("QSOs"), filter);
    // The second DATA search runs only when the first found nothing, so a QSO in one of the three
    // listed modes is preferred to one in another digital mode.
    if (matches.isEmpty() && c.mode.toUpper() == QLatin1String("DATA")) {
        matches.close();
        matches = db.openRecordset(QStringLiteral("QSOs"),
                                   criteria(c, QStringLiteral("(MODE IN (") + modes_.digital + QStringLiteral("))")));
    }
    const int count = matches.isEmpty() ? 0 : matches.recordCount();
    if (count == 0) {
        matches.close();
        noMatch(credits, c);
    } else if (count > 1) {
        matches.close();
        report(c, QStringLiteral("matches more than one QSO in log"));
        ++tally_.counters.matchingMultiple;
    } else {
        matches.moveFirst();
        oneMatch(credits, matches, c);
        matches.close();
    }
}

// For Analyze and AutoLink this reports the miss, along with any award progress the credit would
// bring. For Create a miss is the very case it works on, and a QSO is made from the credit's
// contents.
void LinkingRun::noMatch(dao::Recordset& credits, const Credit& c) {
    if (kind_ != CreateCreditOnlyQSOs) {
        const QString status = GetCreditStatus(c.countryCode, c.band, c.progressMode);
        report(c, status.isEmpty() ? QStringLiteral("no exact match found in log")
                                   : QStringLiteral("no exact match found in log, new ") + status);
        ++tally_.counters.matchingNone;
        return;
    }
    // The creation is handed the same recordset that passes() is walking. The bookmark brings the
    // cursor back to this credit, so that the next moveNext() neither skips nor repeats one.
    const dao::Bookmark here = credits.bookmark();
    const bool created = CreateCreditOnlyQSO(c.countryCode, c.prefix, c.band, c.freq, c.mode, c.call, c.date,
                                             c.number, credits);
    // The save the creation goes through may leave the command lock clear.
    logSession().lock().SetCommandInProgress(true);
    credits.setBookmark(here);
    if (created) {
        report(c, QStringLiteral("Credit-only QSO created"));
        ++tally_.counters.creditOnlyCreated;
    } else {
        report(c, QStringLiteral("Unable to create Credit-only QSO"));
        ++tally_.counters.matchingNone;
    }
}

// Decides what one matching QSO means for the credit. The QSO's own credit number is tested first,
// then the kind of run, then the confirmation statuses; only a QSO without a credit number can be
// linked.
void LinkingRun::oneMatch(dao::Recordset& credits, dao::Recordset& qso, const Credit& c) {
    const QString linked = textOf(qso, Item::APP_Varnoke_DXCCCreditNumber).trimmed();
    // The QSO already carries this very credit, so there is nothing to link, and the credit adds
    // neither a report line nor a count.
    if (linked == c.number)
        return;
    if (!linked.isEmpty()) {
        if (kind_ == AnalyzeCredits) {
            report(c, QStringLiteral("would be marked as duplicate: matches QSO that is already linked"));
        } else {
            // The QSO belongs to another credit. The logged details are blanked and the link
            // status set to 0, so the duplicate does not look linked; later passes and runs skip
            // it by its Dup mark.
            credits.edit();
            for (const char* field : {"LoggedBand", "LoggedMode", "LoggedCallsign", "LoggedDateTime"})
                credits.setValue(QString::fromLatin1(field), QString());
            credits.setValue(QStringLiteral("LinkStatus"), dao::Value(qint16(0)));
            credits.setValue(QStringLiteral("Dup"), QStringLiteral("Y"));
            credits.update();
            report(c, QStringLiteral("marked as duplicate: matches QSO that is already linked"));
        }
        ++tally_.counters.matchingLinked;
        return;
    }
    // Create is meant for credits without a QSO. One that has an unlinked match is left for
    // AutoLink, without a report line.
    if (kind_ == CreateCreditOnlyQSOs)
        return;
    const QString card = textOf(qso, Item::QSL_Rcvd).toUpper();
    const QString lotw = textOf(qso, Item::APP_Varnoke_LotW_QSL_RCVD).toUpper();
    // The result is 0 to link without a status change, 1 to give up as ambiguous, 2 to promote the
    // card status and 3 to promote the LotW status. The statuses were put in upper case above
    // because the function compares them exactly.
    const int action = DetermineVerificationAction(card, lotw, c.kind);
    if (action == 1) {
        report(c, QStringLiteral("can't determine which of QSL_Rcvd or LotW_QSL_Rcvd should be to set to 'V'"));
        ++tally_.counters.ambiguous;
        return;
    }
    if (kind_ == AnalyzeCredits) {
        // In an AutoLink run the second credit for a contact would find the QSO already linked.
        // Here the QSO is unchanged, so the key reveals it: a LotW credit from pass 1 enters its
        // key, and a card credit with the same call, entity, band, mode and day is reported in
        // pass 2.
        if (analysisKeys_.contains(c.key())) {
            report(c, QStringLiteral("would be marked as duplicate: matches QSO that would have already been linked"));
            ++tally_.counters.matchingLinked;
            return;
        }
        analysisKeys_.insert(c.key());
    } else {
        link(credits, qso, c, action);
    }
    const bool analyze = kind_ == AnalyzeCredits;
    ++tally_.counters.newlyLinked;
    if (action == 2) {
        ++tally_.counters.newlyLinkedCard;
        report(c, analyze ? QStringLiteral("link to QSO, promote QSL_RCVD from '") + card + QStringLiteral("' to 'V'")
                          : QStringLiteral("linked to QSO, promoted QSL_RCVD from '") + card + QStringLiteral("' to 'V'"));
    } else if (action == 3) {
        ++tally_.counters.newlyLinkedLotW;
        report(c, analyze ? QStringLiteral("link to QSO, and promote LotW_QSL_RCVD from '") + lotw +
                                QStringLiteral("' to 'V'")
                          : QStringLiteral("linked to QSO, and promoted LotW_QSL_RCVD from '") + lotw +
                                QStringLiteral("' to 'V'"));
    } else {
        report(c, analyze ? QStringLiteral("link to QSO") : QStringLiteral("linked to QSO"));
    }
}

// Writes the link on both sides: the credit's number into the QSO, then the QSO's band, mode,
// callsign and start into the credit. The QSO's values are copied out first, before it is edited
// and stored.
void LinkingRun::link(dao::Recordset& credits, dao::Recordset& qso, const Credit& c, int action) {
    const QString band = textOf(qso, Item::Band);
    const QString mode = textOf(qso, Item::Mode);
    const QString call = textOf(qso, Item::Call);
    const dao::Value begin = qso.value(Item::QSO_Begin);
    const QString loggedBegin = begin.isNull() ? QString() : platform::ole::isoDateTime(begin.toDouble());

    qso.edit();
    if (action == 2)
        qso.setValue(Item::QSL_Rcvd, QStringLiteral("V"));
    else if (action == 3)
        qso.setValue(Item::APP_Varnoke_LotW_QSL_RCVD, QStringLiteral("V"));
    // A promoted status changes what was logged, so a 'Y' in this field becomes 'M'. Other values
    // stay, and so does a 'Y' when only the credit number is added.
    if ((action == 2 || action == 3) &&
        textOf(qso, Item::APP_Varnoke_ClubLog).compare(QLatin1String("Y"), Qt::CaseInsensitive) == 0)
        qso.setValue(Item::APP_Varnoke_ClubLog, QStringLiteral("M"));
    qso.setValue(Item::APP_Varnoke_DXCCCreditNumber, c.number);
    StoreQSORecordset(qso);
    // Award progress depends on the confirmation status and not on the credit number, so it is
    // updated only after a promotion. The update must stay between the sibling link's start and
    // complete calls.
    if (action == 2 || action == 3) {
        SiblingProgressLink& siblings = Link<SiblingProgressLink>::current();
        siblings.StartPelvatchProgressUpdate();
        UpdateProgress(qso, false, true, false);
        siblings.CompletePelvatchProgressUpdate();
    }

    credits.edit();
    credits.setValue(QStringLiteral("LoggedBand"), band);
    credits.setValue(QStringLiteral("LoggedMode"), mode);
    credits.setValue(QStringLiteral("LoggedCallsign"), call);
    credits.setValue(QStringLiteral("LoggedDateTime"), loggedBegin);
    credits.setValue(QStringLiteral("LinkStatus"), dao::Value(qint16(DXCCCreditModule::ExactLink)));
    credits.setValue(QStringLiteral("Dup"), QStringLiteral("N"));
    credits.update();
}

} // namespace

namespace {
// The words of Analyze, AutoLink and Create (any other kind is Create's).
const char* const kProgressWords[] = {"Analyzing", "Automatically Linking", "Creating Credit-only QSOs"};
// The order follows the values of the run kinds, which wordIndex() uses directly as subscripts.
// Renumbering the kinds or adding one means changing both word arrays.
const char* const kReportWords[] = {"Analysis", "AutoLink", "Create Credit-only QSOs"};
int wordIndex(int kind) { return kind == AnalyzeCredits || kind == AutoLinkCredits ? kind : CreateCreditOnlyQSOs; }
} // namespace

QString DXCCCreditUpdateProgressWord(int kind) { return QString::fromLatin1(kProgressWords[wordIndex(kind)]); }
QString DXCCCreditUpdateReportWord(int kind) { return QString::fromLatin1(kReportWords[wordIndex(kind)]); }

// For callers that need no counts: the tally is dropped, so a refusal, an abort and a failure all
// look the same, namely false.
bool UpdateDXCCCredit(int kind, DXCCCreditRun& run) {
    DXCCCreditUpdateTally tally;
    return UpdateDXCCCredit(kind, run, tally);
}

// Returns true when both passes ran to the end. After false the tally tells why: aborted or failed
// is set, or neither when start() refused the run. Exceptions are reported here and do not reach
// the caller.
bool UpdateDXCCCredit(int kind, DXCCCreditRun& run, DXCCCreditUpdateTally& tally) {
    tally = DXCCCreditUpdateTally{};
    // Marks the stage reached, for the error report: 1 while starting, 2 while preparing the
    // cursor and windows, 3 during the passes, 4 while finishing.
    int state = 1;
    DXCCCreditUI& ui = dxccCreditUI();
    try {
        LinkingRun linking(kind, run, tally);
        if (!linking.start(DXCCCreditBase()))
            return false;
        state = 2;
        // The log's credit dynaset (opened anew when a backup closed the
        // log), walked through a cursor of its own.
        dao::Recordset credits = DXCCCreditBase().clone();
        // The frame is hidden while Create works and shown again on both ways out, after the
        // passes and in the handler below.
        if (kind == CreateCreditOnlyQSOs)
            ui.SelectedQSOFrame.setVisible(false);
        // The progress shows on the main window.
        Common::BringWindowToFront(QStringLiteral("CorvelMain"));
        state = 3;
        linking.passes(credits);
        state = 4;
        credits.close();
        ui.SelectedQSOFrame.setVisible(true);
        Common::DebugLog(QStringLiteral("CorvelModule.UpdateDXCCCredit: DXCC Credit Update is complete"));
        return !tally.aborted;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.UpdateDXCCCredit, State = ") + QString::number(state));
        tally.failed = true;
        // Showing the frame may itself throw, perhaps for the same reason as the first error. That
        // second exception is swallowed so the function still returns false.
        try {
            ui.SelectedQSOFrame.setVisible(true);
        } catch (...) {
        }
        return false;
    }
}

// Builds the heading row of the report. Its widths must equal those in FormatDXCCCreditUpdateLine,
// or the headings no longer stand over their columns.
QString DXCCCreditUpdateHeadings() {
    QString line;
    QTextStream out(&line);
    const char* headings[] = {"Number", "DXCC QSO#", "Confirm", "Callsign", "Entity Code", "Date", "Band", "Mode"};
    const int widths[] = {6, 12, 10, 16, 13, 12, 9, 11};
    for (size_t i = 0; i < std::size(widths); ++i)
        Common::PrintField(out, QString::fromLatin1(headings[i]), widths[i]);
    out << QStringLiteral("   Action");
    out.flush();
    return line;
}

// Splits the credit number into two columns: "123456C" is shown as 123456 and card. Any number not
// ending in C, an empty one included, is labelled LotW.
QString FormatDXCCCreditUpdateLine(int lineNumber, const QString& arrlQSONumber, const QString& call,
                                   const QString& countryCode, const QString& date, const QString& band,
                                   const QString& mode, const QString& action) {
    QString line;
    QTextStream out(&line);
    const QString kind = arrlQSONumber.endsWith(QLatin1Char('C')) ? QStringLiteral("card") : QStringLiteral("LotW");
    // The length check is needed because chopped(1) on an empty string is outside what Qt allows.
    const QString texts[] = {QString::number(lineNumber), arrlQSONumber.chopped(arrlQSONumber.isEmpty() ? 0 : 1),
                             kind, call, countryCode, date.left(10), band, mode};
    const int widths[] = {6, 12, 10, 16, 13, 12, 9, 11};
    for (size_t i = 0; i < std::size(widths); ++i)
        Common::PrintField(out, texts[i], widths[i]);
    out << QStringLiteral("   ") << action;
    out.flush();
    return line;
}

bool ResolveAmbiguousConfirmations() { return DXCCCreditModule::GetResolveAmbiguous() == 1; }

void SetResolveAmbiguousConfirmations(bool resolve) { DXCCCreditModule::SetResolveAmbiguous(resolve ? 1 : 0); }

// Chooses the confirmation that a link promotes to 'V' by ranking both statuses, where the lower
// rank is the stronger. Card 'Y' (2) against an empty LotW status (3) gives 2, promote the card;
// the reverse gives 3, promote LotW.
int DetermineVerificationAction(const QString& cardStatus, const QString& lotwStatus, const QString& creditKind) {
    try {
        // 0 verified, 1 submitted, 2 confirmed (partial card credit too), 3 anything else.
        const auto rank = [](const QString& status, bool card) {
            if (status == QLatin1String("V"))
                return 0;
            if (status == QLatin1String("S"))
                return 1;
            if (status == QLatin1String("Y") ||
                (card && (status == QLatin1String("E") || status == QLatin1String("B") || status == QLatin1String("M"))))
                return 2;
            return 3;
        };
        const int card = rank(cardStatus, true);
        const int lotw = rank(lotwStatus, false);
        // One verified status is enough: the QSO is linked and the other status stays as it is.
        if (card == 0 || lotw == 0)
            return 0;
        if (card < lotw)
            return 2;
        if (lotw < card)
            return 3;
        // Equal ranks, including two unconfirmed statuses, are settled by the credit's kind. A
        // LotW credit promotes LotW; for a card credit the user's setting decides between
        // promoting the card and reporting the case as ambiguous.
        if (creditKind == QLatin1String("L"))
            return 3;
        return ResolveAmbiguousConfirmations() ? 2 : 1;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.DetermineVerificationAction"));
        // After an error the answer is 0, so the caller still links but promotes nothing.
        return 0;
    }
}

// Names the award slots a credit would newly fill, joined by commas. With the entity verified but
// its band and mode not, and both checked in the options, the result is "Entity-Band,
// Entity-Mode". An empty result means nothing new, or that an error was reported.
QString GetCreditStatus(const QString& countryCode, const QString& band, const QString& mode) {
    try {
        const QString unknown = QStringLiteral("DXCC credit unknown");
        if (mode == QLatin1String("SATELLITE") || countryCode.isEmpty())
            return unknown;
        dao::Recordset progress = GetProgressRecordset();
        progress.findFirst(CriteriaEquals(QStringLiteral("CountryCode"), countryCode));
        if (progress.noMatch())
            return unknown;
        QStringList parts;
        if (textOf(progress, QStringLiteral("CountryStatus")) != QLatin1String("V"))
            parts << QStringLiteral("Entity");
        // A negative field number means the band or mode has no progress column, so it is tested
        // first, before the number is used for the option and the record. Slots the user does not
        // pursue are not called new.
        const auto needs = [&](qint16 field) {
            return field >= 0 && Options::AwardCheck(field) &&
                   progress.value(field).toString() != QLatin1String("V");
        };
        if (!band.isEmpty() && needs(BandProgressField(band)))
            parts << QStringLiteral("Entity-Band");
        if (!mode.isEmpty() && needs(ModeProgressField(mode)))
            parts << QStringLiteral("Entity-Mode");
        return parts.join(QStringLiteral(", "));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.GetCreditStatus"));
        return QString();
    }
}

} // namespace CorvelModule
