#pragma once

#include "platform/forms/Buttons.h"
#include "platform/forms/Containers.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/Lists.h"
#include "platform/forms/TextBox.h"

#include <QString>

#include <array>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

// The DXCC Credits window: the credits granted on the operator's LoTW award
// account (the log's table DXCCCredit) in a read-only grid, the current
// credit in the "Selected DXCC Credit" panel, the Log Page Display's current
// QSO in the "Selected QSO" panel, the credit filter, and the commands that
// download, link, report and repair the credits. It is made hidden at
// start-up and lives until the program ends; the operator's close hides it.
class DXCCCreditUI : public platform::forms::Form {
public:
    DXCCCreditUI();
    ~DXCCCreditUI() override;

    using CheckBox = platform::forms::CheckBox;
    using Control = platform::forms::Control;
    using ComboBox = platform::forms::ComboBox;
    using CommandButton = platform::forms::CommandButton;
    using Frame = platform::forms::Frame;
    using Label = platform::forms::Label;
    using TextBox = platform::forms::TextBox;
    template <class T>
    using ControlArray = platform::forms::ControlArray<T>;

    // The client area (twips); the border is fixed. The credit grid, its
    // panels and the filter frame are kExtraWidth wider than first designed,
    // so that whole dates and times fit the grid's columns.
    static constexpr double kExtraWidth = 1200;
    static constexpr double kClientWidth = 12675 + kExtraWidth;
    static constexpr double kClientHeight = 8430;

    // Box i of the Selected QSO panel and its label: 0 "QSL rcvd", 1
    // "Prefix", 2 the entity code, 3 "LotW rcvd", 4 "Band", 5 "Freq", 6
    // "Mode", 7 the linked credit's number, 8 "Callsign", 9 "Begin time", 10
    // the propagation mode; 2, 7 and 10 are kept for the window's code and
    // not shown. Nothing can be typed into them.
    Frame SelectedQSOFrame{client(), QStringLiteral("Selected QSO")};
    ControlArray<TextBox> SelectedQSOField;
    ControlArray<Label> SelectedQSOLabel;
    // One place at the panel's right, shared: at most one is visible.
    CommandButton LinkCmd{SelectedQSOFrame.widget(), QStringLiteral("Link")};
    CommandButton UnlinkCmd{SelectedQSOFrame.widget(), QStringLiteral("Unlink")};
    CommandButton SelectCreditCmd{SelectedQSOFrame.widget(), QStringLiteral("Select Credit")};

    // Box i of the Selected DXCC Credit panel is bound to field i of
    // DXCCCredit (table order: Call, Prefix, CountryCode, Date, Band, Freq,
    // Mode, ARRLQSONumber, LoggedCallsign, LoggedDateTime, Dup, LoggedBand,
    // LoggedMode, LinkStatus); 2, 5, 7, 10 and 13 are kept hidden, the
    // frequency shows formatted in DXCCCreditFormatField and Dup in the check
    // box. Nothing can be typed into them.
    Frame CreditFrame{client(), QStringLiteral("Selected DXCC Credit")};
    ControlArray<TextBox> DXCCCreditField;
    ControlArray<Label> DXCCCreditFieldLabel;
    TextBox DXCCCreditFormatField{CreditFrame.widget()};
    CheckBox DXCCCreditDupCheck{CreditFrame.widget()};
    CommandButton CreateQSOCmd{CreditFrame.widget(), QStringLiteral("Create QSO")};
    // One place, shared: "Select QSO" for a linked credit, "Show QSO(s)" for
    // an unlinked one.
    CommandButton SelectQSOCmd{CreditFrame.widget(), QStringLiteral("Select QSO")};
    CommandButton CandidateQSOsCmd{CreditFrame.widget(), QStringLiteral("Show QSO(s)")};
    CommandButton ShowCreditCmd{CreditFrame.widget(), QStringLiteral("Show Credit")};

    // The credits shown: the data control's recordset is the DXCC Credit
    // Display, its current row the current credit.
    platform::forms::DataControl DXCCCreditPosition;
    platform::forms::DataGrid DXCCCreditGrid{client()};

