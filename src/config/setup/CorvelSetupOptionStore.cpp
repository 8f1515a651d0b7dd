// Debug logging, the Online QSL panel's Club Log and QRZ frames, the report
// frequency precision and the QSL message lists of the configuration window.
#include "config/setup/CorvelSetup.h"

#include "capture/Capture.h"
#include "common/ErrorLog.h"
#include "common/Link.h"
#include "common/Settings.h"
#include "common/WebShell.h"
#include "config/options/OptionTable.h"
#include "config/ConfigNotices.h"
#include "config/qslsetup/QSLSetup.h"
#include "config/qslsetup/messages/QSLMessagesPage.h"
#include "config/setup/SetupOptionRows.h"
#include "logdb/Items.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "platform/forms/EventLoop.h"
#include "platform/forms/Keys.h"
#include "qsl/address/AddressEditor.h"

#include <QComboBox>
#include <QLineEdit>
#include <QStringList>

namespace {

const QString kStoreApp = QStringLiteral("Varnoke");
// Used by the saves in this file except the sort order's, which goes to the SQLFilters section.
const QString kStoreSection = QStringLiteral("Configuration");

// The key of QSL message candidate k (1-8).
QString candidateKey(int k) {
    // The stored number lags the candidate's by one, because the first has a key without a digit:
    // candidate 2 is QSLMsgCandidate1 and candidate 8 is QSLMsgCandidate7.
    return k == 1 ? QStringLiteral("QSLMsg") : QStringLiteral("QSLMsgCandidate") + QString::number(k - 1);
}

// The test is for a refused value being shown, not for loading as such, so changes made by an
// ordinary load do pass through to the store.
void saveUnlessLoading(const QString& key, const QString& value) {
    // The start-up load's change writes back what it read; a stored value
    // the load refused stays stored until the operator changes the control.
    if (!OptionTable::ShowingRefused())
        Common::SaveSetting(kStoreApp, kStoreSection, key, value);
}

} // namespace

