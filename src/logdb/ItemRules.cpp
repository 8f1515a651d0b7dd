/*
 * Normalises one QSO item at a time, writing the result straight back to the recordset that the
 * QSOContext refers to. ApplyItemRule first gives text items a non-Null value, then switches on
 * the item number to a small rule: rounding numbers, replacing withdrawn subdivision codes,
 * repairing dates or filling one field from another. The entity code read when the context is
 * built decides which subdivision rules apply. The distance rule reports back through the
 * context's recomputeDistance flag. A replaced code is also reported as an update action.
 */
#include "logdb/ItemRules.h"

#include "logdb/links/BandPlanLink.h"
#include "logdb/Items.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "logdb/logfile/UpdateActionsReport.h"
#include "platform/core/OleDate.h"
#include "platform/dao/Value.h"

#include <cmath>
#include <optional>

namespace CorvelModule::ItemRules {

namespace {

struct Withdrawn {
    qint16 entity;
    const char* oldValue;
    const char* newValue;
    const char* kind;
};

// Subdivision codes that were withdrawn, by entity (compared exactly, case included).
constexpr Withdrawn kWithdrawn[] = {
    {1, "NF", "NL", "province"},    {1, "LB", "NL", "province"},  {1, "LAB", "NL", "province"},
    {1, "PQ", "QC", "province"},    {1, "PEI", "PE", "province"}, {248, "FO", "FC", "province"},
    {248, "PS", "PU", "province"},  {225, "MD", "VS", "province"}, {54, "TU", "NV", "subyekt"},
    {15, "CT", "ZK", "subyekt"},
};

// The first row matching both entity and code, or nullptr; the pointer is into the constant table
// and needs no release. For entity 1 "PQ" finds "QC", but "pq" or " PQ" finds nothing.
const Withdrawn* withdrawn(qint16 entity, const QString& value) {
    for (const Withdrawn& w : kWithdrawn)
        if (w.entity == entity && value == QLatin1String(w.oldValue))
            return &w;
    return nullptr;
}

void reportChange(QSOContext& c, const QString& kind, const QString& from, const QString& to) {
    ReportUpdateLogAction(c.qso, QStringLiteral("Update: ") + kind + QStringLiteral(" changed from ") + from +
                                     QStringLiteral(" to ") + to);
}

bool isEmpty(const dao::Value& v) { return v.isNull() || (v.type() == dao::Value::Type::Text && v.toString().isEmpty()); }

std::optional<double> asNumber(const dao::Value& v) {
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok || std::isnan(d))
        return std::nullopt;
    return d;
}

std::optional<double> asDate(const dao::Value& v) {
    if (v.isNull())
        return std::nullopt;
    const auto d = dao::convert(v, dao::FieldType::Date);
    if (!d)
        return std::nullopt;
    return d->toDouble();
}

dao::Value dateOnly(double d) { return dao::Value::date(std::floor(d)); }

// An empty field takes emptyValue, while one that holds something unreadable as a number becomes
// 0.
void numberRule(QSOContext& c, const QString& field, double emptyValue, int decimals) {
    const dao::Value v = c.qso.value(field);
    if (isEmpty(v)) {
        c.qso.setValue(field, emptyValue);
        return;
    }
    const auto d = asNumber(v);
    c.qso.setValue(field, RoundTo(d.value_or(0), decimals));
}

void stateRule(QSOContext& c) {
    const QString state = c.qso.value(QStringLiteral("State")).toString();
    const Withdrawn* w = withdrawn(c.entityCode, state);
    if (!w)
        return;
    const QString replacement = QString::fromLatin1(w->newValue);
    c.qso.setValue(QStringLiteral("State"), replacement);
    reportChange(c, QString::fromLatin1(w->kind), state, replacement);
    // Entity 15 has CT as its one withdrawn code, so here State has just become ZK and the
    // district must follow: CNTY "CT-12" becomes "ZK-12". Unlike the State match, the prefix test
    // ignores case.
    if (c.entityCode != 15)
        return;
    const dao::Value county = c.qso.value(QStringLiteral("CNTY"));
    const QString old = county.isNull() ? QString() : county.toString().trimmed();
    if (old.size() >= 2 && old.left(2).toUpper() == QLatin1String("CT")) {
        const QString changed = QStringLiteral("ZK") + old.mid(2);
        c.qso.setValue(QStringLiteral("CNTY"), changed);
        reportChange(c, QStringLiteral("district"), old, changed);
    }
}

// A QSL date that lies two or more days before the QSO with a day of 1-12 had
// its day and month exchanged by an older release; they are put back.
void qslDateRule(QSOContext& c, const QString& field) {
    // Null stays Null here, whereas serviceDateRule turns it into kNoDate.
    const dao::Value v = c.qso.value(field);
    if (v.isNull())
        return;
    const auto d = asDate(v);
    if (!d) {
        c.qso.setValue(field, dao::Value::date(platform::ole::kNoDate));
        return;
    }
    double result = *d;
    const auto begin = asDate(c.qso.value(QStringLiteral("QSO_Begin")));
    // A QSO of 1 May 2004 with a QSL date of 5 March 2004 differs by 57 days; day 5 can serve as a
    // month, so 3 May 2004 is stored. A gap of one day is left alone, as is a day above 12 or a
    // QSO without a readable begin date.
    if (begin && std::floor(*begin) - std::floor(*d) >= 2) {
        const platform::ole::DateParts p = platform::ole::toParts(*d);
        if (p.day <= 12)
            result = platform::ole::fromDate(p.year, p.day, p.month);
    }
    c.qso.setValue(field, dateOnly(result));
}

void serviceDateRule(QSOContext& c, const QString& field) {
    const auto d = asDate(c.qso.value(field));
    c.qso.setValue(field, d ? dateOnly(*d) : dao::Value::date(platform::ole::kNoDate));
}

// Moves entity 1's PROVINCE into State and then empties it. A withdrawn code overwrites whatever
// State holds ("PQ" stores "QC"); another code is used only when State is blank.
void provinceRule(QSOContext& c) {
    if (c.entityCode != 1)
        return;
    const QString province = c.qso.value(QStringLiteral("PROVINCE")).toString().trimmed();
    if (province.isEmpty())
        return;
    if (const Withdrawn* w = withdrawn(1, province)) {
        c.qso.setValue(QStringLiteral("State"), QString::fromLatin1(w->newValue));
        reportChange(c, QString::fromLatin1(w->kind), province, QString::fromLatin1(w->newValue));
    } else if (c.qso.value(QStringLiteral("State")).toString().trimmed().isEmpty()) {
        c.qso.setValue(QStringLiteral("State"), province);
    }
    c.qso.setValue(QStringLiteral("PROVINCE"), QString());
}

void receiveFrequencyRule(QSOContext& c) {
    numberRule(c, QStringLiteral("FREQ_RX"), 0.0, 6);
    // Read back after numberRule so that the band lookup gets the stored, rounded frequency; 0
    // means no frequency and leaves BAND_RX as it is.
    const double f = c.qso.value(QStringLiteral("FREQ_RX")).toDouble();
    if (f != 0 && c.qso.value(QStringLiteral("BAND_RX")).toString().trimmed().isEmpty())
        c.qso.setValue(QStringLiteral("BAND_RX"), Link<BandPlanLink>::current().GetBandNameForFreq(f).toUpper());
}

// A stored distance that converts to a nonzero whole number clears recomputeDistance; Null, 0 and
// unreadable values leave the flag alone.
void distanceRule(QSOContext& c) {
    const dao::Value v = c.qso.value(QStringLiteral("DISTANCE"));
    if (const auto d = asNumber(v); d && !v.isNull()) {
        bool ok = false;
        const qint64 whole = dao::Value(*d).toLongLong(&ok);
        if (ok && whole != 0)
            c.recomputeDistance = false;
    }
    numberRule(c, QStringLiteral("DISTANCE"), 0.0, 2);
}

// Empty gives -1, which keeps a missing entry apart from a true 0; an unreadable value becomes 0.
void wholeNumberRule(QSOContext& c, const QString& field) {
    const dao::Value v = c.qso.value(field);
    if (isEmpty(v)) {
        c.qso.setValue(field, -1);
        return;
    }
    c.qso.setValue(field, RoundTo(asNumber(v).value_or(0), 0));
}

} // namespace