    Frame CreditFilterFrame{client(), QStringLiteral("DXCC Credit Filter")};
    Label DXCCCreditPrefixLabel{CreditFilterFrame.widget(), QStringLiteral("Prefix")};
    // The entity prefix filter: "ANY" and every DXCC prefix; the operator may also type.
    ComboBox DXCCCreditPrefixFilterCombo{CreditFilterFrame.widget(), ComboBox::DropDownCombo};
    Label DXCCCreditBandLabel{CreditFilterFrame.widget(), QStringLiteral("Band")};
    ComboBox DXCCCreditBandFilterCombo{CreditFilterFrame.widget()};
    Label DXCCCreditModeLabel{CreditFilterFrame.widget(), QStringLiteral("Mode")};
    ComboBox DXCCCreditModeFilterCombo{CreditFilterFrame.widget()};
    // The credit and linked-QSO callsign boxes (Enter filters), the
    // duplicate boxes (0 "No", 1 "Yes") and the link-status boxes (0 "None",
    // 1 "Exact", 2 "Minor", 3 "Major": the LinkStatus value).
    Label DXCCCreditCallsignLabel{CreditFilterFrame.widget(), QStringLiteral("Credit Callsign")};
    TextBox DXCCCreditCallsignFilter{CreditFilterFrame.widget()};
    Label DXCCCreditLoggedCallsignLabel{CreditFilterFrame.widget(), QStringLiteral("QSO Callsign")};
    TextBox DXCCCreditLoggedCallsignFilter{CreditFilterFrame.widget()};
    Frame DupFilterFrame{CreditFilterFrame.widget(), QStringLiteral("Dup")};
    ControlArray<CheckBox> DXCCCreditDupFilterCheck;
    Frame LinkFilterFrame{CreditFilterFrame.widget(), QStringLiteral("Link to QSO")};
    ControlArray<CheckBox> DXCCCreditLinkFilterCheck;
    CommandButton ClearDXCCCreditFilterCmd{CreditFilterFrame.widget(), QStringLiteral("All")};

    // The bottom row.
    TextBox FocusTrap{client()};
    Label LastDownloadLabel{client(), QStringLiteral("Last download: ")};
    // When the credits were last downloaded ("never" in a log without one).
    Label LastUpdate{client()};
    CommandButton DownloadCmd{client(), QStringLiteral("Download")};
    // 0 "Analyze", 1 "AutoLink", 2 "Create QSOs": the kind of linking run.
    ControlArray<CommandButton> UpdateCmd;
    CommandButton ReportCmd{client(), QStringLiteral("Report")};
    CheckBox AutoQSOSelectCheck{client(), QStringLiteral("Auto QSO Selection")};
    CheckBox ResolveAmbiguousCheck{client(), QStringLiteral("Resolve ambiguous confirmations")};
    // Click: repair; Ctrl-click: unlink every credit; Alt-click: unlink and
    // delete every credit (also offered by its context menu).
    CommandButton RepairCmd{client(), QStringLiteral("Repair")};

    // ---- The window's operations

    // Turns the filter controls on or off while the credits are filtered.
    void EnableCreditFilter(bool enabled);
    // The grid and Download, Analyze and AutoLink disabled while a
    // modification runs.
    void SetModificationInProgress(bool inProgress);

    // The Selected QSO box that shows QSO item `item`, -1 for an item the
    // panel does not show.
    static int SelectedQSOBox(int item);
    // Puts an item's display text into its Selected QSO box (nothing for an
    // item the panel does not show).
    void ShowSelectedQSOItem(int item, const QString& text);
    // Copies the current QSO into the Selected QSO boxes, through the source
    // the main window registers (DXCCCreditModule::SetCurrentQSOItemSource).
    void UpdateSelectedQSO();
    // Empties the Selected QSO boxes.
    void ClearSelectedQSO();
    // Shows the window in its normal state, on top, marks it open and brings
    // its Selected QSO panel in step with the current QSO.
    void OpenWindow();
    // The credit's detail page of the LoTW award account ("C": the card
    // detail page, else the QSO detail page), fetched with the account's
    // login and shown as a local copy (DXCCCreditWeb.cpp), so that the
    // credentials reach no browser; false when it could not be shown.
    bool DisplayWebCredit(const QString& creditNumber, const QString& kind);
    // The local copy's pathname ("DXCC Credit Detail.htm" in Databases).
    static QString WebCreditFilename();

