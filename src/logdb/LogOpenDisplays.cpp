/*
 * Opens the award progress tables of the log and shows them on the award tabs, then restores the
 * status boxes from the registry settings. Each award passes through the same chain: a dynaset on
 * its progress table, a display recordset opened from that, the tab's data control bound to the
 * display recordset, and then the award's own grid and filter calls. DXCC is bound
 * unconditionally, the others only when their display option is on. The module's log database must
 * be open beforehand. The number in c.state tells which step was under way when an error reaches
 * the caller.
 */
#include "logdb/LogFile.h"

#include "awards/AwardProgressDisplays.h"
#include "awards/AwardProgressUI.h"
#include "common/Settings.h"
#include "logdb/LogOpenSteps.h"
#include "platform/forms/DataControl.h"

namespace CorvelModule::OpenLogSteps {

namespace {

using AwardDisplays::Award;

// Opens the award's progress dynaset again for its display: sorted as the
// award's display is, without filter.
dao::Recordset openProgressDynaset(Award award) {
    // The replacement is handed to AwardDisplays only at the end, so if opening, sorting or
    // filtering throws, SetProgressRecordset is not reached.
    dao::Recordset old = AwardDisplays::ProgressRecordset(award);
    CloseQuietly(old);
    dao::Recordset rs = GetLogDatabase().openRecordset(AwardDisplays::TableName(award), dao::RecordsetType::Dynaset);
    // As in DAO, sort and filter act on recordsets opened from this one, so they are set before
    // the caller opens the display recordset.
    rs.setSort(AwardDisplays::SortText(award));
    rs.setFilter(QString());
    AwardDisplays::SetProgressRecordset(award, rs);
    return rs;
}

// Opens the display recordset and binds it to the award tab's data control,
// in the order Recordset, DatabaseName, RecordSource; first is the state
// number of the display recordset's step.
void bindDisplay(Context& c, Award award, const dao::Recordset& progress, qint16 first) {
    // The four steps take four numbers in a row: first = 1030 gives 1030 to 1033, and bindWAZ goes
    // on with 1034. A caller has to keep these numbers free.
    c.state = first;
    // A reference, so closing and assigning it change the recordset that AwardDisplays itself
    // holds.
    dao::Recordset& display = AwardDisplays::DisplayRecordset(award);
    CloseQuietly(display);
    display = progress.openRecordset();
    platform::forms::DataControl& position = AwardDisplays::ProgressPosition(award);
    c.state = first + 1;
    position.setRecordset(display);
    c.state = first + 2;
    position.setDatabaseName(c.pathname);
    c.state = first + 3;
    position.setRecordSource(AwardDisplays::TableName(award));
}

// Makes no check and so expects a list with at least one entry. The variant below leaves an empty
// list alone, where there is no entry 0 to select.
void firstEntry(platform::forms::ComboBox& list) { list.setListIndex(0); }
void firstEntryWhenFilled(platform::forms::ComboBox& list) {
    if (list.listCount() > 0)
        list.setListIndex(0);
}

// Writes out the steps of bindDisplay under the numbers 1017 to 1020, then opens one more display
// recordset and fills the detail grid.
void bindDXCC(Context& c) {
    AwardProgressUI& ui = awardProgressUI();
    c.state = 1016;
    const dao::Recordset progress = openProgressDynaset(AwardDisplays::DXCC);
    c.state = 1017;
    dao::Recordset& display = AwardDisplays::DisplayRecordset(AwardDisplays::DXCC);
    CloseQuietly(display);
    display = progress.openRecordset();
    platform::forms::DataControl& position = AwardDisplays::ProgressPosition(AwardDisplays::DXCC);
    c.state = 1018;
    position.setRecordset(display);
    c.state = 1019;
    position.setDatabaseName(c.pathname);
    c.state = 1020;
    position.setRecordSource(AwardDisplays::TableName(AwardDisplays::DXCC));
    c.state = 1021;
    // A further recordset from the same dynaset, with a current row of its own, so moving in it
    // does not move the one bound to the data control.
    CloseQuietly(ProgressDisplayRecordset(1));
    ProgressDisplayRecordset(1) = progress.openRecordset();
    RemoveProgressFilter();
    FormatProgressGrid();
    firstEntryWhenFilled(ui.ProgressBandFilterCombo);
    firstEntryWhenFilled(ui.ProgressModeFilterCombo);
    c.state = 1022;
    FormatDetailGrid();
    c.state = 1023;
    UpdateDetailGrid();
}

void bindWAZ(Context& c) {
    AwardProgressUI& ui = awardProgressUI();
    // Runs before bindDisplay sets 1030, so an error here still carries 1023, the last number of
    // the DXCC display.
    const dao::Recordset progress = openProgressDynaset(AwardDisplays::WAZ);
    bindDisplay(c, AwardDisplays::WAZ, progress, 1030);
    WAZModule::RemoveWAZProgressFilter();
    WAZModule::FormatWAZProgressGrid();
    firstEntry(ui.WAZProgressBandFilterCombo);
    firstEntry(ui.WAZProgressModeFilterCombo);
    WAZModule::FormatWAZDetailGrid();
    c.state = 1034;
    WAZModule::UpdateWAZDetailGrid();
    c.state = 1045;
    WAZModule::FilterWAZProgress(WAZModule::GetWAZProgressFilter());
    // Marks the WAZ display as finished; errors in the filter call above carry 1045.
    c.state = 1046;
}

void bindMarathon(Context& c) {
    AwardProgressUI& ui = awardProgressUI();
    // An error here carries the number left by the award before: 1046 when WAZ was bound, 1023
    // when its option is off.
    const dao::Recordset progress = openProgressDynaset(AwardDisplays::Marathon);
    bindDisplay(c, AwardDisplays::Marathon, progress, 1050);
    MarathonModule::RemoveMarathonProgressFilter();
    MarathonModule::FormatMarathonProgressGrid();
    firstEntry(ui.MarathonProgressBandFilterCombo);
    firstEntry(ui.MarathonProgressModeFilterCombo);
    MarathonModule::FilterMarathonProgress(MarathonModule::GetMarathonProgressFilter());
}

void bindIOTA(Context& c) {
    AwardProgressUI& ui = awardProgressUI();
    // From IOTA on, opening the dynaset has its own number: 1100 here, then 1101 to 1104 in
    // bindDisplay. The formatting and filter calls stay under 1104 until 1105 marks the end.
    c.state = 1100;
    const dao::Recordset progress = openProgressDynaset(AwardDisplays::IOTA);
    bindDisplay(c, AwardDisplays::IOTA, progress, 1101);
    IOTAModule::RemoveIOTAProgressFilter();
    IOTAModule::FormatIOTAProgressGrid();
    firstEntryWhenFilled(ui.IOTAProgressContFilterCombo);
    firstEntryWhenFilled(ui.IOTAProgressCategoryFilterCombo);
    IOTAModule::FilterIOTAProgress(IOTAModule::GetIOTAProgressFilter());
    IOTAModule::UpdateIOTAAwardProgressCaption();
    c.state = 1105;
}

void bindVUCC(Context& c) {
    AwardProgressUI& ui = awardProgressUI();
    c.state = 1200;
    const dao::Recordset progress = openProgressDynaset(AwardDisplays::VUCC);
    bindDisplay(c, AwardDisplays::VUCC, progress, 1201);
    VUCCModule::RemoveVUCCProgressFilter();
    VUCCModule::FormatVUCCProgressGrid();
    firstEntryWhenFilled(ui.VUCCProgressBandFilterCombo);
    // The grid square is typed text and not a list, so it is reset by emptying it where the band
    // list goes to its first entry.
    ui.VUCCProgressGridSquare.setText(QString());
    VUCCModule::FilterVUCCProgress(VUCCModule::GetVUCCProgressFilter());
    VUCCModule::UpdateVUCCAwardProgressCaption();
    c.state = 1205;
}

void bindWAS(Context& c) {
    AwardProgressUI& ui = awardProgressUI();
    // Numbered like IOTA and VUCC: 1300 for the dynaset, 1301 to 1304 for the binding and 1305
    // when done.
    c.state = 1300;
    const dao::Recordset progress = openProgressDynaset(AwardDisplays::WAS);
    bindDisplay(c, AwardDisplays::WAS, progress, 1301);
    WASModule::RemoveWASProgressFilter();
    WASModule::FormatWASProgressGrid();
    firstEntryWhenFilled(ui.WASProgressBandFilterCombo);
    firstEntryWhenFilled(ui.WASProgressModeFilterCombo);
    WASModule::FilterWASProgress(WASModule::GetWASProgressFilter());
    WASModule::UpdateWASAwardProgressCaption();
    c.state = 1305;
}

void bindWPX(Context& c) {
    AwardProgressUI& ui = awardProgressUI();
    // The next range, 1400 to 1405. An award added later needs a range of its own, or the state no
    // longer tells the awards apart.
    c.state = 1400;
    const dao::Recordset progress = openProgressDynaset(AwardDisplays::WPX);
    bindDisplay(c, AwardDisplays::WPX, progress, 1401);
    WPXModule::RemoveWPXProgressFilter();
    WPXModule::FormatWPXProgressGrid();
    firstEntryWhenFilled(ui.WPXProgressBandFilterCombo);
    firstEntryWhenFilled(ui.WPXProgressModeFilterCombo);
    WPXModule::FilterWPXProgress(WPXModule::GetWPXProgressFilter());
    WPXModule::UpdateWPXAwardProgressCaption();
    c.state = 1405;
}

// A status box from its registry value (default checked). A value that is
// not 0, 1 or 2 counts as the default.
void restoreBox(platform::forms::CheckBox& box, const QString& key) {
    const qint16 v = Common::GetIntegerSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"), key,
                                               QStringLiteral("1"));
    // A stored 0 stays 0 and leaves the box unchecked, while a stored 5 or -1 gives 1.
    box.setValue(v >= 0 && v <= 2 ? v : 1);
}

} // namespace

