/*
 * Joins code that knows no window to one CorvelMain, in both directions. Link objects answer
 * questions and run commands by passing them to the window's parts or to CorvelModule, and signal
 * subscriptions carry changes of the session, the current QSO and the services to its controls.
 * CorvelMainLink owns all of this through Parts: its constructor installs the links and then
 * subscribes, and its destructor disconnects before it uninstalls. The links and handlers hold
 * references to the window, so the window's parts must outlive the CorvelMainLink.
 */
#include "mainwindow/frame/MainWindowBinding.h"
#include "mainwindow/links/MainRecomputeItems.h"
#include "logdb/Items.h"

#include "common/CommandLockScope.h"
#include "common/TextHelpers.h"
#include "common/Link.h"
#include "interop/siblings/LogPageColors.h"
#include "interop/dde/DDEServerModule.h"
#include "logdb/links/CheckProgressLink.h"
#include "logdb/CheckProgressNotices.h"
#include "logdb/CurrentQSONotices.h"
#include "logdb/links/CurrentQSOLink.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/links/LogDisplayLink.h"
#include "logdb/links/LogGridLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/session/RowChangeWork.h"
#include "logdb/links/MyQTHsLink.h"
#include "logdb/MyQTHNotices.h"
#include "reference/myqth/MyQTHRecords.h"
#include "logdb/links/QSLTabLink.h"
#include "logdb/QSLTabNotices.h"
#include "logdb/links/ShellLink.h"
#include "mainwindow/frame/CorvelMain.h"
#include "common/Options.h"
#include "mainwindow/shared/EntityNames.h"
#include "mainwindow/itempanels/ItemPanels.h"
#include "mainwindow/logpage/LogDisplayFilter.h"
#include "mainwindow/logpage/LogPageLayout.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "mainwindow/logpage/LogPageFilters.h"
#include "mainwindow/logpage/LogPageFilterBuilders.h"
#include "platform/forms/EventLoop.h"
#include "mainwindow/shared/QSOCommands.h"
#include "mainwindow/shared/QSOEditWindow.h"
#include "mainwindow/itempanels/QSOItemPanels.h"
#include "qsl/online/QSLOnlineCommands.h"
#include "qsl/queue/DXQSLModule.h"
#include "qsl/queue/QSLQueue.h"
#include "qsl/QSLTab.h"
#include "reference/myqth/MyQTHsTab.h"
#include "mainwindow/itempanels/MyQTHSelectors.h"
#include "reference/myqth/QTHGrid.h"
#include "online/ServiceNotices.h"
#include "reports/CheckProgressTab.h"
#include "tools/AdvancedFilterNotices.h"

#include <QApplication>

#include <algorithm>
#include <vector>

