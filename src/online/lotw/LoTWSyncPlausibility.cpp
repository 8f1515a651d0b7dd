// Whether a value LoTW reports may enter the log: the valid zones of each
// entity (ValidZones.txt) and the rules for each item.
#include "online/lotw/LoTWSyncRecord.h"

#include "adif/import/ImportState.h"
#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "common/TextHelpers.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/qso/ZoneText.h"
#include "online/lotw/LoTWSyncInternal.h"
#include "platform/forms/EventLoop.h"
#include "platform/sys/LineReader.h"
#include "platform/sys/Paths.h"
#include "platform/ui/Dialogs.h"
#include "reference/locations/Geography.h"
#include "reference/ReferenceFiles.h"

#include <array>

namespace ADIF {

namespace {

// The highest entity number accepted. The arrays have one place more, so an entity serves directly
// as its index and place 0 stays empty.
constexpr int kEntityCount = 1000;

// The lists are kept as the text between the commas or parentheses of the file, and CheckZone
// takes them apart at each check. While loaded is false the lists may be empty or incomplete and
// must not be relied on.
struct ValidZoneState {
    std::array<QString, kEntityCount + 1> cqZones;
    std::array<QString, kEntityCount + 1> ituZones;
    bool loaded = false;
};

ValidZoneState& zones() {
    static ValidZoneState state;
    return state;
}

// A text as a 16-bit integer; 0 when it is none.
qint16 shortValue(const QString& text) {
    // A number beyond the 16-bit range also gives 0: "40000" does not fit, so it is treated like
    // text that is no number.
    bool ok = false;
    const short v = text.trimmed().toShort(&ok);
    return ok ? v : qint16(0);
}

// The record's entity, 0 when it carries none that is a number.
int recordEntity(const QSORecord& r) {
    bool ok = false;
    const int v = r[Item::DXCCID].trimmed().toInt(&ok);
    return ok ? v : 0;
}

// One line "entity,CQ zones,ITU zones", each list bare or in parentheses;
// false for a line that does not give both lists.
bool parseZoneLine(const QString& line, int& entity, QString& cq, QString& itu) {
    const qsizetype first = line.indexOf(QLatin1Char(','));
    if (first < 0)
        return false;
    // A line that does not start with a number gives entity 0 and is refused here, as is an entity
    // above the limit, which would fall outside the arrays.
    entity = shortValue(line.left(first));
    if (entity < 1 || entity > kEntityCount)
        return false;
    qsizetype ituStart = -1;
    // Whichever comes first, a parenthesis or a comma, tells how the CQ list is written.
    // "248,15,28" gives "15" and "28"; "291,(3,4,5),(6,7,8)" gives "3,4,5" and "6,7,8", as commas
    // inside the parentheses belong to the list.
    for (qsizetype i = first + 1; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c == QLatin1Char('(')) {
            const qsizetype close = line.indexOf(QLatin1Char(')'), i + 1);
            if (close < 0)
                return false;
            cq = line.mid(i + 1, close - i - 1);
            const qsizetype comma = line.indexOf(QLatin1Char(','), close + 1);
            if (comma < 0)
                return false;
            ituStart = comma + 1;
            break;
        }
        if (c == QLatin1Char(',')) {
            cq = line.mid(first + 1, i - first - 1);
            ituStart = i + 1;
            break;
        }
    }
    if (ituStart < 0 || ituStart >= line.size())
        return false;
    const qsizetype open = line.indexOf(QLatin1Char('('), ituStart);
    if (open < 0) {
        itu = line.mid(ituStart);
    } else {
        const qsizetype close = line.indexOf(QLatin1Char(')'), open + 1);
        // An ITU list without its closing parenthesis is taken to the end of the line, whereas an
        // unclosed CQ list refuses the line, since the start of the ITU list could not be found.
        itu = close < 0 ? line.mid(open + 1) : line.mid(open + 1, close - open - 1);
    }
    return true;
}

bool validZone(const QSORecord& r, bool cq, qint16 zone, const char* trace) {
    try {
        const int entity = recordEntity(r);
        // Without a usable entity or a loaded table there is nothing to judge by, so the zone
        // passes. Once the table is loaded, an entity without a line in it has an empty list and
        // fails for any zone from 1 up.
        if (entity < 1 || entity > kEntityCount || !zones().loaded)
            return true;
        const ValidZoneState& z = zones();
        return CheckZone(cq ? z.cqZones[static_cast<size_t>(entity)] : z.ituZones[static_cast<size_t>(entity)], zone);
    } catch (const std::exception& e) {
        Common::ReportError(e, QString::fromLatin1(trace));
        return false;
    }
}

const QStringList& continents() {
    static const QStringList list{QStringLiteral("NA"), QStringLiteral("SA"), QStringLiteral("EU"),
                                  QStringLiteral("AF"), QStringLiteral("OC"), QStringLiteral("AS"),
                                  QStringLiteral("AN")};
    return list;
}

// The leading whole number of a text (as Val reads it), for the IOTA number.
qint32 leadingNumber(const QString& text) {
    // Reads digits up to the first other character, so "12X" gives 12. Text that starts with no
    // digit, or a number too large for an int, gives 0.
    qsizetype end = 0;
    while (end < text.size() && text[end].isDigit())
        ++end;
    return end == 0 ? 0 : text.left(end).toInt();
}

// Three digits are the least width, not a limit: 5 becomes 005, while 1234 keeps its four digits.
QString iotaForm(const QString& group, qint32 number) {
    return group + QLatin1Char('-') + QStringLiteral("%1").arg(number, 3, 10, QLatin1Char('0'));
}

// An IOTA reference in capitals: its group and number, brought into the
// form "EU-005"; false when it is none.
bool reasonableIOTA(QString& value) {
    // The comparison is case-sensitive, so the caller must put the value in capitals first. The
    // value may be rewritten even though the function only seems to test it.
    if (!continents().contains(value.left(2)))
        return false;
    const QString group = value.left(2);
    const qsizetype dash = value.indexOf(QLatin1Char('-'));
    if (dash < 0) {
        // A reference without a dash is accepted and gets one: EU5 becomes EU-005.
        if (!Common::IsInteger(value.mid(2, 3)))
            return false;
        value = iotaForm(group, leadingNumber(value.mid(2)));
        return true;
    }
    // The continent takes two letters, so a dash anywhere but right after them is refused.
    if (dash != 2)
        return false;
    // Six characters with the dash in place is already the final form, so only the digits are
    // tested. Other lengths are rebuilt below, and EU-5 becomes EU-005.
    if (value.size() == 6)
        return Common::IsInteger(value.mid(3, 3));
    if (!Common::IsInteger(value.mid(3)))
        return false;
    value = iotaForm(group, value.mid(3).trimmed().toInt());
    return true;
}

bool zoneInRange(const QString& value, int highest) {
    const int zone = CorvelModule::ParseZone(value, CorvelModule::ZoneReading::Digits).value_or(0);
    return zone >= 1 && zone <= highest;
}

} // namespace