// Errors are not caught between the awards, so one thrown while an award is bound also keeps the
// later ones from being bound.
void BindAwardDisplays(Context& c) {
    bindDXCC(c);
    if (AwardDisplays::DisplayOptionOn(AwardDisplays::WAZ))
        bindWAZ(c);
    if (AwardDisplays::DisplayOptionOn(AwardDisplays::Marathon))
        bindMarathon(c);
    if (AwardDisplays::DisplayOptionOn(AwardDisplays::IOTA))
        bindIOTA(c);
    if (AwardDisplays::DisplayOptionOn(AwardDisplays::VUCC))
        bindVUCC(c);
    if (AwardDisplays::DisplayOptionOn(AwardDisplays::WAS))
        bindWAS(c);
    if (AwardDisplays::DisplayOptionOn(AwardDisplays::WPX))
        bindWPX(c);
}

void RestoreStatusFilters(Context& c) {
    c.state = 2020;
    AwardProgressUI& ui = awardProgressUI();
    // The options are read once, before the loop, and the same answers then hold for all five
    // passes.
    const bool waz = AwardDisplays::DisplayOptionOn(AwardDisplays::WAZ);
    const bool iota = AwardDisplays::DisplayOptionOn(AwardDisplays::IOTA);
    const bool vucc = AwardDisplays::DisplayOptionOn(AwardDisplays::VUCC);
    const bool was = AwardDisplays::DisplayOptionOn(AwardDisplays::WAS);
    const bool wpx = AwardDisplays::DisplayOptionOn(AwardDisplays::WPX);
    // The box number ends the key: i = 3 reads ProgressStatus3 and, with WAZ on,
    // WAZProgressStatus3. Boxes of an award whose option is off are left untouched.
    for (int i = 0; i <= 4; ++i) {
        const QString n = QString::number(i);
        restoreBox(ui.ProgressStatusCheck[i], QStringLiteral("ProgressStatus") + n);
        if (waz)
            restoreBox(ui.WAZProgressStatusCheck[i], QStringLiteral("WAZProgressStatus") + n);
        if (iota) {
            restoreBox(ui.IOTAProgressStatusCheck[i], QStringLiteral("IOTAProgressStatus") + n);
            restoreBox(ui.IOTAIncludeDeletedCheck, QStringLiteral("IncludeIOTADeleted"));
        }
        if (vucc)
            restoreBox(ui.VUCCProgressStatusCheck[i], QStringLiteral("VUCCProgressStatus") + n);
        if (was)
            restoreBox(ui.WASProgressStatusCheck[i], QStringLiteral("WASProgressStatus") + n);
        if (wpx)
            restoreBox(ui.WPXProgressStatusCheck[i], QStringLiteral("WPXProgressStatus") + n);
    }
    // Kept out of the loop above because only boxes 0 and 1 are restored for Marathon, not five.
    if (AwardDisplays::DisplayOptionOn(AwardDisplays::Marathon))
        for (int i = 0; i <= 1; ++i)
            restoreBox(ui.MarathonProgressStatusCheck[i], QStringLiteral("MarathonProgressStatus") + QString::number(i));
    // Restored whatever the options say, like the ProgressStatus boxes.
    restoreBox(ui.IncludeDeletedCheck, QStringLiteral("IncludeDeleted"));
}

} // namespace CorvelModule::OpenLogSteps