// The implementations, one per concern (named, as CorvelMainLink holds them).
namespace MainWindowLinks {

// Binds a data control to the recordset; unbinding (an unset recordset)
// closes the one that was bound.
// The data control bound to the session's display recordset; the one it
// was bound to is closed when the display is unbound.
void bindDataControl(platform::forms::DataControl& control, const dao::Recordset& rs) {
    // The earlier recordset is fetched before the control is given the new one, since afterwards
    // the control can no longer name it.
    dao::Recordset old = control.recordset();
    control.setRecordset(rs);
    // Only unbinding closes anything. Going from open recordset A to open recordset B leaves A
    // open for whoever opened it, while binding an unset recordset closes A. The comparison keeps
    // a recordset from being closed under the control that still holds it.
    if (!rs.isOpen() && old.isOpen() && !(old == rs))
        CorvelModule::CloseQuietly(old);
}

// The myQTHs tab's item boxes, their labels, Delete and "Set myQTH ID"; the
// decimal latitude and longitude boxes keep their state.
void enableMyQTHFields(CorvelMain& main, bool enabled) {
    MyQTHsTab& tab = main.myQTHsTab();
    // The boxes' item numbers are used for the labels too, so each box needs a label with the same
    // index. Save is left out on purpose of this loop's reach: it depends on changes and on the
    // ID, and followMyQTHModified sets it.
    for (int item : tab.QTHFieldBox.indexes()) {
        tab.QTHFieldBox[item].setEnabled(enabled);
        tab.QTHFieldLabel[item].setEnabled(enabled);
    }
    // Only element 0 of each of these button arrays is switched, and a missing one is passed over.
    // Other elements keep their state.
    if (tab.MyQTHCmd.exists(0))
        tab.MyQTHCmd[0].setEnabled(enabled);
    if (tab.SetClrLogCmd.exists(0))
        tab.SetClrLogCmd[0].setEnabled(enabled);
}

// Save follows unsaved changes of a myQTH that has an ID.
void followMyQTHModified(CorvelMain& main, bool modified) {
    MyQTHsTab& tab = main.myQTHsTab();
    // Box 0 holds the myQTH's ID. With that box missing or empty Save stays disabled, however much
    // else has been changed.
    const bool hasID = tab.QTHFieldBox.exists(0) && !tab.QTHFieldBox[0].text().isEmpty();
    tab.SaveQTHCmd.setEnabled(modified && hasID);
}

// The data control's log and table, named as a log is bound: a log just
// bound shows all its QSOs, so no filter of the log before it is named.
void nameDataSource(CorvelMain& main, const LogSession& session) {
    LogPageDisplay& display = main.logPageDisplay();
    display.LogPosition.setDatabaseName(session.display().displayDatabaseName());
    display.FilterFrame.setCaption(QStringLiteral("Filter: None"));
    display.FilterFrame.setToolTipText(QStringLiteral("Filter: None"));
    // The filtered state is cleared along with the caption and the tooltip. Left set from the log
    // before, it would mark the new log as filtered while all its QSOs are shown.
    CorvelModule::SetLogFiltered(false);
    display.LogPosition.setRecordSource(session.display().displayRecordSource());
}

class MainShell final : public ShellLink {
public:
    explicit MainShell(CorvelMain& main) : main_(main) {}
    bool GetInitializing() override { return main_.GetInitializing(); }
    int GetBorderSize() override { return main_.GetBorderSize(); }
    // The height is cut to a whole number and not rounded: 419.9 gives 419.
    int TitlebarHeight() override { return static_cast<int>(main_.Titlebar.height()); }

private:
    CorvelMain& main_;
};

// The tab the code asks for shown.
void showTab(CorvelMain& main, int tab) {
    // While an operation runs the tab control turns the operator's clicks
    // back; the operation's own switch is made past it.
    if (main.MainCommandInProgress())
        main.SelectTab(tab);
    else
        main.TabbedDialog.setTab(tab);
}

// The QSL destination the log's settings name selected: its option set,
// whose click makes it current when it was not; the call then finds it
// current (or applies it when the option was set).
void selectQSLMode(CorvelMain& main, int index) {
    platform::forms::ControlArray<platform::forms::OptionButton>& options = main.qslTab().QSLMode;
    // An index without an option skips the selection, yet the click handler below is still called
    // with it.
    if (options.exists(index))
        options[index].setValue(true);
    main.qslTab().QSLMode_Click(index);
}

// The keyboard focus off the clicked button.
void focusOnTrap(CorvelMain& main) {
    // The trap stands on the Log QSOs tab; on another tab the focused button
    // lets its focus go instead.
    platform::forms::CommandButton& trap = main.qsoItemPanels().FocusTrap;
    // In Qt a widget on a hidden tab page is not visible even if it was never hidden itself, so
    // this one test also tells whether the trap's tab is on view.
    if (trap.widget()->isVisible())
        trap.setFocus();
    else if (QWidget* focused = QApplication::focusWidget())
        focused->clearFocus();
}

class MainLogDisplay final : public LogDisplayLink {
public:
    explicit MainLogDisplay(CorvelMain& main) : main_(main) {}
    // The normal background is asked for at each call and not kept, so a changed log page colour
    // is used from the next answer on.
    long MembershipBackgroundColor(bool lotwMember, bool agMember) override {
        return DDEClientModule::MembershipBackgroundColor(
            lotwMember, agMember,
            DDEClientModule::LogPageColorDisplayColor(DDEClientModule::LogPageDisplayBackgroundColorNormal));
    }
    void InitializeLogLayout() override { CorvelModule::InitializeLogLayout(); }
    void RefreshLogLayout() override { CorvelModule::RefreshLogLayout(); }
    void SaveLogOrder() override { CorvelModule::SaveLogOrder(); }

private:
    CorvelMain& main_;
};

// Turns the requests for sorting, filtering and placing the display into the log page's own
// procedures. Where a method begins with the LogDisplayFilterLink version of itself, that call has
// to stay: the window's work is added to it and does not replace it.
class MainLogDisplayFilter final : public LogDisplayFilterLink {
public:
    explicit MainLogDisplayFilter(CorvelMain& main) : main_(main) {}
    void RestoreSort(bool noFocus) override { CorvelModule::RestoreSort(noFocus); }
    void SortDisplay(const QString& sort, bool noFocus) override {
        // A local copy is passed, so whatever SortDisplay does with its argument, the caller's
        // string stays as it was.
        QString order = sort;
        CorvelModule::SortDisplay(order, true, noFocus);
    }
    void SortLog(const QString& sort) override { CorvelModule::SortLog(sort); }
    void RestoreLogPosition() override { CorvelModule::RestoreLogPosition(); }
    QString CurrentSort(bool& moveFirst) override {
        // Sort and first-row choice come from one GetCurrentSort result, so they belong together.
        // moveFirst is purely an output: it is written on every call and its earlier value is not
        // read.
        const CorvelModule::LogSortSpec spec = CorvelModule::GetCurrentSort();
        moveFirst = spec.SelectFirstRow;
        return spec.Sort;
    }
    void FilterSortDisplay(const QString& filter, const QString& filterCaption, const QString& sort,
                           const QString& sortCaption, bool moveFirst, bool declineFocus) override {
        LogDisplayFilterLink::FilterSortDisplay(filter, filterCaption, sort, sortCaption, moveFirst, declineFocus);
        // The DDE server's flag is set for the length of the filtering and taken back on both ways
        // out. The catch block clears it before passing the exception on, since a flag left set
        // would also apply to commands that come later. Without declineFocus the flag is not
        // touched at all.
        if (declineFocus)
            DDEServerModule::SetDeclineFocus(true);
        try {
            CorvelModule::FilterSortDisplay(filter, filterCaption, sort, sortCaption, moveFirst, true);
        } catch (...) {
            if (declineFocus)
                DDEServerModule::SetDeclineFocus(false);
            throw;
        }
        if (declineFocus)
            DDEServerModule::SetDeclineFocus(false);
        // Events wait until the flag has been cleared, so handlers that run here are not affected
        // by it. The caption is refreshed after them, from the state they leave.
        platform::forms::doEvents();
        CorvelModule::UpdateCaption(QString());
        // The filter just applied did not come from the filter box, so text left there would not
        // match what the display shows.
        main_.logPageDisplay().FilterField.setText(QString());
    }
    void FilterClear(bool suppressEnableQSLMode) override {
        LogDisplayFilterLink::FilterClear(suppressEnableQSLMode);
        main_.logPageDisplay().FilterClear(suppressEnableQSLMode);
    }
    QString GetLogFilter() override { return CorvelModule::GetLogFilter(); }
    QString FilterCaption() override { return main_.logPageDisplay().FilterFrame.caption(); }
    void RestoreDisplay(const QString& filter, const QString& caption, bool keepCurrent) override {
        // The display filter keeps the current QSO current when it still shows it.
        if (filter.isEmpty()) {
            // With an empty filter the caption is fixed and the caption argument goes unused. The
            // tooltip is then set as well, so that it does not keep the text of the filter before.
            CorvelModule::FilterDisplay(QString(), QStringLiteral("Filter: None"), true, false);
            main_.logPageDisplay().FilterFrame.setToolTipText(QStringLiteral("Filter: None"));
            if (!keepCurrent)
                CorvelModule::RestoreLogPosition();
            CorvelModule::UpdateCaption(QString());
        } else {
            // Callers give the caption without its prefix, which is added here: "Europe" becomes
            // "Filter: Europe". The keepCurrent argument matters only on the other path, where it
            // decides whether RestoreLogPosition runs.
            CorvelModule::FilterDisplay(filter, QStringLiteral("Filter: ") + caption, true, false);
        }
    }
    void FilterQTH(const QString& myQTHID) override {
        LogPageDisplay& display = main_.logPageDisplay();
        display.SetRowColFocus(1);
        // Cleared before the filter is applied, so that finding it set below means a lookup was
        // made in the meantime, by the filter's own row change or by an event handled in doEvents.
        display.SetRowChangeLookupDone(false);
        CorvelModule::FilterQTH(myQTHID);
        // A row change the filter has queued gets its chance here. Testing the flag without this
        // call could find it still clear and make a second lookup.
        platform::forms::doEvents();
        // The new current QSO is looked up at once unless the filter's row
        // change did it already.
        if (!display.GetRowChangeLookupDone() && !display.GetIgnoreRowColChange()) {
            // The timer is stopped first because the lookup it is waiting to make follows right
            // here; left running, it could make the same lookup again.
            display.RowChangeLookupTimer.setEnabled(false);
            main_.qsoCommands().CallbookCmd.setEnabled(true);
            // Both strings only receive what the lookup finds. They are dropped when the block
            // ends, as this caller has no use for them.
            QString dxcc, dxccPrefix;
            display.RowChangeLookup(true, dxcc, dxccPrefix);
        }
    }
    bool FilterDisplay(const QString& filter, const QString& caption, bool combine) override {
        return CorvelModule::FilterDisplay(filter, caption, true, combine);
    }
    bool MoveLogDisplayToRow(qint64 rowid) override { return CorvelModule::MoveLogDisplayToRow(rowid); }
    // The display reads its rows again, so that rows saved through other
    // recordsets show; the current QSO stays current.
    void RefreshLogPosition() override {
        LogDisplayFilterLink::RefreshLogPosition();
        dao::Recordset& shown = main_.logPageDisplay().LogPosition.recordset();
        // With no open display there is nothing to read again. The base class's part of the
        // refresh has run by then all the same.
        if (!shown.isOpen())
            return;
        qint64 rowid = 0;
        try {
            // The row is remembered by its id and not by its position, since the requery may add,
            // drop or move rows. It has to be read before the requery, which sets a position of
            // its own.
            rowid = shown.bookmark().rowid;
        } catch (const std::exception&) {
            // No current row: the requery's first row it is.
        }
        shown.requery();
        // The result is ignored: a row that is no longer in the display is not treated as a
        // failure of the refresh. After a failed read of the bookmark the id handed over is 0.
        CorvelModule::MoveLogDisplayToRow(rowid);
    }
    void FilterSubmissionPrep() override {
        LogDisplayFilterLink::FilterSubmissionPrep();
        main_.logPageDisplay().SetRowColFocus(1);
    }

private:
    CorvelMain& main_;
};

class MainLogGrid final : public LogGridLink {
public:
    explicit MainLogGrid(CorvelMain& main) : main_(main) {}
    void ScrollLogGrid(int columns, int rows) override {
        LogGridLink::ScrollLogGrid(columns, rows);
        main_.logPageDisplay().LogGrid.scroll(columns, rows);
    }

private:
    CorvelMain& main_;
};

// Lets code outside the window work on the QSO in its item boxes. The methods named after clicks
// go directly to the handlers of the window's buttons, while SaveClicked first applies the limits
// a real button would have.
class MainCurrentQSO final : public CurrentQSOLink {
public:
    explicit MainCurrentQSO(CorvelMain& main) : main_(main) {}
    void InitializePrevFieldValues() override { CorvelModule::InitializePrevFieldValues(); }
    void SavePrevFieldValues() override { CorvelModule::SavePrevFieldValues(); }
    void ResetOriginalValues() override { main_.qsoCommands().ResetOriginalValues(); }
    void NewCmd_Click() override { main_.qsoCommands().NewCmd_Click(); }
    void EditCmd_Click() override { main_.qsoCommands().EditCmd_Click(); }
    bool ValidFields(bool seriousErrorsOnly) override { return main_.qsoCommands().ValidFields(seriousErrorsOnly); }
    void SaveCmd_Click(int index) override { main_.qsoCommands().SaveCmd_Click(index); }
    bool CreateNewQSO() override { return main_.qsoCommands().CreateNewQSOForEntry(); }
    // Stands for the operator's click on a Save button, so it is refused whenever the operator
    // could not click: while a command holds the lock, or when the button is missing or disabled.
    // False can therefore mean that no save was tried, as well as whatever SaveCommand itself
    // reports.
    bool SaveClicked(int index) override {
        QSOCommands& commands = main_.qsoCommands();
        // The order of the tests matters: the button is looked at only after exists() has
        // confirmed the index.
        if (logSession().lock().commandInProgress() || !commands.SaveCmd.exists(index) ||
            !commands.SaveCmd[index].enabled())
            return false;
        // Taken after the test above, which would otherwise find this lock and refuse its own
        // save. As a local object it lasts until SaveCommand has returned and its result is ready.
        Common::CommandLockScope lock(logSession().lock());
        return commands.SaveCommand(index);
    }
    bool DeleteCurrentQSO() override {
        // The deletion gives the lock up as it ends; the caller's is taken
        // again at once, before any event can run.
        const bool held = logSession().lock().commandInProgress();
        // The deletion is judged by the size of the log. Starting from 500 QSOs, 499 afterwards
        // means success, and 500, as after a refusal, gives false.
        const qint32 before = CorvelModule::LogSize();
        main_.qsoCommands().DeleteQSO(0, false);
        // The lock is taken again only if the caller had it; a caller who came without it must not
        // find it held on return.
        if (held)
            logSession().lock().SetCommandInProgress(true);
        return CorvelModule::LogSize() == before - 1;
    }
    bool CorrectCallbookErrors() override { return main_.qsoCommands().CorrectCallbookErrors(); }
    // The visible report frame is itself the sign of a running report, so whoever shows or hides
    // that frame also changes this answer.
    bool LogReportInProgress() override { return main_.qsoCommands().LogReportFrame.visible(); }
    void FieldModified(int item, bool warn, QString& summary) override {
        CorvelModule::NoteFieldModified(item, warn, summary);
    }
    void ClearFieldModifiedMarks() override { CorvelModule::ClearFieldModifiedMarks(); }
    bool UpdateLogPositionRecordset(const QString& callerInfo, QString* failure) override {
        return CorvelModule::StoreCurrentQSO(callerInfo, failure);
    }
    void InitializeQSO() override { CorvelModule::InitializeCurrentQSO(); }
    void DefaultQSOEndTime() override { CorvelModule::DefaultQSOEndTime(); }
    void LogFieldBoxes() override { CorvelModule::LogCurrentFieldBoxes(); }

private:
    CorvelMain& main_;
};

// The log actions, as the log session gives them: the window sets its own
// buttons.
void showLogActions(CorvelMain& main, const LogActions& actions) {
    // The QSL mode frame has a second writer, the services' destinationsEnabledChanged notice in
    // CorvelMainLink; the later of the two decides.
    main.qslTab().QSLModeFrame.setEnabled(actions.qslModeFrame);
    main.qsoCommands().NewCmd.setEnabled(actions.newCmd);
    main.qsoCommands().DeleteCmd.setEnabled(actions.deleteCmd);
    // One flag governs all four navigation buttons, so they do not tell whether the current QSO is
    // the first or the last.
    main.logPageDisplay().LogFirstCmd.setEnabled(actions.navigation);
    main.logPageDisplay().LogPrevCmd.setEnabled(actions.navigation);
    main.logPageDisplay().LogNextCmd.setEnabled(actions.navigation);
    main.logPageDisplay().LogLastCmd.setEnabled(actions.navigation);
    // Only Save button 0 follows the session's actions; other elements of the array are left as
    // they are.
    if (main.qsoCommands().SaveCmd.exists(0))
        main.qsoCommands().SaveCmd[0].setEnabled(actions.saveCmd);
    main.qsoCommands().RevertCmd.setEnabled(actions.revertCmd);
}

// The destination is the "QSL via" option set on the QSL tab: selecting one
// sets its option, whose click makes it current.
class MainQSLTab final : public QSLTabLink {
public:
    explicit MainQSLTab(CorvelMain& main) : main_(main) {}
    // The text box is the value's one home on this path: what uploadStationCallsignChanged writes
    // there, and any later change to the box, is what the next caller gets.
    QString UploadStationCallsign() override { return main_.qslOnlineCommands().UploadStationCallsign.text(); }
    int GetPrintQSLQueueShift() override { return main_.qslTab().GetPrintQSLQueueShift(); }
    bool QSLModeFrameEnabled() override { return main_.qslTab().QSLModeFrame.enabled(); }

private:
    CorvelMain& main_;
};

// The myQTH editor's selector of TQSL's station locations (item 18 of a
// myQTH is its LoTW station location).
void listLotWStationLocations(CorvelMain& main, const QStringList& names, const QString& select) {
    constexpr int kLotWStationLocationItem = 18;
    MyQTHsTab& tab = main.myQTHsTab();
    if (!tab.QTHCombo.exists(kLotWStationLocationItem))
        return;
    platform::forms::ComboBox& list = tab.QTHCombo[kLotWStationLocationItem];
    // Emptying, filling and selecting can each raise a click on the selector, so the item's clicks
    // are ignored until SetCombo is done. Cleared earlier, the flag would let the programmed
    // selection through as the operator's choice; left set, it would shut out real ones.
    tab.IgnoreQTHComboClick[kLotWStationLocationItem] = true;
    list.clear();
    // The empty first entry allows a myQTH without a station location. Two names A and B thus give
    // a list of three, with A at index 1.
    list.addItem(QString());
    for (const QString& name : names)
        list.addItem(name);
    Common::SetCombo(list, select);
    tab.IgnoreQTHComboClick[kLotWStationLocationItem] = false;
}

// A row added to the log leaves the subdivision selectors empty and behind.
// (An import adds rows one after another: selectors already behind the rest
// stay where they are.)
void emptySubdivisionSelectors(CorvelMain& main) {
    QSOItemPanels& panels = main.qsoItemPanels();
    std::vector<platform::forms::Control*> selectors;
    for (const int item : {int(Item::State), int(Item::CNTY), int(Item::ARRL_SECT)}) {
        if (!panels.Fieldcombo.exists(item))
            continue;
        // The ARRL section's selector keeps its entries and is only moved. The other two are
        // cleared unless they are empty already, which saves the work for each further row of an
        // import.
        if (item != Item::ARRL_SECT && panels.Fieldcombo[item].listCount() > 0)
            panels.Fieldcombo[item].clear();
        selectors.push_back(&panels.Fieldcombo[item]);
    }
    // Qt keeps a parent's child widgets in stacking order, the lowest first. A selector is thus
    // behind when it is among the first "sharing" widgets of its parent. With three selectors on
    // one parent, the second passes after one other widget has been counted; a selector in fourth
    // place fails, because the count reaches 3 before it is found.
    auto behind = [&selectors](QWidget* widget) {
        QWidget* parent = widget->parentWidget();
        // A widget without a parent has no siblings to stand behind and counts as being in place.
        if (!parent)
            return true;
        int sharing = 0;
        // Only selectors on the same parent compete for its lowest places, so the number allowed
        // is worked out for each parent and not taken as three.
        for (platform::forms::Control* c : selectors)
            if (c->widget()->parentWidget() == parent)
                ++sharing;
        int below = 0;
        for (QObject* o : parent->children()) {
            if (o == widget)
                return true;
            // Layouts and other children that are no widgets have no place in the stacking order.
            // They are skipped before the count is raised.
            if (o->isWidgetType() && ++below >= sharing)
                return false;
        }
        return false;
    };
    // One selector out of place is enough to send them all back again. With no selectors at all,
    // all_of gives true and the function ends here.
    if (std::all_of(selectors.begin(), selectors.end(), [&](platform::forms::Control* c) { return behind(c->widget()); }))
        return;
    // Each one goes to the very back in turn, so the last in the list ends up lowest. Their order
    // among themselves does not matter to the test above.
    for (platform::forms::Control* c : selectors)
        c->zOrder(1);
}

class MainMyQTHs final : public MyQTHsLink {
    // The same item number as in listLotWStationLocations, which uses it for the selector while
    // this class uses it for the box. The two constants have to be changed together.
    static constexpr int kLotWStationLocationItem = 18;

public:
    explicit MainMyQTHs(CorvelMain& main) : main_(main) {}
    void InitializeQTHList() override { CorvelModule::InitializeQTHList(); }
    void FormatQTHGrid() override { CorvelModule::FormatQTHGrid(main_.myQTHsTab().QTHGrid); }
    void SyncMyQTHCombo() override { CorvelModule::SyncMyQTHCombo(); }
    void SaveQTHOrder() override { CorvelModule::SaveQTHOrder(main_.myQTHsTab().QTHGrid); }
    // Item 18 of a myQTH is its LoTW station location.
    QString LotWStationLocationBoxText() override {
        MyQTHsTab& tab = main_.myQTHsTab();
        // A missing box reads as empty text, so the caller cannot tell it from a box that is there
        // and empty.
        return tab.QTHFieldBox.exists(kLotWStationLocationItem) ? tab.QTHFieldBox[kLotWStationLocationItem].text()
                                                                 : QString();
    }
    QString QTHIDBoxText() override {
        MyQTHsTab& tab = main_.myQTHsTab();
        // Box 0 is the ID, the one followMyQTHModified also tests. The text on view is returned,
        // which may be an entry not yet saved.
        return tab.QTHFieldBox.exists(0) ? tab.QTHFieldBox[0].text() : QString();
    }

private:
    CorvelMain& main_;
};

// Offers two ways to recompute. RunRecomputeNow calls the tab's work directly, with no change of
// tab, while RunRecomputeCommand plays the operator's press on the button.
class MainCheckProgress final : public CheckProgressLink {
public:
    explicit MainCheckProgress(CorvelMain& main) : main_(main) {}
    void RunRecomputeNow(bool inLastVariant) override {
        CheckProgressLink::RunRecomputeNow(inLastVariant);
        // The last variant is known to the tab and not to the caller, so only the wish for it is
        // passed. Otherwise the arguments are fixed, and no state of the keys has a part in it.
        if (inLastVariant)
            main_.checkProgressTab().RecomputeInLastVariant();
        else
            main_.checkProgressTab().Recompute(0, false);
    }
    void RunRecomputeCommand(int shift) override {
        CheckProgressLink::RunRecomputeCommand(shift);
        // Read before the switch; afterwards it would be 2 and there would be no tab to go back
        // to.
        const int previous = main_.TabbedDialog.tab();
        // The tab is asked for through the shell notices and not set on TabbedDialog here, because
        // that control turns clicks back while an operation runs.
        shellNotices().showTab(2);
        CheckProgressTab& tab = main_.checkProgressTab();
        // The press has to come before the click. ReComputeCmd_Click takes no arguments, so the
        // state of the keys can only reach it through what the press leaves behind.
        tab.StatsCmd_MouseDown(5, 1, shift, 0, 0); // as a press on the tab's own Recompute button
        tab.ReComputeCmd_Click();
        // The earlier tab comes back once the click handler has returned, not at some later sign
        // that the work has ended.
        shellNotices().showTab(previous);
    }
    void UpdateProgressFilters() override {
        CheckProgressLink::UpdateProgressFilters();
        main_.checkProgressTab().UpdateProgressFilters();
    }

private:
    CorvelMain& main_;
};

// Installs the implementation unless another one is installed.
template <class Interface>
void installUnlessTaken(Interface& link) {
    // An implementation installed before the window was built keeps its place. Only the address is
    // handed over, so the object must stay alive and where it is until it is uninstalled.
    if (!Link<Interface>::installed())
        Link<Interface>::install(&link);
}

} // namespace MainWindowLinks