// Also clears loaded, so the next LoadValidZoneArray reads the file again.
void ResetValidZones() { zones() = ValidZoneState(); }

bool ValidZonesLoaded() { return zones().loaded; }

void LoadValidZoneArray() {
    ValidZoneState& z = zones();
    if (z.loaded)
        return;
    // An earlier read that broke off may have left some lists behind, so the arrays are emptied
    // before the file is read again.
    for (int i = 0; i <= kEntityCount; ++i) {
        z.cqZones[static_cast<size_t>(i)].clear();
        z.ituZones[static_cast<size_t>(i)].clear();
    }
    const QString path = CorvelModule::ReadableDatabasesFile(QStringLiteral("ValidZones.txt"));
    platform::sys::LineReader file;
    try {
        file.open(path);
    } catch (const std::exception& e) {
        Common::ReportError(Common::ErrorNumber(e),
                            QStringLiteral("ADIF.LoadValidZoneArray: exception while opening ") + path);
        platform::Dialogs::current().msgBox(QStringLiteral("Unable to open CQ/ITU file ") + path +
                                                QStringLiteral(" - no zone validity checking will be performed"),
                                            platform::vbOKOnly, CorvelModule::GetProgramName());
        // loaded stays false, so validZone lets zones pass as the message says. A later call tries
        // the file again and would show the message again.
        return;
    }
    try {
        platform::forms::TimeSlicedYield yield;
        QString line;
        while (file.readLine(line)) {
            int entity = 0;
            QString cq;
            QString itu;
            // Lines that cannot be read are skipped without a report. If an entity appears twice,
            // the later line replaces the earlier one.
            if (parseZoneLine(line, entity, cq, itu)) {
                z.cqZones[static_cast<size_t>(entity)] = cq;
                z.ituZones[static_cast<size_t>(entity)] = itu;
            }
            yield.yield();
        }
        file.close();
        // Set only after the whole file has been read. An error on the way leaves it false, so a
        // half-filled table is not used to refuse zones.
        z.loaded = true;
    } catch (const std::exception& e) {
        Common::ProcedureScope("ADIF").report(e);
        file.close();
    }
}

