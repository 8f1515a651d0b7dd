// The filter panel's commands: the command bracket, the steps after a
// filter, the last-filter codes, and the Since, Date, Sel, LotW, Broke,
// Need, SQL, X and "~" buttons with the advanced filter window's entries.
#include "mainwindow/itempanels/ItemValueRules.h"
#include "logdb/logfile/LogSession.h"
#include "mainwindow/shared/LogPageDisplay.h"

#include "common/CommandLockScope.h"
#include "common/ErrorLog.h"
#include "common/PanelFormats.h"
#include "common/ProcedureScope.h"
#include "common/TextHelpers.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/QSOEditState.h"
#include "mainwindow/shared/MainFrame.h"
#include "tools/LogBatchSelection.h"
#include "mainwindow/logpage/LogDisplayFilter.h"
#include "mainwindow/logpage/LogPageFilterBuilders.h"
#include "mainwindow/logpage/LogPageFilters.h"
#include "mainwindow/logpage/LogPageSQLFilters.h"
#include "mainwindow/logpage/LotWFilter.h"
#include "mainwindow/shared/QSOCommands.h"
#include "mainwindow/itempanels/QSOItemPanels.h"
#include "platform/forms/EventLoop.h"
#include "platform/ui/Dialogs.h"
#include "tools/AdvancedFilter.h"

// Carries out the filter buttons and the advanced filter window's entries on the log page. The
// usual path refuses the click while another command runs or the current QSO has invalid fields,
// takes the command lock, records a last-filter code, applies the filter through CorvelModule,
// lets pending events run and ends in AfterFilter. RowChangeLookupDone links the steps: a filter
// clears it first, and the closing steps do the lookup themselves only if it is still false.
// FilterSQL, FilterPanelSQL, FilterBand and FilterMode take no lock, so callers that need one wrap
// them in RunFilterCommand.
bool LogPageDisplay::FilterCommandAllowed() {
    return !logSession().lock().commandInProgress() && qsoCommands().ValidFields(false);
}

// Drops the command state by hand where no CommandLockScope does it. Until the flag is cleared,
// FilterCommandAllowed refuses every further filter command.
void LogPageDisplay::EndFilterCommand() {
    logSession().lock().SetMousePointer(0);
    logSession().lock().SetCommandInProgress(false);
}

// The test runs inside the guard, so an exception from ValidFields is handled like one from the
// body. The body needs no clean-up of its own for the lock.
void LogPageDisplay::RunFilterCommand(const Common::ProcedureScope& procedure, const std::function<void()>& body) {
    procedure.guard([&] {
        if (!FilterCommandAllowed())
            return;
        // Taken only after the test has passed, so a refused click leaves the flag of the command
        // already running untouched. The scope ends with this lambda, also when the body throws.
        Common::CommandLockScope lock(logSession().lock());
        body();
    });
}

// A caller that passes lookup as true must set RowChangeLookupDone to false before it applies the
// filter; otherwise a value left from an earlier row change suppresses the lookup here.
void LogPageDisplay::AfterFilter(bool lookup, bool selectText, bool focus, bool validateAgain) {
    if (lookup && !RowChangeLookupDone) {
        // The timer is stopped first because the lookup is done right here; left running, it could
        // start the same lookup a second time.
        RowChangeLookupTimer.setEnabled(false);
        qsoCommands().CallbookCmd.setEnabled(true);
        QString dxcc, dxccPrefix;
        RowChangeLookup(true, dxcc, dxccPrefix);
    }
    CorvelModule::UpdateCaption(QString());
    // A hidden window takes no focus: the steps after it still run.
    if (focus && MainFrame::CurrentTab() == 0 && MainFrame::Visible())
        FilterField.setFocus();
    // Commands that read the text box keep its text selected, so typing replaces it. Commands that
    // ignore the box, such as Sel and LotW, leave it empty.
    if (selectText) {
        SelectFilterTextboxContents();
    } else {
        FilterField.setText(QString());
        DeSelectFilterTextboxContents();
    }
    // The QSO now current has its invalid items marked before the log
    // actions are offered again.
    if (validateAgain)
        qsoCommands().ValidFields(false);
    CorvelModule::EnableLogActions(true, QString(), false);
}

// The short way to no filter: no lock, no event pass and no lookup. The Since and Date commands
// fall back to it before taking their lock, when there is no usable date to filter by.
void LogPageDisplay::BareClear() {
    SetLastFilter(0);
    CorvelModule::FilterDisplay(QString(), QStringLiteral("Filter: None "), true, false);
}