QSOContext::QSOContext(dao::Recordset& rs) : qso(rs) {
    const dao::Value id = rs.value(QStringLiteral("DXCCID"));
    entityCodeText = id.isNull() || id.toString().isEmpty() ? QStringLiteral("0") : id.toString();
    bool ok = false;
    // Only entityCode is trimmed and range-checked: "40000" does not fit a qint16 and gives 0
    // instead of wrapping, while entityCodeText keeps the stored text.
    const int n = id.toString().trimmed().toInt(&ok);
    entityCode = ok && n >= -32768 && n <= 32767 ? static_cast<qint16>(n) : 0;
}

// RoundTo(1234.567, 2) scales to 123456.7, rounds to 123457 and gives 1234.57.
double RoundTo(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

void ApplyItemRule(QSOContext& c, int item) {
    const QString field = QSOFieldName(item);
    const qint16 type = QSOFieldType(item);
    // This runs before the switch, so a text item's own rule, such as stateRule, starts from a
    // text instead of Null.
    if (type == kTextType || type == kMemoType) {
        const dao::Value v = c.qso.value(field);
        c.qso.setValue(field, v.isNull() ? QString() : v.toString());
    }
    switch (item) {
    case Item::Freq: numberRule(c, field, 0.0, 6); break;
    case Item::State: stateRule(c); break;
    case Item::QSLSDATE:
    case Item::QSLRDATE:
    case Item::APP_Varnoke_EQSL_QSLSDATE:
    case Item::APP_Varnoke_EQSL_QSLRDATE:
    case Item::APP_Varnoke_LotW_QSLSDATE:
    case Item::APP_Varnoke_LotW_QSLRDATE: qslDateRule(c, field); break;
    case Item::TX_Power: {
        const dao::Value v = c.qso.value(field);
        const double d = isEmpty(v) ? 0 : asNumber(v).value_or(0);
        c.qso.setValue(field, RoundTo(d < 0 ? 0 : d, 6));
        break;
    }
    case Item::PROVINCE: provinceRule(c); break;
    case Item::FREQ_RX: receiveFrequencyRule(c); break;
    case Item::DISTANCE: distanceRule(c); break;
    case Item::RX_PWR:
    case Item::SFI:
    case Item::A_INDEX:
    case Item::K_INDEX:
    case Item::ANT_AZ:
    case Item::ANT_EL:
    case Item::MAX_BURSTS:
    case Item::NR_BURSTS:
    case Item::NR_PINGS: wholeNumberRule(c, field); break;
    case Item::APP_Varnoke_QSL_NUMBER: {
        const dao::Value v = c.qso.value(field);
        // Only a readable 0 becomes -1; value_or(1) makes an unreadable value count as nonzero, so
        // it stays as stored, and so does Null.
        if (!v.isNull() && asNumber(v).value_or(1) == 0)
            c.qso.setValue(field, -1);
        break;
    }
    case Item::APP_Varnoke_ClubLogDate:
    case Item::APP_Varnoke_ClubLog_QSLRDate:
    case Item::QRZcom_QSO_Upload_Date:
    case Item::APP_Varnoke_QRZcom_QSLRDate: serviceDateRule(c, field); break;
    default: break;
    }
}

} // namespace CorvelModule::ItemRules
