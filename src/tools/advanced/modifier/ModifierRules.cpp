/*
 * Checks a new item value once, then applies or computes it record by record. CheckModifierValue
 * turns the entered text into a ModifierValue, StoreModifierValue converts that for one row, and
 * WriteItemAndDependents writes it with the items that depend on it. ComputeModifierItem takes the
 * value from the QSO's other items instead, with HomeCoordinates supplying the station's position.
 * The writing functions open the edit with row.edit() and do not call an update, so finishing or
 * dropping the edit is left to the caller. Failures come back as outcomes to be read from the
 * result.
 */
#include "tools/advanced/modifier/ModifierRules.h"

#include "common/Callsigns.h"
#include "common/ErrorLog.h"
#include "common/LocaleText.h"
#include "common/Options.h"
#include "common/PanelFormats.h"
#include "common/TextHelpers.h"
#include "logdb/schema/FieldDefinitions.h"
#include "logdb/Items.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/QSORecord.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "platform/core/OleDate.h"
#include "platform/dao/Recordset.h"
#include "reference/BandTable.h"
#include "reference/entities/EntityDatabase.h"
#include "reference/locations/Geography.h"
#include "reference/myqth/MyQTHRecords.h"
#include "reference/subdivisions/SubdivisionDatabases.h"
#include "reference/locations/VectorRecords.h"
#include "tools/ModificationValue.h"

#include <cmath>

