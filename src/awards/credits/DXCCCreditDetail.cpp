// A downloaded credit's detail page read, and the credit brought into the
// log's DXCCCredit table: found by its key, then by its content, renumbered
// or corrected where the download differs, or added.
#include "awards/credits/DXCCCreditDetail.h"

#include "awards/window/AwardProgressDisplays.h"
#include "awards/credits/DXCCCreditModule.h"
#include "common/ErrorLog.h"
#include "common/TextHelpers.h"
#include "logdb/schema/AwardTables.h"
#include "logdb/Items.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/QSORowStore.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "platform/core/Error.h"
#include "platform/dao/Collation.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "reference/BandTable.h"
#include "reference/entities/EntityDatabase.h"

#include <cmath>

namespace {

using CorvelModule::DXCCCreditRun;
using CorvelModule::DXCCCreditValues;

// The positions of the fields in the table's order.
enum CreditField : int {
    kCall = 0,
    kPrefix = 1,
    kCountryCode = 2,
    kDate = 3,
    kBand = 4,
    kFreq = 5,
    kMode = 6,
    kNumber = 7,
    kLoggedCallsign = 8,
    kLoggedDateTime = 9,
    kDup = 10,
    kLoggedBand = 11,
    kLoggedMode = 12,
    kLinkStatus = 13,
};

const QString& creditFieldName(int field) {
    return AwardTables::DXCCCreditFields().at(static_cast<size_t>(field)).FieldName;
}

// A stored text field; Null reads as empty.
QString creditText(const dao::Recordset& rs, int field) { return rs.value(creditFieldName(field)).toString(); }

bool sameText(const QString& a, const QString& b) { return dao::compareText(a, b) == 0; }

bool isUnknown(const QString& value) { return value.trimmed().compare(QLatin1String("UNKNOWN"), Qt::CaseInsensitive) == 0; }

const QLatin1String kTerminator("</TD>");

QString marker(const char* item) {
    return QStringLiteral("<B>") + QLatin1String(item) + QStringLiteral("</B></TD><TD>&nbsp;</TD><TD>");
}

// One value of the page: found (its marker present), terminated (its
// terminator present), the text between them and where the terminator stands.
struct PageValue {
    bool found = false;
    bool terminated = false;
    QString text;
    qsizetype end = -1;
};

// The value after the marker sought from `from`; its terminator is sought
// from the second character after the marker on, so a value is never empty.
PageValue readValue(const QString& page, const QString& markerText, qsizetype from) {
    PageValue v;
    const qsizetype at = page.indexOf(markerText, from);
    if (at < 0)
        return v;
    v.found = true;
    const qsizetype start = at + markerText.size();
    const qsizetype end = page.indexOf(kTerminator, start + 1);
    if (end < 0)
        return v;
    v.terminated = true;
    v.text = page.mid(start, end - start);
    v.end = end;
    return v;
}

// The entity code of an entity text: the first text in parentheses that is a
// whole number, kept as it stands. Empty, with the note in `problem`, when
// there is none.
QString entityCodeOf(const QString& entity, const QString& key, QString& problem) {
    qsizetype open = entity.indexOf(QLatin1Char('('));
    if (open < 0) {
        problem = QStringLiteral("Error: no country code specified for card# ") + key;
        return {};
    }
    qsizetype close = entity.indexOf(QLatin1Char(')'), open + 1);
    if (close < 0) {
        problem = QStringLiteral("Error: no country code terminator specified for card# ") + key;
        return {};
    }
    for (;;) {
        const QString inner = entity.mid(open + 1, close - open - 1);
        if (Common::IsInteger(inner))
            return inner;
        open = entity.indexOf(QLatin1Char('('), close + 1);
        if (open < 0) {
            problem = QStringLiteral("Error: no country specified for card# ") + key;
            return {};
        }
        close = entity.indexOf(QLatin1Char(')'), open + 1);
        if (close < 0) {
            problem = QStringLiteral("Error: no country terminator specified for card# ") + key;
            return {};
        }
    }
}

// The band as stored: unchanged when it ends in "M" or "m", else "M"
// appended; "UNKNOWN" and a blank cell give no band.
QString bandOf(const QString& cell) {
    const QString band = cell.trimmed();
    if (band.isEmpty())
        return {};
    if (band.endsWith(QLatin1Char('M'), Qt::CaseInsensitive))
        return band;
    if (isUnknown(band))
        return {};
    return band + QLatin1Char('M');
}

// The frequency the credit is stored with: the page's, else the lower edge of
// its band (0 for a band the band table lacks).
double storedFrequency(const DXCCCreditValues& values) {
    return values.hasFrequency ? values.frequency : CorvelModule::GetFrequencyForBand(values.band.toUpper());
}

// The content of a credit as find criteria, each value bound by the
// database layer.
QString contentCriteria(const DXCCCreditValues& values) {
    using CorvelModule::CriteriaEquals;
    return CriteriaEquals(creditFieldName(kCall), values.callsign) + QStringLiteral(" AND ") +
           CriteriaEquals(creditFieldName(kCountryCode), values.entityCode) + QStringLiteral(" AND ") +
           CriteriaEquals(creditFieldName(kDate), values.date) + QStringLiteral(" AND ") +
           CriteriaEquals(creditFieldName(kBand), values.band) + QStringLiteral(" AND ") +
           CriteriaEquals(creditFieldName(kMode), values.mode);
}

// Moves to the next credit of `criteria` (the first with `first`) that this
// run has not stored; false, the position undefined, when none is left.
bool findUnstored(dao::Recordset& credits, const QString& criteria, bool first, const QSet<QString>& storedThisRun) {
    if (first)
        credits.findFirst(criteria);
    else
        credits.findNext(criteria);
    while (!credits.noMatch()) {
        if (!storedThisRun.contains(creditText(credits, kNumber)))
            return true;
        credits.findNext(criteria);
    }
    return false;
}

// The first QSO linked to credit `oldNumber` takes `newNumber`; true when
// there was one.
bool renumberLinkedQSO(const QString& oldNumber, const QString& newNumber) {
    const QString item = CorvelModule::QSOFieldName(Item::APP_Varnoke_DXCCCreditNumber);
    dao::Recordset qso =
        CorvelModule::GetLogDatabase().openRecordset(QStringLiteral("QSOs"), CorvelModule::CriteriaEquals(item, oldNumber));
    if (qso.isEmpty()) {
        qso.close();
        return false;
    }
    qso.moveFirst();
    qso.edit();
    qso.setValue(item, newNumber);
    CorvelModule::StoreQSORecordset(qso);
    qso.close();
    CorvelModule::CheckpointLog();
    return true;
}

// The marks of one credit while it is matched and stored.
struct MatchMarks {
    bool editing = false;
    bool numberChanged = false;
    bool contentChanged = false;
};

void beginEdit(dao::Recordset& credits, MatchMarks& marks) {
    if (!marks.editing)
        credits.edit();
    marks.editing = true;
}

void addCredit(dao::Recordset& credits, const QString& key, QChar kind, const DXCCCreditValues& values,
               CorvelModule::DXCCCreditDownloadTally& tally, DXCCCreditRun& run) {
    const QString prefix = CorvelModule::GetDXCCPrefix(values.entityCode);
    credits.addNew();
    const struct {
        int field;
        QString text;
    } texts[] = {{kCall, values.callsign},     {kPrefix, prefix},           {kCountryCode, values.entityCode},
                 {kDate, values.date},         {kBand, values.band},        {kMode, values.mode},
                 {kNumber, key},               {kLoggedCallsign, QString()}, {kLoggedDateTime, QString()},
                 {kDup, QStringLiteral("N")}, {kLoggedBand, QString()},    {kLoggedMode, QString()}};
    for (const auto& t : texts)
        credits.setValue(creditFieldName(t.field), t.text);
    credits.setValue(creditFieldName(kFreq), storedFrequency(values));
    credits.setValue(creditFieldName(kLinkStatus), static_cast<int>(DXCCCreditModule::NotLinked));
    credits.update();
    ++tally.added;
    const bool card = kind == QLatin1Char('C');
    if (card)
        ++tally.newCard;
    else
        ++tally.newLotw;
    run.ReportLine((card ? QStringLiteral("New Card credit for ") : QStringLiteral("New LotW credit for ")) + prefix +
                   QStringLiteral(" on ") + values.band + QStringLiteral(" in ") + values.mode + QStringLiteral(" (") +
                   values.callsign + QStringLiteral(" on ") + values.date + QLatin1Char(')'));
}

// The matched credit (the current row) brought in line with the download.
void updateCredit(dao::Recordset& credits, const DXCCCreditValues& values, MatchMarks& marks,
                  CorvelModule::DXCCCreditDownloadTally& tally, DXCCCreditRun& run) {
    const bool linked = credits.value(creditFieldName(kLinkStatus)).toLongLong() != 0;
    const QString label = (linked ? QStringLiteral("change in linked credit ") : QStringLiteral("change in credit ")) +
                          creditText(credits, kPrefix) + QLatin1Char('-') + creditText(credits, kBand) +
                          QLatin1Char('-') + creditText(credits, kMode);
    const struct {
        int field;
        const QString& value;
    } compared[] = {{kCall, values.callsign},
                    {kCountryCode, values.entityCode},
                    {kDate, values.date},
                    {kBand, values.band},
                    {kMode, values.mode}};
    for (const auto& c : compared) {
        if (!CorvelModule::CreditChange(c.field, c.value, label, run))
            continue;
        beginEdit(credits, marks);
        marks.contentChanged = true;
        credits.setValue(creditFieldName(c.field), c.value);
        if (c.field == kCountryCode)
            credits.setValue(creditFieldName(kPrefix), CorvelModule::GetDXCCPrefix(c.value));
        else if (c.field == kBand)
            credits.setValue(creditFieldName(kFreq), storedFrequency(values));
    }
    if (!marks.editing) {
        ++tally.exact;
        return;
    }
    credits.update();
    ++tally.updated;
    if (marks.numberChanged)
        ++tally.numberUpdated;
    if (marks.contentChanged)
        ++tally.contentUpdated;
}

} // namespace

