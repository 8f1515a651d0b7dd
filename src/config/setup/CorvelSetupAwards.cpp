/*
 * Connects the award options of the settings window to their handlers and carries out what the
 * operator picks there. The plain options store a setting or pass it on, while the WAZ, Marathon,
 * IOTA, VUCC, WAS and WPX boxes all go through SwitchAwardTracking, which creates or removes the
 * award's progress table in the log. It then has EnableWAZProgress, EnableMarathonProgress or
 * EnableRealtimeProgress show or hide the display and note that in awardShown_. An ignore flag for
 * each of these boxes separates clicks raised by code from the operator's, so it has to be set
 * before code changes the box.
 */
#include "config/setup/CorvelSetup.h"
#include "awards/window/ProgressFilterFlag.h"
#include "logdb/CurrentQSONotices.h"
#include "logdb/qso/QSOEditState.h"

#include "awards/window/AwardProgressDisplays.h"
#include "awards/AwardModules.h"
#include "awards/window/AwardProgressUI.h"
#include "awards/window/AwardGridFormat.h"
#include "awards/window/AwardProgressTab.h"
#include "awards/kit/AwardTableKit.h"
#include "logdb/schema/AwardTables.h"
#include "awards/iota/IOTAModule.h"
#include "awards/marathon/MarathonModule.h"
#include "awards/marathon/MarathonSetup.h"
#include "awards/vucc/VUCCModule.h"
#include "awards/was/WASModule.h"
#include "awards/waz/WAZModule.h"
#include "awards/wpx/WPXModule.h"
#include "interop/dde/DDEClientLinks.h"
#include "logdb/links/CheckProgressLink.h"
#include "logdb/links/QSLTabLink.h"
#include "logdb/links/ShellLink.h"
#include "config/ConfigNotices.h"
#include "platform/ui/Dialogs.h"
#include "common/ErrorLog.h"
#include "common/Settings.h"
#include "logdb/links/CurrentQSOLink.h"
#include "logdb/logfile/LogFile.h"
#include "common/TextHelpers.h"
#include "platform/forms/Keys.h"

namespace {

// Slots of awardShown_. The realtime awards follow the two single ones, so realtime index 3 (WPX)
// is kept in slot 2 + 3 = 5.
enum AwardDisplay { WAZDisplay = 0, MarathonDisplay = 1, FirstRealtimeDisplay = 2 };

// The award table of a realtime switch, by the award's name.
const AwardTables::AwardTable* trackedAwardTable(const QString& name) {
    // The comparison is exact, so the name a switch passes must be spelled as in AwardTables.
    for (AwardTables::Award a : {AwardTables::WAZ, AwardTables::Marathon, AwardTables::IOTA, AwardTables::VUCC,
                                 AwardTables::WAS, AwardTables::WPX})
        if (AwardTables::awardTable(a).name == name)
            return &AwardTables::awardTable(a);
    // No match is not treated as an error: SwitchAwardTracking then skips its table checks and
    // composes a table name for its messages.
    return nullptr;
}

// Asks the database each time instead of remembering a state, so a caller can use it after a
// create or destroy to learn what really happened. A log that is still being opened counts too;
// with no log the answer is false and the database is not asked for.
bool awardTableInLog(const AwardTables::AwardTable& table) {
    if (!CorvelModule::LogOpen() && !CorvelModule::LogOpening())
        return false;
    dao::Database db = CorvelModule::GetLogDatabase();
    return db.hasTable(table.table);
}

// Made and open: the table in the log with its progress dynaset.
bool awardTableReady(const AwardTables::AwardTable& table) {
    // The order matters: the progress recordset is asked for only once the table is known to be in
    // the log.
    return awardTableInLog(table) && AwardTables::ProgressRecordset(table.id).isOpen();
}

} // namespace