// Adds the array elements before anything subscripts them: SelectQSLMessage needs the first
// button, and the tooltip table takes the addresses of single elements.
void CorvelSetup::buildOptionStore() {
    UpdateReviewQSLMsgsCmd.add(0, DefaultQSLMessageFrame.widget(), QStringLiteral("Update Candidate Message"));
    UpdateReviewQSLMsgsCmd.add(1, DefaultQSLMessageFrame.widget(), QStringLiteral("Review Candidate Messages"));
    UpdateReviewQSLMsgsCmd[1].setToolTipText(
        QStringLiteral("click to display candidate QSL messages on the QSL Configuration window's QSL Msgs tab"));
    UpdateReviewQSLMsgsCmd.bind(&platform::forms::CommandButton::onClick,
                                [this](int index) { UpdateReviewQSLMsgsCmd_Click(index); });
    // 0 stands for no candidate, so the Update button starts disabled and without a number until
    // fillQSLMessageLists applies the stored selection.
    SelectQSLMessage(0);
    const char* const iotaCategories[] = {"Mixed", "HF", "VHF"};
    const char* const iotaTips[] = {"Mixed IOTA", "the HF Category", "the VHF Category"};
    for (int i = 0; i < 3; ++i)
        IOTABandCheck.add(i, IOTAOptionsFrame.widget(), QString::fromLatin1(iotaCategories[i]))
            .setToolTipText(QStringLiteral("when checked, generated IOTA progress reports will show progress towards ") +
                            QString::fromLatin1(iotaTips[i]));
    // The element number is what ChronOrder_Click stores and sends out: 0 for ascending, 1 for
    // descending.
    ChronOrder.add(0, ChronOrderFrame.widget(), QStringLiteral("Ascending"));
    ChronOrder.add(1, ChronOrderFrame.widget(), QStringLiteral("Descending"));
    const QString chronTip = QStringLiteral("the UTC sort, and the sorts made after the eQSL and LoTW synchronisations, "
                                            "place the newest QSOs at the ");
    ChronOrder[0].setToolTipText(chronTip + QStringLiteral("bottom of the Log Page Display"));
    ChronOrder[1].setToolTipText(chronTip + QStringLiteral("top of the Log Page Display"));
    ChronOrder.bind(&OptionButton::onClick, [this](int index) { ChronOrder_Click(index); });
    // Element 1 is added before element 0. The numbers, not the order of adding, identify the
    // buttons, and the tooltip table below relies on them.
    CallbookLocationPreference.add(1, CallbookLocationPreferenceFrame.widget(), QStringLiteral("Callbook"));
    CallbookLocationPreference.add(0, CallbookLocationPreferenceFrame.widget(), QStringLiteral("Imported or received QSO"));
    BrowserPathname.onChange = [this] { BrowserPathname_Change(); };
    DisplaySecondsCheckbox.onClick = [this] { DisplaySecondsCheckbox_Click(); };
    DisplaySecondsCheckbox.setToolTipText(
        QStringLiteral("check to display seconds in time/date fields such as begin and end"));
    DistanceUnit[0].setToolTipText(QStringLiteral("display QSO distances in miles"));
    DistanceUnit[1].setToolTipText(QStringLiteral("display QSO distances in kilometers"));
    HideUnworkedTRGAGridsCheck.setToolTipText(
        QStringLiteral("when checked, the TRGA progress report will not separately  list unworked  TRGA grid squares "
                       "and unconfirmed TRGA grid squares"));
    WAEDXCheck.setToolTipText(QStringLiteral("when checked, 160m and 80m QSOs count as 2 band points in WAE award "
                                             "progress; when unchecked, 160m and 80m QSOs count as 1 band point"));
    struct Tip {
        platform::forms::Control* control;
        const char* text;
    };
    // Holds pointers to the controls, so each array element named here must exist before the table
    // is built.
    const Tip tips[] = {
        {&HighlightCaptureMatchCheck, "when checked, highlight QSOs in the Log Page Display whose callsign frequency and "
                                      "mode match that of the Capture window"},
        {&DirectSubdivisionEntry, "when checked, Primary and Secondary Administrative Subdivision codes can be directly "
                                  "entered in the Main window's Awards panel; when unchecked, they must be chosen from "
                                  "selectors"},
        {&DefaultFocusButton[1], "place the mouse cursor in the Filter panel textbox after completing an operation on the "
                                 "Main window's Log QSOs tab"},
        {&DefaultFocusButton[0], "place the mouse cursor in the QSO panel's Call textbox after completing an operation on "
                                 "the Main window's Log QSOs tab"},
        {&AutoProgressRecomputeCheck, "when checked, Varnoke recomputes the current Log's realtime award tracking "
                                      "information when a QSO is deleted or its progress is reduced"},
        {&UseUSCallAreasCheck, "if checked, callsigns of US stations will be used to deduce CQ and ITU zones if more "
                               "precise information (previous QSOs, state, ARRL section, Callbook) is unavailable and the "
                               "call area fits entirely in the zone"},
        {&CountLotWCheck, "if checked, QSOs confirmed via LotW are included in  CQ DX, CQ Fields, CQ WAZ, and Maidenhead "
                          "Grids award progress "},
        {&CounteQSLCheck, "if checked, QSOs confirmed via eQSL are included in DXCC, VUCC, WAS, WAC, and Maidenhead Grid "
                          "award progress"},
        {&CallbookAutoFill, "check if you want Varnoke to automatically populate the fields of a new QSO with information "
                            "obtained from the selected callbook"},
        {&DOKCheck, "when checked, Varnoke provides the ability to select DARC DOKs by full name"},
        {&CQWAECheck, "when checked, Varnoke provides the ability to select CQ, DARC, and Holyland regions by full name"},
        {&MainDualColumns, "check to display the Main window's panels in two columns"},
        {&CallbookLocationPreference[0], "If the imported or received QSO and Callbook both specify valid location "
                                         "information, use the location information specified in the imported or "
                                         "received QSO"},
        {&CallbookLocationPreference[1], "If the imported or received QSO and Callbook both specify valid location "
                                         "information, use the location information specified in the Callbook for the "
                                         "QSO's callsign"},
    };
    for (const Tip& tip : tips)
        tip.control->setToolTipText(QString::fromLatin1(tip.text));
    // Saving this box hangs on a key release, so showing 3 here does not write it to the store.
    ReportFreqDecimals.setText(QStringLiteral("3"));
    LogDebugInfo.onClick = [this] { LogDebugInfo_Click(); };
    DisplayClubQRZCheck.onClick = [this] { DisplayClubQRZCheck_Click(); };
    ReportFreqDecimals.onKeyUp = [this](int& keyCode, int shift) { ReportFreqDecimals_KeyUp(keyCode, shift); };
    // Digits and backspace only; the readers hold the value to 3-6.
    ReportFreqDecimals.onKeyPress = platform::forms::keys::keepDigits;
    QSLMsg.onClick = [this] { QSLMsg_Click(); };
    ReportFreqDecimals.setToolTipText(
        QStringLiteral("number of frequency decimal digits in progress and submission reports (3 to 6)"));
    QSLMsg.setToolTipText(QStringLiteral(
        "default QSL Message   (new QSO records are initialized with this QSL Message)"));
}