namespace CorvelModule {

bool ReadDXCCCreditValues(const QString& key, QChar kind, const QString& pageText, DXCCCreditValues& values,
                          DXCCCreditRun& run) {
    values = DXCCCreditValues();
    auto fail = [&run](const QString& note) {
        run.ReportLine(note);
        return false;
    };
    const QString twice = key + QLatin1Char(' ') + key;

    const PageValue worked = readValue(pageText, marker("Worked"), 0);
    if (!worked.found)
        return fail(QStringLiteral("Error: no callsign specified for card# ") + key);
    if (!worked.terminated)
        return fail(QStringLiteral("Error: no callsign terminator specified for card# ") + key);
    values.callsign = isUnknown(worked.text) ? QString() : worked.text;

    const PageValue entity = readValue(pageText, marker("DXCC"), worked.end);
    if (!entity.found)
        return fail(QStringLiteral("Error: no country specified for card# ") + key);
    if (!entity.terminated)
        return fail(QStringLiteral("Error: no country terminator specified for card# ") + key);
    QString problem;
    values.entityCode = entityCodeOf(entity.text, key, problem);
    if (!problem.isEmpty())
        return fail(problem);
    qsizetype last = entity.end;

    const PageValue date = readValue(pageText, marker(kind == QLatin1Char('L') ? "Date/Time" : "Date"), 0);
    if (date.found && !date.terminated)
        return fail(QStringLiteral("Error: no date terminator specified for card# ") + twice);
    if (date.terminated) {
        values.date = isUnknown(date.text) ? QString() : date.text;
        last = date.end;
    }

    const PageValue mode = readValue(pageText, marker("Mode"), last);
    if (mode.found && !mode.terminated)
        return fail(QStringLiteral("Error: no mode terminator specified for card# ") + twice);
    if (mode.terminated) {
        QString text = mode.text.trimmed();
        const qsizetype open = text.indexOf(QLatin1Char('('));
        if (open >= 0) {
            const qsizetype close = text.indexOf(QLatin1Char(')'), open + 1);
            if (close < 0)
                return fail(QStringLiteral("Error: no mode closing parenthesis specified for card# ") + twice);
            text = text.mid(open + 1, close - open - 1).trimmed();
        }
        values.mode = isUnknown(text) ? QString() : text;
        last = mode.end;
    }

    const PageValue band = readValue(pageText, marker("Band"), last);
    if (band.found && !band.terminated)
        return fail(QStringLiteral("Error: no band terminator specified for card# ") + twice);
    if (band.terminated) {
        values.band = bandOf(band.text);
        last = band.end;
    }

    const PageValue frequency = readValue(pageText, marker("Frequency"), last);
    if (frequency.found && !frequency.terminated)
        return fail(QStringLiteral("Error: no frequency terminator specified for card# ") + twice);
    if (frequency.terminated) {
        // QString reads numbers in the C locale, whatever the operator's.
        bool ok = false;
        const double mhz = frequency.text.trimmed().toDouble(&ok);
        values.hasFrequency = ok && mhz != 0.0 && std::isfinite(mhz);
        values.frequency = values.hasFrequency ? mhz : 0.0;
    }
    return true;
}

void MatchDXCCCredit(const QString& key, QChar kind, const DXCCCreditValues& values, DXCCCreditDownloadTally& tally,
                     bool& logChanged, QSet<QString>& storedThisRun, DXCCCreditRun& run) {
    dao::Recordset& credits = DXCCCreditBase();
    MatchMarks marks;
    try {
        bool matched = false;
        // The number a credit found by its content had; its linked QSO takes
        // the new one once the credit is stored, so that a credit refused by
        // the table never leaves its QSO pointing at a number nobody holds.
        QString renumberedFrom;
        if (!credits.isEmpty()) {
            credits.findFirst(CriteriaEquals(creditFieldName(kNumber), key));
            matched = !credits.noMatch();
            if (!matched) {
                // A credit this run stored already is never found by content:
                // two identical credits of the account stay two rows. Kept
                // (b): the second taking the first's row would drop one of
                // the account's credits from the table and, at every later
                // download, renumber that row and its linked QSO back and
                // forth between the two keys.
                const QString criteria = contentCriteria(values);
                if (findUnstored(credits, criteria, true, storedThisRun)) {
                    const dao::Bookmark first = credits.bookmark();
                    const QString oldNumber = creditText(credits, kNumber);
                    // The credit found takes the downloaded key.
                    const auto takeKey = [&](const QString& remark) {
                        beginEdit(credits, marks);
                        credits.setValue(creditFieldName(kNumber), key);
                        marks.numberChanged = true;
                        run.ReportLine(QStringLiteral("Credit# updated from ") + oldNumber + QStringLiteral(" to ") +
                                       key + remark);
                        matched = true;
                    };
                    if (sameText(creditText(credits, kDup).trimmed(), QStringLiteral("Y"))) {
                        takeKey(QStringLiteral(" (duplicate credit)"));
                    } else if (findUnstored(credits, criteria, false, storedThisRun)) {
                        ++tally.multiple;
                        run.ReportLine(QStringLiteral("Downloaded Credit # ") + key + QLatin1Char('(') +
                                       values.callsign + QStringLiteral(" at ") + values.date +
                                       QStringLiteral(" on ") + values.band + QStringLiteral(" in ") + values.mode +
                                       QStringLiteral(") matches multiple existing non-duplicate credits"));
                    } else {
                        credits.setBookmark(first);
                        takeKey(QString());
                        renumberedFrom = oldNumber;
                    }
                }
            }
        }
        if (matched)
            updateCredit(credits, values, marks, tally, run);
        else
            addCredit(credits, key, kind, values, tally, run);
        storedThisRun.insert(key);
        if (!renumberedFrom.isEmpty() && renumberLinkedQSO(renumberedFrom, key))
            logChanged = true;
    } catch (...) {
        // The credit being written is not stored; the dynaset is left usable.
        try {
            if (credits.isOpen() && credits.editMode() != dao::EditMode::None)
                credits.cancelUpdate();
        } catch (const std::exception&) {
        }
        throw;
    }
}

bool CreditChange(int field, const QString& newValue, const QString& label, DXCCCreditRun& run) {
    try {
        if (field < 0 || field >= DXCCCreditModule::kDXCCCreditFieldCount) {
            Common::ReportError(platform::err::SubscriptOutOfRange, QStringLiteral("CorvelModule.CreditChange"));
            return false;
        }
        const dao::Recordset& credits = DXCCCreditBase();
        const QString current = creditText(credits, field);
        if (sameText(current, newValue))
            return false;
        run.ReportLine(label + QStringLiteral(": ") + creditFieldName(field) + QStringLiteral(" changed from ") +
                       current + QStringLiteral(" to ") + newValue);
        return true;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.CreditChange"));
        return false;
    }
}

} // namespace CorvelModule
