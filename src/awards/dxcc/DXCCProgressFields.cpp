/*
 * Answers questions about a progress field from its index, or about a status letter, and keeps no
 * changing state. The band and fixed mode names and the level come from constants alone. The
 * report's mode names and the award choice also read the operator's options, so these two catch
 * exceptions, report them and fall back to an empty name or false.
 */
#include "awards/dxcc/DXCCProgressFields.h"

#include "common/ErrorLog.h"
#include "common/Options.h"

namespace CorvelModule {

QString BandProgressName(qint16 index) {
    static const char* const names[] = {"160M", "80M", "40M", "30M", "20M", "17M",
                                        "15M",  "12M", "10M", "6M",  "2M"};
    if (index < 3 || index > 13)
        return QString();
    // The table starts at field 3, so index 7 reads entry 4, "20M"; the range check above keeps
    // the subscript within 0 to 10.
    return QString::fromLatin1(names[index - 3]);
}

QVariant BandFieldName(qint16 index) { return BandProgressName(index); }

QVariant ModeFieldName(qint16 index) {
    switch (index) {
    case 14: return QStringLiteral("Phone");
    case 15: return QStringLiteral("CW");
    case 16: return QStringLiteral("RTTY");
    case 17: return QStringLiteral("PSK31");
    default: return QString();
    }
}

// Differs from ModeFieldName at 16 and 17, where the report shows "DIGI" and the configured family
// instead of fixed names.
QVariant ProgressReportModeFieldName(qint16 index) {
    try {
        switch (index) {
        case 14: return QStringLiteral("Phone");
        case 15: return QStringLiteral("CW");
        case 16: return QStringLiteral("DIGI");
        case 17: return Options::UserMode1Combo();
        default: return QString();
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.ProgressReportModeFieldName"));
        return QString();
    }
}

qint16 ProgressValue(const QString& letter) {
    const QString l = letter.toUpper();
    // The whole text is compared, so a longer string such as "WW" falls through to 0.
    if (l == QLatin1String("W") || l == QLatin1String("Q"))
        return 1;
    if (l == QLatin1String("R"))
        return 2;
    if (l == QLatin1String("F") || l == QLatin1String("C"))
        return 3;
    if (l == QLatin1String("V"))
        return 4;
    return 0;
}

bool ARRLVerifiedBand(qint16 field) { return field >= 3 && field <= 13; }
bool ARRLVerifiedMode(qint16 field) { return field >= 14 && field <= 17; }

bool AwardSought(qint16 field) {
    try {
        // The range is tested first, so the option is not read for an index outside 3 to 17.
        return field >= 3 && field <= 17 && Options::AwardCheck(field);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.AwardSought"));
        return false;
    }
}

} // namespace CorvelModule
