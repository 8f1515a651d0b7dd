// The WAZ vocabulary: the table's fields, the column names and the status
// letters of its cells.
#include "awards/waz/WAZModule.h"

#include "awards/kit/AwardNeedCodes.h"
#include "awards/kit/AwardProgressColumns.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "logdb/Items.h"
#include "logdb/qso/QSORecord.h"
#include "logdb/qso/ZoneText.h"

#include <initializer_list>

namespace {

// Indexed by the Column enum, so the order is fixed: 3 is M160, 14 NOMODE, 23 BandModes. Adding or
// moving a name means changing the enum and kColumnCount with it, as WAZFieldName checks only that
// bound before indexing.
const char* const kFieldNames[] = {"ZONE", "MIXED", "NOBAND", "M160", "M80",     "M40", "M30",  "M20",
                                   "M17",  "M15",   "M12",    "M10",  "M6",      "M2",  "NOMODE", "SSB",
                                   "CW",   "RTTY",  "AM",     "SSTV", "DIGITAL", "SAT", "EME",  "BandModes"};

QString confirmationItem(const dao::Recordset& qsos, int number) { return CorvelModule::GetQSOField(qsos, number); }

// Compares whole texts and minds the case: "y" does not match "Y", and an empty text matches none
// of the lists used here.
bool wazOneOf(const QString& text, std::initializer_list<const char*> letters) {
    for (const char* letter : letters)
        if (text == QLatin1String(letter))
            return true;
    return false;
}

} // namespace

namespace WAZProgressTableDefinitions {

QString WAZFieldName(int column) {
    return column >= 0 && column < kColumnCount ? QString::fromLatin1(kFieldNames[column]) : QString();
}

int WAZFieldSize(int column) {
    if (column == BandModesColumn)
        return kBandModesLength;
    // Both bounds are exclusive, so MIXED (1) to EME (22) give 1, while ZONE, negative numbers and
    // 24 upward give 0.
    return column > ZoneColumn && column < BandModesColumn ? 1 : 0;
}

QString WAZBandFieldName(int column) {
    static const char* const bands[] = {"160M", "80M", "40M", "30M", "20M", "17M", "15M", "12M", "10M", "6M", "2M"};
    // The list starts at column 3: column 7 reads index 4, "20M", and column 13 reads index 10,
    // "2M".
    return column >= FirstBandColumn && column <= M2Column ? QString::fromLatin1(bands[column - FirstBandColumn])
                                                           : QString();
}

} // namespace WAZProgressTableDefinitions

namespace WAZModule {

using namespace WAZProgressTableDefinitions;

QString WAZBandName(int column) { return WAZBandFieldName(column); }

QString WAZModeName(int column) {
    if (column == SatColumn)
        return QStringLiteral("Sat");
    if (column == EMEColumn)
        return QStringLiteral("EME");
    return WAZModeFieldName(column);
}

bool WAZAwardSought(int column) {
    try {
        return column >= NoModeColumn ? Options::WAZModeCheck(column) : Options::WAZBandCheck(column);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("WAZModule.WAZAwardSought"));
        return false;
    }
}

bool WAZBMAwardSought(int bandColumn, int modeColumn) {
    try {
        return Options::WAZBandModeCheck(WAZStatusString::GetIndex(bandColumn, modeColumn));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("WAZModule.WAZBMAwardSought"));
        return false;
    }
}

int WAZZoneOf(const QString& cqz) {
    // Text that cannot be parsed becomes 0, and a number outside the range ends as 0 too ("41" for
    // example), so a caller has one value to test for.
    const int zone = CorvelModule::ParseZone(cqz, CorvelModule::ZoneReading::Digits).value_or(0);
    return zone >= 1 && zone <= kZoneCount ? zone : 0;
}

qint16 WAZStatusValue(const QString& status) {
    if (wazOneOf(status, {"W", "Q", "X"}))
        return 1;
    if (status == QLatin1String("R"))
        return 2;
    if (wazOneOf(status, {"C", "S"}))
        return 3;
    return status == QLatin1String("V") ? 5 : 0;
}

QString WAZStatusCharacter(qint16 value) {
    if (value < 0) {
        Common::ReportError(5, QStringLiteral("WAZModule.WAZStatusCharacter"));
        return QString();
    }
    // The value is the position: 2 gives "R", 5 gives "V". This does not fully undo
    // WAZStatusValue, since "S" reads as 3 and comes back as "C", and "Q" and "X" come back as
    // "W".
    static const QString letters = QStringLiteral(" WRCSV");
    return value < letters.size() ? letters.mid(value, 1) : QString();
}

