// The DXCC prefix filter of the Log Page Display.
#include "mainwindow/LogPageDisplay.h"

#include "common/ErrorLog.h"
#include "mainwindow/LogDisplayFilter.h"
#include "mainwindow/QSOCommands.h"

void LogPageDisplay::FilterDXCCEntity() {
    int state = 0;
    try {
        QString prefix = FilterField.text().trimmed().toUpper();
        if (prefix.startsWith(QLatin1Char('~')))
            prefix.remove(0, 1);
        state = 1;
        if (prefix.isEmpty()) {
            FilterClear(false);
            return;
        }
        state = 2;
        SetLastFilter(3);
        SetRowChangeLookupDone(false);
        // The prefix is a literal of the expression (its quotes doubled),
        // which the database layer binds: it cannot add to the expression.
        QString literal = prefix;
        literal.replace(QLatin1Char('\''), QStringLiteral("''"));
        CorvelModule::FilterDisplay(QStringLiteral("DXCCPrefix LIKE '") + literal + QLatin1Char('\''),
                                    QStringLiteral("Filter: DXCC=") + prefix, false, false);
        state = 3;
        if (!GetIgnoreRowColChange() && !RowChangeLookupDone) {
            RowChangeLookupTimer.setEnabled(false);
            qsoCommands().CallbookCmd.setEnabled(true);
            QString dxcc, dxccPrefix;
            RowChangeLookup(true, dxcc, dxccPrefix);
        }
        SelectFilterTextbox();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("FilterDXCCEntity, State = ") + QString::number(state) +
                                   QStringLiteral(", CorvelMain.FilterField.Text = ") + FilterField.text());
    }
}
