// The IOTA vocabulary: group designators, the status letters and a QSO's
// IOTA status.
#include "awards/iota/IOTAModule.h"

#include "common/ErrorLog.h"
#include "common/TextHelpers.h"
#include "logdb/ItemNumbers.h"
#include "logdb/qso/QSORecord.h"
#include "platform/core/OleDate.h"

namespace IOTAModule {

namespace {

// The position in this table is the continent number stored in a designator, so GetIota and
// normal() both depend on the order. A change in its length also means changing the 7 in their
// bounds.
const char* const kContinents[] = {"AF", "AN", "AS", "EU", "NA", "OC", "SA"};

// An exact comparison, case included: "y" does not match "Y".
bool oneOf(const QString& text, std::initializer_list<const char*> letters) {
    for (const char* l : letters)
        if (text == QLatin1String(l))
            return true;
    return false;
}

} // namespace

// Continent 3 with number 5 gives "EU-005"; the padding makes all spellings of a group end in one
// tag.
QString IOTADesignator::normal() const {
    if (!valid)
        return QString();
    return IotaContinent(continent) + QLatin1Char('-') + QString::number(number).rightJustified(3, QLatin1Char('0'));
}

QString IotaContinent(int index) {
    return index >= 0 && index < 7 ? QString::fromLatin1(kContinents[index]) : QString();
}

// Brings the input to the form continent, hyphen, number, then checks both parts. Any failed check
// returns the untouched d, which is not valid.
IOTADesignator GetIota(const QString& candidate) {
    IOTADesignator d;
    if (candidate.isEmpty())
        return d;
    QString q = candidate.trimmed();
    qsizetype hyphen = q.indexOf(QLatin1Char('-'));
    if (hyphen < 0) {
        if (q.size() < 3)
            return d;
        // Without a hyphen the first two characters are taken as the continent. A digit in third
        // place starts the number ("EU5" becomes "EU-5"); anything else there is a separator and
        // is dropped ("Eu_7" becomes "Eu-7").
        if (Common::IsInteger(q.mid(2, 1))) {
            q = q.left(2) + QLatin1Char('-') + q.mid(2).trimmed();
        } else {
            // With a separator in third place, a fourth character is needed to hold the number.
            if (q.size() < 4)
                return d;
            q = q.left(2) + QLatin1Char('-') + q.mid(3).trimmed();
        }
        hyphen = q.indexOf(QLatin1Char('-'));
    }
    // The hyphen after at least one character and before at least one.
    if (hyphen < 1 || hyphen == q.size() - 1)
        return d;
    const QString continent = q.left(hyphen).toUpper();
    const QString number = q.mid(hyphen + 1).trimmed();
    for (int i = 0; i < 7; ++i) {
        if (continent != QLatin1String(kContinents[i]) || !Common::IsInteger(number))
            continue;
        bool ok = false;
        const int n = number.toInt(&ok);
        // ok is false when the digits overflow an int. "EU-0" and "EU-1000" fail on the range,
        // which also keeps the number within three digits and a qint16.
        if (!ok || n < 1 || n > 999)
            return d;
        d.continent = static_cast<qint16>(i);
        d.number = static_cast<qint16>(n);
        d.valid = true;
        return d;
    }
    return d;
}

QString IOTAStatusCharacter(int value) {
    static const QString scale = QStringLiteral(" WRCV");
    return value >= 0 && value < scale.size() ? scale.mid(value, 1) : QString();
}

// Several letters share a value, so going back through IOTAStatusCharacter can change the letter:
// "S" gives 3, which gives "C".
qint16 IOTAStatusValue(const QString& letter) {
    if (oneOf(letter, {"W", "X", "Q"}))
        return 1;
    if (letter == QLatin1String("R"))
        return 2;
    if (oneOf(letter, {"C", "S"}))
        return 3;
    return letter == QLatin1String("V") ? 4 : 0;
}

// The first rule that matches decides, so the order matters. IOTAVerified overrides the rest: "I"
// or "D" there gives 0 even with a confirmed card.
qint16 IOTAConfirmationStatus(const IOTAConfirmationItems& items) {
    const QString& verified = items[0];
    const QString& card = items[1];
    const QString& sent = items[2];
    const QString& lotw = items[3];
    const QString& clubLog = items[4];
    if (verified == QLatin1String("V"))
        return 4;
    if (verified == QLatin1String("S"))
        return 3;
    if (oneOf(verified, {"I", "D"}))
        return 0;
    const QString x = QStringLiteral("X");
    // All three must be "X" to give 0. Card "X" with LoTW "Y" goes on to the next test and gives
    // 3; a lone "X" ends at 1.
    if (card == x && lotw == x && clubLog == x)
        return 0;
    if (oneOf(card, {"Y", "S", "V", "E", "B", "M"}) || oneOf(lotw, {"V", "Y", "S"}) || clubLog == QLatin1String("Y"))
        return 3;
    // A requested card counts as 2 only once one was sent; otherwise the QSO is merely worked.
    if (card == QLatin1String("R"))
        return sent == QLatin1String("Y") ? 2 : 1;
    return 1;
}

qint16 IOTAConfirmationStatus(const dao::Recordset& qsos) {
    try {
        IOTAConfirmationItems items;
        // Fills the array in the order of kIOTAConfirmationItems, which the overload above reads
        // by position.
        for (size_t i = 0; i < items.size(); ++i)
            items[i] = CorvelModule::GetQSOField(qsos, kIOTAConfirmationItems[i]);
        return IOTAConfirmationStatus(items);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("IOTAModule.IOTAConfirmationStatus"));
        // A QSO whose items cannot be read counts as worked, not as confirmed.
        return 1;
    }
}

// Exactly 50 falls in category 2, so each ordinary frequency belongs to one of 1 and 2 besides 0.
bool QSOInIOTACategory(double f, int category) {
    switch (category) {
    case 0: return true;
    case 1: return f < 50;
    case 2: return f >= 50;
    default: return false;
    }
}

bool QSOInIOTACategory(const dao::Recordset& qsos, int category) {
    return QSOInIOTACategory(CorvelModule::ParseDouble(CorvelModule::GetQSOField(qsos, Item::Freq)), category);
}

double IOTAAwardStartDate() { return platform::ole::fromDate(1945, 11, 15); }

} // namespace IOTAModule
