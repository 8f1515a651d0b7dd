/*
 * Turns the raw texts of one imported record into usable times, bands, frequencies, modes and QSL
 * dates. The steps share one ImportedRecord: they read item texts together with their valid flags
 * and write results back, so a later step sees what an earlier one filled in. Only WriteQSLDates
 * and ReceiveBand also write to the new row. BuildStartAndEnd alone can reject a record by its
 * answer, and it carries the previous start from record to record in the import state. Numbers go
 * through ReadImportedNumber, which expects the user's decimal separator.
 */
#include "adif/ImportReport.h"
#include "adif/ImportState.h"
#include "adif/ImportValues.h"
#include "adif/ModeMap.h"
#include "reference/NewQSODefaults.h"
#include "adif/RecordSteps.h"
#include "common/LocaleInfo.h"
#include "common/TextHelpers.h"
#include "logdb/QSOTableDefinitions.h"
#include "platform/core/OleDate.h"
#include "reference/BandTable.h"

#include <QDate>

#include <cmath>

namespace ADIF::RecordSteps {

namespace {

constexpr int kEarliestYear = 1930;
// Date values count in days, so a second is this fraction of 1.0.
constexpr double kOneSecond = 1.0 / 86400.0;

// "YYYY-MM-DD HH:MM[:SS]" from a QSO_DATE and a TIME_ON or TIME_OFF text.
QString dateTimeText(const QString& date, const QString& time) {
    // "20240315" with "142530" gives "2024-03-15 14:25:30", and with "1425" it gives "2024-03-15
    // 14:25". Nothing is checked here: a short or wrong text gives a malformed result, which
    // toDate has to turn down.
    const QStringView d(date), t(time);
    QString text;
    text.reserve(19);
    text.append(d.left(4)).append(QLatin1Char('-')).append(d.mid(4, 2)).append(QLatin1Char('-'));
    text.append(d.mid(6, 2)).append(QLatin1Char(' ')).append(t.left(2)).append(QLatin1Char(':'));
    text.append(t.mid(2, 2));
    if (time.size() == 6) {
        bool ok = false;
        int seconds = t.mid(4, 2).toInt(&ok);
        // Bad seconds count as 0 instead of costing the record its time: "1425xx" gives 14:25:00.
        if (!ok || seconds < 0 || seconds > 59)
            seconds = 0;
        text.append(QLatin1Char(':')).append(QChar(u'0' + seconds / 10)).append(QChar(u'0' + seconds % 10));
    }
    return text;
}

// A date-time text as a date; false when it is none.
bool toDate(const QString& text, double& out) {
    return Common::IsDate(text) && platform::ole::parse(text, out);
}

// Callers cannot tell an unreadable number from a real 0.
double importedNumberOr0(ImportedRecord& rec, int item) {
    double f = 0;
    return ReadImportedNumber(rec.ImportedField[item], f) ? f : 0;
}

// Text and flag are set together because the steps test the flag before they use the text.
void setItem(ImportedRecord& rec, int item, const QString& value) {
    ImportedRecord& r = rec;
    r.ImportedField[item] = value;
    r.ImportedFieldValid[item] = true;
}

} // namespace

bool ReadImportedNumber(const QString& text, double& out) {
    QString t = text.trimmed();
    const QString decimal = LocaleInfo::GetLocaleDecimalSeparator();
    // With a decimal comma, "14,074" becomes "14.074" before the conversion.
    if (!decimal.isEmpty() && decimal != QLatin1String("."))
        t.replace(decimal, QStringLiteral("."));
    bool ok = false;
    out = TextToDouble(t, &ok);
    // Infinity and NaN are refused as well, so they cannot reach the band lookup; out is 0 after a
    // failure.
    if (!ok || !std::isfinite(out)) {
        out = 0;
        return false;
    }
    return true;
}

bool BuildStartAndEnd(ImportedRecord& rec, ImportContext& ctx, RecordTimes& times, bool fromFile, const ImportOptions& options) {
    ImportState& s = ctx.state;
    ImportedRecord& r = rec;
    const QString date = r.ImportedQSODate.text;
    times.startText = dateTimeText(date, r.ImportedTimeOn.text);
    if (!toDate(times.startText, times.start)) {
        IllegalRecord(QStringLiteral("bad start date or time"), fromFile);
        return false;
    }
    // Set before the year check: a record rejected as too early still leaves its start and call
    // here, while one with an unreadable start changes nothing. PreviousQSOBegin moves only for
    // accepted records.
    s.LastImportedBegin = times.start;
    s.LastImportedCall = r.ImportedField[Item::Call];
    s.LastImportedRowid = 0;
    if (platform::ole::toParts(times.start).year < kEarliestYear) {
        IllegalRecord(QStringLiteral("start date is earlier than ") + QString::number(kEarliestYear), fromFile);
        return false;
    }
    // TIME_OFF is put on the start's date, so an end past midnight first comes out earlier than
    // the start.
    const QString endText = r.ImportedTimeOff.given ? dateTimeText(date, r.ImportedTimeOff.text) : times.startText;
    if (!toDate(ValidDate(endText, times.startText, fromFile), times.end))
        times.end = times.start;
    // Half a second of slack lets equal starts count as equal despite rounding in the doubles.
    // Three records at 12:00:00 get 12:00:00, 12:00:05 and 12:00:10, since each is compared with
    // the shifted start before it. A shifted record ends 1 s after its new start, whatever its
    // TIME_OFF said.
    if (fromFile && options.GuaranteeUniqueStart && times.start <= s.PreviousQSOBegin + kOneSecond / 2) {
        times.start = s.PreviousQSOBegin + 5 * kOneSecond;
        s.LastImportedBegin = times.start;
        times.end = times.start + kOneSecond;
    }
    s.PreviousQSOBegin = times.start;
    // A QSO from 23:50 to 00:10 gets its end moved on by one day.
    if (times.end < times.start)
        times.end += 1.0;
    return true;
}

void BandFromFrequency(ImportedRecord& rec, ImportContext& /*ctx*/, bool fromFile) {
    ImportedRecord& r = rec;
    if (ImportedFieldMissing(rec, Item::Band) && !ImportedFieldMissing(rec, Item::Freq)) {
        const QString band = CorvelModule::GetBandNameForFreq(importedNumberOr0(rec, Item::Freq));
        if (!band.isEmpty())
            setItem(rec, Item::Band, band);
    } else if (r.ImportedFieldValid[Item::Band] && r.ImportedFieldValid[Item::Freq]) {
        const double f = importedNumberOr0(rec, Item::Freq);
        // Case is ignored, so "20m" agrees with "20M". A frequency without a band name also counts
        // as a mismatch when the record names a band.
        if (CorvelModule::GetBandNameForFreq(f).compare(r.ImportedField[Item::Band], Qt::CaseInsensitive) != 0)
            IllegalRecord(QStringLiteral("imported frequency ") + QString::number(f) +
                              QStringLiteral(" doesn't match imported band ") + r.ImportedField[Item::Band],
                          fromFile);
    }
}

// Reads a split frequency in kHz from the start of the comment. With FREQ 14.195 on 20M and the
// comment "14205 up", FREQ_RX becomes 14.195 and FREQ 14.205. A record that already has FREQ_RX is
// left alone, as is one whose number falls in another band.
void DXBaseSplitFrequency(ImportedRecord& rec, ImportContext& /*ctx*/) {
    ImportedRecord& r = rec;
    if (!r.ImportedFieldValid[Item::Comment] || !r.ImportedFieldValid[Item::Freq] || r.ImportedFieldValid[Item::FREQ_RX])
        return;
    const QString comment = r.ImportedField[Item::Comment].trimmed();
    if (comment.isEmpty())
        return;
    // The comment's first word, unless it is a single character.
    const qsizetype blank = comment.indexOf(QLatin1Char(' '));
    if (blank == 1)
        return;
    const QString word = blank < 0 ? comment : comment.left(blank);
    double kHz = 0;
    // The word is put into the user's decimal format first, because ReadImportedNumber expects
    // that.
    if (!ReadImportedNumber(ConvertToLocaleDoubleString(word), kHz))
        return;
    const double split = kHz / 1000.0;
    // Band names compared as the band check compares them (20m is 20M).
    if (split <= 0 || CorvelModule::GetBandNameForFreq(split).compare(r.ImportedField[Item::Band], Qt::CaseInsensitive) != 0)
        return;
    // FREQ_RX must take the old FREQ before the next line overwrites it.
    setItem(rec, Item::FREQ_RX, r.ImportedField[Item::Freq]);
    // Twelve digits keep fine steps: 14205.25 kHz gives 14.20525, which the default six digits
    // would round.
    r.ImportedField[Item::Freq] = ConvertToLocaleDoubleString(QString::number(split, 'g', 12));
}

void DefaultPropagationMode(ImportedRecord& rec, ImportContext& /*ctx*/, bool fromFile, const ImportOptions& options) {
    ImportedRecord& r = rec;
    if ((!fromFile || options.DefaultImportPropMode) && !r.ImportedFieldValid[Item::PROP_MODE]) {
        if (r.ImportedFieldValid[Item::SAT_NAME] && !r.ImportedField[Item::SAT_NAME].isEmpty()) {
            setItem(rec, Item::PROP_MODE, QStringLiteral("SAT"));
        } else {
            // Without a usable FREQ, the band's own frequency stands in for it, so a record with
            // only BAND still gets a default.
            double f = importedNumberOr0(rec, Item::Freq);
            if (f == 0 && r.ImportedFieldValid[Item::Band])
                f = CorvelModule::GetFrequencyForBand(r.ImportedField[Item::Band]);
            ImportField(rec, Item::PROP_MODE, CorvelModule::GetDefaultPropMode(f));
            r.ImportedFieldValid[Item::PROP_MODE] = true;
        }
    }
    // This check also covers a PROP_MODE the record brought itself, even with the default option
    // off. A width of 0 or less means no limit.
    const qint16 width = CorvelModule::FieldWidth(Item::PROP_MODE);
    if (r.ImportedFieldValid[Item::PROP_MODE] && width > 0 && r.ImportedField[Item::PROP_MODE].size() > width) {
        // The comment must be written before the item is cleared, as it quotes the text.
        ImportField(rec, Item::Comment, QStringLiteral("Prop_Mode = ") + r.ImportedField[Item::PROP_MODE]);
        r.ImportedFieldValid[Item::PROP_MODE] = false;
        r.ImportedField[Item::PROP_MODE].clear();
    }
}

void MapModeAndSubmode(ImportedRecord& rec, ImportContext& /*ctx*/) {
    ImportedRecord& r = rec;
    const int sub = Item::APP_Varnoke_SUBMODE;
    if (!r.ImportedFieldValid[Item::Mode] || !r.ImportedFieldValid[sub])
        return;
    r.ImportedField[sub] = r.ImportedField[sub].trimmed().toUpper();
    const QString mode = ModeSubmodeToVarnokeMode(r.ImportedField[Item::Mode], r.ImportedField[sub]);
    // An empty answer means the pair has no mapping: MODE stays as it came and the submode stays,
    // now trimmed and in capitals.
    if (!mode.isEmpty()) {
        r.ImportedField[Item::Mode] = mode;
        r.ImportedField[sub].clear();
    }
}

void WriteQSLDates(ImportedRecord& rec, ImportContext& /*ctx*/, dao::Recordset& rs, bool fromFile) {
    ImportedRecord& r = rec;
    const struct {
        RecordSlot* slot;
        int item;
    } dates[] = {{&r.ImportedQSLSDate, Item::QSLSDATE}, {&r.ImportedQSLRDate, Item::QSLRDATE}};
    for (const auto& d : dates) {
        if (!d.slot->given)
            continue;
        QString text = d.slot->text.trimmed();
        // A readable date with "/" is brought to YYYYMMDD, so that one slicing below serves both
        // forms. An unreadable one goes on unchanged and is left to ValidDate.
        if (text.contains(QLatin1Char('/'))) {
            double day = 0;
            if (toDate(text, day))
                text = platform::ole::isoDate(day).remove(QLatin1Char('-'));
        }
        const QString date = ValidDate(text.left(4) + QLatin1Char('-') + text.mid(4, 2) + QLatin1Char('-') + text.mid(6, 2),
                                       platform::ole::kNoDateText, fromFile);
        // A failed write is dropped here, so trouble with QSLSDATE does not keep QSLRDATE from
        // being tried.
        try {
            rs.setValue(CorvelModule::QSOFieldName(d.item), date);
        } catch (const std::exception&) {
        }
    }
}

void ReceiveBand(ImportedRecord& rec, ImportContext& /*ctx*/, dao::Recordset& rs, bool fromFile) {
    ImportedRecord& r = rec;
    if (ImportedFieldMissing(rec, Item::BAND_RX) && !ImportedFieldMissing(rec, Item::FREQ_RX)) {
        const QString band = CorvelModule::GetBandNameForFreq(importedNumberOr0(rec, Item::FREQ_RX));
        if (!band.isEmpty()) {
            // Unlike the QSL dates, a failed write is not caught: the exception leaves the
            // function before the record's own BAND_RX is set.
            rs.setValue(CorvelModule::QSOFieldName(Item::BAND_RX), band);
            setItem(rec, Item::BAND_RX, band);
        }
    } else if (r.ImportedFieldValid[Item::BAND_RX] && r.ImportedFieldValid[Item::FREQ_RX]) {
        const double f = importedNumberOr0(rec, Item::FREQ_RX);
        if (CorvelModule::GetBandNameForFreq(f).compare(r.ImportedField[Item::BAND_RX], Qt::CaseInsensitive) != 0)
            IllegalRecord(QStringLiteral("imported RX frequency ") + QString::number(f) +
                              QStringLiteral(" doesn't match imported RX band ") + r.ImportedField[Item::BAND_RX],
                          fromFile);
    }
}

} // namespace ADIF::RecordSteps
