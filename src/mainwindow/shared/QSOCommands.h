#pragma once

#include "logdb/Items.h"
#include "logdb/qso/QSORecord.h"
#include "platform/forms/Bars.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/Containers.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/Lists.h"
#include "platform/forms/Timer.h"

#include <QString>
#include <functional>
#include <optional>

namespace Common {
class ProcedureScope;
}


class QWidget;
namespace ChangeAnalysis {
struct Findings;
}

// The commands of the Log QSOs tab on the current QSO record: New, Save
// (Log), Undo, Delete, Edit and the callbook lookup (CBA); the flags that
// travel with the current QSO between them; the snapshot of its values
// before an edit; the validation of its items; and the processing after
// each write of its row.
class QSOCommands {
public:
    using CheckBox = platform::forms::CheckBox;
    using ComboBox = platform::forms::ComboBox;
    using CommandButton = platform::forms::CommandButton;
    using Frame = platform::forms::Frame;
    using ProgressBar = platform::forms::ProgressBar;
    template <class T>
    using ControlArray = platform::forms::ControlArray<T>;

    // The commands are made on the Log QSOs tab's page; the programmatic
    // save, never shown, in the window's client area.
    QSOCommands(QWidget* logQSOsPage, QWidget* client);
    QSOCommands(const QSOCommands&) = delete;
    QSOCommands& operator=(const QSOCommands&) = delete;
    // Makes, places and wires the command buttons (the main window's
    // construction, before the item panels are laid out).
    void buildCommands();
    // Places and wires the callbook lookup's button and the long operations'
    // frame, and handles the after-update of the Log Page Display's data
    // control (the main window's construction, after the overlays of the
    // items).
    void buildAfterSave(platform::forms::DataControl& logPosition);

    QWidget* const LogQSOsPage;
    QWidget* const Client;

    // ---- The snapshot of the current QSO's values before an edit.
    // Marks the snapshot of the current QSO's original values as not captured.
    void ResetOriginalValues();
    QString OriginalValue(int item) const;
    // The 34 items whose value before an edit the snapshot keeps, in the
    // order ResetOriginalValues marks them.
    static constexpr int kTrackedItems[34] = {
        Item::Band,          Item::Call,          Item::CQZ,          Item::DXCCID,
        Item::DXCCPrefix,    Item::APP_Varnoke_EQSL_MEMBER,           Item::APP_Varnoke_EQSL_QSL_RCVD,
        Item::GRIDSQUARE,    Item::APP_Varnoke_Grid2, Item::APP_Varnoke_Grid3, Item::APP_Varnoke_Grid4,
        Item::IOTA,          Item::IOTAVerified,  Item::APP_Varnoke_LotWConfirmation,
        Item::APP_Varnoke_LotW_QSL_RCVD,          Item::Mode,         Item::MYQTHID,
        Item::MS_SHOWER,     Item::QSL_Rcvd,      Item::QSO_Begin,    Item::PFX,
        Item::PROP_MODE,     Item::APP_Varnoke_REGION,                Item::SAT_NAME,
        Item::State,         Item::TX_Power,      Item::VUCCVerified, Item::WASVerified,
        Item::WAZVerified,   Item::WPXVerified,   Item::APP_Varnoke_ClubLog_QSL_Rcvd,
        Item::APP_Varnoke_QRZcom_QSL_Rcvd,        Item::MarathonZoneRisk, Item::MarathonCountryRisk};
    // The capture of the item editors: keeps the value only while the
    // item's entry is "~" (the first change of an edit).
    void CaptureOriginalValue(int item, const QString& value);
    // The snapshot's entries, as the item editors capture them and the
    // after-save processing completes them ("~" = not captured).
    void SetOriginalValue(int item, const QString& value) {
        if (item >= 0 && item < Item::Count)
            OriginalValues[item] = value;
    }
    QString CurrentValue(int item) const { return item >= 0 && item < Item::Count ? CurrentValues[item] : QString(); }
    void SetCurrentValue(int item, const QString& value) {
        if (item >= 0 && item < Item::Count)
            CurrentValues[item] = value;
    }

