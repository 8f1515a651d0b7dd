// Finding the logged QSO a LoTW record describes: the callsign, band, mode
// group, station callsign and start, first at the exact time and then in a
// window around its minute; the logged mode checked where the group asks;
// and the further QSOs the same criteria meet.
#include "online/lotw/LoTWSyncRecord.h"

#include "adif/import/ImportState.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/Utc.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/QSORecord.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "online/lotw/LoTWSyncInternal.h"
#include "online/LoTWSyncResults.h"
#include "online/lotw/LotWModeFamilies.h"
#include "platform/core/OleDate.h"
#include "reference/ModeTable.h"

namespace ADIF {

namespace {

// The group decides where the mode is checked. Exact puts it into the search criteria, Phone may
// narrow the criteria to a list of modes, and Family and Data leave it out, so MatchRecord has to
// check the logged mode of each hit.
enum class ModeGroup { Family, Phone, Data, Exact };

// One minute in OLE dates, which count in days.
constexpr double kMinute = 1.0 / 1440.0;

// Modes that are compared by family through LOTW::SearchModeMatch. The lookup is case-sensitive,
// so the mode must already be in capitals, as MatchRecord makes it.
const QStringList& familyModes() {
    static const QStringList modes{
        QStringLiteral("AMTOR"),  QStringLiteral("CHIP"),   QStringLiteral("CLOVER"), QStringLiteral("CW"),
        QStringLiteral("DOMINO"), QStringLiteral("FT8"),    QStringLiteral("HELL"),   QStringLiteral("JT4"),
        QStringLiteral("JT65"),   QStringLiteral("JT9"),    QStringLiteral("OLIVIA"), QStringLiteral("PACTOR"),
        QStringLiteral("PAX"),    QStringLiteral("PACKET"), QStringLiteral("PSK"),    QStringLiteral("PSKAM"),
        QStringLiteral("PSK125"), QStringLiteral("PSK31"),  QStringLiteral("PSK63"),  QStringLiteral("QRA64"),
        QStringLiteral("RTTY"),   QStringLiteral("THROB"),  QStringLiteral("MFSK"),   QStringLiteral("FSK"),
        QStringLiteral("MTONE")};
    return modes;
}

const QStringList& phoneModes() {
    static const QStringList modes{QStringLiteral("PHONE"), QStringLiteral("AM"), QStringLiteral("C4FM"),
                                   QStringLiteral("DIGITALVOICE"), QStringLiteral("FM"), QStringLiteral("SSB")};
    return modes;
}

// The group of LoTW's mode: the accepted-QSO importer has no FT8 family and
// only PHONE as phone.
ModeGroup groupOf(const QString& mode, bool accepted) {
    // For the accepted-QSO importer FT8 and SSB pass all the tests and end as Exact, so the
    // criteria themselves ask for that mode. For the other caller FT8 is Family and SSB is Phone.
    if (familyModes().contains(mode) && !(accepted && mode == QLatin1String("FT8")))
        return ModeGroup::Family;
    if (accepted ? mode == QLatin1String("PHONE") : phoneModes().contains(mode))
        return ModeGroup::Phone;
    if (mode == QLatin1String("DATA"))
        return ModeGroup::Data;
    return ModeGroup::Exact;
}

QString field(int item) { return CorvelModule::QSOFieldName(item); }

// "[field]='value'" (the text built in place: the criteria are made for
// every record).
void appendEquals(QString& out, int item, const QString& value) { CorvelModule::AppendCriteriaEquals(out, field(item), value); }

void appendTerm(QString& out, int item, const QString& value) {
    out += QLatin1Char('(');
    appendEquals(out, item, value);
    out += QLatin1Char(')');
}

// The database engine expects date literals between # signs, with a blank rather than a T between
// date and time.
QString dateLiteral(double date) { return QLatin1Char('#') + Common::ISODateTime(date, QStringLiteral(" ")) + QLatin1Char('#'); }

// The terms joined by " AND ": callsign, band, the mode group's, the
// station callsign (unless excluded) and the time's.
QString criteria(const QString& call, const QString& band, ModeGroup group, bool accepted, const QString& mode,
                 const QString& station, const QString& timeTerm) {
    const QLatin1String andText(" AND ");
    QString out;
    out.reserve(160 + call.size() + station.size() + timeTerm.size());
    appendTerm(out, Item::Call, call);
    out += andText;
    appendTerm(out, Item::Band, band);
    // The reported mode may be logged as the mode or as the submode, and either one satisfies the
    // criteria. No check of the mode follows, so this term has to be complete.
    if (group == ModeGroup::Exact) {
        out += andText;
        out += QLatin1Char('(');
        appendEquals(out, Item::Mode, mode);
        out += QLatin1String(" OR ");
        appendEquals(out, Item::APP_Varnoke_SUBMODE, mode);
        // Limits the search to QSOs logged in one of the phone modes. For the accepted-QSO
        // importer the term is left out, and only the CountsForDXCCPhone test in MatchRecord keeps
        // other modes away.
        out += QLatin1Char(')');
    } else if (group == ModeGroup::Phone && !accepted) {
        out += andText;
        out += QLatin1String("([");
        out += field(Item::Mode);
        out += QLatin1String("] In (");
        bool first = true;
        for (const QString& m : phoneModes()) {
            if (!first)
                out += QLatin1Char(',');
            first = false;
            out += QLatin1Char('\'');
            out += m;
            out += QLatin1Char('\'');
        }
        out += QLatin1String("))");
    }
    // With the option set, QSOs logged under another station callsign also meet the criteria,
    // which can bring up more duplicates.
    if (!Options::ExcludeOpCallsign()) {
        out += andText;
        appendTerm(out, Item::STATION_CALLSIGN, station);
    }
    out += andText;
    out += timeTerm;
    return out;
}

QString groupName(ModeGroup group) { return group == ModeGroup::Phone ? QStringLiteral("PHONE") : QStringLiteral("DATA"); }

// The record is counted as unmatched in any case; only the error entry depends on the user's
// option.
void reportUnmatched(const QSORecord& r, const QString& message) {
    NoteUnmatchedRecord();
    if (Options::ReportUnmatchedQSLs())
        LotWImportError(r, message);
}

} // namespace

// Puts the imported digits into a form the OLE parser reads: 20230415 and 1830 become "2023-04-15
// 18:30". The lengths of the texts are not checked here, and the result is whatever the parser
// says. It must succeed before MatchRecord, which searches by QSOBeginDate.
bool BuildQSOBegin(LoTWRecord& rec) {
    const QSORecord& r = rec.values();
    const QString& d = r.import().ImportedQSODate.text;
    const QString& t = r.import().ImportedTimeOn.text;
    QString text = d.mid(0, 4) + QLatin1Char('-') + d.mid(4, 2) + QLatin1Char('-') + d.mid(6, 2) + QLatin1Char(' ') +
                   t.mid(0, 2) + QLatin1Char(':') + t.mid(2, 2);
    // Only a six-digit time carries seconds. 183045 adds ":45", while a four-digit time adds
    // nothing.
    if (t.size() == 6) {
        bool ok = false;
        int seconds = t.mid(4, 2).toInt(&ok);
        // Unreadable or impossible seconds count as 0 instead of spoiling the whole start time:
        // 183075 becomes 18:30:00.
        if (!ok || seconds < 0 || seconds > 59)
            seconds = 0;
        text += QStringLiteral(":%1").arg(seconds, 2, 10, QLatin1Char('0'));
    }
    rec.QSOBeginText = text;
    return platform::ole::parse(text, rec.QSOBeginDate);
}

// On Matched, rs stands on the QSO found, and MatchCriteria and EarlierCandidates hold what
// FindDuplicates needs to go on from there. On the other outcomes the search has run out and the
// record has been counted as unmatched.
MatchOutcome MatchRecord(dao::Recordset& rs, LoTWRecord& rec, bool accepted, const QString& trace) {
    const QSORecord& r = rec.values();
    const QString call = r[Item::Call];
    const QString band = r[Item::Band];
    const QString mode = r[Item::Mode];
    const QString station = r[Item::STATION_CALLSIGN];
    rec.TheMode = mode.toUpper();
    rec.State = 2;
    const ModeGroup group = groupOf(rec.TheMode, accepted);
    // The first State number of the group. The steps below add to it, so State shows both the
    // group and the stage of the search.
    const int base = group == ModeGroup::Family ? 3 : group == ModeGroup::Phone ? 10 : group == ModeGroup::Data ? 14 : 18;
    // The accepted-QSO importer and the family modes search a minute before as well as after the
    // start; the others only search from the start of the minute onwards.
    const bool wide = accepted || group == ModeGroup::Family;
    const bool missLines = accepted || group == ModeGroup::Family;

    auto announce = [&](const QString& criteria) {
        if (!Common::GetDebug())
            return;
        if (group == ModeGroup::Family)
            Common::DebugLog(trace + QStringLiteral(" TheMode = ") + rec.TheMode + QStringLiteral(", theCriteria = ") +
                             criteria);
        else if (group != ModeGroup::Exact)
            Common::DebugLog(trace + QStringLiteral(" TheMode") + groupName(group) + QStringLiteral(", theCriteria = ") +
                             criteria);
    };

    rec.State = base;
    // The exact start is tried first, so a QSO logged at that very time is preferred to a
    // neighbour that would merely fall into the window.
    QString crit = criteria(call, band, group, accepted, mode, station,
                            QStringLiteral("([") + field(Item::QSO_Begin) + QStringLiteral("] = ") +
                                dateLiteral(rec.QSOBeginDate) + QLatin1Char(')'));
    announce(crit);
    rs.findFirst(crit);
    rec.State = base + 1;
    // The window is searched only if the exact time finds nothing at all. A QSO at the exact time
    // whose mode is later refused does not lead to a second search.
    if (rs.noMatch()) {
        if (missLines)
            Common::DebugLog(trace + QStringLiteral(": no match on first attempt with criteria ") + crit);
        // Rebuilding the date without its seconds gives the start of the minute. For 18:30:45 the
        // wide window runs from 18:29 to 18:31 and the narrow one from 18:30 to 18:31, both ends
        // included.
        const platform::ole::DateParts p = platform::ole::toParts(rec.QSOBeginDate);
        const double minute = platform::ole::fromParts(p.year, p.month, p.day, p.hour, p.minute);
        const double start = wide ? minute - kMinute : minute;
        const double end = wide ? start + 2 * kMinute : minute + kMinute;
        // Replaces the exact criteria, so the later findNext calls and the search for duplicates
        // go on with the window that gave the hit.
        crit = criteria(call, band, group, accepted, mode, station,
                        QStringLiteral("([") + field(Item::QSO_Begin) + QStringLiteral("] Between ") +
                            dateLiteral(start) + QStringLiteral(" And ") + dateLiteral(end) + QLatin1Char(')'));
        rec.State = base + 2;
        announce(crit);
        rs.findFirst(crit);
        rec.State = base + 3;
        if (rs.noMatch()) {
            if (missLines)
                Common::DebugLog(trace + QStringLiteral(": no match on second attempt with criteria ") + crit);
            rec.State = 22;
            reportUnmatched(r, QStringLiteral("no matching QSO in log"));
            return MatchOutcome::NoMatch;
        }
    }
    rec.MatchCriteria = crit;
    rec.EarlierCandidates.clear();
    // The criteria already contained the mode, so the first hit is the match.
    if (group == ModeGroup::Exact)
        return MatchOutcome::Matched;

    // Every QSO the criteria meet is tried in the display's order; the first
    // whose logged mode passes the group's check is the match.
    rec.State = base + (group == ModeGroup::Family ? 3 : 3);
    // Holds the text for the last QSO refused. The loop is entered with a hit, so it runs at least
    // once and the text is not empty when it is reported.
    QString mismatch;
    while (!rs.noMatch()) {
        const QString logged = CorvelModule::GetQSOField(rs, Item::Mode);
        if (group == ModeGroup::Phone) {
            if (CorvelModule::CountsForDXCCPhone(logged))
                return MatchOutcome::Matched;
            Common::DebugLog(trace + QStringLiteral(": PHONE doesn't match ") + logged);
            mismatch = QStringLiteral("no matching QSO in log");
        } else if (group == ModeGroup::Data) {
            if (CorvelModule::CountsForDXCCDIGI(logged))
                return MatchOutcome::Matched;
            Common::DebugLog(trace + QStringLiteral(": DATA doesn't match ") + logged);
            mismatch = QStringLiteral("no matching QSO in log");
        } else {
            // The logged mode is compared first and the submode only if that fails.
            // MatchedLoggedMode keeps whichever was compared last, so it names the one that
            // matched, or the one the mismatch message quotes.
            rec.MatchedLoggedMode = logged.toUpper();
            bool same = LOTW::SearchModeMatch(rec.TheMode, rec.MatchedLoggedMode);
            if (!same) {
                const QString submode = CorvelModule::GetQSOField(rs, Item::APP_Varnoke_SUBMODE).toUpper();
                if (!submode.isEmpty()) {
                    rec.MatchedLoggedMode = submode;
                    same = LOTW::SearchModeMatch(rec.TheMode, submode);
                }
            }
            if (same) {
                rec.ModeFamilyMatched = true;
                return MatchOutcome::Matched;
            }
            Common::DebugLog(trace + QStringLiteral(": mode ") + rec.TheMode +
                             QStringLiteral(" reported by LotW doesn't match QSO's mode ") + rec.MatchedLoggedMode);
            mismatch = QStringLiteral("mode ") + rec.TheMode + QStringLiteral(" reported by LotW doesn't match QSO's mode ") +
                       rec.MatchedLoggedMode;
        }
        // Refused QSOs are remembered because the search only moves forward and FindDuplicates
        // would not meet them again. If A is refused, B matches and C follows, the duplicates are
        // A and C.
        rec.EarlierCandidates.push_back(rs.bookmark());
        rs.findNext(crit);
    }
    rec.State = base + 4;
    reportUnmatched(r, mismatch);
    return MatchOutcome::ModeMismatch;
}

// Call it only after MatchRecord returned Matched and with rs still on the match, because the
// search continues from there. The match itself is not in the result. The search moves rs, so a
// caller that needs the match again must have kept its bookmark.
std::vector<dao::Bookmark> FindDuplicates(dao::Recordset& rs, const LoTWRecord& rec, const QString& trace) {
    std::vector<dao::Bookmark> others = rec.EarlierCandidates;
    rs.findNext(rec.MatchCriteria);
    while (!rs.noMatch()) {
        others.push_back(rs.bookmark());
        rs.findNext(rec.MatchCriteria);
    }
    // The error is entered once for the record, however many further QSOs were found.
    if (!others.empty()) {
        Common::DebugLog(trace + QStringLiteral(": multiple QSOs matched criteria: ") + rec.MatchCriteria);
        LotWImportError(rec.values(), QStringLiteral("duplicate QSO in log"));
    }
    return others;
}

} // namespace ADIF
