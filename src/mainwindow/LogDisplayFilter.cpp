#include "mainwindow/LogDisplayFilter.h"

#include "common/ErrorLog.h"
#include "logdb/Items.h"
#include "logdb/LogFile.h"
#include "logdb/QSOEditState.h"
#include "logdb/QSOTableDefinitions.h"
#include "mainwindow/CorvelMain.h"
#include "mainwindow/LogPageFilters.h"
#include "platform/core/Error.h"
#include "platform/ui/Dialogs.h"
#include "mainwindow/LogPageDisplay.h"
#include "mainwindow/QSOCommands.h"
#include "mainwindow/QSOItemPanels.h"

#include <vector>

namespace {

// The QSO number of the Log Page Display's current row; -1 without one.
qint64 currentQSONumberOf() {
    dao::Recordset& rs = logPageDisplay().LogPosition.recordset();
    if (!rs.isOpen() || rs.recordCount() == 0 || rs.bof() || rs.eof())
        return -1;
    bool ok = false;
    const qint64 number = qsoItemPanels().Fieldbox[Item::APP_Varnoke_QSO_NUMBER].text().trimmed().toLongLong(&ok);
    return ok ? number : -1;
}

// Reopens the Log Page Display under the filter; the reopening writes no QSO
// through the after-save processing.
void reopenFilteredDisplay(const QString& applied) {
    qsoCommands().SetSkipAfterLogGridUpdateProcessing(true);
    CorvelModule::LogRecordset().setFilter(applied);
    CorvelModule::ReOpenLogRecordset();
    qsoCommands().SetSkipAfterLogGridUpdateProcessing(false);
}

// Makes the QSO with the number current; false when the display lacks it.
bool findDisplayedQSO(qint64 number) {
    dao::Recordset& shown = logPageDisplay().LogPosition.recordset();
    if (!shown.isOpen() || shown.recordCount() == 0)
        return false;
    shown.findFirst(QLatin1Char('[') + CorvelModule::QSOFieldName(Item::APP_Varnoke_QSO_NUMBER) +
                    QStringLiteral("] = ") + QString::number(number));
    return !shown.noMatch();
}

// Puts the item texts set aside back into the QSO with the number, when it
// is current: into its edit buffer, and the boxes show them again.
void restoreItemTexts(qint64 number, const std::vector<QString>& texts) {
    if (texts.empty() || currentQSONumberOf() != number)
        return;
    for (int item = 0; item < static_cast<int>(texts.size()); ++item) {
        if (qsoItemPanels().Fieldbox[item].text() == texts[item])
            continue;
        try {
            logPageDisplay().LogPosition.setBoundText(CorvelModule::QSOFieldName(item), texts[item]);
        } catch (const platform::Error&) {
            // A text the field does not take stays in its box, as typed.
            qsoItemPanels().Fieldbox[item].setText(texts[item]);
        }
    }
}

// The filter frame names the display's filter; the window caption follows.
void showFilterState(const QString& caption, bool filtered) {
    logPageDisplay().FilterFrame.setCaption(caption);
    logPageDisplay().FilterFrame.setToolTipText(caption);
    CorvelModule::SetLogFiltered(filtered);
    CorvelModule::UpdateCaption(QString());
}

} // namespace

namespace CorvelModule {

bool FilterDisplayKeepingCurrent(const QString& filter, const QString& caption) {
    std::vector<QString> texts;
    qint64 number = -1;
    try {
        if (!LogOpen())
            return true;
        number = currentQSONumberOf();
        if (number < 0 || logPageDisplay().LogPosition.recordset().editMode() == dao::EditMode::Add) {
            Common::DebugLog(QStringLiteral("CorvelModule.FilterDisplayKeepingCurrent: no stored current QSO"));
            return false;
        }
        const QString previous = GetLogFilter();
        const QString applied = filter.isEmpty() ? QString()
                                                 : QLatin1Char('(') + filter + QStringLiteral(") OR ([") +
                                                       QSOFieldName(Item::APP_Varnoke_QSO_NUMBER) + QStringLiteral("] = ") +
                                                       QString::number(number) + QLatin1Char(')');
        // Leaving a row with edits stores it: the item texts are set aside,
        // the row's edits dropped, and the texts put back once the same QSO
        // is current again.
        for (int item = 0; item < kQSOFieldCount; ++item)
            texts.push_back(qsoItemPanels().Fieldbox[item].text());
        logPageDisplay().LogPosition.updateControls();
        reopenFilteredDisplay(applied);
        if (!findDisplayedQSO(number)) {
            // Not in the log any more: the display goes back to its filter.
            Common::WriteErrorLog(QStringLiteral("CorvelModule.FilterDisplayKeepingCurrent: QSO ") +
                                  QString::number(number) + QStringLiteral(" not found"));
            reopenFilteredDisplay(previous);
            findDisplayedQSO(number);
            restoreItemTexts(number, texts);
            return false;
        }
        restoreItemTexts(number, texts);
        showFilterState(caption, !applied.isEmpty());
        return true;
    } catch (const std::exception& e) {
        qsoCommands().SetSkipAfterLogGridUpdateProcessing(false);
        Common::ReportError(e, QStringLiteral("CorvelModule.FilterDisplayKeepingCurrent"));
        try {
            restoreItemTexts(number, texts);
        } catch (const std::exception& again) {
            Common::ReportError(again, QStringLiteral("CorvelModule.FilterDisplayKeepingCurrent: restoring items"));
        }
        return false;
    }
}

bool FilterDisplay(const QString& filter, const QString& caption, bool unused, bool combine) {
    Q_UNUSED(unused);
    CorvelMain& main = corvelMain();
    try {
        if (!LogOpen())
            return true;
        const QString current = GetLogFilter();
        const QString applied = combine && !current.isEmpty() && !filter.isEmpty()
                                    ? QLatin1Char('(') + current + QStringLiteral(") AND (") + filter + QLatin1Char(')')
                                    : filter;
        dao::Recordset& rs = logPageDisplay().LogPosition.recordset();
        // The current QSO is found again by its number after the reopening.
        const qint64 number = currentQSONumberOf();
        // The reopening would lose the current QSO's unsaved changes.
        if (RecordModified()) {
            if (!qsoCommands().ValidFields(false)) {
                main.SelectTab(0);
                platform::Dialogs::current().msgBox(
                    QStringLiteral("You must correct the items with flashing red labels in the current QSO before "
                                   "performing this operation"),
                    platform::vbOKOnly, QStringLiteral("Varnoke"));
                return false;
            }
            if (rs.editMode() == dao::EditMode::None)
                rs.edit();
            if (!UpdateLogPositionRecordset(
                    QStringLiteral("CorvelModule.FilterDisplay: saving modified record before closing recordset")))
                return false;
        }
        reopenFilteredDisplay(applied);
        if (number >= 0)
            findDisplayedQSO(number);
        showFilterState(caption, !applied.isEmpty());
        return true;
    } catch (const std::exception& e) {
        qsoCommands().SetSkipAfterLogGridUpdateProcessing(false);
        Common::ReportError(e, QStringLiteral("CorvelModule.FilterDisplay"));
        return false;
    }
}

void FilterInvalidSubidivisions() {
    FilterDisplay(QStringLiteral("(PrimaryInvalid = 'Y') OR (SecondaryInvalid = 'Y')"),
                  QStringLiteral("Filter: Invalid Subdivisions"), false, false);
}

} // namespace CorvelModule