namespace CorvelModule {

namespace {

const QChar kQuote = QLatin1Char('"');

// The items for which the <shortgrid> token has a meaning; for other items it is ordinary text.
bool isGridItem(int item) {
    return item == Item::GRIDSQUARE || item == Item::APP_Varnoke_Grid2 || item == Item::APP_Varnoke_Grid3 ||
           item == Item::APP_Varnoke_Grid4;
}

// The QSL dates stored as a day ("yyyy-mm-dd").
bool isDayOnlyDate(int item) {
    // The same six items form the Date family in ModifierEntry.cpp. The two lists have to agree,
    // or an item would be entered as a day and stored with a time.
    return item == Item::QSLSDATE || item == Item::QSLRDATE || item == Item::APP_Varnoke_EQSL_QSLSDATE ||
           item == Item::APP_Varnoke_EQSL_QSLRDATE || item == Item::APP_Varnoke_LotW_QSLSDATE ||
           item == Item::APP_Varnoke_LotW_QSLRDATE;
}

bool isShortGrid(const QString& value) { return value.trimmed().toLower() == QLatin1String("<shortgrid>"); }

// The value can be relied on only when this returns true.
bool readRuleDate(const QString& text, double& value) {
    return Common::IsDate(text) && Common::LocaleTextToDate(text, value);
}

ModifierValue refusal(const QString& message, const QString& error) {
    ModifierValue value;
    value.ok = false;
    value.message = message;
    value.error = error;
    return value;
}

// A null op marks a plain value. StoreModifierValue tells "14.2" from "+14.2" by that alone, so op
// is set for frequency arithmetic and nothing else.
ModifierValue accepted(const QString& text, QChar op = QChar(), double operand = 0) {
    ModifierValue value;
    value.value = text;
    value.op = op;
    value.operand = operand;
    return value;
}

ModifierOutcome valueErrorOutcome(const QString& error) {
    ModifierOutcome outcome;
    outcome.result = ModifierOutcome::ValueError;
    outcome.error = error;
    return outcome;
}

// Writes the refusal to the debug log as well as returning it, unlike the refusals built directly.
ModifierValue notAppropriate(int item, const QString& value) {
    const QString message = kQuote + value + kQuote + QStringLiteral(" is not an appropriate value for ") + QSOFieldName(item);
    Common::DebugLog(QStringLiteral("AdvancedFilter.ModifyCmd: ") + message + QStringLiteral(" - type mismatch"));
    return refusal(message, QStringLiteral("type mismatch"));
}

// The row must already be in an edit, so each caller runs row.edit() first.
void writeItem(dao::Recordset& row, int item, const dao::Value& value) { row.setValue(QSOFieldName(item), value); }

QString storedItem(const dao::Recordset& row, int item) { return GetQSOField(row, item); }

} // namespace

// Tests what does not depend on the record, so a bad value can be refused before a row is opened.
// Blank text is handled first, then frequencies with their operators, then the remaining items by
// field type.
ModifierValue CheckModifierValue(int item, const QString& value) {
    const qint16 type = QSOFieldType(item);
    const QString& name = QSOFieldName(item);
    if (value.trimmed().isEmpty()) {
        if (item == Item::QSO_Begin || item == Item::QSO_End)
            return refusal(QStringLiteral("QSO_Begin and QSO_End items cannot be cleared"),
                           QStringLiteral("cannot be cleared"));
        if (type == kDateType)
            return accepted(platform::ole::kNoDateText);
        if (type == kDoubleType || type == kSingleType)
            return accepted(QStringLiteral("0"));
        if (type == kLongType)
            return accepted(QStringLiteral("-1"));
        return accepted(value);
    }
    double number = 0;
    // Comes before the switch on type because a text such as "*2" is valid for a frequency but is
    // not a number.
    if (item == Item::Freq || item == Item::FREQ_RX) {
        const QString v = value.trimmed();
        // The first character exists, since blank text has returned above. A leading "+" or "-" is
        // an operator and not a sign: "-0.5" lowers each stored frequency by 0.5, and "/2" gives
        // the operator "/" with the operand 2.
        if (QStringLiteral("/*xX+-").contains(v.at(0))) {
            const QString after = v.mid(1);
            if (!ReadModificationNumber(after.trimmed(), number))
                return refusal(kQuote + after + kQuote + QStringLiteral(" is not a valid number"),
                               QStringLiteral("not a number"));
            // Refused here because StoreModifierValue divides by the operand without looking at it
            // again.
            if (v.at(0) == QLatin1Char('/') && number == 0)
                return refusal(QStringLiteral("can't divide by 0"), QStringLiteral("divide by 0"));
            return accepted(v, v.at(0), number);
        }
        return ReadModificationNumber(v, number) ? accepted(v) : notAppropriate(item, value);
    }
    switch (type) {
    case kDateType: {
        double date = 0;
        if (!readRuleDate(value, date))
            return refusal(kQuote + value + kQuote + QStringLiteral(" is not a date as required by ") + name,
                           QStringLiteral("not a date"));
        // Only the year is compared, so 1930-01-01 itself passes and 1929-12-31 is refused.
        if (platform::ole::toParts(date).year < 1930)
            return refusal(kQuote + value + kQuote +
                               QStringLiteral(" is not a date later than 1930-01-01 as required by ") + name,
                           QStringLiteral("before 1930"));
        return accepted(value);
    }
    case kDoubleType:
    case kSingleType:
        return ReadModificationNumber(value, number) ? accepted(value) : notAppropriate(item, value);
    case kLongType:
        return Common::IsLong(value.trimmed()) ? accepted(value) : notAppropriate(item, value);
    case kTextType:
        // Tested before the width, because the token is an instruction and its own 11 characters
        // are never stored.
        if (isGridItem(item) && isShortGrid(value))
            return accepted(value);
        // A text exactly as long as the field still fits.
        if (value.size() > QSOFieldSize(item))
            return refusal(value + QStringLiteral(" is too large for ") + name + QStringLiteral(", whose width is ") +
                               QString::number(QSOFieldSize(item)),
                           QStringLiteral("too large"));
        return accepted(value);
    default:
        return accepted(value);
    }
}

// Opens the edit, writes the item and then its dependents. The order matters: the dependents are
// worked out from the row, so they have to see the new value. The frequency argument counts for
// Freq and FREQ_RX and is ignored for other items.
ModifierOutcome WriteItemAndDependents(dao::Recordset& row, int item, const dao::Value& value, double frequency,
                                       ModifyVariant variant) {
    const bool window = variant == ModifyVariant::Window;
    ModifierOutcome outcome;
    row.edit();
    // Saves the old status before the write below replaces it. With "R" stored and "S" coming in,
    // "R" is saved; with "S" already stored nothing is saved, or the earlier status would be lost
    // under an "S".
    if (window && item == Item::QSL_Rcvd && value.toString().toUpper() == QLatin1String("S") &&
        storedItem(row, Item::QSL_Rcvd).toUpper() != QLatin1String("S"))
        writeItem(row, Item::APP_Varnoke_QSL_Rcvd_Save, dao::Value(storedItem(row, Item::QSL_Rcvd)));
    // A script stores the value as computed, in the case written, and
    // derives only the band and the subdivision marks.
    if (window && item == Item::Call)
        writeItem(row, item, dao::Value(value.toString().trimmed().toUpper()));
    else
        writeItem(row, item, value);
    outcome.result = ModifierOutcome::Written;
    // A window write of 0 leaves the band as it was, while a script write sets the band for
    // whatever frequency it stored.
    if ((item == Item::Freq || item == Item::FREQ_RX) && (!window || frequency > 0))
        writeItem(row, item == Item::Freq ? Item::Band : Item::BAND_RX, dao::Value(GetBandNameForFreq(frequency)));
    else if (window && item == Item::DXCCPrefix)
        writeItem(row, Item::DXCCID, dao::Value(GetCountryCode(value.toString())));
    else if (window && item == Item::DXCCID)
        writeItem(row, Item::DXCCPrefix, dao::Value(GetDXCCPrefix(value.toString())));
    // The helpers receive only the row, so they have to run after the new grid, coordinate or path
    // is in it.
    if (window && item == Item::GRIDSQUARE)
        UpdateVectorRecordFieldsFromGrid(row);
    else if (window && (item == Item::LAT || item == Item::LON || item == Item::ANT_PATH))
        UpdateVectorRecordFieldsFromLatLon(row);

    // A change of any of these can make the state or county wrong for the entity. A script's
    // DXCCPrefix is left out because above it does not change DXCCID.
    if (item == Item::State || item == Item::CNTY || item == Item::DXCCID || (window && item == Item::DXCCPrefix)) {
        const QString entityText = storedItem(row, Item::DXCCID).trimmed();
        bool whole = false;
        const int entity = entityText.toInt(&whole);
        // The entity is passed on as a 16-bit number, so a text beyond that range is treated like
        // one that is no number.
        if (!whole || entity < -32768 || entity > 32767) {
            if (window) {
                // The item is already written in the open edit at this point, and the two marks
                // have not been touched. The caller has to decide what becomes of the edit.
                outcome.result = ModifierOutcome::InvalidDXCC;
                return outcome;
            }
        }
        // For a script, a DXCCID that is not a whole number is checked as entity 0.
        const QString letters = CheckSubdivisionInvalidity(static_cast<qint16>(whole ? entity : 0),
                                                           storedItem(row, Item::State), storedItem(row, Item::CNTY));
        // The first letter belongs to the state and the second to the county. An answer of another
        // length leaves the stored marks alone.
        if (letters.size() == 2) {
            writeItem(row, Item::PrimaryInvalid, dao::Value(letters.left(1)));
            writeItem(row, Item::SecondaryInvalid, dao::Value(letters.mid(1)));
            outcome.letters = letters;
        }
    }
    return outcome;
}

// Expects a value that CheckModifierValue accepted, and converts its text to the field's type for
// this row. The error outcomes are returned before WriteItemAndDependents is reached, so a row
// that fails here has not been put into an edit.
ModifierOutcome StoreModifierValue(dao::Recordset& row, int item, const ModifierValue& checked) {
    const QString& v = checked.value;
    const qint16 type = QSOFieldType(item);
    if (item == Item::Freq || item == Item::FREQ_RX) {
        double frequency = 0;
        if (!checked.op.isNull()) {
            double current = 0;
            // Arithmetic needs the row's own frequency, so this can fail for one QSO and work for
            // the next.
            if (!ReadModificationNumber(storedItem(row, item).trimmed(), current))
                return valueErrorOutcome(QStringLiteral("the stored frequency is not a number"));
            switch (checked.op.unicode()) {
            case '+': frequency = current + checked.operand; break;
            case '-': frequency = current - checked.operand; break;
            case '/': frequency = current / checked.operand; break;
            // Covers "*", "x" and "X": a stored 7.1 with "x2" becomes 14.2.
            default: frequency = current * checked.operand; break;
            }
        } else if (!ReadModificationNumber(v.trimmed(), frequency)) {
            return valueErrorOutcome(QStringLiteral("type mismatch"));
        }
        // Three to six decimals, as the frequency box shows it.
        frequency = std::round(frequency * 1e6) / 1e6;
        // The frequency is passed twice, as the value to store and as the number from which the
        // band is found.
        return WriteItemAndDependents(row, item, dao::Value(frequency), frequency, ModifyVariant::Window);
    }
    // Cuts each row's own grid to its first four characters, so "IO91wm" becomes "IO91". A grid of
    // four or fewer stays the same.
    if (isGridItem(item) && isShortGrid(v)) {
        ModifierOutcome outcome = WriteItemAndDependents(row, item, dao::Value(storedItem(row, item).left(4)), 0,
                                                         ModifyVariant::Window);
        outcome.gridShortened = true;
        return outcome;
    }
    // Stands as it is for text and for types without a branch below; the branches replace it with
    // a date or a number.
    dao::Value value(v);
    double number = 0;
    if (type == kDateType) {
        double date = platform::ole::kNoDate;
        if (!readRuleDate(v, date))
            return valueErrorOutcome(QStringLiteral("not a date"));
        // The QSL dates keep the day alone, the Club Log date its second.
        if (isDayOnlyDate(item))
            date = std::floor(date);
        else if (item == Item::APP_Varnoke_ClubLogDate)
            date = platform::ole::fromParts(platform::ole::wholeSecondParts(date));
        // The whole part of the number is the day and the fraction the time. A day item read as
        // 45000.75 is stored as 45000, while QSO_Begin and QSO_End keep the time as read.
        value = dao::Value::date(date);
    } else if (type == kDoubleType || type == kSingleType) {
        if (!ReadModificationNumber(v.trimmed(), number))
            return valueErrorOutcome(QStringLiteral("type mismatch"));
        // The item holds kilometres whatever unit the operator works in.
        if (item == Item::DISTANCE && Options::DistanceUnit() == 0)
            number = static_cast<double>(static_cast<float>(number)) * 1.609344;
        // Rounded after the conversion, to two decimals: 100 entered with DistanceUnit() at 0
        // becomes 160.9344 and is stored as 160.93.
        if (item == Item::DISTANCE)
            number = std::round(number * 100) / 100;
        value = dao::Value(number);
    } else if (type == kLongType) {
        // Repeats the test of CheckModifierValue, so that toInt below does not turn an unreadable
        // text into 0.
        if (!Common::IsLong(v.trimmed()))
            return valueErrorOutcome(QStringLiteral("type mismatch"));
        value = dao::Value(v.trimmed().toInt());
    }
    // The 0 stands for no frequency; these items do not set a band.
    return WriteItemAndDependents(row, item, value, 0, ModifyVariant::Window);
}

// The coordinates given here are the fallback for a QSO without a myQTH ID or with one that is not
// found.
HomeCoordinates::HomeCoordinates(QString latitude, QString longitude)
    : latitude_(std::move(latitude)), longitude_(std::move(longitude)) {}

// Looks up each ID once and keeps the answer, since many QSOs share the same few IDs. One object
// should serve one run: a myQTH record changed later is not noticed.
std::pair<QString, QString> HomeCoordinates::of(const QString& myQTHID) {
    if (myQTHID.isEmpty())
        return {latitude_, longitude_};
    const auto it = found_.constFind(myQTHID);
    if (it != found_.constEnd())
        return *it;
    std::pair<QString, QString> home{latitude_, longitude_};
    // GetQTHField takes no ID and reads from the record that FindQTHID has just found, so the two
    // calls must stay together in this order.
    if (FindQTHID(myQTHID))
        home = {GetQTHField(6), GetQTHField(7)};
    // An ID that was not found is kept too, with the fallback coordinates, which saves searching
    // for it again on the next QSO.
    found_.insert(myQTHID, home);
    return home;
}

namespace {

// LAT and LON when both read, else the centre of a valid GRIDSQUARE.
bool qsoLocation(const dao::Recordset& row, bool gridToo, LatLonModule::Location& where) {
    where.Latitude = ParseLatLonString(storedItem(row, Item::LAT));
    where.Longitude = ParseLatLonString(storedItem(row, Item::LON));
    // One readable coordinate is not enough; a lone LAT is passed over in favour of the grid.
    if (LatLonModule::IsReadable(where.Latitude) && LatLonModule::IsReadable(where.Longitude))
        return true;
    const QString grid = storedItem(row, Item::GRIDSQUARE);
    if (!gridToo || !DXGridModule::IsGridSquare(grid))
        return false;
    where = DXGridModule::GetGridCenterLocation(grid);
    return true;
}

ModifierOutcome writtenOutcome() {
    ModifierOutcome outcome;
    outcome.result = ModifierOutcome::Written;
    return outcome;
}

} // namespace

// Derives one item of the row from others. When the source items are missing or unusable it
// returns the untouched outcome before any row.edit(), so that the record stays as it is. The home
// object is shared across rows for its stored lookups.
ModifierOutcome ComputeModifierItem(dao::Recordset& row, int item, HomeCoordinates& home) {
    ModifierOutcome unchanged;
    switch (item) {
    case Item::Band:
    case Item::BAND_RX: {
        double frequency = 0;
        const int from = item == Item::Band ? Item::Freq : Item::FREQ_RX;
        const QString stored = storedItem(row, from).trimmed();
        // Unlike the other items, a band without a usable frequency is reported as a value error
        // and not as unchanged.
        if (row.value(QSOFieldName(from)).isNull() || stored.isEmpty() || !ReadModificationNumber(stored, frequency))
            return valueErrorOutcome(QStringLiteral("type mismatch"));
        return WriteItemAndDependents(row, item, dao::Value(GetBandNameForFreq(frequency)), 0, ModifyVariant::Window);
    }
    case Item::State: {
        const QString county = storedItem(row, Item::CNTY).trimmed();
        const qsizetype comma = county.indexOf(QLatin1Char(','));
        // Needs at least one character before the comma, so both a missing comma (-1) and a
        // leading one (0) leave the state alone. "MA,Middlesex" gives "MA".
        if (comma < 1)
            return unchanged;
        // Goes through WriteItemAndDependents so that the subdivision marks are checked again with
        // the new state.
        return WriteItemAndDependents(row, item, dao::Value(county.left(comma).toUpper()), 0, ModifyVariant::Window);
    }
    case Item::GRIDSQUARE: {
        LatLonModule::Location where;
        // The false keeps the stored grid from serving as the source, which would compute the grid
        // from itself.
        if (!qsoLocation(row, false, where))
            return unchanged;
        QString grid = DXGridModule::GetGridSquare(where);
        // A result longer than six characters is not cut but stored as an empty grid.
        if (grid.size() > 6)
            grid.clear();
        // Written directly, so the vector update that follows a grid entered by hand does not run
        // here.
        row.edit();
        writeItem(row, item, dao::Value(grid));
        return writtenOutcome();
    }
    case Item::PFX:
        row.edit();
        writeItem(row, item, dao::Value(Common::GetWPXPrefix(storedItem(row, Item::Call))));
        return writtenOutcome();
    case Item::DISTANCE:
    case Item::ANT_AZ: {
        const QString path = storedItem(row, Item::ANT_PATH).toUpper();
        // The direction depends on the path, so without "S" or "L" neither distance nor azimuth is
        // computed.
        if (path != QLatin1String("S") && path != QLatin1String("L"))
            return unchanged;
        LatLonModule::Location where;
        if (!qsoLocation(row, true, where))
            return unchanged;
        // Home is taken from the QSO's own MYQTHID, so QSOs made from different places are
        // measured from their own.
        const auto [latitude, longitude] = home.of(storedItem(row, Item::MYQTHID));
        const Vector vector = ComputeVector(latitude, longitude, where, path);
        // An azimuth of -1 or less is taken as no result, and both items keep their old values.
        if (vector.Azimuth <= -1)
            return unchanged;
        double distance = vector.Distance;
        if (Options::DistanceUnit() == 0)
            distance *= 1.609344;
        // Both items are written whichever was asked for, as they come from the same vector and
        // would otherwise disagree. The azimuth is stored as a whole number, with a half rounded
        // away from zero: 123.5 becomes 124.
        row.edit();
        writeItem(row, Item::DISTANCE, dao::Value(std::round(distance * 100) / 100));
        writeItem(row, Item::ANT_AZ, dao::Value(static_cast<int>(std::lround(vector.Azimuth))));
        return writtenOutcome();
    }
    case Item::LAT:
    case Item::LON: {
        const QString grid = storedItem(row, Item::GRIDSQUARE);
        // The coordinates come from the grid alone here. Existing ones are replaced by the centre
        // of the square, but only when the grid is valid.
        if (!DXGridModule::IsGridSquare(grid))
            return unchanged;
        const LatLonModule::Location centre = DXGridModule::GetGridCenterLocation(grid);
        row.edit();
        // LAT and LON are written as a pair even if one was asked for, so they do not end up
        // describing two different places.
        writeItem(row, Item::LAT, dao::Value(LatLonModule::LatitudeString(centre)));
        writeItem(row, Item::LON, dao::Value(LatLonModule::LongitudeString(centre)));
        return writtenOutcome();
    }
    default:
        return unchanged;
    }
}

} // namespace CorvelModule
