/*
 * Collects helpers for award reports: checks and messages before a report starts, number columns,
 * a list of rejected grid items, and error log lines for a scan. SkippedGrids gathers finished
 * text lines during the scan and writes them in one block later, taking its QSO texts from
 * QSORowTexts.
 */
#include "reports/awardreports/ReportSteps.h"

#include "common/ErrorLog.h"
#include "common/ReportFiles.h"
#include "common/TextHelpers.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/qso/QSORecord.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "platform/ui/Dialogs.h"

#include <algorithm>

namespace reportsteps {

bool DisplayHasQSOs(const QString& pathname, const QString& reportName) {
    dao::Recordset& display = CorvelModule::LogDisplayRecordset();
    if (display.isOpen() && !display.isEmpty())
        return true;
    if (pathname.isEmpty())
        platform::Dialogs::current().msgBox(QStringLiteral("No QSOs match the current filter"), platform::vbOKOnly,
                                            reportName + QStringLiteral(" Report Generator"));
    return false;
}

void TellCannotOpen(const QString& pathname, const char* what, const QString& title) {
    // An empty title, the default argument, falls back to the program's name.
    platform::Dialogs::current().msgBox(QStringLiteral("Unable to open the file ") + pathname +
                                            QStringLiteral(" for output; ") + QLatin1String(what) +
                                            QStringLiteral(" cannot be generated"),
                                        platform::vbOKOnly, title.isEmpty() ? CorvelModule::GetProgramName() : title);
}

void PrintNumber(QTextStream& out, const QString& number, int width, int gap) {
    // The gap is part of the width. With width 6 and gap 2 the column holds 4 digits: "123" is
    // right-aligned, while "12345" is printed whole with 2 blanks, 7 characters in all, pushing
    // the rest of the line right by one.
    const int column = std::max(width - gap, 0);
    if (number.size() > column)
        out << number << QString(gap, QLatin1Char(' '));
    else
        Common::PrintRightField(out, number, width, gap);
}

void SkippedGrids::add(const dao::Recordset& qsos, int item, const QString& text) {
    // The texts are copied now, while the recordset stands on the QSO, so write needs no
    // recordset. Duplicates are not looked for; calling once per QSO and item is up to the caller.
    const std::array<QString, 4> qso = QSORowTexts(qsos);
    lines_ << QStringLiteral("   ") + qso[0] + QStringLiteral("  ") + qso[1] + QStringLiteral("  ") +
                  CorvelModule::QSOFieldName(item) + QStringLiteral(" = \"") + text + QLatin1Char('"');
}

void SkippedGrids::write(CorvelModule::ReportFile& file) const {
    if (lines_.isEmpty())
        return;
    file.endLine();
    file.endLine();
    file.writeLine(QStringLiteral("Grid items passed over because they are not Maidenhead grid squares"));
    file.endLine();
    for (const QString& line : lines_)
        file.writeLine(line);
}

void LogScanState(const ScanState& s) {
    // The labels are fixed texts and do not follow the field names. An index of -1 means that the
    // scan had not set it yet.
    Common::WriteErrorLog(QStringLiteral("   theCall = ") + s.call);
    Common::WriteErrorLog(QStringLiteral("   theDate = ") + s.date);
    Common::WriteErrorLog(QStringLiteral("   ZoneIndex = ") + s.zone);
    Common::WriteErrorLog(QStringLiteral("   theBand = ") + s.band);
    Common::WriteErrorLog(QStringLiteral("   theMode = ") + s.mode);
    Common::WriteErrorLog(QStringLiteral("   BandIndex = ") + QString::number(s.bandIndex));
    Common::WriteErrorLog(QStringLiteral("   ModeIndex = ") + QString::number(s.modeIndex));
}

std::array<QString, 4> QSORowTexts(const dao::Recordset& qsos) {
    using namespace CorvelModule;
    bool ok = false;
    const double begin = qsos.value(QSOFieldName(Item::QSO_Begin)).toDouble(&ok);
    // The order is a contract: SkippedGrids::add takes the call from element 0 and the begin from
    // element 1.
    return {GetQSOField(qsos, Item::Call), ok ? ReportDateFormat(begin, QStringLiteral(" hh:nn")) : QString(),
            GetQSOField(qsos, Item::Band), GetQSOField(qsos, Item::Mode)};
}

} // namespace reportsteps
