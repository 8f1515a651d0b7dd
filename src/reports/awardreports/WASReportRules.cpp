#include "reports/awardreports/WASReportRules.h"

#include "awards/AwardUpdates.h"
#include "awards/DXCCProgressUpdate.h"
#include "common/ErrorLog.h"
#include "common/LocaleText.h"
#include "logdb/QSOEditState.h"
#include "logdb/QSORecord.h"
#include "logdb/QSOTableDefinitions.h"
#include "reference/MobileCallsigns.h"
#include "logdb/LogFile.h"
#include "platform/ui/Dialogs.h"
#include "reports/ReportFile.h"

namespace WASModule::wasreports {

Levels ConfirmationLevels(const dao::Recordset& q, bool countSubmitted, bool eqsl) {
    using CorvelModule::GetQSOField;
    const QString verified = GetQSOField(q, Item::WASVerified);
    if (verified == QLatin1String("V"))
        return {5, 5};
    if (verified == QLatin1String("S"))
        return countSubmitted ? Levels{3, 3} : Levels{4, 4};
    if (verified == QLatin1String("I"))
        return {0, 0};
    const QString card = GetQSOField(q, Item::QSL_Rcvd);
    qint16 cardLevel = 1;
    if (OneOf(card, "IX"))
        cardLevel = 0;
    else if (OneOf(card, "YSVEBM"))
        cardLevel = 3;
    else if (card == QLatin1String("R"))
        cardLevel = GetQSOField(q, Item::QSL_Sent) == QLatin1String("Y") ? 2 : 1;
    qint16 lotwBand = 1, lotwMode = 1;
    const QString lotw = GetQSOField(q, Item::APP_Varnoke_LotW_QSL_RCVD).toUpper();
    if (OneOf(lotw, "IX")) {
        lotwBand = lotwMode = 0;
    } else if (OneOf(lotw, "YSV")) {
        const QString confirmation = GetQSOField(q, Item::APP_Varnoke_LotWConfirmation).toUpper();
        if (confirmation.contains(QLatin1Char('S'))) {
            lotwBand = lotwMode = 3;
            // LoTW's RTTY credit needs the mode confirmed as well.
            if (WASProgressTableDefinitions::WASModeIndex(GetQSOField(q, Item::Mode)) == 21 &&
                !confirmation.contains(QLatin1Char('M')))
                lotwMode = 1;
        }
    }
    Levels levels{std::max(cardLevel, lotwBand), std::max(cardLevel, lotwMode)};
    if (eqsl) {
        const QString e = GetQSOField(q, Item::APP_Varnoke_EQSL_QSL_RCVD).toUpper();
        const qint16 level = OneOf(e, "IX") ? 0 : OneOf(e, "YSV") ? 3 : 1;
        levels.mixedBand = std::max(levels.mixedBand, level);
        levels.mode = std::max(levels.mode, level);
    }
    return levels;
}

QString StatusCharacter(int level) {
    return level >= 0 && level <= 5 ? QString(QLatin1Char(" WRCSV"[level])) : QString();
}

QString StatusName(int level) {
    static const char* const names[] = {"Unworked", "Worked", "Requested", "Confirmed", "Submitted", "Verified"};
    return level >= 0 && level <= 5 ? QString::fromLatin1(names[level]) : QString();
}

bool CountedCall(const QString& call) {
    return !CorvelModule::IgnoreQSO(call) && !CorvelModule::MaritimeQSO(call) && !CorvelModule::AeronauticalQSO(call);
}

bool USEntity(const QString& dxccId) {
    return dxccId == QLatin1String("6") || dxccId == QLatin1String("110") || dxccId == QLatin1String("291");
}

qint16 StateIndex(const QString& state) { return WASProgressTableDefinitions::GetStateIndex(state); }

bool ReadBegin(const dao::Recordset& q, double& begin) {
    const int ordinal = CorvelModule::QSOFieldOrdinals(q)[Item::QSO_Begin];
    if (ordinal < 0)
        return false;
    const dao::Value value = q.value(ordinal);
    if (value.isNull())
        return false;
    bool ok = false;
    begin = value.toDouble(&ok);
    return ok || Common::LocaleTextToDate(value.toString().trimmed(), begin);
}

bool DisplayShowsQSOs(const QString& pathname, const QString& name) {
    dao::Recordset& display = CorvelModule::LogDisplayRecordset();
    if (display.isOpen() && display.recordCount() > 0)
        return true;
    if (pathname.isEmpty())
        platform::Dialogs::current().msgBox(QStringLiteral("No QSOs match the current filter"), platform::vbOKOnly,
                                            name + QStringLiteral(" Report Generator"));
    return false;
}

bool OpenReportOrTell(const QString& pathname) {
    if (CorvelModule::OpenReportFile(pathname))
        return true;
    platform::Dialogs::current().msgBox(QStringLiteral("Unable to open the file ") + pathname +
                                            QStringLiteral(" for output; a log report cannot be generated"),
                                        platform::vbOKOnly, CorvelModule::GetProgramName());
    return false;
}

void SkippedQSOs::add(const dao::Recordset& q) {
    using CorvelModule::GetQSOField;
    lines_ << QStringLiteral("   ") + GetQSOField(q, Item::Call) + QLatin1Char(' ') + GetQSOField(q, Item::Band) +
                  QLatin1Char(' ') + GetQSOField(q, Item::Mode) + QStringLiteral(", QSO_Begin = \"") +
                  GetQSOField(q, Item::QSO_Begin) + QLatin1Char('"');
}

void SkippedQSOs::write() const {
    if (lines_.isEmpty())
        return;
    CorvelModule::ReportFile& file = CorvelModule::TheReportFile();
    file.writeLine(QString());
    file.writeLine(QStringLiteral("QSOs passed over because their QSO_Begin is not a date:"));
    for (const QString& line : lines_)
        file.writeLine(line);
}

} // namespace WASModule::wasreports