// Takes no lock itself; the commands here that call it already hold one. The state number tells
// the error report how far the steps came: a failure in UpdateCaption, for example, is reported
// with state = 4.
void LogPageDisplay::FilterClear(bool keepQSLFrame) {
    Common::ProcedureScope scope("CorvelMain");
    int state = 0;
    try {
        SetLastFilter(0);
        state = 1;
        // Must come before FilterDisplay, since the row change may happen inside that call or in
        // doEvents. The test after them then sees whether the lookup has already been made.
        RowChangeLookupDone = false;
        CorvelModule::FilterDisplay(QString(), QStringLiteral("Filter: None "), true, false);
        state = 2;
        platform::forms::doEvents();
        state = 3;
        if (!RowChangeLookupDone) {
            RowChangeLookupTimer.setEnabled(false);
            qsoCommands().CallbookCmd.setEnabled(true);
            QString dxcc, dxccPrefix;
            RowChangeLookup(true, dxcc, dxccPrefix);
        }
        state = 4;
        CorvelModule::UpdateCaption(QString());
        state = 5;
        if (GetRowColFocus() != 0 && FilterField.visible()) {
            // A failure to select the text box is ignored here, so that the log actions below are
            // still enabled.
            try {
                SelectFilterTextbox();
            } catch (const std::exception&) {
            }
        }
        state = 6;
        CorvelModule::EnableLogActions(true, QString(), keepQSLFrame);
    } catch (const std::exception& e) {
        Common::ReportError(e, scope.name() + QStringLiteral(", state = ") + QString::number(state));
    }
}

// A plain click only clears the filter. With button 2 or Ctrl (shift 2) it also returns to the
// chronological sort and moves to one end of the log.
void LogPageDisplay::FilterClearCmd_Click() {
    RunFilterCommand(Common::ProcedureScope("CorvelMain"), [&] {
        FilterClear(false);
        if (FilterClearButton == 2 || FilterClearShift == 2) {
            // The flag is lowered while the lock scope is still open, so the sort button and the
            // First or Last command run with no command marked as in progress.
            logSession().lock().SetCommandInProgress(false);
            SortUTCButton.setValue(true);
            // In descending order the newest QSO stands first, in ascending order last, hence the
            // two different commands.
            if (CorvelModule::GetSortChronDescending())
                LogFirstCmd_Click();
            else
                LogLastCmd_Click();
        }
        qsoItemPanels().FocusOnCurrentLabel();
    });
}

// Ctrl-click filters by the stored date, so the text box is not examined. A plain click needs a
// date in the box: an empty box, or text such as abc, removes the current filter instead. That
// test comes before the lock, which is why RunFilterCommand is not used.
void LogPageDisplay::FilterSinceCmd_Click() {
    Common::ProcedureScope scope("CorvelMain");
    try {
        if (logSession().lock().commandInProgress() || !qsoCommands().ValidFields(false))
            return;
        const bool useStored = FilterSinceShift == 2;
        const QString text = FilterField.text().trimmed();
        if (!useStored && (text.isEmpty() || !Common::IsDate(text))) {
            BareClear();
            return;
        }
        Common::CommandLockScope lock(logSession().lock());
        SetRowColFocus(3);
        SetLastFilter(11);
        CorvelModule::FilterSince(useStored);
        platform::forms::doEvents();
        AfterFilter(false, true);
    } catch (const std::exception& e) {
        scope.report(e);
    }
}

// Does the locking but not the permission test, so callers must have checked commandInProgress and
// ValidFields already.
void LogPageDisplay::FilterDateRangeBracketed(bool layeredFilter) {
    Common::CommandLockScope lock(logSession().lock());
    SetRowColFocus(3);
    SetLastFilter(2);
    CorvelModule::FilterDateRange(layeredFilter);
    platform::forms::doEvents();
    AfterFilter(false, true);
}