    // The flags that travel with the current QSO: creating, saving, the
    // after-save processing and the callbook lookup pass them to one another.
    // CreatingNewQSO: between the AddNew of a new QSO and its end.
    // SaveViaCapture: the QSO being written was logged from the Capture window.
    // SkipAfterLogGridUpdateProcessing: writes that get no after-save processing.
    // LogGridAfterUpdateFired: the after-save processing ran since the empty
    // row of a new QSO was written.
    // CBAEntityUnchanged: the multi-QSO callbook lookup leaves a row whose
    // entity it did not change.
    bool CreatingNewQSO = false;
    bool SaveViaCapture = false;
    bool SkipAfterLogGridUpdateProcessing = false;
    bool LogGridAfterUpdateFired = false;
    bool CBAEntityUnchanged = false;
    void SetSaveViaCapture(bool value) { SaveViaCapture = value; }
    void SetSkipAfterLogGridUpdateProcessing(bool value) { SkipAfterLogGridUpdateProcessing = value; }
    // Validates the current QSO while validity checking is on, a log with
    // QSOs is open and the program is not terminating; true when valid (also
    // when nothing was checked).
    bool ValidFields(bool seriousErrorsOnly);
    void SetValidityCheckingEnabled(bool enabled);
    bool GetValidityCheckingEnabled() const { return ValidityCheckingEnabled; }
    // Empties the working lists of the deletion of QSOs.
    void ClearDeleteQSOLists();
    // The start values of the QSO record's flags.
    void ResetQSORecordState();

    // ---- The commands of the Log QSOs tab on the current QSO.
    // SaveCmd(0) "Save" on the tab, captioned "Log" from New until the next
    // save; SaveCmd(1) "Log 1", never shown: the save other code clicks.
    ControlArray<CommandButton> SaveCmd;
    CommandButton NewCmd{LogQSOsPage, QStringLiteral("New")};
    CommandButton RevertCmd{LogQSOsPage, QStringLiteral("Undo")};
    CommandButton DeleteCmd{LogQSOsPage, QStringLiteral("Delete")};
    // The Edit lock: while EditVisible, Edit stands in the place of
    // SaveCmd(0) and the QSO's items cannot be changed.
    CommandButton EditCmd{LogQSOsPage, QStringLiteral("Edit")};

    // Key state (1 Shift, 2 Ctrl, 4 Alt) of the last mouse-down on a Save
    // button, and on the Delete button; a click from the keyboard acts with it.
    void SaveCmd_MouseDown(int index, int button, int shift, double x, double y);
    // Saves the current QSO; Ctrl: then appends an empty QSO; Alt: then
    // removes the Log Page Display filter. Does nothing while a command runs
    // or while the button is disabled.
    void SaveCmd_Click(int index);
    // What the click does under the command flag the caller holds, which it
    // neither tests nor changes; true when the current QSO's row was written.
    bool SaveCommand(int index);
    // Fills or checks the end time, validates, writes the row and uploads a
    // new QSO to the online logs asked for; true when the row was written.
    // Does not touch the command flag.
    bool SaveQSO(bool uploadToClubLog, bool uploadToQRZ);
    void NewCmd_Click();
    // What New does under the command flag the caller holds: the new QSO
    // created and unlocked for entry, a failure told to the operator.
    bool NewQSOCommand();
    // The new QSO created and readied for entry (Save captioned "Log", the
    // Edit lock lifted), telling nobody of a failure; the caller holds the
    // command flag.
    bool CreateNewQSOForEntry();
    // Settles the current QSO, appends an empty, numbered QSO and makes it
    // the current row in edit mode; true only when that row is stored and
    // current. The caller holds the command flag. On a failure after the
    // current QSO was settled, nothing of the new QSO is stored, the QSO that
    // was current is current again with its boxes showing it as stored, and
    // NewQSOFailure says why (it stays empty when the current QSO's items
    // are invalid or it could not be stored, which the operator sees already).
    // With LeaveStoredQSO (a QSO logged from elsewhere, the Capture window)
    // a current QSO that is neither changed nor new, a stored QSO with a
    // callsign, is left as the log holds it: its end time is not settled
    // (no question about it) and its items are not checked, for nothing of it
    // is written.
    enum class CurrentQSO { Settle, LeaveStoredQSO };
    bool CreateNewQSO(CurrentQSO current = CurrentQSO::Settle);
    // Its first steps (states 1-3): the current QSO settled for the display
    // to leave it, its end time given and its items checked unless left as
    // stored, its edits stored or dropped. False when its items are invalid
    // or it could not be stored (the operator sees why already); a failure
    // is thrown.
    bool SettleCurrentQSO(CurrentQSO current, Common::ProcedureScope& scope);
    QString NewQSOFailure;
    // Undo: the item boxes from the row as stored; nothing is written.
    void RevertCmd_Click();
    void DeleteCmd_MouseDown(int button, int shift, double x, double y);
    void DeleteCmd_Click();
    // Deletes the current QSO, or with shift 2 (Ctrl alone) every QSO of the
    // Log Page Display. Clears the command flag on every way out.
    void DeleteQSO(qint16 shift, bool confirmDeletion);
    // Unlocks the current QSO: Edit hidden, SaveCmd(0) shown.
    void EditCmd_Click();
    // Sets the Edit lock (SetEditVisible) and shows Edit or SaveCmd(0) to match.
    void ShowEditLock(bool locked);

