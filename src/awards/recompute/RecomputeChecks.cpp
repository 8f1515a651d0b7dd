/*
 * Checks a QSO against itself and the reference data, and brings the prefixes of the DXCC credits
 * into line with their entity numbers. CheckRecomputeQSO runs the rules over a CheckedQSO, which
 * lays the changes made so far over the stored row, so a later rule sees what an earlier one
 * corrected and the row is edited once at the end. The order therefore matters: the entity rules
 * come before the subdivision letters, and those before the ARRL section deduced from them.
 * Findings go to the Recompute Actions report as they are made; many are corrected or only
 * reported depending on correctErrors. The credit walk is independent of this and stores each
 * changed row at once.
 */
#include "awards/recompute/RecomputeChecks.h"

#include "awards/recompute/RecomputeActions.h"
#include "common/Callsigns.h"
#include "common/ErrorLog.h"
#include "common/LocaleText.h"
#include "common/Options.h"
#include "logdb/Items.h"
#include "logdb/qso/QSORecord.h"
#include "logdb/links/USCountyLink.h"
#include "logdb/qso/ZoneText.h"
#include "platform/core/Error.h"
#include "platform/core/OleDate.h"
#include "platform/forms/EventLoop.h"
#include "reference/entities/EntityDatabase.h"
#include "reference/myqth/MyQTHModule.h"
#include "reference/subdivisions/SubdivisionDatabases.h"

#include <QHash>
#include <QVarLengthArray>

#include <cmath>
#include <limits>

namespace {

const QString kMissing = QStringLiteral("<missing>");

// Digits only (blanks around them allowed), or empty.
bool numericOrEmptyDXCCID(const QString& text) {
    // An empty text passes because there is nothing to refuse; a sign or a decimal point does not,
    // so "-1" and "29.1" are both rejected.
    for (QChar c : text.trimmed())
        if (!c.isDigit())
            return false;
    return true;
}

// One QSO under the checks: its items as the earlier checks left them, the
// changes written in one update at the end. The changes are few (a QSO has
// a handful at most): kept in the order made, found by the field's name.
class CheckedQSO {
public:
    // The recordset must stay on the same row while this object lives: unchanged items are read
    // from it on demand, and the changes are written to whatever row is current.
    explicit CheckedQSO(dao::Recordset& qsos) : qsos_(qsos) {}

    // The name finds a pending change and the number reads the stored row, so a caller must pass
    // the two for the same field. An item changed to empty comes back empty and does not fall back
    // to the stored value.
    QString item(const char* name, int number) const {
        if (const QString* changed = find(name))
            return *changed;
        return CorvelModule::GetQSOField(qsos_, number);
    }
    // A second change of a field replaces the first, so a field is written once with its last
    // value. Only the pointer to the name is kept, so the name must outlive this object, as a
    // string literal does.
    void set(const char* name, const QString& value) {
        // Names are compared by their characters, since equal literals in different places need
        // not share an address.
        for (auto& [field, text] : changes_)
            if (qstrcmp(field, name) == 0) {
                text = value;
                return;
            }
        changes_.emplace_back(name, value);
    }
    // The report takes its columns from the recordset, not from the pending changes, so a line
    // shows the call, band or DXCCID as stored before this check's corrections.
    void line(const QString& text) { CorvelModule::ReportRecomputeAction(text, qsos_); }
    void broken(const QString& text) {
        // The mark set here replaces the clearing of an old mark that CheckRecomputeQSO makes
        // first, so a QSO that is still broken ends with "Y" again.
        line(text);
        set("BROKEN", QStringLiteral("Y"));
    }
    // The changes into the edit buffer, then stored unless left pending.
    void write(bool leavePending) {
        // Without changes no edit is begun, so a QSO that passes is not rewritten.
        if (changes_.empty())
            return;
        qsos_.edit();
        for (const auto& [field, text] : changes_)
            qsos_.setValue(QLatin1String(field), text);
        // When left pending, the edit stays open on the row and the caller has to complete it with
        // an update before moving on, or the changes are lost.
        if (!leavePending)
            qsos_.update();
    }

private:
    // Null means the field is unchanged, which differs from a pointer to an empty text. The
    // pointer goes into changes_, so it must not be kept across a call of set.
    const QString* find(const char* name) const {
        for (const auto& [field, text] : changes_)
            if (qstrcmp(field, name) == 0)
                return &text;
        return nullptr;
    }