// Holds the implementations and the subscriptions as one block behind parts_. The links keep the
// addresses of these members, so the block must not move while they are installed; being allocated
// on its own, it stays put.
struct CorvelMainLink::Parts {
    explicit Parts(CorvelMain& main)
        : shell(main), display(main), displayFilter(main), logGrid(main), currentQSO(main), qslTab(main), myQTHs(main),
          checkProgress(main), recomputeItems(main) {}
    MainWindowLinks::MainShell shell;
    MainWindowLinks::MainLogDisplay display;
    MainWindowLinks::MainLogDisplayFilter displayFilter;
    MainWindowLinks::MainLogGrid logGrid;
    MainWindowLinks::MainCurrentQSO currentQSO;
    MainWindowLinks::MainQSLTab qslTab;
    MainWindowLinks::MainMyQTHs myQTHs;
    MainWindowLinks::MainCheckProgress checkProgress;
    // This one connects itself to the Recompute command's notices when it is constructed, ahead of
    // the installations below. Until it is installed it ignores what they bring.
    MainWindowLinks::MainRecomputeItems recomputeItems;
    // The window's subscriptions to the log session, ended before the
    // window's parts go.
    std::vector<QMetaObject::Connection> sessionConnections;
};

// Each link is installed only where its place is free, but the subscriptions are made in any case.
// The window's controls therefore follow the session even when the answers for some interface come
// from another implementation.
CorvelMainLink::CorvelMainLink(CorvelMain& main) : parts_(std::make_unique<Parts>(main)) {
    using MainWindowLinks::installUnlessTaken;
    installUnlessTaken<ShellLink>(parts_->shell);
    installUnlessTaken<LogDisplayLink>(parts_->display);
    installUnlessTaken<LogDisplayFilterLink>(parts_->displayFilter);
    installUnlessTaken<LogGridLink>(parts_->logGrid);
    installUnlessTaken<CurrentQSOLink>(parts_->currentQSO);
    installUnlessTaken<QSLTabLink>(parts_->qslTab);
    installUnlessTaken<MyQTHsLink>(parts_->myQTHs);
    installUnlessTaken<CheckProgressLink>(parts_->checkProgress);
    installUnlessTaken<RecomputeItemsLink>(parts_->recomputeItems);
    LogSession& session = logSession();
    // Pending row-change work is nothing more than an enabled lookup timer. The session's signals
    // below enable it, disable it or run its handler at once, and this query reports whether it
    // still waits. The query holds the window by reference, so the destructor has to withdraw it.
    RowChangeWork::setPendingQuery([&main] { return main.logPageDisplay().RowChangeLookupTimer.enabled(); });
    // The window is the context of each connection, but Qt drops those only in the QObject part of
    // the destructor, when the window's own members are already gone. The connections are recorded
    // so that the destructor below can end them earlier. The entity, caption and layout handlers
    // without a capture go to CorvelModule, which finds what it needs by itself.
    parts_->sessionConnections = {
        QObject::connect(&session.lock(), &CommandLock::commandLockChanged, &main,
                         [&main](bool inProgress) { main.CommandLockChanged(inProgress); }),
        QObject::connect(&session.lock(), &CommandLock::siblingCommandLockTaken, &main,
                         [&main] { main.SiblingCommandLockTaken(); }),
        QObject::connect(&session.lock(), &CommandLock::mousePointerChanged, &main,
                         [&main](int pointer) { main.MousePointerChanged(pointer); }),
        QObject::connect(&session.lifeCycle(), &LogLifeCycle::logActionsEnabledChanged, &main,
                         [&main](bool enabled, const QString& reason) { main.SetLogActionsEnabled(enabled, reason); }),
        QObject::connect(&session.lifeCycle(), &LogLifeCycle::logActionsChanged, &main,
                         [&main](const LogActions& actions) { MainWindowLinks::showLogActions(main, actions); }),
        QObject::connect(&session.display(), &DisplayRecordsets::displayBound, &main,
                         [&main, &session] { MainWindowLinks::bindDataControl(main.logPageDisplay().LogPosition,
                                                                              session.display().displayRecordset()); }),
        QObject::connect(&session.display(), &DisplayRecordsets::displaySourceNamed, &main,
                         [&main, &session] { MainWindowLinks::nameDataSource(main, session); }),
        QObject::connect(&session.display(), &DisplayRecordsets::myQTHsBound, &main,
                         [&main, &session] { MainWindowLinks::bindDataControl(main.myQTHsTab().QTHPosition,
                                                                              session.display().myQTHsRecordset()); }),
        QObject::connect(&session.display(), &DisplayRecordsets::myQTHsSourceNamed, &main, [&main, &session] {
            // Only the names are set here. The recordset comes with myQTHsBound, which goes
            // through bindDataControl as the log's does.
            main.myQTHsTab().QTHPosition.setDatabaseName(session.display().myQTHsDatabaseName());
            main.myQTHsTab().QTHPosition.setRecordSource(session.display().myQTHsRecordSource());
        }),
        QObject::connect(&session.display(), &DisplayRecordsets::myQTHFieldsEnabledChanged, &main,
                         [&main](bool enabled) { MainWindowLinks::enableMyQTHFields(main, enabled); }),
        QObject::connect(&session.display(), &DisplayRecordsets::myQTHModifiedChanged, &main,
                         [&main](bool modified) { MainWindowLinks::followMyQTHModified(main, modified); }),
        QObject::connect(&session.display(), &DisplayRecordsets::rowChangeWorkCancelled, &main,
                         [&main] { main.logPageDisplay().RowChangeLookupTimer.setEnabled(false); }),
        QObject::connect(&session.display(), &DisplayRecordsets::rowChangeWorkRequested, &main,
                         [&main] { main.logPageDisplay().RowChangeLookupTimer.setEnabled(true); }),
        QObject::connect(&session.display(), &DisplayRecordsets::rowChangesSettled, &main,
                         [&main] { main.logPageDisplay().RowChangeLookupTimer_Timer(); }),
        QObject::connect(&session.display(), &DisplayRecordsets::validityCheckingChanged, &main,
                         [&main](bool enabled) { main.qsoCommands().SetValidityCheckingEnabled(enabled); }),
        QObject::connect(&session.display(), &DisplayRecordsets::qsosChanged, &main,
                         [&main] { main.logPageDisplay().LogGrid.refresh(); }),
        QObject::connect(&session.lifeCycle(), &LogLifeCycle::qsoStored, &main,
                         [&main](qint64 rowid) { main.qsoCommands().ShowQSOStoredElsewhere(rowid); }),
        QObject::connect(&session.lifeCycle(), &LogLifeCycle::statusTextChanged, &main,
                         [](const QString& text) { CorvelModule::BuildMainCaption(text); }),
        QObject::connect(&session.lifeCycle(), &LogLifeCycle::captureCaptionChanged, &main,
                         [] { CorvelModule::BuildCaptureCaption(); }),
        // What the code tells the QSL tab to show.
        QObject::connect(&qslTabNotices(), &QSLTabNotices::qslModeAsked, &main,
                         [&main](int index) { MainWindowLinks::selectQSLMode(main, index); }),
        QObject::connect(&qslTabNotices(), &QSLTabNotices::uploadLocationChanged, &main,
                         [&main](const QString& location) { main.qslOnlineCommands().UploadLocation.setText(location); }),
        QObject::connect(&qslTabNotices(), &QSLTabNotices::uploadStationCallsignChanged, &main,
                         [&main](const QString& call) { main.qslOnlineCommands().UploadStationCallsign.setText(call); }),
        QObject::connect(&qslTabNotices(), &QSLTabNotices::uploadLocationShownChanged, &main,
                         [&main](bool shown, const QString& text, const QString& toolTip, const QString& caption) {
                             QSLOnlineCommands& online = main.qslOnlineCommands();
                             online.UploadLocation.setVisible(shown);
                             online.UploadInfo[1].setVisible(shown);
                             // The text, tooltip and caption count only when the location is
                             // shown. On hiding, the controls keep their old ones, to be replaced
                             // when they next appear.
                             if (!shown)
                                 return;
                             online.UploadLocation.setText(text);
                             online.UploadLocation.setToolTipText(toolTip);
                             online.UploadInfo[1].setCaption(caption);
                         }),
        QObject::connect(&qslTabNotices(), &QSLTabNotices::oqrsDateShownChanged, &main,
                         [&main](bool shown) { main.qslOnlineCommands().GetOQRSDate.setVisible(shown); }),
        QObject::connect(&qslTabNotices(), &QSLTabNotices::syncButtonEnabledChanged, &main,
                         [&main](QSLTabNotices::SyncButton button, bool enabled) {
                             (button == QSLTabNotices::SyncButton::QSOs ? main.qslTab().CheckLotWQRZUploadsCmd
                                                                        : main.qslTab().ProcessOnlineQSLCmd)
                                 .setEnabled(enabled);
                         }),
        QObject::connect(&qslTabNotices(), &QSLTabNotices::qrzSyncQSOsShownChanged, &main,
                         [&main](bool shown) {
                             // The button and the date beside it are shown and hidden together.
                             // Whether the button can be pressed is a matter of its own, settled
                             // by syncButtonEnabledChanged.
                             main.qslTab().CheckLotWQRZUploadsCmd.setVisible(shown);
                             main.qslTab().GetQSODate.setVisible(shown);
                         }),
        QObject::connect(&qslTabNotices(), &QSLTabNotices::qslDatesChanged, &main,
                         [&main](const QString& qslDate, const QString& qsoDate, bool keepQSO) {
                             main.qslTab().GetQSLDate.setCaption(qslDate);
                             // With keepQSO set, qsoDate is ignored and the date on view stays.
                             // The QSO date can also be changed alone, by qsoDateChanged.
                             if (!keepQSO)
                                 main.qslTab().GetQSODate.setCaption(qsoDate);
                         }),
        QObject::connect(&qslTabNotices(), &QSLTabNotices::qsoDateChanged, &main,
                         [&main](const QString& text) { main.qslTab().GetQSODate.setCaption(text); }),
        // What the code tells the Check Progress tab to show.
        QObject::connect(&checkProgressNotices(), &CheckProgressNotices::recomputeShownChanged, &main,
                         [&main, notices = &checkProgressNotices()](bool visible) {
                             CheckProgressTab& tab = main.checkProgressTab();
                             // The texts and the zero value are in place before the controls
                             // appear, so nothing of the run before is seen. The signal carries
                             // only the visibility; label and tooltip are read from the notices
                             // object, which must hold them by the time it sends the signal.
                             if (visible) {
                                 tab.ProgressLabel.setCaption(notices->progressLabel());
                                 tab.RecomputeProgress.setToolTipText(notices->progressBarToolTip());
                                 tab.RecomputeProgress.setValue(0);
                             }
                             tab.ProgressLabel.setVisible(visible);
                             tab.RecomputeProgress.setVisible(visible);
                         }),
        QObject::connect(&checkProgressNotices(), &CheckProgressNotices::recomputeProgressChanged, &main,
                         [&main](double value) {
                             CheckProgressTab::ProgressBar& bar = main.checkProgressTab().RecomputeProgress;
                             // Progress outside the bar's range is brought to its nearest end. On
                             // a bar from 0 to 100, 104.2 shows as 100 and -1 as 0.
                             bar.setValue(std::clamp(value, bar.min(), bar.max()));
                         }),
        QObject::connect(&checkProgressNotices(), &CheckProgressNotices::recomputeToolTipChanged, &main,
                         [&main](const QString& tip) { main.checkProgressTab().ReComputeCmd.setToolTipText(tip); }),
        // What the code tells the item panels and the QSO commands.
        QObject::connect(&currentQSONotices(), &CurrentQSONotices::itemBoxesEnabledChanged, &main,
                         [](bool enabled) { CorvelModule::EnableItemBoxes(enabled); }),
        QObject::connect(&currentQSONotices(), &CurrentQSONotices::modifiedShownChanged, &main,
                         [](bool modified) { CorvelModule::ShowModifiedCommands(modified); }),
        QObject::connect(&currentQSONotices(), &CurrentQSONotices::defaultBoxFocusAsked, &main,
                         [&main] { main.qsoItemPanels().SetDefaultFocus(); }),
        QObject::connect(&currentQSONotices(), &CurrentQSONotices::defaultSpecifiedLabelFocusAsked, &main,
                         [&main] { main.qsoItemPanels().FocusOnDefaultSpecifiedLabel(); }),
        QObject::connect(&currentQSONotices(), &CurrentQSONotices::qslRcvdSelectorRefillAsked, &main,
                         [] { CorvelModule::InitializeQSLRcvdCombo(); }),
        QObject::connect(&currentQSONotices(), &CurrentQSONotices::captureQSOBecameActive, &main,
                         [] { CorvelModule::CaptureQSOFollowsTransceiver(); }),
        QObject::connect(&currentQSONotices(), &CurrentQSONotices::deletedMyQTHForgotten, &main,
                         [](const QString& myQTHID) { CorvelModule::ClearDeletedMyQTHPrevFieldValue(myQTHID); }),
        QObject::connect(&currentQSONotices(), &CurrentQSONotices::qsoEndTimeStampAsked, &main,
                         [] { CorvelModule::SetQSOEndTime(); }),
        QObject::connect(&currentQSONotices(), &CurrentQSONotices::subdivisionSelectorsEmptyAsked, &main,
                         [&main] { MainWindowLinks::emptySubdivisionSelectors(main); }),
        QObject::connect(&currentQSONotices(), &CurrentQSONotices::saveFlagsResetAsked, &main, [&main] {
            // Both flags are dropped by one notice, so neither is left over from an earlier save
            // while the other is cleared.
            main.qsoCommands().RestoreSortPending = false;
            main.qsoCommands().SaveRefused = false;
        }),
        // What the services tell the myQTHs tab.
        QObject::connect(&myQTHNotices(), &MyQTHNotices::lotwStationLocationsListed, &main,
                         [&main](const QStringList& names, const QString& select) {
                             MainWindowLinks::listLotWStationLocations(main, names, select);
                         }),
        // What the code tells the Log Page Display to show.
        QObject::connect(&logDisplayNotices(), &LogDisplayNotices::logGridFormatAsked, &main,
                         [] { CorvelModule::FormatLogGrid(); }),
        QObject::connect(&logDisplayNotices(), &LogDisplayNotices::logGridRowStyleChanged, &main,
                         [&main](bool on) { main.logPageDisplay().LogGrid.setFetchRowStyle(on); }),
        QObject::connect(&logDisplayNotices(), &LogDisplayNotices::currentQSOReloadAsked, &main,
                         [&main] { main.logPageDisplay().LogPosition.updateControls(); }),
        QObject::connect(&logDisplayNotices(), &LogDisplayNotices::absoluteNumberChanged, &main,
                         [&main](const QString& text) { main.logPageDisplay().AbsoluteNumberLabel.setCaption(text); }),
        QObject::connect(&logDisplayNotices(), &LogDisplayNotices::popupLogMenuUpdateAsked, &main,
                         [&main] { main.logPageDisplay().UpdatePopupLogMenu(); }),
        QObject::connect(&logDisplayNotices(), &LogDisplayNotices::entityNamesShownChanged, &main,
                         [](bool enabled) { CorvelModule::DisplayEntityNames(enabled); }),
        QObject::connect(&logDisplayNotices(), &LogDisplayNotices::sortCaptionChanged, &main,
                         [&main](const QString& caption) { main.logPageDisplay().SortFrame.setCaption(caption); }),
        QObject::connect(&logDisplayNotices(), &LogDisplayNotices::sortButtonsCleared, &main, [&main] {
            LogPageDisplay& page = main.logPageDisplay();
            // Clears all three, a state the operator cannot reach by clicking, since a click on an
            // option button sets it.
            for (platform::forms::OptionButton* button : {&page.SortCallButton, &page.SortUTCButton, &page.SortAdvancedButton})
                button->setValue(false);
            // Called after the buttons have been cleared, so that it finds none of them set.
            page.NoteSortByTime();
        }),
        QObject::connect(&logDisplayNotices(), &LogDisplayNotices::filterBoxFocusAsked, &main,
                         [&main] { main.logPageDisplay().SelectFilterTextbox(); }),
        QObject::connect(&logDisplayNotices(), &LogDisplayNotices::logGridShowAsked, &main,
                         [&main] { main.logPageDisplay().LogGrid.setVisible(true); }),
        QObject::connect(&logDisplayNotices(), &LogDisplayNotices::filterBoxEmptyAsked, &main, [&main] {
            platform::forms::TextBox& box = main.logPageDisplay().FilterField;
            box.setText(QString());
            // Failing to take the focus must not stop the rest: the exception ends here, and the
            // caret and selection are still reset below.
            try {
                box.setFocus();
            } catch (const std::exception&) {
                // A hidden main window cannot take the focus.
            }
            box.setSelStart(0);
            box.setSelLength(0);
        }),
        QObject::connect(&logDisplayNotices(), &LogDisplayNotices::popupPrintMediaChanged, &main,
                         [&main](bool enabled, const QString& caption) {
                             main.logPageDisplay().popPrintMedia.setEnabled(enabled);
                             main.logPageDisplay().popPrintMedia.setCaption(caption);
                         }),
        QObject::connect(&logDisplayNotices(), &LogDisplayNotices::popupPrintSelfAddressedMediaChanged, &main,
                         [&main](bool enabled, const QString& caption) {
                             main.logPageDisplay().popPrintSelfAddressedMedia.setEnabled(enabled);
                             main.logPageDisplay().popPrintSelfAddressedMedia.setCaption(caption);
                         }),
        // The tab and the focus the code asks for.
        QObject::connect(&shellNotices(), &ShellNotices::tabAsked, &main,
                         [&main](int tab) { MainWindowLinks::showTab(main, tab); }),
        QObject::connect(&shellNotices(), &ShellNotices::focusTrapAsked, &main,
                         [&main] { MainWindowLinks::focusOnTrap(main); }),
        QObject::connect(&shellNotices(), &ShellNotices::reportFilterOnTabSelectChanged, &main,
                         [&main](bool value) { main.SetReportFilterOnTabSelect(value); }),
        // The advanced filter window's saved filters and sorts.
        QObject::connect(&advancedFilterNotices(), &AdvancedFilterNotices::sqlFilterChanged, &main,
                         [](int index) { CorvelModule::SaveSQLFilter(static_cast<qint16>(index)); }),
        QObject::connect(&advancedFilterNotices(), &AdvancedFilterNotices::sqlCaptionChanged, &main,
                         [](int index) { CorvelModule::SaveSQLCaption(static_cast<qint16>(index)); }),
        QObject::connect(&advancedFilterNotices(), &AdvancedFilterNotices::sqlFilterApplied, &main,
                         [&main](int index, bool refine) { main.logPageDisplay().FilterSQLCmdHandler(index, refine); }),
        QObject::connect(&advancedFilterNotices(), &AdvancedFilterNotices::advancedSortChanged, &main,
                         [](int slot) { CorvelModule::UpdateAdvancedSort(static_cast<qint16>(slot)); }),
        QObject::connect(&advancedFilterNotices(), &AdvancedFilterNotices::advancedSortSelected, &main,
                         [](int slot) { CorvelModule::UpdateAdvancedSortIndex(static_cast<qint16>(slot)); }),
        // What the online services tell the QSL tab.
        QObject::connect(&Online::serviceNotices(), &Online::ServiceNotices::operationCaptionChanged, &main,
                         [&main](const QString& caption) { main.qslTab().ProcessFrame[0].setCaption(caption); }),
        QObject::connect(&Online::serviceNotices(), &Online::ServiceNotices::destinationsEnabledChanged, &main,
                         [&main](bool enabled) { main.qslTab().QSLModeFrame.setEnabled(enabled); }),
        QObject::connect(&Online::serviceNotices(), &Online::ServiceNotices::uploadInfoChanged, &main,
                         [&main](int index, const QString& caption, const QString& toolTip) {
                             auto& labels = main.qslOnlineCommands().UploadInfo;
                             // The index comes with the notice, and one without a label is passed
                             // over without a sign to the sender.
                             if (!labels.exists(index))
                                 return;
                             labels[index].setCaption(caption);
                             // An empty tooltip means that the present one is kept. The caption
                             // has no such rule: an empty one clears the label.
                             if (!toolTip.isEmpty())
                                 labels[index].setToolTipText(toolTip);
                         }),
        QObject::connect(&Online::serviceNotices(), &Online::ServiceNotices::stampAsked, &main,
                         [&main](Online::ServiceNotices::Stamp stamp) {
                             // The stamps go through the handlers for a double-click on the two
                             // dates, so a stamp asked for by a service does the same as the
                             // operator's own. Confirmations stamp the QSL date, and any other
                             // value stamps the QSO date.
                             if (stamp == Online::ServiceNotices::Stamp::Confirmations)
                                 main.qslTab().GetQSLDate_DblClick();
                             else
                                 main.qslTab().GetQSODate_DblClick();
                         }),
    };
}