// Compares whole numbers, not text, so zone 1 is not found in "14,15". For zone 4 in "3,4,5" the 3
// is collected and dropped at its comma, then the 4 matches at the next.
bool CheckZone(const QString& list, qint16 zone) {
    try {
        if (!list.contains(QLatin1Char(',')))
            return shortValue(list) == zone;
        QString collected;
        for (const QChar c : list) {
            if (c == QLatin1Char(',')) {
                if (shortValue(collected) == zone)
                    return true;
                collected.clear();
            } else {
                collected += c;
            }
        }
        // The last zone has no comma after it and is compared here. A list ending in a comma
        // leaves nothing collected, which must not be read as zone 0.
        return !collected.isEmpty() && shortValue(collected) == zone;
    } catch (const std::exception& e) {
        Common::ProcedureScope("ADIF").report(e);
        return false;
    }
}

bool ValidCQZone(const QSORecord& r, qint16 zone) { return validZone(r, true, zone, "ADIF.ValidCQZone"); }
bool ValidITUZone(const QSORecord& r, qint16 zone) { return validZone(r, false, zone, "ADIF.ValidITUZone"); }

// Judges one item and may bring its value into the log's form in place, so the caller should use
// the value after the call. State, continent and IOTA are put in capitals even when the answer is
// false.
bool ImportedFieldReasonable(QSORecord& r, int item) {
    QString& value = r[item];
    try {
        const int entity = recordEntity(r);
        switch (item) {
        case Item::State:
            value = value.toUpper();
            // Only the United States (291) and Canada (1) need a two-character subdivision;
            // elsewhere any length passes.
            return (entity != 291 && entity != 1) || value.size() == 2;
        case Item::CONT:
            value = value.toUpper();
            return continents().contains(value);
        case Item::ITUZ:
            // The range is tested first, so the number surely fits 16 bits when it is narrowed.
            // The entity's own list is consulted after that.
            return zoneInRange(value, 75) && ValidITUZone(r, static_cast<qint16>(CorvelModule::ParseZone(value, CorvelModule::ZoneReading::Digits).value_or(0)));
        case Item::CQZ:
            return zoneInRange(value, 40) && ValidCQZone(r, static_cast<qint16>(CorvelModule::ParseZone(value, CorvelModule::ZoneReading::Digits).value_or(0)));
        case Item::IOTA:
            value = value.toUpper();
            return reasonableIOTA(value);
        case Item::CNTY:
            // A US county must have its comma after a two-letter state, as in "MA,Middlesex".
            // Counties of other entities are not judged.
            return entity != 291 || value.mid(2, 1) == QLatin1String(",");
        case Item::GRIDSQUARE:
            if (!DXGridModule::IsGridSquare(value))
                return false;
            // Brings the case into the usual form: fn42 becomes FN42 and FN42AB becomes FN42ab. A
            // valid grid of another length stays as it came.
            if (value.size() == 4)
                value = value.toUpper();
            else if (value.size() == 6)
                value = value.left(4).toUpper() + value.mid(4).toLower();
            return true;
        default:
            return true;
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("ADIF.ImportedFieldReasonable, theField = ") + QString::number(item) +
                                   QStringLiteral(", ImportedField = ") + value);
        // A value that could not be judged is taken as it came.
        return true;
    }
}

} // namespace ADIF