// The index each realtime box gets here later selects its name, ignore flag, display slot and tab.
// The order IOTA, VUCC, WAS, WPX must therefore stay the same in this list, in RealtimeAwardName
// and in the arrays of EnableRealtimeProgress.
void CorvelSetup::buildAwardTracking() {
    const char* awards[] = {"IOTA", "VUCC", "WAS", "WPX"};
    for (int i = 0; i < 4; ++i) {
        CheckBox& box = RealtimeProgressDisplayCheck.add(i, AwardsPage, QStringLiteral("Realtime Award Progress"));
        box.setToolTipText(QString::fromLatin1(awards[i]) + QStringLiteral(" Realtime Award Progress"));
    }
    AwardCheck.add(17, BandsModesPage, QStringLiteral("PSK"));
    UserMode1Combo.onClick = [this] { UserMode1Combo_Click(); };

    WAZProgressDisplayCheck.onClick = [this] { WAZProgressDisplayCheck_Click(); };
    MarathonProgressDisplayCheck.onClick = [this] { MarathonProgressDisplayCheck_Click(); };
    SetCurrentMarathonCmd.setToolTipText(
        QStringLiteral("click to specify the CQ DX Marathon year, class, category and submission information"));
    // Errors are caught inside the handler, as in the named click methods, so a setup window that
    // fails to open is reported and no standard exception leaves the click.
    SetCurrentMarathonCmd.onClick = [] {
        try {
            marathonSetup().show();
        } catch (const std::exception& e) {
            Common::ReportError(e, QStringLiteral("CorvelSetup.SetCurrentMarathonCmd_Click"));
        }
    };
    // One handler serves all the realtime boxes and learns from the index which one was clicked.
    RealtimeProgressDisplayCheck.bind(&CheckBox::onClick, [this](int i) { RealtimeProgressDisplayCheck_Click(i); });
    DXCCSubmissionReminderCheck.onClick = [this] { DXCCSubmissionReminderCheck_Click(); };
    DXCCPartialCreditCheck.onClick = [this] { DXCCPartialCreditCheck_Click(); };
    DXCCAccount.onChange = [this] { DXCCAccount_Change(); };
    DXCCAccount.onKeyPress = [this](int& keyAscii) { DXCCAccount_KeyPress(keyAscii); };
    EnableCreditOnlyQSOCreationCheck.setToolTipText(QStringLiteral(
        "when checked, the DXCC Credits window can create a credit-only QSO for a DXCC credit that matches no logged QSO"));
    EnableCreditOnlyQSOCreationCheck.onClick = [this] { EnableCreditOnlyQSOCreationCheck_Click(); };
    DisplayRATBoldCheck.onClick = [this] { DisplayRATBoldCheck_Click(); };
    WAZ5BandCheck.onClick = [this] { WAZ5BandCheck_Click(); };
    buildRegionalAwardOptions();
    buildAwardSlots();
    buildDXCCOptions();
    buildWASAwardChoices();
}

// Goes through UpdateLogSetting, not the program's SaveSetting, and stores the box's number as
// text, so a box with value 1 is stored as "1".
void CorvelSetup::DXCCSubmissionReminderCheck_Click() {
    try {
        CorvelModule::UpdateLogSetting(QStringLiteral("DXCCSubmissionReminderCheck"),
                                       QString::number(DXCCSubmissionReminderCheck.value()));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.DXCCSubmissionReminderCheck_Click"));
    }
}

void CorvelSetup::DXCCPartialCreditCheck_Click() {
    try {
        // The selector is refilled before the setting is written; if the refill throws, the error
        // is reported and the write is skipped.
        currentQSONotices().refillQSLRcvdSelector();
        CorvelModule::UpdateLogSetting(QStringLiteral("PartialDXCCCreditCheck"),
                                       QString::number(DXCCPartialCreditCheck.value()));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.DXCCPartialCreditCheck_Click"));
    }
}

void CorvelSetup::DXCCAccount_Change() {
    try {
        // Runs on a change of the text, not when editing ends, so typing 123 stores 1, then 12,
        // then 123.
        CorvelModule::UpdateLogSetting(QStringLiteral("DXCCAccount"), DXCCAccount.text());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.DXCCAccount_Change"));
    }
}