    // RestoreSortPending: a QSO made by New still sits where AddNew put it.
    // SaveRefused: the last SaveQSO refused to write (or its write failed).
    // InitializeBeforeSave: initialise the QSO before saving it (Ctrl-P).
    // LastSavedQSOEnd: QSO_End of the QSO last saved or left for a new one.
    // DeleteQSOInProgress: a confirmed deletion runs; no panel is opened.
    // GridPostEventValidation: the running validation was started by the grid.
    bool RestoreSortPending = false;
    bool SaveRefused = false;
    bool InitializeBeforeSave = false;
    QString LastSavedQSOEnd;
    qint16 SaveCmdShift = 0;
    qint16 DeleteCmdShift = 0;
    bool DeleteQSOInProgress = false;
    bool GridPostEventValidation = false;

    // ---- Item validation.
    // One item's rule: true when acceptable (a warning is acceptable); sets
    // or clears the marks, and normalises IOTA references and typed times.
    bool ValidField(int item);
    // Gives every invalid item a storable value (before a deletion).
    void CorrectInvalidFields();

    // ---- The processing after each write of the current QSO's row: the
    // begin time carried to the next QSO, the analysis of what the save
    // changed, the award progress updates with their one notice to the spot
    // collector, the QSO's QSL queue entry, and the Edit and Log/Save buttons
    // for the next edit.
    // Runs after every update of LogPosition's recordset (the log grid's
    // after-update): keeps the command-in-progress flag it found and puts it
    // back at its end. Does only its entry and its finish while
    // SkipAfterLogGridUpdateProcessing is set. An error ends it after
    // putting the flag back, with nothing else done.
    void LogGrid_AfterUpdate();
    // The typed save's store of the current QSO (CorvelModule::
    // StoreCurrentQSORecord) with the log grid's after-update held off while
    // the row is written: the same processing then runs here, over the QSO
    // as the store gave it back. The stored QSO, or none when nothing was
    // written (the failure told as StoreCurrentQSO tells it).
    std::optional<QSORecord> StoreTypedQSO(const QString& callerInfo, QString* failure = nullptr);
    // The same processing for a QSO that was stored elsewhere (the Capture
    // window's Log; LogLifeCycle::qsoStored): the main window makes its row the
    // current QSO, a new one with nothing before its save, runs the
    // processing over the stored record (no begin time is carried) and
    // readies its commands for the next edit. A row the display already
    // stands on is only shown anew (its marks written since). An error is
    // reported as the after-update's.
    void ShowQSOStoredElsewhere(qint64 rowid);
    // The Marathon risk recompute filter the last handled write left; every
    // closing of a spot-collector notification sends it again.
    QString GetPLMarathonRiskRecomputeFilter();
    // Writes one field (0-86) of the current QSL queue row, opened for
    // editing by the caller, from a QSO item (0-125) of the written row:
    // TX_Power as the queue's power text, any other item cut to the field's
    // width. A failure is reported and the field keeps its value.
    void UpdateQSL(qint16 queueField, qint16 item);
    // Observers of the after-save processing: told each state number as it
    // is reached (diagnostics and tests; what one throws counts as a failure
    // of that state).
    std::function<void(int state)> onAfterSaveState;

