/*
 * Turns the date, time, frequency, mode and propagation texts of an imported record into settled
 * values. A false answer from building the start and end means the record was rejected; the other
 * steps answer nothing and only fill, rewrite or report. They pass data through the record itself,
 * reading an item's text together with its ImportedFieldValid flag, so what one step fills counts
 * as given in the next. The start also depends on shared import state, PreviousQSOBegin, which
 * ties a record to the last accepted one. Only the QSL dates and the receive band are written to
 * the new row here.
 */
#include "adif/import/ImportReport.h"
#include "adif/import/ImportState.h"
#include "adif/import/ImportValues.h"
#include "adif/ModeMap.h"
#include "reference/NewQSODefaults.h"
#include "adif/import/RecordSteps.h"
#include "common/LocaleInfo.h"
#include "common/LocaleText.h"
#include "common/TextHelpers.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "platform/core/OleDate.h"
#include "reference/BandTable.h"

#include <QDate>

#include <cmath>

namespace ADIF::RecordSteps {

namespace {

constexpr int kEarliestYear = 1930;
// OLE dates count in days, so a second is 1/86400 of one.
constexpr double kOneSecond = 1.0 / 86400.0;

// "YYYY-MM-DD HH:MM[:SS]" from a QSO_DATE and a TIME_ON or TIME_OFF text.
QString dateTimeText(const QString& date, const QString& time) {
    // Only ASCII digits pass, because the seconds are computed below by subtracting '0';
    // QChar::isDigit would also let through digits of other scripts.
    const auto digit = [](QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; };
    // The form files write (eight characters of date, four or six of time,
    // the seconds in two digits), character by character.
    if (date.size() >= 8 && (time.size() == 4 || (time.size() == 6 && digit(time[4]) && digit(time[5])))) {
        const bool withSeconds = time.size() == 6;
        // The buffer starts uninitialized, so every position has to be written: 0 to 15 in both
        // forms, 16 to 18 only with seconds. "20230501" and "1234" give "2023-05-01 12:34". Date
        // and minutes are copied unchecked; toDate judges them later.
        QString text(withSeconds ? 19 : 16, Qt::Uninitialized);
        QChar* out = text.data();
        const QChar* dc = date.constData();
        const QChar* tc = time.constData();
        out[0] = dc[0], out[1] = dc[1], out[2] = dc[2], out[3] = dc[3], out[4] = QLatin1Char('-');
        out[5] = dc[4], out[6] = dc[5], out[7] = QLatin1Char('-'), out[8] = dc[6], out[9] = dc[7];
        out[10] = QLatin1Char(' '), out[11] = tc[0], out[12] = tc[1], out[13] = QLatin1Char(':');
        out[14] = tc[2], out[15] = tc[3];
        if (withSeconds) {
            int seconds = (tc[4].unicode() - u'0') * 10 + (tc[5].unicode() - u'0');
            // Seconds out of range become 00 instead of spoiling the whole time: "123475" gives
            // 12:34:00.
            if (seconds > 59)
                seconds = 0;
            out[16] = QLatin1Char(':');
            out[17] = QChar(u'0' + seconds / 10);
            out[18] = QChar(u'0' + seconds % 10);
        }
        return text;
    }
    // Texts of other lengths, or with seconds that are not two digits, come here. left and mid
    // return whatever is there, so a short text gives a malformed result such as "2023-- 12:" for
    // toDate to judge. A five-character time keeps its first four characters and gets no seconds.
    const QStringView d(date), t(time);
    QString text;
    text.reserve(19);
    text.append(d.left(4)).append(QLatin1Char('-')).append(d.mid(4, 2)).append(QLatin1Char('-'));
    text.append(d.mid(6, 2)).append(QLatin1Char(' ')).append(t.left(2)).append(QLatin1Char(':'));
    text.append(t.mid(2, 2));
    if (time.size() == 6) {
        bool ok = false;
        int seconds = t.mid(4, 2).toInt(&ok);
        if (!ok || seconds < 0 || seconds > 59)
            seconds = 0;
        text.append(QLatin1Char(':')).append(QChar(u'0' + seconds / 10)).append(QChar(u'0' + seconds % 10));
    }
    return text;
}

// A date-time text as a date; false when it is none.
bool toDate(const QString& text, double& out) {
    // The IsDate test comes first, so out is left untouched when it refuses the text.
    return Common::IsDate(text) && platform::ole::parse(text, out);
}

double importedNumberOr0(QSORecord& rec, int item) {
    double f = 0;
    return ReadImportedNumber(rec[item], f) ? f : 0;
}

void setItem(QSORecord& rec, int item, const QString& value) {
    QSORecord& r = rec;
    r[item] = value;
    r.import().ImportedFieldValid[item] = true;
}

} // namespace

bool ReadImportedNumber(const QString& text, double& out) {
    QString t = text.trimmed();
    const QString decimal = LocaleInfo::GetLocaleDecimalSeparator();
    // With a decimal comma "14,074" becomes "14.074" before it is read. A text already written
    // with a point is not changed by this and reads as well.
    if (!decimal.isEmpty() && decimal != QLatin1String("."))
        t.replace(decimal, QStringLiteral("."));
    bool ok = false;
    out = TextToDouble(t, &ok);
    // Infinities and NaN are refused too, so callers can compare and divide the result without
    // testing for them.
    if (!ok || !std::isfinite(out)) {
        out = 0;
        return false;
    }
    return true;
}

bool BuildStartAndEnd(QSORecord& rec, ImportContext& ctx, RecordTimes& times, bool fromFile, const ImportOptions& options) {
    ImportState& s = ctx.state;
    QSORecord& r = rec;
    const QString date = r.import().ImportedQSODate.text;
    times.startText = dateTimeText(date, r.import().ImportedTimeOn.text);
    if (!toDate(times.startText, times.start)) {
        IllegalRecord(rec, QStringLiteral("bad start date or time"), fromFile);
        return false;
    }
    // Noted before the year check, so a record refused for its year still replaces these values,
    // while one with an unreadable start leaves the earlier ones.
    s.LastImportedBegin = times.start;
    s.LastImportedCall = r[Item::Call];
    s.LastImportedRowid = 0;
    if (platform::ole::toParts(times.start).year < kEarliestYear) {
        IllegalRecord(rec, QStringLiteral("start date is earlier than ") + QString::number(kEarliestYear), fromFile);
        return false;
    }
    // The end takes the date of QSO_DATE, so a contact that runs past midnight first comes out
    // with an end earlier than its start; the day is added at the bottom.
    const QString endText = r.import().ImportedTimeOff.given ? dateTimeText(date, r.import().ImportedTimeOff.text) : times.startText;
    if (!toDate(ValidDate(r, endText, times.startText, fromFile), times.end))
        times.end = times.start;
    // The half second absorbs rounding in the day fractions, so two equal starts compare as equal.
    // After a start at 12:00:00, a record also at 12:00:00 moves to 12:00:05 and a third to
    // 12:00:10. The moved record's end becomes one second after its new start, whatever TIME_OFF
    // said.
    if (fromFile && options.GuaranteeUniqueStart && times.start <= s.PreviousQSOBegin + kOneSecond / 2) {
        times.start = s.PreviousQSOBegin + 5 * kOneSecond;
        s.LastImportedBegin = times.start;
        times.end = times.start + kOneSecond;
    }
    // Holds the start after any move, which lets a run of equal starts keep stepping forward.
    // Rejected records have returned by now and do not change it.
    s.PreviousQSOBegin = times.start;
    // A start at 23:50 with TIME_OFF 00:10 has its end 23 h 40 min too early; one whole day puts
    // it at 00:10 the next day.
    if (times.end < times.start)
        times.end += 1.0;
    return true;
}

void BandFromFrequency(QSORecord& rec, ImportContext& /*ctx*/, bool fromFile) {
    QSORecord& r = rec;
    if (ImportedFieldMissing(rec, Item::Band) && !ImportedFieldMissing(rec, Item::Freq)) {
        const QString band = CorvelModule::GetBandNameForFreq(importedNumberOr0(rec, Item::Freq));
        // A frequency that lies in no band gives an empty name, and Band then stays missing.
        if (!band.isEmpty())
            setItem(rec, Item::Band, band);
    } else if (r.import().ImportedFieldValid[Item::Band] && r.import().ImportedFieldValid[Item::Freq]) {
        const double f = importedNumberOr0(rec, Item::Freq);
        // The comparison ignores case, so "20m" matches "20M". On a mismatch both values stay as
        // given; only the report is made.
        if (CorvelModule::GetBandNameForFreq(f).compare(r[Item::Band], Qt::CaseInsensitive) != 0)
            IllegalRecord(rec, QStringLiteral("imported frequency ") + QString::number(f) +
                              QStringLiteral(" doesn't match imported band ") + r[Item::Band],
                          fromFile);
    }
}

void DXBaseSplitFrequency(QSORecord& rec, ImportContext& /*ctx*/) {
    QSORecord& r = rec;
    if (!r.import().ImportedFieldValid[Item::Comment] || !r.import().ImportedFieldValid[Item::Freq] || r.import().ImportedFieldValid[Item::FREQ_RX])
        return;
    const QString comment = r[Item::Comment].trimmed();
    if (comment.isEmpty())
        return;
    // The comment's first word, unless it is a single character.
    const qsizetype blank = comment.indexOf(QLatin1Char(' '));
    if (blank == 1)
        return;
    const QString word = blank < 0 ? comment : comment.left(blank);
    double kHz = 0;
    // ReadImportedNumber expects the user's decimal separator, so the word from the comment is
    // converted to that form first.
    if (!ReadImportedNumber(ConvertToLocaleDoubleString(word), kHz))
        return;
    const double split = kHz / 1000.0;
    // Band names compared as the band check compares them (20m is 20M).
    if (split <= 0 || CorvelModule::GetBandNameForFreq(split).compare(r[Item::Band], Qt::CaseInsensitive) != 0)
        return;
    // FREQ_RX has to take the old frequency before the next line overwrites it. With FREQ 14.195,
    // band 20M and a comment "14205 up", FREQ_RX becomes 14.195 and FREQ 14.205.
    setItem(rec, Item::FREQ_RX, r[Item::Freq]);
    r[Item::Freq] = ConvertToLocaleDoubleString(QString::number(split, 'g', 12));
}

void DefaultPropagationMode(QSORecord& rec, ImportContext& /*ctx*/, bool fromFile, const ImportOptions& options) {
    QSORecord& r = rec;
    if ((!fromFile || options.DefaultImportPropMode) && !r.import().ImportedFieldValid[Item::PROP_MODE]) {
        if (r.import().ImportedFieldValid[Item::SAT_NAME] && !r[Item::SAT_NAME].isEmpty()) {
            setItem(rec, Item::PROP_MODE, QStringLiteral("SAT"));
        } else {
            double f = importedNumberOr0(rec, Item::Freq);
            // Without a usable FREQ, the band's own frequency stands in for choosing the default.
            if (f == 0 && r.import().ImportedFieldValid[Item::Band])
                f = CorvelModule::GetFrequencyForBand(r[Item::Band]);
            ImportField(rec, Item::PROP_MODE, CorvelModule::GetDefaultPropMode(f));
            // Set whatever the default was, so PROP_MODE counts as given even when
            // GetDefaultPropMode answers an empty text.
            r.import().ImportedFieldValid[Item::PROP_MODE] = true;
        }
    }
    const qint16 width = CorvelModule::FieldWidth(Item::PROP_MODE);
    // Runs for a given value and for a default just filled in; a width of 0 or less sets no limit.
    // The text goes into the comment before the item is cleared, otherwise it would be lost.
    if (r.import().ImportedFieldValid[Item::PROP_MODE] && width > 0 && r[Item::PROP_MODE].size() > width) {
        ImportField(rec, Item::Comment, QStringLiteral("Prop_Mode = ") + r[Item::PROP_MODE]);
        r.import().ImportedFieldValid[Item::PROP_MODE] = false;
        r[Item::PROP_MODE].clear();
    }
}

void MapModeAndSubmode(QSORecord& rec, ImportContext& /*ctx*/) {
    QSORecord& r = rec;
    const int sub = Item::APP_Varnoke_SUBMODE;
    if (!r.import().ImportedFieldValid[Item::Mode] || !r.import().ImportedFieldValid[sub])
        return;
    r[sub] = r[sub].trimmed().toUpper();
    const QString mode = ModeSubmodeToVarnokeMode(r[Item::Mode], r[sub]);
    // A pair without a mapping keeps its mode, and its submode stays trimmed and in upper case.
    // After a mapping the submode is empty, but its flag still says given.
    if (!mode.isEmpty()) {
        r[Item::Mode] = mode;
        r[sub].clear();
    }
}

void WriteQSLDates(QSORecord& rec, ImportContext& /*ctx*/, dao::Recordset& rs, bool fromFile) {
    QSORecord& r = rec;
    const struct {
        RecordSlot* slot;
        int item;
    } dates[] = {{&r.import().ImportedQSLSDate, Item::QSLSDATE}, {&r.import().ImportedQSLRDate, Item::QSLRDATE}};
    for (const auto& d : dates) {
        if (!d.slot->given)
            continue;
        QString text = d.slot->text.trimmed();
        if (text.contains(QLatin1Char('/'))) {
            // Read as the user's locale writes dates (01/05/2023 is the 1st
            // of May where the day comes first).
            double day = 0;
            // Removing the dashes brings the date to YYYYMMDD, so both ways of writing it go
            // through the same slicing below. A text that does not read as a date goes on
            // unchanged, to be judged by ValidDate.
            if (Common::LocaleTextToDate(text, day))
                text = platform::ole::isoDate(day).remove(QLatin1Char('-'));
        }
        const QString date = ValidDate(r, text.left(4) + QLatin1Char('-') + text.mid(4, 2) + QLatin1Char('-') + text.mid(6, 2),
                                       platform::ole::kNoDateText, fromFile);
        // An exception from one field does not end the loop, so QSLRDATE is still tried when
        // writing QSLSDATE throws.
        try {
            rs.setValue(CorvelModule::QSOFieldName(d.item), date);
        } catch (const std::exception&) {
        }
    }
}

void ReceiveBand(QSORecord& rec, ImportContext& /*ctx*/, dao::Recordset& rs, bool fromFile) {
    QSORecord& r = rec;
    if (ImportedFieldMissing(rec, Item::BAND_RX) && !ImportedFieldMissing(rec, Item::FREQ_RX)) {
        const QString band = CorvelModule::GetBandNameForFreq(importedNumberOr0(rec, Item::FREQ_RX));
        if (!band.isEmpty()) {
            // Unlike BandFromFrequency, this step writes the derived band to the row itself as
            // well as to the record, and the two must stay the same.
            rs.setValue(CorvelModule::QSOFieldName(Item::BAND_RX), band);
            setItem(rec, Item::BAND_RX, band);
        }
    } else if (r.import().ImportedFieldValid[Item::BAND_RX] && r.import().ImportedFieldValid[Item::FREQ_RX]) {
        const double f = importedNumberOr0(rec, Item::FREQ_RX);
        if (CorvelModule::GetBandNameForFreq(f).compare(r[Item::BAND_RX], Qt::CaseInsensitive) != 0)
            IllegalRecord(rec, QStringLiteral("imported RX frequency ") + QString::number(f) +
                              QStringLiteral(" doesn't match imported RX band ") + r[Item::BAND_RX],
                          fromFile);
    }
}

} // namespace ADIF::RecordSteps