qint16 WAZConfirmationStatus(const dao::Recordset& qsos) {
    WAZConfirmationItems items;
    // The overload below finds each text by its position alone, so reordering
    // kWAZConfirmationItems means changing the indexes there.
    for (size_t i = 0; i < items.size(); ++i)
        items[i] = confirmationItem(qsos, kWAZConfirmationItems[i]);
    return WAZConfirmationStatus(items);
}

// The first match wins: the verification letter outranks everything, then come refusals, card,
// eQSL, LoTW and last a requested card. A QSO that matches nothing still earns 1.
qint16 WAZConfirmationStatus(const WAZConfirmationItems& items) {
    const QString& verified = items[0];
    if (verified == QLatin1String("V"))
        return 5;
    if (verified == QLatin1String("S"))
        return 3;
    if (verified == QLatin1String("I"))
        return 0;
    const QString& card = items[1];
    const QString& eqsl = items[3];
    const QString& member = items[4];
    const QString& lotw = items[5];
    // A station without member "A" cannot confirm by eQSL, so its eQSL counts as closed like an
    // "X". With card and LoTW both "X", an empty member gives 0, but member "A" with eQSL "R"
    // passes on and ends at 1.
    const bool eqslBarred = eqsl == QLatin1String("X") || member.toUpper() != QLatin1String("A");
    if (card == QLatin1String("X") && eqslBarred && lotw == QLatin1String("X"))
        return 0;
    if (wazOneOf(card, {"Y", "S", "V", "E", "B", "M"}))
        return 3;
    if (member == QLatin1String("A") && wazOneOf(eqsl, {"Y", "S", "V"}))
        return 3;
    if (wazOneOf(lotw, {"Y", "S", "V"})) {
        // LoTW confirms only with a Z together with a D or an M: "ZD" gives 3, while "Z" or "DM"
        // gives 1. A card or eQSL accepted above has already returned 3 without this test.
        const QString confirmed = items[6].toUpper();
        return confirmed.contains(QLatin1Char('Z')) &&
                       (confirmed.contains(QLatin1Char('D')) || confirmed.contains(QLatin1Char('M')))
                   ? 3
                   : 1;
    }
    if (card == QLatin1String("R"))
        return items[2] == QLatin1String("Y") ? 2 : 1;
    return 1;
}

QString WAZCardStatus(const dao::Recordset& qsos) {
    return wazOneOf(confirmationItem(qsos, Item::QSL_Rcvd), {"V", "S", "Y", "E", "B", "M"}) ? QStringLiteral("Y")
                                                                             : QStringLiteral(" ");
}

void UpdateWAZProgressBandModes(dao::Recordset& zoneRow, qint16 status, int bandColumn, int modeColumn) {
    try {
        Common::DebugLog(QStringLiteral("WAZModule.UpdateWAZProgressBandModes, theBandField = ") +
                         QString::number(bandColumn) + QStringLiteral(", theModeField = ") +
                         QString::number(modeColumn));
        if (bandColumn == NoBandColumn || modeColumn == NoModeColumn)
            return;
        QString bandModes = GetWAZProgressField(zoneRow, BandModesColumn);
        qint16 current = 0;
        // Positions mean nothing in a text of another length, so it is replaced by 88 blanks and
        // the slot starts from 0; the next accepted status then writes the full string.
        if (bandModes.size() != kBandModesLength)
            bandModes = QString(kBandModesLength, QLatin1Char(' '));
        else {
            const QString letter = WAZStatusString::GetProgress(bandModes, bandColumn, modeColumn);
            current = letter == QLatin1String("W")   ? 1
                      : letter == QLatin1String("R") ? 2
                      : letter == QLatin1String("C") ? 3
                      : letter == QLatin1String("V") ? 7
                                                     : 0;
        }
        // Cells only go up: a "C" (3) stays when a 2 arrives, and an equal status leaves the row
        // unwritten.
        if (status <= current)
            return;
        // V is 7 on this scale, not the 5 that WAZConfirmationStatus returns; a 5, like any other
        // number not listed, finds no letter and leaves the row as it was.
        const char* letter = status == 1 ? "W" : status == 2 ? "R" : status == 3 ? "C" : status == 7 ? "V" : nullptr;
        if (letter)
            zoneRow.setValue(BandModesColumn, WAZStatusString::SetProgress(bandModes, bandColumn, modeColumn,
                                                                           QString::fromLatin1(letter)));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("WAZModule.UpdateWAZProgressBandModes"));
    }
}

} // namespace WAZModule