// Switches debugging for the running program before saving, so a failed save still leaves the
// choice in force for this session. Any value other than 1 counts as off in both places.
void CorvelSetup::LogDebugInfo_Click() {
    try {
        Common::SetDebug(LogDebugInfo.value() == 1);
        saveUnlessLoading(QStringLiteral("DiagMode"), LogDebugInfo.value() == 1 ? QStringLiteral("1") : QStringLiteral("0"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.LogDebugInfo_Click"));
    }
}

// Saves the choice, then has the Online QSL panel laid out anew. exists(2) is asked before the
// element is read, so this also works when the panel's switch has not been created; the panel then
// counts as hidden and just the layout runs.
void CorvelSetup::DisplayClubQRZCheck_Click() {
    try {
        saveUnlessLoading(QStringLiteral("DisplayClubQRZ"), QString::number(DisplayClubQRZCheck.value()));
        // A shown Online QSL panel is hidden as a plain click hides it (the
        // window gives up its old height) and shown again with its new one
        // (the window grows by that).
        const bool shown = LogFrameVisible.exists(2) && LogFrameVisible[2].value() == 1;
        SetLogFrameVisibleShift(0);
        if (shown)
            LogFrameVisible[2].setValue(0);
        // Has to stay between the hide and the show. Laid out earlier, the window would give up
        // the new height instead of the old one, and its size would drift with each click.
        layoutOnlineQSLPanel();
        if (shown)
            LogFrameVisible[2].setValue(1);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.DisplayClubQRZCheck_Click"));
    }
}

// Sends the box's state out and leaves the layout to whoever is connected.
// DisplayClubQRZCheck_Click shows the panel again right after this returns, so the receiver must
// run directly; a queued connection would come too late.
void CorvelSetup::layoutOnlineQSLPanel() {
    emit configNotices().onlineQSLClubQRZShown(DisplayClubQRZCheck.value() == 1);
}

// Stores the raw text at each key release, without checking the range: an emptied box or a 9 is
// saved as it stands, and whoever reads the key has to limit it.
void CorvelSetup::ReportFreqDecimals_KeyUp(int&, int) {
    try {
        Common::SaveSetting(kStoreApp, kStoreSection, QStringLiteral("ReportFreqPrecision"), ReportFreqDecimals.text());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.ReportFreqDecimals_KeyUp"));
    }
}

// Rebuilds the three message lists from the values in optionLoad_, so the option load must have
// run first. The blank entry at position 0 pushes candidate k to position k, and the rest of the
// message code relies on list index and candidate number being the same.
void CorvelSetup::fillQSLMessageLists() {
    // An unknown key, or a row beyond the loaded values, gives an empty string. The lists
    // therefore keep their nine entries and later candidates do not move up.
    auto loaded = [&](const QString& key) {
        const int row = SetupOptionRows::RowOf(kStoreSection, key);
        return row >= 0 && static_cast<size_t>(row) < optionLoad_.values.size() ? optionLoad_.values[static_cast<size_t>(row)]
                                                                                : QString();
    };
    QStringList entries{QString()};
    for (int k = 1; k <= 8; ++k)
        entries << loaded(candidateKey(k));
    platform::forms::ComboBox& captureList = capture().QSLMsg;
    platform::forms::ComboBox& editorList = addressEditor().QSLMessage;
    // The three lists get the same entries in the same order, so one index selects the same
    // message in each of them.
    for (platform::forms::ComboBox* list : {&QSLMsg, &captureList, &editorList}) {
        list->clear();
        for (const QString& entry : entries)
            list->addItem(entry);
    }
    emit configNotices().qslMessageEntriesChanged(entries);

    // -1 selects none; the row refuses anything outside -1 to 8.
    selectedQSLMessage_ = loaded(QStringLiteral("QSLMessageIndex")).toInt();
    // A stored index that is not a number has become 0 through toInt, which selects the blank
    // entry.
    for (platform::forms::ComboBox* list : {&QSLMsg, &captureList, &editorList})
        list->setListIndex(selectedQSLMessage_);
    // Brings the Update button into line with the restored selection; for -1 and 0 it is disabled.
    SelectQSLMessage(selectedQSLMessage_);
}

// Takes over the operator's choice: cuts the text to the field's size, remembers the index,
// mirrors it in the Capture window, adjusts the Update button and saves the index.
void CorvelSetup::QSLMsg_Click() {
    try {
        // Selections made while the window is still being set up, such as the one in
        // fillQSLMessageLists, must not be mirrored or saved as a choice.
        if (!CorvelModule::GetSetupLoaded())
            return;
        // A size of 0 or less sets no limit. With a size of 50, a message of 60 characters keeps
        // its first 50.
        const int width = CorvelModule::QSOFieldSize(Item::QSLMsg);
        if (width > 0 && QSLMsg.text().size() > width)
            QSLMsg.setText(QSLMsg.text().left(width));
        selectedQSLMessage_ = QSLMsg.listIndex();
        platform::forms::ComboBox& captureList = capture().QSLMsg;
        // Guards against a Capture list that is shorter than this one. An index of -1 passes the
        // test and clears the selection there too.
        if (selectedQSLMessage_ < captureList.listCount())
            captureList.setListIndex(selectedQSLMessage_);
        SelectQSLMessage(selectedQSLMessage_);
        Common::SaveSetting(kStoreApp, kStoreSection, QStringLiteral("QSLMessageIndex"),
                            QString::number(selectedQSLMessage_));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.QSLMsg_Click"));
    }
}

// Adjusts just the Update button; callers keep selectedQSLMessage_ themselves. Index 3 gives
// "Update Candidate Message #3", while -1, 0 or anything above 8 drops the number and disables the
// button.
void CorvelSetup::SelectQSLMessage(int index) {
    platform::forms::CommandButton& update = UpdateReviewQSLMsgsCmd[0];
    const bool candidate = index >= 1 && index <= 8;
    const QString number = candidate ? QStringLiteral(" #") + QString::number(index) : QString();
    update.setCaption(QStringLiteral("Update Candidate Message") + number);
    update.setToolTipText(QStringLiteral("click to update candidate QSL Message") + number);
    update.setEnabled(candidate);
}

// Element 1 opens the page where the candidates are edited. Element 0 writes the selector's edited
// text into the candidate last selected, by way of that page's box, so storing and spreading the
// text stay in one place.
void CorvelSetup::UpdateReviewQSLMsgsCmd_Click(int index) {
    try {
        if (index == 1) {
            // The candidates themselves, on the QSL configuration's "QSL Msgs" page.
            QSLSetup& window = qslSetup();
            // The tab is chosen before the window is shown, so it appears with the right page in
            // front.
            window.ConfigSetupTab.setTab(11);
            window.show();
            window.setWindowState(0);
            return;
        }
        // The candidate last selected, whose text the operator may have edited.
        const int k = selectedQSLMessage_;
        // k is a copy, so the steps below stay with one candidate even if the events they raise
        // change selectedQSLMessage_. The blank entry, 0, and no selection, -1, have no candidate
        // box and end here.
        if (index != 0 || k < 1 || k > 8)
            return;
        // The candidate's box on the QSL configuration window takes the
        // selector's text; its change stores it and updates every list.
        qslSetup().messagesPage().QSLMsgCandidate[k - 1].setText(QSLMsg.text());
        // Lets pending events from the text change run before the entry is selected again.
        platform::forms::doEvents();
        // Updating the lists can lose the selection, so the candidate is selected once more. The
        // test covers a list shorter than expected; with the usual nine entries, 8 still passes.
        if (k < QSLMsg.listCount())
            QSLMsg.setListIndex(k);
        // The caret after the text, for the next edit.
        if (QLineEdit* line = QSLMsg.comboBox()->lineEdit())
            line->setCursorPosition(static_cast<int>(line->text().size()));
    } catch (const std::exception& e) {
        // The selection is added to the report because the failing step depends on which candidate
        // was being updated.
        Common::ReportError(e, QStringLiteral("CorvelSetup.UpdateReviewQSLMsgsCmd_Click, QSLMsgIndex = ") +
                                   QString::number(selectedQSLMessage_));
    }
}

// Each edit takes effect in the running program at once, also when the load fills the box, which
// is how a stored path comes into use. The save comes second and may be skipped.
void CorvelSetup::BrowserPathname_Change() {
    try {
        Common::SetBrowserPathname(BrowserPathname.text());
        saveUnlessLoading(QStringLiteral("BrowserPathname"), BrowserPathname.text());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.BrowserPathname_Change"));
    }
}

// The order is announced even when its save is skipped, so listeners follow what the buttons show.
// The second argument tells them whether the window has finished loading.
void CorvelSetup::ChronOrder_Click(int index) {
    try {
        Common::DebugLog(QStringLiteral("CorvelSetup.ChronOrder_Click, Index = ") + QString::number(index));
        // The same test as in saveUnlessLoading, written out because that helper is fixed to the
        // Configuration section.
        if (!OptionTable::ShowingRefused())
            Common::SaveSetting(kStoreApp, QStringLiteral("SQLFilters"), QStringLiteral("ChronSort"), QString::number(index));
        // Never re-sorted while the window loads, so never at start-up.
        emit configNotices().chronSortChanged(index, CorvelModule::GetSetupLoaded());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.ChronOrder_Click"));
    }
}
