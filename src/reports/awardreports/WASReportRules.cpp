/*
 * Holds the tests a report makes on a QSO's entity, callsign, state and start, and the checks made
 * before a report begins. The tests work on texts or on the recordset's current row, which they do
 * not move. A row whose QSO_Begin fails can be handed to SkippedQSOs, which keeps its text until
 * write adds the list to the report file, so write must run while that file is open.
 */
#include "reports/awardreports/WASReportRules.h"

#include "awards/kit/AwardUpdates.h"
#include "awards/dxcc/DXCCProgressUpdate.h"
#include "common/ErrorLog.h"
#include "common/LocaleText.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/qso/QSORecord.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "reference/entities/MobileCallsigns.h"
#include "logdb/logfile/LogFile.h"
#include "platform/ui/Dialogs.h"
#include "reports/ReportFile.h"

namespace WASModule::wasreports {

bool CountedCall(const QString& call) {
    return !CorvelModule::IgnoreQSO(call) && !CorvelModule::MaritimeQSO(call) && !CorvelModule::AeronauticalQSO(call);
}

bool USEntity(const QString& dxccId) {
    // The id is compared as exact text, so blanks or leading zeros make no match.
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
    // begin is overwritten even when the number fails and the trimmed text is tried as a date, so
    // its value counts only after a true result.
    begin = value.toDouble(&ok);
    return ok || Common::LocaleTextToDate(value.toString().trimmed(), begin);
}

bool DisplayShowsQSOs(const QString& pathname, const QString& name) {
    dao::Recordset& display = CorvelModule::LogDisplayRecordset();
    if (display.isOpen() && display.recordCount() > 0)
        return true;
    // A given pathname keeps this silent, though the result is still false.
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
    // The text is taken at once, because the recordset moves on before write runs.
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