void LogPageDisplay::FilterDateCmd_Click() {
    Common::ProcedureScope scope("CorvelMain");
    try {
        if (logSession().lock().commandInProgress() || !qsoCommands().ValidFields(false))
            return;
        const QString text = FilterField.text().trimmed();
        if (text.isEmpty() || !Common::IsDate(text)) {
            BareClear();
            return;
        }
        // Ctrl-click turns the typed date into a date range by way of the advanced filter window.
        // If option 0 of DateFilterKind is chosen the date becomes the centre, otherwise the lower
        // bound; the other field keeps its text.
        if (FilterDateShift == 2) {
            // The window shows the date as the item boxes show QSO times.
            const QString shown = PanelFormat::FormatDateText(text, ItemValueRules::DateTimeDisplayFormat());
            AdvancedFilter& window = advancedFilter();
            if (window.DateFilterKind.exists(0) && window.DateFilterKind[0].value())
                window.DateFilterCenter.setText(shown);
            else
                window.DateFilterLowerBound.setText(shown);
            // Called with no lock held here, because the function takes its own.
            FilterDateRangeBracketed(false);
            return;
        }
        Common::CommandLockScope lock(logSession().lock());
        SetRowColFocus(3);
        SetLastFilter(10);
        CorvelModule::FilterQSOBegin();
        platform::forms::doEvents();
        AfterFilter(false, true);
    } catch (const std::exception& e) {
        scope.report(e);
    }
}

// Code 2 is recorded before the field is tested, but an empty field leads to BareClear, which sets
// the code back to 0. The field tested is the one the chosen kind uses, centre or lower bound.
void LogPageDisplay::AdvancedFilterDateCmd_Click(bool layeredFilter) {
    Common::ProcedureScope scope("CorvelMain");
    try {
        if (logSession().lock().commandInProgress() || !qsoCommands().ValidFields(false))
            return;
        SetLastFilter(2);
        AdvancedFilter& window = advancedFilter();
        const bool centre = window.DateFilterKind.exists(0) && window.DateFilterKind[0].value();
        if ((centre ? window.DateFilterCenter : window.DateFilterLowerBound).text().trimmed().isEmpty()) {
            BareClear();
            return;
        }
        FilterDateRangeBracketed(layeredFilter);
    } catch (const std::exception& e) {
        scope.report(e);
    }
}

void LogPageDisplay::AdvancedFilterContestCmd_Click() {
    RunFilterCommand(Common::ProcedureScope("CorvelMain"), [&] {
        SetRowColFocus(3);
        SetLastFilter(31);
        CorvelModule::FilterContest();
        platform::forms::doEvents();
        AfterFilter(false, true);
    });
}

void LogPageDisplay::FilterSelectCmd_Click() {
    Common::ProcedureScope scope("CorvelMain");
    try {
        if (logSession().lock().commandInProgress() || !qsoCommands().ValidFields(false))
            return;
        // The question is asked before the lock is taken, so answering No leaves the filter, the
        // codes and the selection as they were.
        if (FilterSelectShift == 2) {
            if (platform::Dialogs::current().msgBox(QStringLiteral("Set Select to 'N' in all QSOs in the current log?"),
                                                    platform::vbYesNo,
                                                    CorvelModule::GetProgramName() +
                                                        QStringLiteral(": Confirm Deselection")) != platform::vbYes)
                return;
            Common::CommandLockScope lock(logSession().lock());
            // The filter goes first, because the question speaks of all QSOs in the log and not
            // just those displayed.
            FilterClear(false);
            CorvelModule::ResetLogSelection();
            return;
        }
        Common::CommandLockScope lock(logSession().lock());
        SetRowColFocus(1);
        SetLastFilter(8);
        CorvelModule::FilterSelect();
        platform::forms::doEvents();
        AfterFilter(false, false);
    } catch (const std::exception& e) {
        scope.report(e);
    }
}

void LogPageDisplay::FilterLotWCmd_Click() {
    RunFilterCommand(Common::ProcedureScope("CorvelMain"), [&] {
        SetRowColFocus(1);
        SetLastFilter(5);
        // The shift state is handed on unchanged; FilterLotW picks the variant, not this command.
        CorvelModule::FilterLotW(FilterLotWShift);
        platform::forms::doEvents();
        AfterFilter(false, false);
    });
}

// Asks AfterFilter to validate again, because the filter may have made another QSO current, and
// the test at the start covered only the previous one.
void LogPageDisplay::FilterBrokenCmd_Click() {
    RunFilterCommand(Common::ProcedureScope("CorvelMain"), [&] {
        SetLastFilter(4);
        CorvelModule::FilterBroken();
        platform::forms::doEvents();
        AfterFilter(false, false, true, true);
    });
}

void LogPageDisplay::FilterInvalid() {
    RunFilterCommand(Common::ProcedureScope("CorvelMain"), [&] {
        SetLastFilter(9);
        CorvelModule::FilterInvalidSubidivisions();
        platform::forms::doEvents();
        AfterFilter(false, false, true, true);
    });
}