    // Whether the QSO of the Selected QSO panel can be linked to the current
    // credit by entity, band and mode class: the same entity code, and for a
    // CW, phone or data credit the same band and a mode of that class; a
    // satellite credit takes a QSO by satellite on any band, a credit of
    // another mode any QSO of its entity.
    bool Linkable();
    // Compares the current credit with the selected QSO: the label colours
    // of what differs, the panels' captions, which link buttons show and
    // whether the Dup box is usable. Nothing while hidden or suspended.
    void UpdateLinkageStatus();
    // Lays the two panels out under the grid's columns of the given widths
    // (twips, by field) and gives the grid its width.
    void LayOutPanels(const std::array<double, 14>& columnWidths);
    // The window's handlers of its panels' commands.
    void SelectQSOCmd_Click();
    void SelectCreditCmd_Click();
    void CandidateQSOsCmd_Click();
    void LinkCmd_Click();
    void UnlinkCmd_Click();
    void CreateQSOCmd_Click();
    void ClearDXCCCreditFilterCmd_Click();
    // The bottom row's commands.
    void DownloadCmd_Click();
    void UpdateCmd_Click(int index);
    void ReportCmd_Click();
    void RepairCmd_Click();
    void ShowCreditCmd_Click();
    // The current credit changed.
    void DXCCCreditPosition_Reposition();
    // Box i of the credit panel changed: 5 the formatted frequency, 10 the
    // Dup box.
    void DXCCCreditField_Change(int index);
    // The Dup box released: the credit's Dup written.
    void DXCCCreditDupCheck_MouseUp();
    // The grid's tip over a cell (row -1: a heading; column -1: the record
    // selectors).
    QString DXCCCreditGrid_FetchCellTips(int row, int column);
    // The mode lists "Show QSO(s)" filters with: 'A','B' (SQL literals).
    QString CWModeList, PhoneModeList, DataModeList;

    // Which of the selected QSO's confirmations a credit of a kind verifies
    // (CorvelModule::DetermineVerificationAction).
    std::function<int(const QString& cardStatus, const QString& lotwStatus, const QString& kind)> VerificationAction;
    // While set, UpdateLinkageStatus does nothing (the link commands).
    bool LinkOperationInProgress = false;
    // How deep the comparison runs: a repair's save or refilter moves the
    // display, whose handler runs the comparison again inside the first run
    // (it then marks the repaired pair). A run inside that nested one is not
    // started: a repair whose save is refused would otherwise ask again
    // without end.
    int ComparisonDepth = 0;
    // The Shift (1), Ctrl (2) and Alt (4) state of the last mouse press on
    // "Repair" and on "Show Credit".
    int RepairShift = 0;
    int ShowCreditShift = 0;
    int CandidateShift = 0;
    // The LoTW username and password are given (blanks count as none);
    // else the operator is told which to specify.
    static bool LotWLoginGiven();
    // Set while one of the window's commands runs (with the command lock).
    bool Busy() const;

    // ---- comparison and candidates ----

    // How the current credit and the Log Page Display's current QSO stand
    // to each other, decided in this order.
    enum class DXCCCreditLinkage {
        NoCredit,            // the credit display holds no credit
        QSOLinkedToOther,    // the QSO names another credit
        Mutual,              // each names the other
        QSOOneSided,         // the QSO names the credit, the credit names no QSO
        CreditOneSided,      // the credit's snapshot is this QSO, which names no credit
        CreditLinkedToOther, // the credit names another QSO, this one names none
        Unlinked,            // neither names anything
    };
    // What the comparison reads of the pair: the credit's row and the
    // display's current row as stored, every text upper-cased but the two
    // entity codes; a missing or Null value is empty, an unreadable link
    // status 0.
    struct LinkagePair {
        bool credit = false; // the credit display holds a current credit
        QString number;
        qint16 linkStatus = 0;
        QString call, band, mode, date, countryCode, prefix;
        QString loggedCall, loggedBand, loggedMode, loggedBegin;
        QString qsoNumber, qsoCall, qsoBand, qsoMode, qsoBegin, qsoDXCCID, qsoPrefix, qsoPropMode;
    };
    // Which of the compared items differ (the entity: either code or prefix;
    // the begin: the day alone for a credit dated without a time; the band is
    // never compared for a SATELLITE credit).
    struct LinkageDifferences {
        bool call = false, entity = false, begin = false, mode = false, band = false;
    };
    static DXCCCreditLinkage DecideLinkage(const LinkagePair& pair);
    static LinkageDifferences CompareLinkage(const LinkagePair& pair);
    // Whether the QSO's mode counts for the credit's mode (CW, PHONE, DATA
    // by the mode table; SATELLITE by propagation mode SAT; no other mode).
    static bool ModeMatches(const QString& creditMode, const QString& qsoMode, const QString& qsoPropMode);
    // "(card)" for a number ending in C, "(LotW)" for L, "(error)" for any
    // other end, "" for no number.
    static QString CreditKindText(const QString& number);
    // The pair selected now.
    LinkagePair SelectedPair() const;

