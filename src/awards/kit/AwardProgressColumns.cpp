/*
 * Maps a QSO's band, mode and start date to column numbers of the award progress tables, and reads
 * a progress row's cells as text by such a number. The per-award readers all go through
 * ProgressCell, so a null, a column out of range and a failed read look alike to callers: an empty
 * string. The column numbers are written out here and follow the field order of the tables, so a
 * table whose fields move needs its numbers changed here too.
 */
#include "awards/kit/AwardProgressColumns.h"

#include "awards/AwardModules.h"
#include "awards/dxcc/DXCCProgressUpdate.h"
#include "awards/waz/WAZModule.h"
#include "reference/ModeTable.h"

namespace {

// The position of the band (any case; trimmed unless `asGiven`) in the
// list, or -1.
int bandPosition(const QString& band, std::initializer_list<const char*> bands, bool asGiven = false) {
    const QString lower = (asGiven ? band : band.trimmed()).toLower();
    int i = 0;
    // The place in the list is the result, and MarathonBandIndex adds it to a column number, so
    // reordering a list or inserting a band shifts columns.
    for (const char* name : bands) {
        if (lower == QLatin1String(name))
            return i;
        ++i;
    }
    return -1;
}

} // namespace

namespace AwardProgress {
QString ProgressCell(const dao::Recordset& progress, int column) {
    try {
        if (column < 0 || column >= progress.fieldCount())
            return QString();
        const dao::Value v = progress.value(column);
        return v.isNull() ? QString() : v.toString();
    } catch (const std::exception&) {
        return QString();
    }
}
} // namespace AwardProgress

QString WAZModule::GetWAZProgressField(const dao::Recordset& p, int c) { return AwardProgress::ProgressCell(p, c); }
QString MarathonModule::GetMarathonProgressField(const dao::Recordset& p, int c) {
    return AwardProgress::ProgressCell(p, c);
}
QString IOTAModule::GetIOTAProgressField(const dao::Recordset& p, int c) { return AwardProgress::ProgressCell(p, c); }
QString VUCCModule::GetVUCCProgressField(const dao::Recordset& p, int c) { return AwardProgress::ProgressCell(p, c); }
QString WASModule::GetWASProgressField(const dao::Recordset& p, int c) { return AwardProgress::ProgressCell(p, c); }
QString WPXModule::GetWPXProgressField(const dao::Recordset& p, int c) { return AwardProgress::ProgressCell(p, c); }

namespace WAZProgressTableDefinitions {
QString WAZModeFieldName(int column) {
    static const char* const names[] = {"SSB", "CW", "RTTY", "AM", "SSTV", "Digital"};
    return column >= 15 && column <= 20 ? QString::fromLatin1(names[column - 15]) : QString();
}
} // namespace WAZProgressTableDefinitions

namespace MarathonProgressTableDefinitions {
qint16 MarathonBandIndex(const QString& band, double begin) {
    const int i =
        bandPosition(band, {"160m", "80m", "60m", "40m", "30m", "20m", "17m", "15m", "12m", "10m", "6m", "2m"}, true);
    // For example "20m" is at place 5 and gives column 10. The band is matched untrimmed, so "
    // 20m" is not found and gives 4, as does a date before the start.
    return i >= 0 && begin >= GetMarathonStartDate() ? static_cast<qint16>(5 + i) : 4;
}
qint16 MarathonModeIndex(const QString& mode, double begin) {
    const QString lower = mode.toLower();
    // Phone and CW return before the date is looked at; only the digital column depends on it.
    for (const char* phone : {"ssb", "am", "fm", "digvoice", "sstv"})
        if (lower == QLatin1String(phone))
            return 18;
    if (lower == QLatin1String("cw"))
        return 19;
    bool digital = false;
    for (const char* data : {"rtty", "psk", "psk31", "psk63", "psk125", "psk250", "ft8", "ft4", "ft2"})
        digital = digital || lower == QLatin1String(data);
    // The mode table can add digital modes to the fixed list but not take any away.
    digital = digital || WAZModule::CountsForWAZDigital(mode);
    return digital && begin >= GetMarathonStartDate() ? 20 : 17;
}
QString MarathonModeFieldName(int column) {
    static const char* const names[] = {"SSB", "CW", "Digital"};
    return column >= 18 && column <= 20 ? QString::fromLatin1(names[column - 18]) : QString();
}
} // namespace MarathonProgressTableDefinitions

namespace IOTAProgressTableDefinitions {
qint16 IOTABandCategoryProgressField(const QString& band) {
    if (bandPosition(band, {"160m", "80m", "60m", "40m", "30m", "20m", "17m", "15m", "12m", "10m"}) >= 0)
        return 4;
    if (bandPosition(band, {"8m", "6m", "5m", "4m", "2m", "1.25m", "70cm"}) >= 0)
        return 5;
    return -1;
}
QString IOTABandCategoryName(const QString& band) {
    switch (IOTABandCategoryProgressField(band)) {
    case 4: return QStringLiteral("HF");
    case 5: return QStringLiteral("VHF");
    default: return QString();
    }
}
// Turns a column into a 1-based category number, so column 4 gives 1 and column 5 gives 2.
int IOTABandCategoryIndex(int column) { return column == 4 ? 1 : column == 5 ? 2 : -1; }
} // namespace IOTAProgressTableDefinitions