    dao::Recordset& qsos_;
    // Up to eight changes are held inside the object without a heap allocation; more still fit, at
    // the cost of one.
    QVarLengthArray<std::pair<const char*, QString>, 8> changes_;
};

bool isUSEntityText(const QString& id) {
    return id == QLatin1String("291") || id == QLatin1String("110") || id == QLatin1String("6");
}

bool isUSEntity(int n) { return n == 291 || n == 110 || n == 6; }

// The letters of the QSO's State and CNTY as they stand, through the run's
// codes when there are some.
QString subdivisionInvalidity(int n, const CheckedQSO& q, CorvelModule::SubdivisionCodes* codes) {
    // The answer has one letter for the primary and one for the secondary subdivision, "N" meaning
    // not invalid: "NN" is a clean pair and "NY" a good State with a bad CNTY. Both items are read
    // through the pending changes, so the letters must be asked for again after a correction.
    const QString primary = q.item("State", Item::State);
    const QString secondary = q.item("CNTY", Item::CNTY);
    return codes ? codes->CheckSubdivisionInvalidity(static_cast<qint16>(n), primary, secondary)
                 : CorvelModule::CheckSubdivisionInvalidity(static_cast<qint16>(n), primary, secondary);
}

// The ARRL section the entity implies (or the subdivisions deduce).
QString deducedARRLSection(int n, CheckedQSO& q, QString& invalidity, CorvelModule::SubdivisionCodes* codes) {
    // These entities lie in a single section, so neither State nor CNTY is needed to deduce it.
    static const int pacific[] = {9, 20, 103, 123, 134, 138, 166, 174, 197, 297};
    for (int e : pacific)
        if (n == e)
            return QStringLiteral("PAC");
    if (n == 202)
        return QStringLiteral("PR");
    if (n == 105 || n == 285)
        return QStringLiteral("VI");
    if (n == 1 || isUSEntity(n)) {
        // The letters are worked out here only if the caller has none yet, and are handed back
        // through the reference.
        if (invalidity.isEmpty())
            invalidity = subdivisionInvalidity(n, q, codes);
        // Only the primary has to be valid: "NY" still gives a deduction although the county is
        // bad, while "YN" gives none.
        if (invalidity.startsWith(QLatin1Char('N'))) {
            const QString state = q.item("State", Item::State);
            const QString county = q.item("CNTY", Item::CNTY);
            const QString grid = q.item("GRIDSQUARE", Item::GRIDSQUARE);
            return (codes ? codes->GetARRLSection(static_cast<qint16>(n), state, county, grid, false)
                          : CorvelModule::GetARRLSection(static_cast<qint16>(n), state, county, grid, false))
                .toUpper();
        }
    }
    // Empty means that nothing could be deduced, not that the QSO should have no section.
    return QString();
}

// A Canadian section judged from the province alone.
bool consistentWithProvince(const QString& state, const QString& logged, bool beforeYukonRule) {
    // Reached only for entity 1 when no section was deduced. With State "ON" a logged "GTA" passes
    // and a logged "MAR" does not.
    auto in = [&logged](std::initializer_list<const char*> list) {
        for (const char* s : list)
            if (logged == QLatin1String(s))
                return true;
        return false;
    };
    if (state == QLatin1String("NB"))
        return in({"NB", "MAR"});
    if (state == QLatin1String("NS"))
        return in({"NS", "MAR"});
    if (state == QLatin1String("NT"))
        return in({"NT", "TER"});
    if (state == QLatin1String("NU"))
        return in({"NU", "TER"});
    if (state == QLatin1String("ON"))
        return in({"ON", "ONE", "ONN", "ONS", "GTA", "GH"});
    // The accepted names change with the QSO's date: "YT" or "TER" before the rule, "YUK" alone
    // from then on.
    if (state == QLatin1String("YT"))
        return beforeYukonRule ? in({"YT", "TER"}) : in({"YUK"});
    // A State not listed above gives no ground for an objection, so the logged section stands.
    return true;
}

// A Canadian logged section different from the deduced one that still fits.
bool consistentWithDeduced(const QString& deduced, const QString& logged, bool beforeYukonRule) {
    // The caller has already found the two sections different, so equality is not tested here. A
    // deduced "NS" accepts a logged "MAR", the wider section, and nothing else.
    if (deduced == QLatin1String("NB") || deduced == QLatin1String("NS") || deduced == QLatin1String("PE"))
        return logged == QLatin1String("MAR");
    if (deduced == QLatin1String("GH"))
        return logged == QLatin1String("GTA");
    // For a QSO before the rule any other logged section stands against a deduced "YUK"; after it,
    // none does.
    if (deduced == QLatin1String("YUK"))
        return beforeYukonRule;
    // A deduced MAR or TER leaves any logged section standing.
    return deduced == QLatin1String("MAR") || deduced == QLatin1String("TER");
}

void checkARRLSection(int n, CheckedQSO& q, QString& invalidity, double begin, bool correctErrors,
                      CorvelModule::SubdivisionCodes* codes) {
    const QString deduced = deducedARRLSection(n, q, invalidity, codes);
    const QString logged = q.item("ARRL_SECT", Item::ARRL_SECT);
    const QString state = q.item("State", Item::State);
    // The comparison is with the start of 1 July 2025, so a QSO begun at 00:00 that day already
    // falls under the new rule.
    const bool beforeYukonRule = begin < platform::ole::fromDate(2025, 7, 1);
    bool inconsistent = false;
    if (deduced.isEmpty()) {
        // With nothing deduced, only entity 1 can still be judged, by its province; a section
        // logged for another entity is left alone.
        if (n == 1 && !logged.isEmpty())
            inconsistent = !consistentWithProvince(state, logged, beforeYukonRule);
    } else if (logged.isEmpty()) {
        // A missing section is filled in whether or not correctErrors is set, as nothing logged is
        // overwritten.
        q.set("ARRL_SECT", deduced);
        q.line(QStringLiteral("Action: changed ARRL Section from <missing> to ") + deduced);
    } else if (logged != deduced) {
        // Outside entity 1 any difference counts: entity 202 implies "PR", so a logged "VI" is
        // inconsistent.
        inconsistent = n != 1 || !consistentWithDeduced(deduced, logged, beforeYukonRule);
    }
    if (!inconsistent)
        return;
    if (correctErrors) {
        q.set("ARRL_SECT", deduced);
        q.line(QStringLiteral("Action: changed ARRL Section from ") + logged + QStringLiteral(" to ") + deduced);
        return;
    }
    // The prefix was checked before this, so the text names the corrected one if there was a
    // correction.
    QString description = QStringLiteral("DXCC Entity ") + q.item("DXCCPrefix", Item::DXCCPrefix);
    if (!state.isEmpty())
        description += (n == 1 ? QStringLiteral(" and Province ") : QStringLiteral(" and State ")) + state;
    const QString county = q.item("CNTY", Item::CNTY);
    if (n != 1 && !county.isEmpty())
        description += QStringLiteral(" and County ") + county;
    q.broken(QStringLiteral("Broken: ARRL Section ") + logged + QStringLiteral(" is inconsistent with ") + description);
}

// A subdivision rule's finding: corrected, or reported with the QSO flagged.
void subdivisionFinding(CheckedQSO& q, bool correctErrors, const char* item, const QString& value,
                        const QString& action, const QString& brokenLine, bool& subdivisionLine) {
    // The flag is raised only when the finding is reported. After a correction it stays as it was,
    // so that a subdivision still invalid afterwards gets its own line.
    if (correctErrors) {
        q.set(item, value);
        q.line(action);
    } else {
        q.broken(brokenLine);
        subdivisionLine = true;
    }
}

// The entity's correction of a primary or secondary subdivision; true when
// one was found (made or reported).
bool correctSubdivision(int n, CheckedQSO& q, const QString& invalidity, bool correctErrors, bool& subdivisionLine) {
    // The true returned for a finding that was only reported is harmless to the caller: it asks
    // for the letters again and gets the same ones, since the items did not change.
    USCountyLink& corrections = Link<USCountyLink>::current();
    const QString state = q.item("State", Item::State);
    struct Province {
        int entity;
        QString (USCountyLink::*correct)(const QString&);
        const char* action;
        const char* broken;
    };
    // Each row pairs an entity with the lookup for its State and the openings of its two report
    // lines. An entity added here must have a lookup that returns its argument unchanged when it
    // has no correction.
    static const Province provinces[] = {
        {1, &USCountyLink::CorrectCanadianProvince, "Action: changed province from ",
         "Broken: invalid primary province "},
        {248, &USCountyLink::CorrectItalianProvince,
         "Action: changed Italian primary administrative subdivision from ",
         "Broken:  Italian primary administrative subdivision  "},
        {225, &USCountyLink::CorrectSardinianProvince,
         "Action: changed Sardinian primary administrative subdivision from ",
         "Broken:  Sardinian primary administrative subdivision  "},
        {318, &USCountyLink::CorrectChineseProvince,
         "Action: changed Chinese primary administrative subdivision from ",
         "Broken: Chinese primary administrative subdivision  "},
    };
    for (const Province& p : provinces) {
        if (p.entity != n)
            continue;
        const QString corrected = (corrections.*p.correct)(state);
        // The same text back means the lookup has nothing better to offer; the invalid subdivision
        // is then left to the general line in CheckRecomputeQSO.
        if (corrected == state)
            return false;
        subdivisionFinding(q, correctErrors, "State", corrected,
                           QString::fromLatin1(p.action) + state + QStringLiteral(" to ") + corrected,
                           QString::fromLatin1(p.broken) + state + QStringLiteral(" (should be ") + corrected +
                               QLatin1Char(')'),
                           subdivisionLine);
        return true;
    }
    // The county is looked up under its State, so this is tried only when the State is valid and
    // the county alone is not.
    if (isUSEntity(n) && invalidity == QLatin1String("NY")) {
        const QString county = q.item("CNTY", Item::CNTY);
        const QString corrected = corrections.CorrectUSCounty(state, county);
        if (corrected == county)
            return false;
        subdivisionFinding(q, correctErrors, "CNTY", corrected,
                           QStringLiteral("Action: changed secondary administrative subdivision from ") + county +
                               QStringLiteral(" to ") + corrected,
                           QStringLiteral("Broken: invalid US county ") + county + QStringLiteral(" (should be ") +
                               corrected + QLatin1Char(')'),
                           subdivisionLine);
        return true;
    }
    return false;
}

// The entity rules on the US county, the primary taken from the county and
// the Chinese region.
void checkEntityRules(const QString& id, int n, CheckedQSO& q, bool correctErrors, bool& subdivisionLine, int& state) {
    state = 1401;
    const QString primary = q.item("State", Item::State);
    const QString county = q.item("CNTY", Item::CNTY);
    // The word stands where the State belongs, so it is replaced by the QSO's own. With State
    // "MA", "TRUE,Essex" becomes "MA,Essex"; a comma is added only if the rest does not begin with
    // one.
    if (isUSEntityText(id) && county.left(4).toUpper() == QLatin1String("TRUE") && primary.size() == 2) {
        const QString rest = county.mid(4);
        const QString fixed = primary.toUpper() + (rest.startsWith(QLatin1Char(',')) ? QString() : QStringLiteral(",")) + rest;
        subdivisionFinding(q, correctErrors, "CNTY", fixed,
                           QStringLiteral("Action: changed US county from ") + county + QStringLiteral(" to ") + fixed,
                           QStringLiteral("Broken: invalid US county ") + county + QStringLiteral(" (should be ") +
                               fixed + QLatin1Char(')'),
                           subdivisionLine);
    }
    state = 1403;
    const QString upper = primary.toUpper();
    // Read again because the rule above may just have replaced the county.
    const QString countyNow = q.item("CNTY", Item::CNTY);
    const int comma = countyNow.indexOf(QLatin1Char(','));
    // Only an empty State or one of these three single letters is replaced, by the part of the
    // county before its comma: an empty State with "MA,Essex" becomes "MA". A fuller State is not
    // overruled by the county.
    if (CorvelModule::HasPrimarySubdivisions(n) && CorvelModule::HasSecondarySubdivisions(n) &&
        (upper.isEmpty() || upper == QLatin1String("B") || upper == QLatin1String("D") || upper == QLatin1String("E")) &&
        comma >= 0) {
        const QString fixed = countyNow.left(comma);
        // An empty State is filled in even without correctErrors, and the finding does not raise
        // subdivisionLine.
        if (primary.isEmpty()) {
            if (!fixed.isEmpty()) {
                q.set("State", fixed);
                q.line(QStringLiteral("Action: changed primary administrative subdivision from <missing> to ") + fixed);
            }
        } else if (fixed != primary) {
            subdivisionFinding(q, correctErrors, "State", fixed,
                               QStringLiteral("Action: changed primary administrative subdivision from ") + primary +
                                   QStringLiteral(" to ") + fixed,
                               QStringLiteral("Broken: invalid US state ") + primary + QStringLiteral(" (should be ") +
                                   fixed + QLatin1Char(')'),
                               subdivisionLine);
        }
    }
    state = 1406;
    if (n == 318 && !q.item("APP_Varnoke_REGION", Item::APP_Varnoke_REGION).trimmed().isEmpty())
        subdivisionFinding(q, correctErrors, "APP_Varnoke_REGION", QString(),
                           QStringLiteral("Action: cleared Region item in Chinese QSO"),
                           QStringLiteral("Broken: erroneous Region item in Chinese QSO should be cleared"),
                           subdivisionLine);
}

// The entity's DXCC prefix, upper case, through the run's memo when there is one.
QString entityPrefix(const QString& id, QHash<QString, QString>* memo) {
    // The memo belongs to the caller and is keyed by the ID's text. An ID without a prefix is
    // remembered too, so it is looked up once.
    if (!memo)
        return CorvelModule::GetDXCCPrefix(id).toUpper();
    auto it = memo->find(id);
    if (it == memo->end())
        it = memo->insert(id, CorvelModule::GetDXCCPrefix(id).toUpper());
    return *it;
}

void checkDXCCPrefix(const QString& id, const QString& expected, CheckedQSO& q, bool correctErrors) {
    // Only the logged prefix is raised here, so the expected one must come in upper case. A prefix
    // that differs in case alone counts as right and is not rewritten.
    const QString logged = q.item("DXCCPrefix", Item::DXCCPrefix).toUpper();
    if (logged == expected)
        return;
    // For ID 0 an empty prefix is the correct one, so a logged prefix is removed. For another ID
    // an empty expectation means that no prefix was found, and there is nothing to correct to.
    if (id == QLatin1String("0") || !expected.isEmpty()) {
        if (correctErrors) {
            q.set("DXCCPrefix", expected);
            q.line(QStringLiteral("Action: changed DXCC prefix from ") + (logged.isEmpty() ? kMissing : logged) +
                   QStringLiteral(" to ") + expected);
        } else if (logged.isEmpty()) {
            // Uncorrected prefixes are reported without marking the QSO broken.
            q.line(QStringLiteral("Action: missing DXCC prefix should be ") + expected);
        } else {
            q.line(QStringLiteral("Action: erroneous DXCC prefix ") + logged + QStringLiteral(" should be ") + expected);
        }
        return;
    }
    q.broken(QStringLiteral("Broken: invalid DXCC ID"));
}

// The findings that make a QSO unusable for some awards, to be reported
// after the ARRL section's; the begin date is given back for the ARRL rules.
QStringList requiredItemFindings(CheckedQSO& q, bool hasMyQTHs, double& begin) {
    // The findings are collected, not reported, because the ARRL section check needs the begin
    // date from here and yet has its lines first. An entry of any kind makes the caller mark the
    // QSO broken.
    QStringList lines;
    const QString call = q.item("Call", Item::Call).trimmed();
    if (call.isEmpty())
        lines << QStringLiteral("Broken: missing callsign");
    else if (call.contains(QLatin1Char('\'')))
        lines << QStringLiteral("Broken: callsign contains '");
    else if (call.contains(QChar(0x00D8)))
        lines << QStringLiteral("Broken: callsign contains ") + QChar(0x00D8);
    begin = 0;
    if (!Common::LocaleTextToDate(q.item("QSO_Begin", Item::QSO_Begin).trimmed(), begin))
        lines << QStringLiteral("Broken: invalid QSO_Begin");
    else if (platform::ole::toParts(begin).year < 1930)
        lines << QStringLiteral("Broken: QSO_Begin before 1930-01-01");
    if (q.item("Band", Item::Band).trimmed().isEmpty())
        lines << QStringLiteral("Broken: missing Band");
    if (q.item("Mode", Item::Mode).trimmed().isEmpty())
        lines << QStringLiteral("Broken: missing Mode");
    if (q.item("STATION_CALLSIGN", Item::STATION_CALLSIGN).trimmed().isEmpty())
        lines << QStringLiteral("Broken: missing Station_Callsign");
    // The satellite's name and the mode "SAT" have to come together; either one without the other
    // is a finding. The mode is compared without regard to case.
    const bool sat = q.item("PROP_MODE", Item::PROP_MODE).toUpper() == QLatin1String("SAT");
    const bool satName = !q.item("SAT_NAME", Item::SAT_NAME).trimmed().isEmpty();
    if (satName && !sat)
        lines << QStringLiteral("Broken: SatName specified but Prop_Mode not set to 'Sat'");
    if (sat && !satName)
        lines << QStringLiteral("Broken: Prop_Mode set to 'Sat', but no SatName specified");
    // The station location is required only if the log defines some, otherwise every QSO would be
    // reported.
    if (hasMyQTHs) {
        const QString qth = q.item("MYQTHID", Item::MYQTHID);
        if (qth.trimmed().isEmpty())
            lines << QStringLiteral("Broken: missing myQTHID");
        else if (!MyQTHModule::QueryCache(qth).Found)
            lines << QStringLiteral("QSO specifies an undefined myQTHID: ") + qth;
    }
    return lines;
}

void checkCQZone(CheckedQSO& q) {
    const QString zone = q.item("CQZ", Item::CQZ).trimmed();
    // A missing zone is no finding and is not filled in.
    if (zone.isEmpty())
        return;
    const QString fixed = CorvelModule::TypedZoneText(zone);
    if (fixed == zone)
        return;
    q.line(QStringLiteral("Action: changed CQ zone from ") + zone + QStringLiteral("  to ") + fixed);
    q.set("CQZ", fixed);
}

} // namespace