// Applies no filter: it only records code 7 and the focus value, leaving the filtering to its
// caller.
void LogPageDisplay::FilterSubmissionPrep() {
    SetLastFilter(7);
    SetRowColFocus(1);
}

// Unlike the other buttons, this one tells the user why it refuses when the current QSO is
// invalid. While another command runs it still returns silently.
void LogPageDisplay::FilterNeedCmd_Click() {
    Common::ProcedureScope scope("CorvelMain");
    try {
        if (logSession().lock().commandInProgress())
            return;
        if (!qsoCommands().ValidFields(false)) {
            platform::Dialogs::current().msgBox(
                QStringLiteral("the current QSO's invalid or missing essential items must be corrected before another "
                               "operation can be initiated"),
                platform::vbOKOnly, CorvelModule::GetProgramName());
            return;
        }
        if (FilterNeedShift == 0) {
            CorvelModule::FilterDisplay(QStringLiteral("APP_VARNOKE_NEEDED='Y'"), QStringLiteral("Filter: Needed"), true,
                                        true);
            CorvelModule::RestoreLogPosition();
            return;
        }
        Common::CommandLockScope lock(logSession().lock());
        // Shift 2 passes false and shift 4 passes true. Another non-zero value, such as 6, changes
        // nothing.
        if (FilterNeedShift == 2 || FilterNeedShift == 4)
            CorvelModule::SetNeededInNeededQSOs(FilterNeedShift == 4);
    } catch (const std::exception& e) {
        scope.report(e);
    }
}

// Runs without a permission test or a lock; FilterSQLBracketed adds both for a click.
void LogPageDisplay::FilterSQL(int index, bool layeredFilter) {
    Common::ProcedureScope("CorvelMain").guard([&] {
        AdvancedFilter& window = advancedFilter();
        const QString text = window.SQLquery.exists(index) ? window.SQLquery[index].text() : QString();
        // A query that refers to the text box gets a code of its own, index + 12, and any other
        // gets 0. Query 3 containing <filtertextbox>, in upper or lower case, gives 15. Indexes 0
        // to 15 thus fill codes 12 to 27, just below the 28 of FilterPanelSQL, so more queries
        // would collide with it. An index with no box reads as empty text and gives 0.
        SetLastFilter(text.toUpper().contains(QStringLiteral("<FILTERTEXTBOX>")) ? index + 12 : 0);
        RowChangeLookupDone = false;
        CorvelModule::FilterSQL(static_cast<qint16>(index), layeredFilter);
        platform::forms::doEvents();
        AfterFilter(true, true);
    });
}

void LogPageDisplay::FilterSQLBracketed(int index, bool layeredFilter) {
    RunFilterCommand(Common::ProcedureScope("CorvelMain", "FilterSQLCmd_Click"), [&] {
        FilterSQL(index, layeredFilter);
        // A second event pass within the lock: events queued by AfterFilter are handled while
        // further filter commands are still refused.
        platform::forms::doEvents();
    });
}

void LogPageDisplay::FilterSQLCmd_Click(int index) {
    if (logSession().lock().commandInProgress())
        return;
    // Ctrl-click only opens the query bank for this button, so the current QSO need not be valid.
    // The filtering path is tested again, fields included, inside the bracket.
    if (FilterSQLShift == 2) {
        advancedFilter().DisplaySQLQueryBankForIndex(index);
        return;
    }
    FilterSQLBracketed(index, false);
}

void LogPageDisplay::FilterSQLCmdHandler(int index, bool layeredFilter) { FilterSQLBracketed(index, layeredFilter); }

void LogPageDisplay::FilterPanelSQL(bool layeredFilter) {
    Common::ProcedureScope("CorvelMain").guard([&] {
        SetLastFilter(28);
        RowChangeLookupDone = false;
        CorvelModule::FilterPanelSQL(layeredFilter);
        platform::forms::doEvents();
        AfterFilter(true, true);
    });
}

void LogPageDisplay::FilterPanelSQL_Shortcut() {
    RunFilterCommand(Common::ProcedureScope("CorvelMain"), [&] {
        FilterPanelSQL(false);
        platform::forms::doEvents();
    });
}

