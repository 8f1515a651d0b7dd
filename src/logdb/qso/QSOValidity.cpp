#include "logdb/qso/QSOValidity.h"

#include "common/LocaleText.h"
#include "common/TextHelpers.h"
#include "logdb/schema/FieldDefinitions.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "platform/core/OleDate.h"

#include <QLocale>
#include <cmath>
#include <limits>

namespace CorvelModule {

namespace {

using K = ItemRuleKind;

// The item fits its field: cleared, or marked and the QSO kept from being saved.
ItemJudgement fittingJudgement(int item, const ValidityContext& context) {
    const bool fits = ItemFits(item, context.text(item));
    return {fits, {{item, !fits}}, std::nullopt, {}};
}

// SAT_NAME and PROP_MODE agree: a satellite name goes with the propagation
// mode "SAT" (a warning otherwise).
ItemJudgement satelliteRule(int item, const ValidityContext& context) {
    const bool satellite = !context.text(Item::SAT_NAME).trimmed().isEmpty();
    const bool satMode = context.text(Item::PROP_MODE).toUpper() == QStringLiteral("SAT");
    if (satellite != satMode)
        return {true, {{item, true}}, std::nullopt, {}};
    return fittingJudgement(item, context);
}

// A log with myQTHs wants the QSO's myQTH ID (a warning when it is empty).
ItemJudgement myQTHRule(int item, const ValidityContext& context) {
    if (context.text(Item::MYQTHID).isEmpty() && context.myQTHCount && context.myQTHCount() > 0)
        return {true, {{item, true}}, std::nullopt, {}};
    return fittingJudgement(item, context);
}

// An IOTA reference "EU-005": a continent, a dash and a number of at most
// three digits (a warning otherwise); one whose number reads takes that form.
ItemJudgement iotaRule(int item, const ValidityContext& context) {
    const QString iota = context.text(Item::IOTA);
    if (iota.isEmpty())
        return {};
    if (!ItemFits(Item::IOTA, iota))
        return {false, {{item, true}}, std::nullopt, {}};
    const QString continent = iota.left(2).toUpper();
    const bool dashed = iota.size() >= 3 && iota.at(2) == QLatin1Char('-');
    const QString number = dashed ? iota.mid(3) : iota.mid(2);
    static const QStringList continents{QStringLiteral("NA"), QStringLiteral("SA"), QStringLiteral("EU"),
                                        QStringLiteral("AF"), QStringLiteral("OC"), QStringLiteral("AS"),
                                        QStringLiteral("AN")};
    const bool problem = iota.size() <= 2 || !continents.contains(continent) || (iota.size() == 3 && dashed) ||
                         !Common::IsInteger(number) || number.size() >= 4;
    ItemJudgement judgement{true, {{item, problem}}, std::nullopt, {}};
    if (Common::IsInteger(number)) {
        const int value = number.trimmed().toInt();
        const QString digits = QStringLiteral("%1").arg(std::abs(value), 3, 10, QLatin1Char('0'));
        const QString normal = continent + QLatin1Char('-') + (value < 0 ? QStringLiteral("-") : QString()) + digits;
        if (normal != iota)
            judgement.normalForm = normal;
    }
    return judgement;
}

// The callsign has a callsign's form (under "Flag Invalid Callsigns"), or is
// one the awards ignore; and fits.
ItemJudgement callRule(int item, const ValidityContext& context) {
    const bool acceptable = ValidCallsign(context.text(Item::Call)) || context.callIgnored;
    if (!acceptable)
        return {false, {{item, true}}, std::nullopt, {}};
    ItemJudgement judgement = fittingJudgement(item, context);
    judgement.marks.insert(judgement.marks.begin(), {item, false});
    return judgement;
}

// A grid square that reads (a warning otherwise). An empty GRIDSQUARE marks
// what the position says instead: the grid when a latitude and longitude
// that read could give it, else those of them that do not read, or the one
// given without the other; a distance with no grid is marked too.
ItemJudgement gridRule(int item, const ValidityContext& context) {
    const QString grid = context.text(item);
    if (!ItemFits(item, grid))
        return {false, {{item, true}}, std::nullopt, {}};
    if (!grid.trimmed().isEmpty())
        return {true, {{item, !context.isGridSquare(grid)}}, std::nullopt, {}};
    if (item != Item::GRIDSQUARE)
        return {};
    ItemJudgement judgement;
    const QString lat = context.text(Item::LAT).trimmed();
    const QString lon = context.text(Item::LON).trimmed();
    if (!lat.isEmpty() && !lon.isEmpty()) {
        const bool latOK = context.validLatitude(lat);
        const bool lonOK = context.validLongitude(lon);
        if (latOK && lonOK) {
            judgement.marks.emplace_back(Item::GRIDSQUARE, true);
        } else if (!latOK) {
            judgement.marks.emplace_back(Item::LAT, true);
            if (!lonOK)
                judgement.marks.emplace_back(Item::LON, true);
        } else {
            judgement.marks.emplace_back(Item::LON, true);
        }
    } else if (!lat.isEmpty() || !lon.isEmpty()) {
        judgement.marks.emplace_back(lat.isEmpty() ? Item::LON : Item::LAT, true);
    } else {
        judgement.marks.emplace_back(Item::GRIDSQUARE, false);
    }
    double distance = 0;
    if (!ReadItemSingle(context.text(Item::DISTANCE), distance))
        distance = 0;
    if (distance > 0)
        judgement.marks.emplace_back(Item::DISTANCE, true);
    return judgement;
}

// A latitude or longitude that reads (a warning otherwise); an empty one is
// marked when the grid square could give it.
ItemJudgement positionRule(int item, const ValidityContext& context) {
    if (!ItemFits(item, context.text(item)))
        return {false, {{item, true}}, std::nullopt, {}};
    const QString t = context.text(item).trimmed();
    const bool readable = item == Item::LAT ? context.validLatitude(t) : context.validLongitude(t);
    const bool mark = t.isEmpty() ? context.isGridSquare(context.text(Item::GRIDSQUARE)) : !readable;
    return {true, {{item, mark}}, std::nullopt, {}};
}

// A band of the band table, and one that fits.
ItemJudgement bandRule(int item, const ValidityContext& context) {
    if (context.text(Item::Band).isEmpty() || !context.bandListed)
        return {false, {{item, true}}, std::nullopt, {}};
    ItemJudgement judgement = fittingJudgement(item, context);
    judgement.marks.insert(judgement.marks.begin(), {item, false});
    return judgement;
}

// A frequency that reads and lies in the QSO's band (unless the band itself
// is marked); an empty one or one of 0 is valid.
ItemJudgement frequencyRule(int item, const ValidityContext& context) {
    const QString t = context.text(Item::Freq).trimmed();
    const ItemJudgement valid{true, {{item, false}}, std::nullopt, {}};
    const ItemJudgement error{false, {{item, true}}, std::nullopt, {}};
    if (t.isEmpty())
        return valid;
    double freq = 0;
    if (!ReadItemNumber(t, freq))
        return error;
    if (freq <= 0 || context.bandMarked())
        return valid;
    return context.bandOfFrequency(freq) != context.text(Item::Band).toUpper() ? error : valid;
}

// The DXCC entity code: one the entity database knows, whose prefix is the
// QSO's DXCCPrefix (else DXCCPrefix is marked); none ("" or "0") only for a
// callsign the awards ignore, "0" with no DXCCPrefix.
ItemJudgement entityRule(int item, const ValidityContext& context) {
    const QString id = context.text(Item::DXCCID);
    const QString prefix = context.text(Item::DXCCPrefix);
    const bool ignored = context.callIgnored;
    const QString trace = QStringLiteral("CorvelMain.ValidField: theDXCCID = ") + id;
    if (id.isEmpty())
        return {ignored, {{item, !ignored}}, std::nullopt, {}};
    if (id != QStringLiteral("0")) {
        const QString expected = context.entityPrefix(id).toUpper();
        if (expected.isEmpty())
            return {ignored, {{item, !ignored}}, std::nullopt, {trace + QStringLiteral(", DXCCPrefix missing")}};
        if (expected != prefix)
            return {ignored,
                    {{Item::DXCCPrefix, !ignored}},
                    std::nullopt,
                    {trace + QStringLiteral(", CorrectDXCCPrefix = ") + expected +
                     QStringLiteral(", CorvelMain.Fieldbox(DXCCPrefixField) = ") + prefix}};
        return fittingJudgement(item, context);
    }
    if (ignored || prefix.isEmpty())
        return {};
    return {false,
            {{Item::DXCCPrefix, true}},
            std::nullopt,
            {trace + QStringLiteral(", CorrectDXCCPrefix = , CorvelMain.Fieldbox(DXCCPrefixField) = ") + prefix}};
}

// Under "Maintain ARRL section": a section that fits, is the selector's
// entry and agrees with the one the QSO's location gives (a warning
// otherwise).
ItemJudgement arrlSectionRule(int item, const ValidityContext& context) {
    const QString section = context.text(Item::ARRL_SECT);
    if (section.trimmed().isEmpty() || !context.maintainARRLSection)
        return {true, {{item, false}}, std::nullopt, {}};
    ItemJudgement judgement = fittingJudgement(item, context);
    if (!judgement.saveable)
        return judgement;
    if (section != context.arrlSectionSelector) {
        judgement.marks.emplace_back(item, true);
        return judgement;
    }
    bool ok = false;
    const int id = context.text(Item::DXCCID).toInt(&ok);
    const qint16 dxcc = ok && id >= -32768 && id <= 32767 ? static_cast<qint16>(id) : 0;
    const QString expected =
        context.arrlSectionOf(dxcc, context.text(Item::State), context.text(Item::CNTY), context.text(Item::GRIDSQUARE))
            .toUpper();
    if (!expected.isEmpty() && expected != section.toUpper())
        judgement.marks.emplace_back(item, true);
    return judgement;
}

// State and CNTY under "Enable subdivision invalidity check": marked while
// their invalidity flag (PrimaryInvalid, SecondaryInvalid) says "Y".
ItemJudgement subdivisionRule(int item, const ValidityContext& context) {
    if (!context.subdivisionInvalidityCheck)
        return fittingJudgement(item, context);
    const bool fits = ItemFits(item, context.text(item));
    const int flagItem = item == Item::State ? Item::PrimaryInvalid : Item::SecondaryInvalid;
    return {fits, {{item, !fits || context.text(flagItem).toUpper() == QStringLiteral("Y")}}, std::nullopt, {}};
}

constexpr std::array<ItemRule, Item::Count> kItemRules = {{
    {K::Custom, &bandRule}, // 0 Band
    {K::Custom, &callRule}, // 1 Call
    {K::Length}, // 2 DXCCPrefix
    {K::Custom, &entityRule}, // 3 DXCCID
    {K::Custom, &frequencyRule}, // 4 Freq
    {K::Required}, // 5 Mode
    {K::Length}, // 6 Name
    {K::Length}, // 7 Operator
    {K::Length}, // 8 QSL_Rcvd
    {K::Length}, // 9 QSL_Sent
    {K::Length}, // 10 QSL_Via
    {K::Length}, // 11 Comment
    {K::Length}, // 12 QTH
    {K::Length}, // 13 RST_Rcvd
    {K::Length}, // 14 RST_Sent
    {K::Custom, &subdivisionRule}, // 15 State
    {K::ServiceDate}, // 16 QSLSDATE
    {K::ServiceDate}, // 17 QSLRDATE
    {K::Number}, // 18 TX_Power
    {K::Custom}, // 19 QSO_Begin
    {K::Custom}, // 20 QSO_End
    {K::Length}, // 21 QSLMsg
    {K::Length}, // 22 CONT
    {K::Length}, // 23 ITUZ
    {K::Length}, // 24 CQZ
    {K::Custom, &iotaRule}, // 25 IOTA
    {K::Custom, &subdivisionRule}, // 26 CNTY
    {K::Length}, // 27 CONTEST_ID
    {K::Custom, &gridRule}, // 28 GRIDSQUARE
    {K::Length}, // 29 SRX
    {K::Length}, // 30 STX
    {K::Length}, // 31 PROVINCE
    {K::Length}, // 32 BROKEN
    {K::Custom, &myQTHRule}, // 33 MYQTHID
    {K::Free}, // 34 ADDRESS
    {K::Custom, &satelliteRule}, // 35 SAT_NAME
    {K::Length}, // 36 SAT_MODE
    {K::Length}, // 37 PFX
    {K::Length}, // 38 BAND_RX
    {K::Custom}, // 39 FREQ_RX
    {K::Custom, &satelliteRule}, // 40 PROP_MODE
    {K::Length}, // 41 APP_Varnoke_EQSL_QSL_SENT
    {K::Length}, // 42 APP_Varnoke_EQSL_QSL_RCVD
    {K::ServiceDate}, // 43 APP_Varnoke_EQSL_QSLSDATE
    {K::ServiceDate}, // 44 APP_Varnoke_EQSL_QSLRDATE
    {K::Length}, // 45 APP_Varnoke_LotW_QSL_SENT
    {K::Length}, // 46 APP_Varnoke_LotW_QSL_RCVD
    {K::ServiceDate}, // 47 APP_Varnoke_LotW_QSLSDATE
    {K::ServiceDate}, // 48 APP_Varnoke_LotW_QSLRDATE
    {K::Custom, &arrlSectionRule}, // 49 ARRL_SECT
    {K::Recommended}, // 50 STATION_CALLSIGN
    {K::Length}, // 51 OWNER_CALLSIGN
    {K::Length}, // 52 QSO_COMPLETE
    {K::Free}, // 53 APP_Varnoke_QSO_NUMBER
    {K::SingleNumber}, // 54 DISTANCE
    {K::Length}, // 55 APP_Varnoke_Needed
    {K::Length}, // 56 QSO_RANDOM
    {K::Length}, // 57 SRX_STRING
    {K::Length}, // 58 STX_STRING
    {K::Length}, // 59 AGE
    {K::Length}, // 60 EQ_CALL
    {K::Custom, &positionRule}, // 61 LAT
    {K::Custom, &positionRule}, // 62 LON
    {K::Length}, // 63 RIG
    {K::WholeNumber}, // 64 RX_PWR
    {K::Length}, // 65 SIG
    {K::Length}, // 66 SIG_INFO
    {K::Free}, // 67 EMAIL
    {K::Free}, // 68 WEB
    {K::Free}, // 69 APP_Varnoke_FILE
    {K::Length}, // 70 APP_Varnoke_LotW_MEMBER
    {K::Length}, // 71 APP_Varnoke_EQSL_MEMBER
    {K::IndexFigure}, // 72 SFI
    {K::IndexFigure}, // 73 A_INDEX
    {K::IndexFigure}, // 74 K_INDEX
    {K::Length}, // 75 QSL_SENT_VIA
    {K::Length}, // 76 QSL_RCVD_VIA
    {K::WholeNumber}, // 77 ANT_AZ
    {K::WholeNumber}, // 78 ANT_EL
    {K::Length}, // 79 FORCE_INIT
    {K::WholeNumber}, // 80 MAX_BURSTS
    {K::Length}, // 81 MS_SHOWER
    {K::WholeNumber}, // 82 NR_BURSTS
    {K::WholeNumber}, // 83 NR_PINGS
    {K::Length}, // 84 ANT_PATH
    {K::WholeNumber}, // 85 APP_Varnoke_QSL_NUMBER
    {K::Free}, // 86 APP_Varnoke_USER_DEFINED_0
    {K::Free}, // 87 APP_Varnoke_USER_DEFINED_1
    {K::Free}, // 88 APP_Varnoke_USER_DEFINED_2
    {K::Free}, // 89 APP_Varnoke_USER_DEFINED_3
    {K::Free}, // 90 APP_Varnoke_USER_DEFINED_4
    {K::Free}, // 91 APP_Varnoke_USER_DEFINED_5
    {K::Free}, // 92 APP_Varnoke_USER_DEFINED_6
    {K::Free}, // 93 APP_Varnoke_USER_DEFINED_7
    {K::Length}, // 94 APP_Varnoke_SUBMODE
    {K::Length}, // 95 APP_Varnoke_SELECT
    {K::Length}, // 96 APP_Varnoke_TEMP
    {K::Length}, // 97 PrimaryInvalid
    {K::Length}, // 98 SecondaryInvalid
    {K::Length}, // 99 APP_Varnoke_DOK
    {K::Length}, // 100 APP_Varnoke_REGION
    {K::Length}, // 101 WAZVerified
    {K::Length}, // 102 IOTAVerified
    {K::Length}, // 103 VUCCVerified
    {K::Length}, // 104 APP_Varnoke_QSL_Rcvd_Save
    {K::Length}, // 105 APP_Varnoke_ClubLog
    {K::Length}, // 106 APP_Varnoke_CreditOnly
    {K::Length}, // 107 APP_Varnoke_ClubLogDate
    {K::Length}, // 108 APP_Varnoke_LotWConfirmation
    {K::Custom, &gridRule}, // 109 APP_Varnoke_Grid2
    {K::Custom, &gridRule}, // 110 APP_Varnoke_Grid3
    {K::Custom, &gridRule}, // 111 APP_Varnoke_Grid4
    {K::Length}, // 112 APP_Varnoke_DXCCCreditNumber
    {K::Length}, // 113 WASVerified
    {K::Length}, // 114 WPXVerified
    {K::Length}, // 115 MarathonZoneRisk
    {K::Length}, // 116 MarathonCountryRisk
    {K::Free}, // 117 APP_Varnoke_AudioFile
    {K::Length}, // 118 SOTA_REF
    {K::Length}, // 119 APP_Varnoke_ClubLog_QSL_Rcvd
    {K::Length}, // 120 APP_Varnoke_ClubLog_QSLRDate
    {K::Length}, // 121 QRZcom_QSO_Upload_Status
    {K::Length}, // 122 QRZcom_QSO_Upload_Date
    {K::Length}, // 123 APP_Varnoke_QRZcom_QSL_Rcvd
    {K::Length}, // 124 APP_Varnoke_QRZcom_QSLRDate
    {K::Free}, // 125 APP_Varnoke_QRZcom_LogID
}};

static_assert(kItemRules.size() == Item::Count);
static_assert(kItemRules[Item::Mode].kind == K::Required && kItemRules[Item::QSO_End].kind == K::Custom &&
              kItemRules[Item::APP_Varnoke_QRZcom_LogID].kind == K::Free && kItemRules[Item::K_INDEX].kind == K::IndexFigure,
              "the rules stand in item order");

// The width of the QSL queue's SFI, A_INDEX and K_INDEX fields, which the
// QSO items of the same names must fit.
constexpr int kQueueIndexWidth = 4;

ItemVerdict fitting(int item, const QString& text) {
    return ItemFits(item, text) ? ItemVerdict::Valid : ItemVerdict::Error;
}

} // namespace

bool ItemFits(int item, const QString& text) {
    return QSOFieldType(item) != kTextType || text.size() <= QSOFieldSize(item);
}

const std::array<ItemRule, Item::Count>& ItemRules() { return kItemRules; }

ItemJudgement JudgeItem(int item, const ValidityContext& context) {
    const ItemRuleFunction rule = kItemRules[static_cast<size_t>(item)].custom;
    return rule ? rule(item, context) : ItemJudgement{};
}

bool ReadItemNumber(const QString& text, double& value) {
    bool ok = false;
    const double v = QLocale::c().toDouble(text.trimmed(), &ok);
    if (ok && std::isfinite(v)) {
        value = v;
        return true;
    }
    return Common::LocaleTextToNumber(text, value);
}

bool ReadItemLong(const QString& text, qint64& value) {
    double v = 0;
    if (!ReadItemNumber(text, v))
        return false;
    const double r = std::nearbyint(v);
    if (r < std::numeric_limits<qint32>::min() || r > std::numeric_limits<qint32>::max())
        return false;
    value = static_cast<qint64>(r);
    return true;
}

bool ReadItemSingle(const QString& text, double& value) {
    if (!ReadItemNumber(text, value))
        return false;
    return std::fabs(value) <= std::numeric_limits<float>::max();
}

ItemVerdict CheckItem(int item, const QString& text) {
    switch (ItemRuleKindOf(item)) {
    case K::Length:
        return fitting(item, text);
    case K::Required:
        return text.isEmpty() ? ItemVerdict::Error : fitting(item, text);
    case K::Recommended:
        return text.isEmpty() ? ItemVerdict::Warning : fitting(item, text);
    case K::Free:
    case K::Custom:
        return ItemVerdict::Valid;
    case K::Number:
    case K::SingleNumber:
    case K::WholeNumber: {
        const QString t = text.trimmed();
        if (t.isEmpty())
            return ItemVerdict::Untouched;
        double d = 0;
        qint64 l = 0;
        const K kind = ItemRuleKindOf(item);
        const bool reads = kind == K::Number         ? ReadItemNumber(t, d)
                           : kind == K::SingleNumber ? ReadItemSingle(t, d)
                                                     : ReadItemLong(t, l);
        return reads ? ItemVerdict::Untouched : ItemVerdict::Error;
    }
    case K::IndexFigure: {
        const QString t = text.trimmed();
        qint64 v = 0;
        if (!t.isEmpty() && !ReadItemLong(t, v))
            return ItemVerdict::Error;
        return QString::number(v).size() <= kQueueIndexWidth ? ItemVerdict::Valid : ItemVerdict::Error;
    }
    case K::ServiceDate: {
        double date = 0;
        if (text.isEmpty())
            return ItemVerdict::Valid;
        if (!Common::LocaleTextToDate(text, date) || platform::ole::toParts(date).year < 1930)
            return ItemVerdict::Error;
        return ItemVerdict::Valid;
    }
    }
    return ItemVerdict::Valid;
}

} // namespace CorvelModule