// The steps run from the outside in: first no signal can reach the window, then no query, then no
// link. Parts is destroyed after this body, and by then nothing may hold an address inside it. The
// subscriptions made by recomputeItems are not in the list; they end with that member.
CorvelMainLink::~CorvelMainLink() {
    for (const QMetaObject::Connection& connection : parts_->sessionConnections)
        QObject::disconnect(connection);
    // The stored query reads a timer of this window, so it would be left with a dangling reference
    // if it stayed.
    RowChangeWork::setPendingQuery(nullptr);
    // Each call names the part to be taken out, also for an interface whose place
    // installUnlessTaken left to another implementation. A link added to the constructor needs its
    // line here as well.
    Link<ShellLink>::uninstall(&parts_->shell);
    Link<LogDisplayLink>::uninstall(&parts_->display);
    Link<LogDisplayFilterLink>::uninstall(&parts_->displayFilter);
    Link<LogGridLink>::uninstall(&parts_->logGrid);
    Link<CurrentQSOLink>::uninstall(&parts_->currentQSO);
    Link<QSLTabLink>::uninstall(&parts_->qslTab);
    Link<MyQTHsLink>::uninstall(&parts_->myQTHs);
    Link<CheckProgressLink>::uninstall(&parts_->checkProgress);
    Link<RecomputeItemsLink>::uninstall(&parts_->recomputeItems);
}
