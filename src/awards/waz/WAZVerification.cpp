/*
 * Works out which WAZ credits a card for the QSO in the main window would still add, and holds two
 * small helpers for submissions and zone input. The item boxes are read as text; band and mode,
 * each together with the begin, become column numbers of the progress table, and the zone picks
 * the row. The row's mixed, band and mode cells are tested first, then its band-mode string, and
 * each need joins one result text. Later steps rely on values that earlier ones have checked, and
 * an early return hands back whatever has been collected so far.
 */
#include "awards/waz/WAZVerification.h"

#include "awards/kit/AwardNeedCodes.h"
#include "awards/window/AwardProgressDisplays.h"
#include "awards/kit/AwardUpdates.h"
#include "awards/dxcc/DXCCProgressUpdate.h"
#include "awards/SubmissionMark.h"
#include "awards/dxcc/VerificationNeeded.h"
#include "awards/waz/WAZModule.h"
#include "common/ErrorLog.h"
#include "common/LocaleText.h"
#include "common/Options.h"
#include "common/TextHelpers.h"
#include "logdb/links/ItemBoxesLink.h"
#include "logdb/Items.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/ZoneText.h"
#include "platform/core/OleDate.h"
#include "reference/entities/MobileCallsigns.h"

namespace {

QString wazVerifyBox(int item) { return Link<ItemBoxesLink>::current().Fieldbox()[item].text(); }

// A cell of the zone's row that holds no value never makes a need.
bool wazCellUnverified(const dao::Recordset& row, const QString& field) {
    const dao::Value value = row.value(field);
    // The match is exact: "C" or an empty text that is not null counts as unverified, while null
    // and "V" do not.
    return !value.isNull() && value.toString() != QLatin1String("V");
}

} // namespace

namespace WAZModule {

QString WAZVerificationNeeded() {
    using namespace WAZProgressTableDefinitions;
    QString result;
    // The step number and the values below are declared outside the try block so that the handler
    // can log how far the work got.
    int state = 0;
    QString band, mode, zoneText, date;
    int bandColumn = -1, modeColumn = -1, position = -1;
    try {
        const QString call = wazVerifyBox(Item::Call).trimmed();
        if (call.isEmpty())
            return result;
        state = 2;
        // The propagation mode is trimmed and upper-cased first, so " sat " rules the QSO out just
        // as "SAT" does; either satellite box is enough.
        if (CorvelModule::IgnoreQSO(call) || CorvelModule::MaritimeQSO(call) || CorvelModule::AeronauticalQSO(call) ||
            !wazVerifyBox(Item::SAT_NAME).trimmed().isEmpty() ||
            wazVerifyBox(Item::PROP_MODE).trimmed().toUpper() == QLatin1String("SAT"))
            return result;
        state = 3;
        double begin = 0;
        if (!Common::LocaleTextToDate(wazVerifyBox(Item::QSO_Begin), begin))
            return result;
        date = platform::ole::isoDate(begin);
        state = 4;
        band = wazVerifyBox(Item::Band);
        mode = wazVerifyBox(Item::Mode);
        // Both lookups take the begin as well as the text, so it must have been parsed before this
        // point.
        bandColumn = WAZBandIndex(band, begin);
        modeColumn = WAZModeIndex(mode, begin);
        state = 6;
        // A negative column means the lookup found no place for the band or mode. The date test is
        // strict, so a QSO on 1945-11-14 itself still counts.
        if (bandColumn < 0 || modeColumn < 0 || begin < platform::ole::fromDate(1945, 11, 14))
            return result;
        state = 7;
        zoneText = wazVerifyBox(Item::CQZ);
        // Text that cannot be parsed becomes 0 and is turned away by the range test below,
        // together with numbers such as 41.
        const int zone = CorvelModule::ParseZone(zoneText).value_or(0);
        if (zone < 1 || zone > kZoneCount)
            return result;
        state = 9;
        dao::Recordset progress = GetWAZProgressRecordset();
        if (!progress.isOpen())
            return result;
        progress.findFirst(CorvelModule::CriteriaEquals(WAZFieldName(ZoneColumn), QString::number(zone)));
        if (progress.noMatch())
            return result;
        state = 10;
        // Mixed comes first, so it can assign the result outright; the later steps append to
        // whatever is already there.
        if (Options::WAZMixedCheck() && wazCellUnverified(progress, WAZFieldName(MixedColumn)))
            result = zoneText;
        state = 11;
        if (Options::WAZBandCheck(bandColumn) && wazCellUnverified(progress, WAZFieldName(bandColumn)))
            result = CorvelModule::AppendVerificationExplanation(result, zoneText + QLatin1Char('-') + band);
        state = 13;
        if (Options::WAZModeCheck(modeColumn) && wazCellUnverified(progress, WAZFieldName(modeColumn)))
            result = CorvelModule::AppendVerificationExplanation(result, zoneText + QLatin1Char('-') + mode);
        state = 15;
        // The band-mode string is looked up by a real band and a real mode, so either placeholder
        // column ends the work here, with the credits found above kept.
        if (modeColumn == NoModeColumn || bandColumn == NoBandColumn)
            return result;
        state = 16;
        const dao::Value cells = progress.value(WAZFieldName(BandModesColumn));
        const QString bandModes = cells.isNull() ? QString() : cells.toString();
        state = 17;
        // A null or empty string makes no need, in line with the null cells above. In a filled
        // one, anything other than "V" does, provided the option for that position is on.
        if (!bandModes.isEmpty()) {
            position = WAZStatusString::GetIndex(bandColumn, modeColumn);
            if (Options::WAZBandModeCheck(position) &&
                WAZStatusString::GetProgress(bandModes, bandColumn, modeColumn) != QLatin1String("V"))
                result = CorvelModule::AppendVerificationExplanation(
                    result, zoneText + QLatin1Char('-') + band + QLatin1Char('-') + mode);
        }
        return result;
    } catch (const std::exception& e) {
        // Logs the step and the inputs, then returns the credits collected before the failure. An
        // index still at -1 was not yet worked out.
        Common::ReportError(e, QStringLiteral("WAZModule.WAZVerificationNeeded, State = ") + QString::number(state));
        Common::WriteErrorLog(QStringLiteral("   theBand          = ") + band);
        Common::WriteErrorLog(QStringLiteral("   theMode          = ") + mode);
        Common::WriteErrorLog(QStringLiteral("   theZone          = ") + zoneText);
        Common::WriteErrorLog(QStringLiteral("   theDate          = ") + date);
        Common::WriteErrorLog(QStringLiteral("   theBandIndex     = ") + QString::number(bandColumn));
        Common::WriteErrorLog(QStringLiteral("   theModeIndex     = ") + QString::number(modeColumn));
        Common::WriteErrorLog(QStringLiteral("   theBandModeIndex = ") + QString::number(position));
        return result;
    }
}

QString WAZSubmissionFilter(bool cards, bool eqsl, bool lotw) {
    return SubmissionMark::ConfirmedSubmissionFilter(QStringLiteral("WAZVerified"), cards, eqsl, lotw);
}

bool ValidWAZZone(const QString& text) {
    if (!Common::IsInteger(text))
        return false;
    // A failed parse falls back to 0, which the range rejects: "40" passes, "0" and "41" do not.
    const int zone = CorvelModule::ParseZone(text, CorvelModule::ZoneReading::Digits).value_or(0);
    return zone >= 1 && zone <= WAZProgressTableDefinitions::kZoneCount;
}

} // namespace WAZModule