// The LoTW award account's number: digits and Backspace only.
void CorvelSetup::DXCCAccount_KeyPress(int& keyAscii) { platform::forms::keys::keepDigits(keyAscii); }

void CorvelSetup::EnableCreditOnlyQSOCreationCheck_Click() {
    try {
        // Only the value 1 turns the creation on; any other value of the box passes false.
        DXCCCreditModule::SetCreditOnlyQSOCreation(EnableCreditOnlyQSOCreationCheck.value() == 1);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.EnableCreditOnlyQSOCreationCheck_Click"));
    }
}

void CorvelSetup::DisplayRATBoldCheck_Click() {
    try {
        const bool bold = DisplayRATBoldCheck.value() == 1;
        // Saved before the grids are touched, so the choice is already stored if formatting one of
        // them throws.
        Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"), QStringLiteral("RATFontBold"),
                            Common::TrueFalseText(bold));
        // Every award grid's cells, in the window's tab order; the detail
        // grids are sized again for the weight.
        AwardProgressUI& ui = awardProgressUI();
        AwardGridFormat::SetCellWeight(ui.ProgressGrid, bold);
        CorvelModule::FormatDetailGrid();
        AwardGridFormat::SetCellWeight(ui.IOTAProgressGrid, bold);
        AwardGridFormat::SetCellWeight(ui.MarathonProgressGrid, bold);
        AwardGridFormat::SetCellWeight(ui.VUCCProgressGrid, bold);
        // The VUCC columns' widths follow the weight while its bound tab shows.
        if (RealtimeProgressDisplayCheck[1].value() == 1 && ui.AwardTab.tab() == 3 &&
            !ui.VUCCProgressGrid.columnField(0).isEmpty())
            awardTab(AwardKit::Award::VUCC).formatGrid();
        AwardGridFormat::SetCellWeight(ui.WASProgressGrid, bold);
        AwardGridFormat::SetCellWeight(ui.WAZProgressGrid, bold);
        WAZModule::FormatWAZDetailGrid();
        AwardGridFormat::SetCellWeight(ui.WPXProgressGrid, bold);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.DisplayRATBoldCheck_Click"));
    }
}

// Puts the stored weight into the box and makes sure the grids receive it. A changed value raises
// the box's own click, which formats the grids; an unchanged one raises none, so the handler is
// called directly. With the box at 0 and a stored False, the value is 0 before and after, and
// without that call the grids would keep whatever weight they had.
void CorvelSetup::RestoreDisplayRATBold(bool defaultBold) {
    const int before = DisplayRATBoldCheck.value();
    const bool bold = Common::GetBooleanSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"),
                                                QStringLiteral("RATFontBold"), Common::TrueFalseText(defaultBold));
    DisplayRATBoldCheck.setValue(bold ? 1 : 0);
    if (DisplayRATBoldCheck.value() == before)
        DisplayRATBoldCheck_Click();
}

// Sets or clears the flag that makes the next click of one realtime box only show or hide its
// display. One click uses the flag up. If code sets the box to the value it already has, no click
// comes, and the flag must be cleared again or it would swallow the operator's next click.
void CorvelSetup::IgnoreRealtimeProgressDisplayCheckClick(int index, bool flag) {
    // Tested before the array is indexed; an index outside 0 to 3 is reported and changes no flag.
    if (index < 0 || index > 3) {
        Common::ReportError(9, QStringLiteral("CorvelSetup.IgnoreRealtimeProgressDisplayCheckClick"));
        return;
    }
    ignoreRealtimeProgressClick_[index] = flag;
}

QString CorvelSetup::RealtimeAwardName(int index) {
    try {
        static const char* const names[] = {"IOTA", "VUCC", "WAS", "WPX"};
        // An index outside 0 to 3 gives an empty name. The names are shown in the questions and
        // also looked up by trackedAwardTable, so rewording one for display would break the
        // lookup.
        return index >= 0 && index <= 3 ? QString::fromLatin1(names[index]) : QString();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.RealtimeAwardName"));
        return QString();
    }
}

