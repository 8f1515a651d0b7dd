/*
 * Grades award status letters into numeric need codes for IOTA and VUCC, and keeps WAZ statuses as
 * one letter per band and mode pair in an 88-character text. Both grading functions use the same
 * letter tests, in which an empty, lowercase or unknown letter counts as unworked. The WAZ reader
 * and writer both find their letter through GetIndex, whose places count from 1, and both turn
 * away a text of another length.
 */
#include "awards/kit/AwardNeedCodes.h"

#include "common/ErrorLog.h"
#include "common/Options.h"

#include <limits>

namespace {

constexpr int kBandModesLength = 88;
constexpr qint32 kOverflowError = 6;
constexpr qint32 kInvalidCallError = 5;

bool needVerified(const QString& s) { return s == QLatin1String("V"); }
bool needConfirmed(const QString& s) { return s == QLatin1String("F") || s == QLatin1String("C"); }
bool needWorked(const QString& s) { return s == QLatin1String("W") || s == QLatin1String("R"); }
bool needUnworked(const QString& s) { return !needVerified(s) && !needConfirmed(s) && !needWorked(s); }

} // namespace

namespace IOTAModule {

qint16 GetIOTAProgress(const QString& status) {
    if (needVerified(status))
        return 7;
    if (needConfirmed(status))
        return 4;
    if (needWorked(status))
        return 2;
    return 0;
}

} // namespace IOTAModule

namespace VUCCModule {

qint16 GetVUCCProgress(const QString& mixed, qint16 bandColumn, const QString& bandStatus) {
    try {
        const bool tracked = Options::VUCCBandCheck(bandColumn);
        // The least advanced status decides, so the tests run from unworked upwards. Mixed V with
        // a tracked band at W gives 2; if the band is not tracked, its letter is ignored and the
        // result is 7.
        if (needUnworked(mixed) || (tracked && needUnworked(bandStatus)))
            return 1;
        if (needWorked(mixed) || (tracked && needWorked(bandStatus)))
            return 2;
        if (needVerified(mixed) && (!tracked || needVerified(bandStatus)))
            return 7;
        return 4;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("VUCCModule.GetVUCCProgress"));
        return 0;
    }
}

} // namespace VUCCModule

namespace WAZStatusString {

QString Initialize() { return QString(kBandModesLength, QLatin1Char(' ')); }

// Each mode is a block of 11 places: band 5 with mode 16 gives 3 + 11 = 14, and band 13 with mode
// 22 gives the last place, 88. Overflow is reported and returns -1.
int GetIndex(int bandColumn, int modeColumn) {
    // The columns are 16-bit values; every step of the sum must stay one.
    auto fits = [](long v) { return v >= std::numeric_limits<qint16>::min() && v <= std::numeric_limits<qint16>::max(); };
    const long band = static_cast<long>(bandColumn) - 2;
    const long mode = static_cast<long>(modeColumn) - 15;
    const long block = 11 * mode;
    const long sum = band + block;
    if (!fits(bandColumn) || !fits(modeColumn) || !fits(band) || !fits(mode) || !fits(block) || !fits(sum)) {
        Common::ReportError(kOverflowError, QStringLiteral("WAZStatusString.GetIndex"));
        return -1;
    }
    return static_cast<int>(sum);
}

int GetBandIndex(int position) { return position % 11 + 2; }

int GetModeIndex(int position) { return position / 11 + 15; }

QString GetProgress(const QString& bandModes, int bandColumn, int modeColumn) {
    // The column limits are needed besides the place check: band 2 with mode 16 would give 11, the
    // place of band 13 with mode 15.
    if (bandModes.size() != kBandModesLength || bandColumn <= 2 || modeColumn <= 14)
        return QString();
    const int place = GetIndex(bandColumn, modeColumn);
    if (place < 1 || place > kBandModesLength)
        return QString();
    return bandModes.mid(place - 1, 1);
}

QString SetProgress(const QString& bandModes, int bandColumn, int modeColumn, const QString& status) {
    if (bandModes.size() != kBandModesLength || status.isEmpty())
        return bandModes;
    const int place = GetIndex(bandColumn, modeColumn);
    // This also catches the -1 of an overflow, which GetIndex has already reported.
    if (place < 1)
        return bandModes;
    if (place > kBandModesLength) {
        // A cell past the end of the text cannot be written.
        Common::ReportError(kInvalidCallError, QStringLiteral("WAZStatusString.SetProgress"));
        return bandModes;
    }
    QString out = bandModes;
    // Only the first character of the status is stored, so the length stays 88.
    out[place - 1] = status.at(0).toUpper();
    return out;
}

} // namespace WAZStatusString