    // One Log Page Display filter of "Show QSO(s)" with its caption.
    struct CandidateStage {
        QString filter, caption;
    };
    // The filters "Show QSO(s)" tries in turn for a key state, each value a
    // bound literal: Alt alone the entity, Ctrl alone the callsign; else the
    // callsign on the credit's day (when its date reads as one), the
    // callsign, and the entity, each with the band and mode criteria.
    std::vector<CandidateStage> CandidateStages(int shift) const;

    // ---- comparison and candidates: end ----

    // ---- link commands, filter controls ----

    // The grade Link gives a credit linked to a QSO (DXCCCreditLinkStatus):
    // exact, minor when the callsign or the day (a credit dated alone) or
    // the begin (a credit with its time) differs, major when the band or
    // the mode group differs (a SATELLITE credit's mode is not compared).
    // The credit's values are trimmed; texts compare exactly, case included.
    static int LinkGrade(const QString& creditCall, const QString& creditDate, const QString& creditBand,
                         const QString& creditMode, const QString& qsoCall, const QString& qsoBegin,
                         const QString& qsoBand, const QString& qsoMode);
    // The filter controls' handlers: each change filters the credits again;
    // Enter in a callsign box filters (the key swallowed), any other key is
    // typed in upper case.
    void DXCCCreditPrefixFilterCombo_Click();
    void DXCCCreditBandFilterCombo_Click();
    void DXCCCreditModeFilterCombo_Click();
    void DXCCCreditDupFilterCheck_Click(int index);
    void DXCCCreditLinkFilterCheck_Click(int index);
    void DXCCCreditCallsignFilter_KeyPress(int& keyAscii);
    void DXCCCreditLoggedCallsignFilter_KeyPress(int& keyAscii);

    // ---- link commands, filter controls: end ----

private:
    // ---- comparison and candidates private ----
    // The number of credits the display holds (the recordset's own keyset,
    // read without a query on each move); 0 when it cannot be read.
    bool creditsHeld() const;
    // The comparison's body; true when the credit's link was removed and
    // the candidate search is to follow.
    bool compareSelection();
    // Sets the frames' captions, the buttons and the Dup box of a case.
    struct LinkageLook;
    void applyLook(const LinkageLook& look, const QString& kind);
    void markDifferences(const LinkageDifferences& differences, bool mutual);

    // ---- link commands, filter controls private ----
    void wireFilterControls();
    // The credit filter applied again from the controls.
    static void applyCreditFilter();
    void callsignFilterKeyPress(int& keyAscii);

    friend class DXCCCreditCommand;
    bool busy_ = false;
    void placeControls();
    void wireCommands();
    void buildModeLists();
    void Form_Load();
    void Form_QueryUnload(int& cancel, int unloadMode);
    void Form_Resize();
    void Form_Paint();
    void focusTrap();
    // The current credit's field as the panel shows it ("" without one).
    QString creditText(int field) const;
    bool creditShown() const;
    // Re-applies the credit filter when it names a field (upper case).
    void refilterWhenNaming(const QString& name);
    // Writes fields of the current credit and stores it.
    bool storeCredit(const std::initializer_list<std::pair<const char*, QString>>& values);
    // The current credit's snapshot of a QSO emptied, its LinkStatus 0.
    bool clearCreditLink();
    // Stores the current QSO after its item boxes were set; false when the
    // store did not take.
    bool saveCurrentQSO();
};

// The DXCC credits window's one instance.
DXCCCreditUI& dxccCreditUI();