// Changes the display only and leaves the log's table alone, which is why it also suits clicks
// raised while a log is being opened.
void CorvelSetup::EnableWAZProgress(bool show) {
    try {
        awardShown_[WAZDisplay] = show;
        AwardProgressUI& ui = awardProgressUI();
        ui.WAZProgressFilterFrame.setVisible(show);
        // 5 is the WAZ tab, in the same numbering as kTabs in EnableRealtimeProgress.
        ui.ShowDisplayEnabled(5, show);
        // The grid takes a hidden filter frame's room: the tab is laid out again.
        ui.Form_Resize();
        ui.WAZProgressFrame.setCaption(show ? QStringLiteral("WAZ Award Progress")
                                            : QStringLiteral("WAZ Progress Display not currently enabled"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.EnableWAZProgress"));
    }
}

// Follows the steps of EnableWAZProgress for tab 2. The caption differs: while shown it is left to
// MarathonModule, and only the disabled text is fixed here.
void CorvelSetup::EnableMarathonProgress(bool show) {
    try {
        awardShown_[MarathonDisplay] = show;
        AwardProgressUI& ui = awardProgressUI();
        ui.MarathonProgressFilterFrame.setVisible(show);
        ui.ShowDisplayEnabled(2, show);
        ui.Form_Resize();
        if (show)
            MarathonModule::UpdateMarathonAwardProgressCaption();
        else
            ui.MarathonProgressFrame.setCaption(QStringLiteral("Marathon Progress Display not currently enabled"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.EnableMarathonProgress"));
    }
}

// Shows or hides one realtime display without touching its table. The arrays below run in parallel
// by index, but slot and tab numbers differ: index 3 sets awardShown_ slot 5, uses the WPX frames
// and addresses tab 6.
void CorvelSetup::EnableRealtimeProgress(int index, bool show) {
    try {
        // Unlike in IgnoreRealtimeProgressDisplayCheckClick, a wrong index is passed over without
        // a report; the test protects every array access below.
        if (index < 0 || index > 3)
            return;
        awardShown_[FirstRealtimeDisplay + index] = show;
        AwardProgressUI& ui = awardProgressUI();
        platform::forms::Frame* frames[] = {&ui.IOTAProgressFilterFrame, &ui.VUCCProgressFilterFrame,
                                            &ui.WASProgressFilterFrame, &ui.WPXProgressFilterFrame};
        platform::forms::Frame* captions[] = {&ui.IOTAProgressFrame, &ui.VUCCProgressFrame, &ui.WASProgressFrame,
                                              &ui.WPXProgressFrame};
        const char* names[] = {"IOTA", "VUCC", "WAS", "WPX"};
        frames[index]->setVisible(show);
        // Tabs 1 IOTA, 3 VUCC, 4 WAS, 6 WPX.
        static constexpr int kTabs[] = {1, 3, 4, 6};
        ui.ShowDisplayEnabled(kTabs[index], show);
        ui.Form_Resize();
        // A hidden display gets its fixed caption and stops here, so the award's module is asked
        // for a caption only while its display is on.
        if (!show) {
            captions[index]->setCaption(QString::fromLatin1(names[index]) +
                                        QStringLiteral(" Progress Display not currently enabled"));
            return;
        }
        // The range check above leaves only index 3 (WPX) for the default branch.
        switch (index) {
        case 0: IOTAModule::UpdateIOTAAwardProgressCaption(); break;
        case 1: VUCCModule::UpdateVUCCAwardProgressCaption(); break;
        case 2: WASModule::UpdateWASAwardProgressCaption(); break;
        default: WPXModule::UpdateWPXAwardProgressCaption(); break;
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.EnableRealtimeProgress"));
    }
}

// An operator's click creates or removes the award's table in the log, after
// the question; a click caused while a log is opened only shows or hides the
// display.
void CorvelSetup::SwitchAwardTracking(const TrackingSwitch& award) {
    // The flag is good for one click and is cleared before anything else, so the operator's next
    // click is handled in full. This path asks nothing, changes no table and leaves the tabs
    // enabled.
    if (*award.ignoreClick) {
        *award.ignoreClick = false;
        award.enable(award.box->value() == 1);
        return;
    }
    // No other option of the window starts while the switch runs.
    struct TabsHeld {
        // The destructor enables the tabs again on every way out, early returns included. The
        // holder is declared outside the try, so after an exception the tabs come back only once
        // the error has been reported.
        platform::forms::TabControl& tabs;
        explicit TabsHeld(platform::forms::TabControl& t) : tabs(t) { tabs.setEnabled(false); }
        ~TabsHeld() { tabs.setEnabled(true); }
    } held(SetupTab);
    try {
        // The realtime boxes share one handler, so their log entry adds the award's name. For the
        // others, chopping 6 characters removes "_Click": WAZProgressDisplayCheck_Click is logged
        // as WAZProgressDisplayCheck.value.
        const QString value = QString::number(award.box->value());
        if (award.handler == QStringLiteral("RealtimeProgressDisplayCheck_Click"))
            Common::DebugLog(QStringLiteral("CorvelSetup.RealtimeProgressDisplayCheck_Click, Award = ") + award.name +
                             QStringLiteral(", RealtimeProgressDisplayCheck(Index).Value = ") + value);
        else
            Common::DebugLog(QStringLiteral("CorvelSetup.") + award.handler + QStringLiteral(", ") +
                             award.handler.chopped(6) + QStringLiteral(".value = ") + value);
        platform::Dialogs& dialogs = platform::Dialogs::current();
        const auto ask = [&](const QString& question) {
            // Any answer other than Yes counts as a refusal.
            return dialogs.msgBox(question, platform::vbYesNo, QStringLiteral("Varnoke")) == platform::vbYes;
        };
        const auto tell = [&](const QString& text) { dialogs.msgBox(text, platform::vbOKOnly, QStringLiteral("Varnoke")); };
        // The box set back without its handling.
        const auto restore = [&award](int value) {
            *award.ignoreClick = true;
            // If this raises a click, the nested call finds the flag set, clears it and only
            // adjusts the display. Clearing it once more afterwards covers the case where the
            // value was already the same and no click came.
            award.box->setValue(value);
            *award.ignoreClick = false;
        };
        const QString tracking = QStringLiteral("realtime ") + award.name + QStringLiteral(" progress tracking");
        // The box has already changed when its click arrives, so this is the state asked for, not
        // the one the log is in.
        const bool on = award.box->value() != 0;
        if (!CorvelModule::LogOpen() && !CorvelModule::LogOpening()) {
            tell(QStringLiteral("cannot perform this operation with no log file open"));
            Common::DebugLog(QStringLiteral("   No log open"));
            return;
        }
        // Refused before any question or table work. The box returns to the opposite of the
        // request: ticking it makes on true, so it is set back to 0.
        if (DDEClientModule::ServerConnected(DDEClientModule::kPelvatch)) {
            tell(tracking + QStringLiteral(" cannot be enabled or disabled while Pelvatch is running"));
            restore(on ? 0 : 1);
            return;
        }
        // May be null for a name without an award table. Each later use tests for that, and the
        // messages then fall back to the award's name followed by "Progress".
        const AwardTables::AwardTable* table = trackedAwardTable(award.name);
        const QString tableName = table ? table->table : award.name + QStringLiteral("Progress");
        if (!on) {
            if (ask(QStringLiteral("disable ") + tracking + QStringLiteral(" from this log file?"))) {
                // destroy returns the reason for a failure as text; an empty text means it
                // reported none.
                const QString why = award.destroy();
                // An empty reason is not enough: the log is asked as well, and a table still found
                // there also counts as a failure.
                if (!why.isEmpty() || (table && awardTableInLog(*table))) {
                    // The table is still in the log: so is the tracking.
                    tell(tracking + QStringLiteral(" could not be disabled: the ") + tableName +
                         QStringLiteral(" table was not removed") + (why.isEmpty() ? QString() : QStringLiteral(": ") + why));
                    restore(1);
                }
            } else {
                // The operator declined, so the box is ticked again to match the table that stays.
                restore(1);
            }
        } else if (ask(QStringLiteral("enable ") + tracking + QStringLiteral(" in this log file?"))) {
            QString why;
            try {
                award.create();
            } catch (const std::exception& e) {
                // The message is only kept here. Whether enabling worked is decided below by the
                // state of the table, so a create that fails without throwing is noticed too.
                why = QString::fromUtf8(e.what());
            }
            if (table && !awardTableReady(*table)) {
                // A table half made goes again, so that box and log agree.
                if (awardTableInLog(*table))
                    AwardTableKit::DropFromLog(table->id);
                tell(tracking + QStringLiteral(" could not be enabled: the ") + tableName +
                     QStringLiteral(" table could not be created") + (why.isEmpty() ? QString() : QStringLiteral(": ") + why));
                // The box goes back first. The display is then switched off explicitly, because
                // this return skips the common call at the end and restore raises no click if the
                // box already stood at 0.
                restore(0);
                award.enable(false);
                return;
            }
            // The counter may be unset, and calling an empty std::function throws, so it is tested
            // before the call. Without a counter the operator is offered the scan, just as with an
            // empty queue.
            const std::function<qint32()>& queued = CorvelModule::GetQSLQueueCounter();
            const QString display = QStringLiteral("This log's ") + award.name + QStringLiteral(" Award Progress Display");
            if (queued && queued() > 0) {
                tell(display + QStringLiteral(" has not yet been populated; after clearing the QSL Queue, invoke the "
                                              "Recompute function on the Main window's Check Progress tab to populate it"));
            } else if (ask(display + QStringLiteral(" has been created; populate it now by scanning all QSOs in the log?"))) {
                // The full recompute itself, shown on the main window's Check
                // Progress tab: the queue was found empty just now.
                emit configNotices().mainWindowStateRequested(0);
                recomputeFromOption();
            } else {
                tell(display + QStringLiteral(" has not yet been populated; invoke the Recompute function on the Main "
                                              "window's Check Progress tab to populate it"));
            }
            // Marathon scores count CQ regions: the region selection comes on
            // with it (its own handling stores it).
            if (award.box == &MarathonProgressDisplayCheck && CQWAECheck.value() != 1)
                CQWAECheck.setValue(1);
        } else {
            // Enabling was declined: nothing was created, so the box is cleared again.
            restore(0);
        }
        // Common end for accepted and declined switches. It reads the box afresh instead of using
        // on, since restore may have changed it: a declined enable ends with the box at 0 and the
        // display hidden.
        award.enable(award.box->value() != 0);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.") + award.handler);
    }
}

// An operator's click creates or removes the award's table in the log, after
// the question; a click caused while a log is opened only shows or hides the
// display.
void CorvelSetup::WAZProgressDisplayCheck_Click() {
    // create and destroy run only after the operator's Yes, while enable also serves the clicks
    // raised by code. The switch receives pointers to the box and its flag, so it can change both
    // in place.
    SwitchAwardTracking({QStringLiteral("WAZ"), QStringLiteral("WAZProgressDisplayCheck_Click"), &WAZProgressDisplayCheck, &ignoreWAZProgressClick_,
                         [] {
                             WAZModule::CreateWAZProgressTableInLog();
                             // "Unworked" to "Verified" ticked in turn, each
                             // tick handled as the box's own click ("Unverified"
                             // keeps its value).
                             for (int box = 0; box < 5; ++box)
                                 awardProgressUI().WAZProgressStatusCheck[box].setValue(1);
                         },
                         [] { return WAZModule::DestroyWAZProgressTableInLog(); },
                         [this](bool show) { EnableWAZProgress(show); }});
}

void CorvelSetup::MarathonProgressDisplayCheck_Click() {
    // SwitchAwardTracking recognises this award by the address of its box when it also turns on
    // the CQ region selection, so the box itself must be passed.
    SwitchAwardTracking({QStringLiteral("Marathon"), QStringLiteral("MarathonProgressDisplayCheck_Click"),
                         &MarathonProgressDisplayCheck, &ignoreMarathonProgressClick_,
                         [] { MarathonModule::CreateMarathonProgressTableInLog(); },
                         [] { return MarathonModule::DestroyMarathonProgressTableInLog(); },
                         [this](bool show) { EnableMarathonProgress(show); }});
}

void CorvelSetup::RealtimeProgressDisplayCheck_Click(int index) {
    // Name, box, flag and the number given to EnableRealtimeProgress must all carry the same index
    // in each branch; a mismatch would change one award's table and show another's display.
    if (index == 0) {
        SwitchAwardTracking({RealtimeAwardName(0), QStringLiteral("RealtimeProgressDisplayCheck_Click"),
                             &RealtimeProgressDisplayCheck[0], &ignoreRealtimeProgressClick_[0],
                             [] {
                                 // The table comes first. If creating it throws, the filter is
                                 // left as it was and the message reaches the operator through
                                 // SwitchAwardTracking.
                                 IOTAModule::CreateIOTAProgressTableInLog();
                                 IOTAModule::ClearIOTAProgressFilter();
                             },
                             [] { return IOTAModule::DestroyIOTAProgressTableInLog(); },
                             [this](bool show) { EnableRealtimeProgress(0, show); }});
        return;
    }
    if (index == 1) {
        SwitchAwardTracking({RealtimeAwardName(1), QStringLiteral("RealtimeProgressDisplayCheck_Click"),
                             &RealtimeProgressDisplayCheck[1], &ignoreRealtimeProgressClick_[1],
                             [] {
                                 // Index 1 stands for VUCC throughout, although its display is on
                                 // tab 3; the translation is left to EnableRealtimeProgress.
                                 VUCCModule::CreateVUCCProgressTableInLog();
                                 VUCCModule::ClearVUCCProgressFilter();
                             },
                             [] { return VUCCModule::DestroyVUCCProgressTableInLog(); },
                             [this](bool show) { EnableRealtimeProgress(1, show); }});
        return;
    }
    if (index == 2) {
        SwitchAwardTracking({RealtimeAwardName(2), QStringLiteral("RealtimeProgressDisplayCheck_Click"),
                             &RealtimeProgressDisplayCheck[2], &ignoreRealtimeProgressClick_[2],
                             [] {
                                 WASModule::CreateWASProgressTableInLog();
                                 // Runs only when tracking is newly enabled; a click raised while
                                 // a log is opened goes straight to enable and leaves the filter
                                 // alone.
                                 WASModule::ClearWASProgressFilter();
                             },
                             [] { return WASModule::DestroyWASProgressTableInLog(); },
                             [this](bool show) { EnableRealtimeProgress(2, show); }});
        return;
    }
    if (index == 3) {
        // The handler text is compared literally in SwitchAwardTracking to choose the form of the
        // log entry, so it must stay the same in all the realtime branches.
        SwitchAwardTracking({RealtimeAwardName(3), QStringLiteral("RealtimeProgressDisplayCheck_Click"), &RealtimeProgressDisplayCheck[3], &ignoreRealtimeProgressClick_[3],
                             [] {
                                 WPXModule::CreateWPXProgressTableInLog();
                                 WPXModule::ClearWPXProgressFilter();
                             },
                             [] { return WPXModule::DestroyWPXProgressTableInLog(); },
                             [this](bool show) { EnableRealtimeProgress(3, show); }});
        return;
    }
    if (index >= 0 && index <= 3 && ignoreRealtimeProgressClick_[index]) {
        ignoreRealtimeProgressClick_[index] = false;
        EnableRealtimeProgress(index, RealtimeProgressDisplayCheck[index].value() == 1);
    }
}