namespace CorvelModule {

// False is returned only when the DXCCID is not a number; a QSO marked broken for another reason
// still gives true. The state tells the caller which step was reached if a call throws, and a
// throw before the write leaves the row unedited.
bool CheckRecomputeQSO(dao::Recordset& qsos, const RecomputeCheckOptions& options, int& state) {
    CheckedQSO q(qsos);
    state = 10;
    // (Only the broken mark: the mark of an entry in progress stays.)
    if (q.item("BROKEN", Item::BROKEN).toUpper() == QLatin1String("Y"))
        q.set("BROKEN", QString());
    const QString id = q.item("DXCCID", Item::DXCCID).trimmed();
    // The later rules need the ID as a number, so the check ends here, after storing the mark made
    // so far.
    if (!numericOrEmptyDXCCID(id)) {
        q.broken(QStringLiteral("Broken: DXCCID is not a number"));
        q.write(options.leaveChangesPending);
        return false;
    }
    state = 11;
    const QString pfx = q.item("PFX", Item::PFX);
    // A missing prefix is always filled in, but an existing one is compared with the callsign's
    // only on request. Neither case depends on correctErrors.
    if (options.recomputeWPXPrefixes || pfx.isEmpty()) {
        const QString fixed = Common::GetWPXPrefix(q.item("Call", Item::Call));
        if (pfx.isEmpty()) {
            q.set("PFX", fixed);
            q.line(QStringLiteral("Action: changed WPX from <missing> to ") + fixed);
        } else if (fixed != pfx) {
            q.set("PFX", fixed);
            q.line(QStringLiteral("Action: changed WPX from ") + pfx + QStringLiteral("  to ") + fixed);
        }
    }
    // An empty ID becomes 0, which also keeps the ARRL section check from running further down.
    const int n = id.isEmpty() ? 0 : id.toInt();
    QString invalidity;
    state = 12;
    if (id.isEmpty()) {
        q.broken(QStringLiteral("Broken: invalid DXCC ID"));
    } else {
        state = 14;
        const QString expected = id == QLatin1String("0") ? QString() : entityPrefix(id, options.dxccPrefixes);
        bool subdivisionLine = false;
        checkEntityRules(id, n, q, options.correctErrors, subdivisionLine, state);
        state = 1408;
        invalidity = subdivisionInvalidity(n, q, options.subdivisionCodes);
        // The letters are taken anew after a correction, because they go into the record and
        // decide whether the ARRL section can be deduced.
        if (invalidity != QLatin1String("NN") &&
            correctSubdivision(n, q, invalidity, options.correctErrors, subdivisionLine))
            invalidity = subdivisionInvalidity(n, q, options.subdivisionCodes);
        state = 1418;
        checkDXCCPrefix(id, expected, q, options.correctErrors);
        state = 15;
        // An answer of any other length counts as valid, so that the code below can rely on
        // exactly two letters.
        if (invalidity.size() != 2)
            invalidity = QStringLiteral("NN");
        // Left out when a rule has already reported its own subdivision line, so that one fault is
        // not listed twice. The BROKEN mark is not set here; the two letters below record the
        // finding.
        if (invalidity != QLatin1String("NN") && !subdivisionLine)
            q.line(QStringLiteral("Broken: invalid primary or secondary subdivision"));
        // An empty stored letter counts as "N": a valid QSO is not rewritten.
        auto storedLetter = [&q](const char* name, int item) {
            const QString v = q.item(name, item);
            return v.isEmpty() ? QStringLiteral("N") : v;
        };
        // With "NY", PrimaryInvalid must read "N" and SecondaryInvalid "Y"; a letter is changed
        // only where the stored one differs.
        if (storedLetter("PrimaryInvalid", Item::PrimaryInvalid) != invalidity.left(1))
            q.set("PrimaryInvalid", invalidity.left(1));
        if (storedLetter("SecondaryInvalid", Item::SecondaryInvalid) != invalidity.mid(1, 1))
            q.set("SecondaryInvalid", invalidity.mid(1, 1));
    }
    // The ARRL section's lines come before those of the items a QSO cannot
    // do without, but its date rule needs this QSO's begin date first.
    state = 28;
    double begin = 0;
    const QStringList required = requiredItemFindings(q, options.hasMyQTHs, begin);
    state = 22;
    // Entity 0 and a missing ID are left out, as no section can follow from them.
    if (Options::MaintainARRLSectionCheck() && n > 0)
        checkARRLSection(n, q, invalidity, begin, options.correctErrors, options.subdivisionCodes);
    state = 36;
    for (const QString& l : required)
        q.line(l);
    if (!required.isEmpty())
        q.set("BROKEN", QStringLiteral("Y"));
    state = 37;
    checkCQZone(q);
    state = 39;
    q.write(options.leaveChangesPending);
    return true;
}

// Returns the number of credits walked, not the number changed. Corrections are made without
// regard to any option.
int ReconcileDXCCCreditPrefixes(dao::Database& db) {
    int count = 0;
    dao::Recordset credits;
    try {
        credits = db.openRecordset(QStringLiteral("DXCCCredit"), dao::RecordsetType::Dynaset);
    } catch (const platform::Error& e) {
        if (e.number() == 3078) // a log without credits has nothing to reconcile
            return 0;
        throw;
    }
    {
        while (!credits.eof()) {
            QString prefix, number = QStringLiteral("0");
            // The two fields are read in separate tries, so that one that cannot be read does not
            // cost the other: the prefix then counts as empty and the number as "0".
            try {
                prefix = credits.value(QStringLiteral("Prefix")).toString();
            } catch (const std::exception&) {
            }
            try {
                const dao::Value v = credits.value(QStringLiteral("CountryCode"));
                if (!v.isNull())
                    number = v.toString();
            } catch (const std::exception&) {
            }
            // Number "0" expects an empty prefix. Unlike the check of a QSO, the stored prefix is
            // compared as it stands, so one in lower case is rewritten.
            const QString expected = number == QLatin1String("0") ? QString() : GetDXCCPrefix(number).toUpper();
            if (expected != prefix) {
                // The row is stored before its line is reported; the call, band and mode in the
                // line are then read from the same row, so the move to the next must come last.
                credits.edit();
                credits.setValue(QStringLiteral("Prefix"), expected);
                credits.update();
                ReportRecomputeDXCCCreditAction(QStringLiteral("Action: changed DXCC Prefix in DXCC Credit [") +
                                                credits.value(QStringLiteral("Call")).toString() + QLatin1Char(' ') +
                                                credits.value(QStringLiteral("Band")).toString() + QLatin1Char(' ') +
                                                credits.value(QStringLiteral("Mode")).toString() +
                                                QStringLiteral("] from ") + prefix + QStringLiteral(" to ") + expected);
            }
            credits.moveNext();
            ++count;
        }
        credits.close();
    }
    return count;
}

bool LogHasMyQTHs(dao::Database& db) {
    // Any failure, such as a log without this table, counts as having no locations.
    try {
        return db.tableDef(QStringLiteral("QTHs")).recordCount() > 0;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace CorvelModule