    // ---- The CBA button: the callbook and entity-database lookup of the
    // current QSO, or with Alt of every QSO of the Log Page Display; Ctrl
    // replaces existing values that no confirmation protects.
    CommandButton CallbookCmd{LogQSOsPage, QStringLiteral("CBA")};
    // Key state (1 Shift, 2 Ctrl, 4 Alt) of the last mouse-down on CBA; a
    // click from the keyboard acts with it.
    qint16 RACShift = 0;
    void CallbookCmd_MouseDown(int button, int shift, double x, double y);
    void CallbookCmd_Click();
    // True while a multi-QSO lookup runs (the HamCall lookups read it).
    bool CorrectCallbookErrors();
    // While a lookup over several QSOs runs, the row-change lookup timer
    // does nothing; while its queries are out, a row change asks no sibling.
    bool MultipleQSOCBAInProgress = false;
    bool MultipleQSOCBAQueriesActive = false;
    // Completes the current QSO's item boxes from the entity databases under
    // the prepared update-or-replace status; writes nothing to the log.
    void QueryDXCCDatabase(bool multiQSOOperation);
    // Empties the 20 boxes of the entity lookup result.
    void ClearDDEClientLookupItems();
    // Marks State and County as warnings while PrimaryInvalid or
    // SecondaryInvalid is "Y".
    void ShowFieldboxSubdivisionErrors();

    // The frame long operations show in the place of the main window's tab
    // control (CorvelMain::ShowReportFrame), with their progress bar and
    // Abort button; it stands in the client area, beside the tab control.
    Frame LogReportFrame{Client, QStringLiteral("Generating Log Report")};
    ProgressBar LogReportProgress{LogReportFrame.widget()};
    CommandButton AbortLogReportCmd{LogReportFrame.widget(), QStringLiteral("Abort")};

private:
    // The rule of QSO_Begin and QSO_End (ValidField).
    bool validQSOTime(int index, bool& result);
    void ClearNewQSOItems();
    // Deletion: the current row's unsaved edits dropped; the bulk passes.
    void DiscardCurrentQSOEdits();
    void DeleteAllQSOsAtOnce();
    void DeleteEachQSO();
    void enterAfterSaveState(qint16& state, qint16 value);
    // The after-update's work over the written row: the stored QSO when the
    // caller has it, else the QSO as the item boxes show it.
    void AfterCurrentRowWritten(const QSORecord* stored);
    enum class StoredBy { MainWindow, Elsewhere };
    // The processing over the stored QSO (states 1-203): the carried begin
    // time (of a QSO the main window stored), the change analysis, the award
    // updates and the queue entry.
    void AfterQSOStored(qint16& state, const QSORecord& qso, qint64 rowid, StoredBy by);
    // The Edit and Log/Save buttons for the next edit (state 204).
    void ShowCommandsForNextEdit(qint16& state);
    // The carried begin time of the next QSO (states 1-5).
    void CarryOverQSOBegin(qint16& state);
    // The award updates and the spot-collector notice (states 105-200).
    void AfterSaveAwardUpdates(qint16& state, const ChangeAnalysis::Findings& changes);
    // The QSL queue entry of the written QSO (states 201-203).
    void RefreshQSLQueueEntry(qint16& state, const QString& originalCall, const QString& originalBegin);
    // The multi-QSO lookup of CallbookCmd_Click.
    void MultiQSOCallbookLookup(bool replace, bool& recheckRequireEdit);

    QString OriginalValues[Item::Count];
    QString CurrentValues[Item::Count];
    bool ValidityCheckingEnabled = true;
    // What a bulk deletion took away, for one recompute request at its end:
    // the DXCC prefix by entity number (1-1000), the CQ zones (1-40), the US
    // states (1-50, as StateAbbreviations), and the IOTA groups, four-character
    // grid squares and WPX prefixes as lists of quoted values.
    QString DeletedEntityPrefixes[1001];
    bool DeletedCQZones[41] = {};
    bool DeletedStates[51] = {};
    QString DeletedIOTAList;
    QString DeletedGridList;
    QString DeletedWPXList;
    QString MarathonRiskRecomputeFilter;
    bool CorrectCallbookErrorsFlag = false;
};

// The main window's commands on the current QSO.
QSOCommands& qsoCommands();