// Returns true only if the expression was applied without being marked as bad; an exception gives
// false. It repeats part of AfterFilter instead of calling it, so the text box and the focus stay
// as they are.
bool LogPageDisplay::FilterSQLExpression(const QString& expression, bool layeredFilter) {
    Common::ProcedureScope scope("CorvelMain");
    try {
        // A layered filter keeps the code of the filter beneath it; a new one resets the code.
        if (!layeredFilter)
            SetLastFilter(0);
        RowChangeLookupDone = false;
        CorvelModule::FilterSQLExpression(expression, layeredFilter);
        platform::forms::doEvents();
        if (!RowChangeLookupDone) {
            RowChangeLookupTimer.setEnabled(false);
            qsoCommands().CallbookCmd.setEnabled(true);
            QString dxcc, dxccPrefix;
            RowChangeLookup(true, dxcc, dxccPrefix);
        }
        CorvelModule::UpdateCaption(QString());
        CorvelModule::EnableLogActions(true, QString(), false);
        return !CorvelModule::GetFilterDisplayBadFilter();
    } catch (const std::exception& e) {
        scope.report(e);
        return false;
    }
}

void LogPageDisplay::FilterBand(bool layeredFilter) {
    Common::ProcedureScope("CorvelMain").guard([&] {
        SetLastFilter(0);
        RowChangeLookupDone = false;
        CorvelModule::FilterBand(layeredFilter);
        platform::forms::doEvents();
        AfterFilter(true, true);
    });
}

void LogPageDisplay::FilterMode(bool layeredFilter) {
    Common::ProcedureScope("CorvelMain").guard([&] {
        SetLastFilter(0);
        RowChangeLookupDone = false;
        CorvelModule::FilterMode(layeredFilter);
        platform::forms::doEvents();
        AfterFilter(true, true);
    });
}

// The bracketed form of FilterBand, which by itself neither tests for a running command nor takes
// the lock.
void LogPageDisplay::FilterBandCmd_Click(bool layeredFilter) {
    RunFilterCommand(Common::ProcedureScope("CorvelMain"), [&] {
        FilterBand(layeredFilter);
        platform::forms::doEvents();
    });
}

void LogPageDisplay::FilterModeCmd_Click(bool layeredFilter) {
    RunFilterCommand(Common::ProcedureScope("CorvelMain"), [&] {
        FilterMode(layeredFilter);
        platform::forms::doEvents();
    });
}

void LogPageDisplay::SwitchFilterBankCmd_Click() {
    try {
        // The focus is moved away first, since the change of bank may hide the filter button that
        // has it. A failure here does not stop the change.
        qsoItemPanels().FocusTrap.setFocus();
    } catch (const std::exception&) {
    }
    CorvelModule::NextFilterBank();
}

// In one column, bank 0 is the fixed buttons and banks 1 to 4 are four SQL buttons each. In two
// columns the fixed buttons stay and eight SQL buttons join them, so bank must be 1 or 3 there;
// DisplayFilterBank sees to that.
void LogPageDisplay::ShowFilterBank(int bank, bool twoColumns) {
    // Each button on its own: a button that cannot change stops no other.
    auto show = [](CommandButton& button, bool visible) {
        try {
            button.setVisible(visible);
        } catch (const std::exception&) {
        }
    };
    auto showSQL = [&](int index, bool visible) {
        if (FilterSQLCmd.exists(index))
            show(FilterSQLCmd[index], visible);
    };
    CommandButton* fixed[] = {&FilterCallCmd, &FilterDXCCCmd, &FilterNeedCmd, &FilterDateCmd,
                              &FilterSinceCmd, &FilterSelectCmd, &FilterLotWCmd, &FilterBrokenCmd};
    // All sixteen are hidden first, so none of the previous bank remains beside the new one.
    for (int index = 0; index < 16; ++index)
        showSQL(index, false);
    if (twoColumns) {
        for (CommandButton* button : fixed)
            show(*button, true);
        if (ScriptCmd.exists(0))
            show(ScriptCmd[0], true);
        // Bank 1 shows buttons 0 to 7 and bank 3 shows 8 to 15.
        for (int index = 4 * (bank - 1); index <= 4 * (bank - 1) + 7; ++index)
            showSQL(index, true);
        return;
    }
    for (CommandButton* button : fixed)
        show(*button, false);
    if (ScriptCmd.exists(0))
        show(ScriptCmd[0], false);
    if (bank != 0) {
        if (ScriptCmd.exists(0))
            show(ScriptCmd[0], true);
        // Bank 2, for example, shows buttons 4 to 7.
        for (int index = 4 * (bank - 1); index <= 4 * (bank - 1) + 3; ++index)
            showSQL(index, true);
    } else {
        for (CommandButton* button : fixed)
            show(*button, true);
    }
}
