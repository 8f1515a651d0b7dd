// The Contest tab of the configuration window: contest mode and its
// companions, the contest ID with its Cabrillo contest, the TX serial number
// and the Cabrillo header details.
#include "config/setup/CorvelSetup.h"

#include "adif/cabrillo/Cabrillo.h"
#include "adif/import/ImportNotices.h"
#include "capture/Capture.h"
#include "common/ErrorLog.h"
#include "common/TextHelpers.h"
#include "logdb/qso/QSOEditState.h"
#include "platform/forms/EventLoop.h"
#include "platform/ui/Dialogs.h"
#include "tools/AdvancedFilter.h"

#include <utility>

namespace {

// Runs the contest settings and keeps them in step with the Capture window, the Cabrillo data and
// the program's caption. buildContest creates the option boxes and attaches the handlers;
// InitializeContestCombos fills the lists from Cabrillo. A contest ID, whether typed, picked or
// placed in ContestIDDDE, goes through ContestNameCombo_Change, which passes it on. Contest mode,
// option 0, and AutoSetDateTimeCheck hold each other in line: turning the first on checks the
// second, and unchecking the second turns the first off.
struct ContestOptionText {
    // The handlers address options 0 and 3 by this number, so a row may move within the table but
    // must keep its index.
    int index;
    const char* caption;
    const char* toolTip;
};

constexpr ContestOptionText kContestOptions[] = {
    {0, "Contest mode", "check to enable or disable Contest mode, and set Run mode to the same value as Contest-mode"},
    {1, "Increment TX Serial#", "check to increment the Contest TX serial# after each QSO (if its a numeric value)"},
    {2, "Place focus in RX# on DX spot activation",
     "check to place focus in the Capture window's RX# item when a DX spot is activated in Pelvatch, Quindle, or "
     "Haldrick"},
    {3, "Don't log Capture contest info if contest mode disabled",
     "check to not log the Capture window's Contest, TX#, and RX# items when not in Contest mode"},
    {4, "Insert this Contest ID into QSOs received from other applications that don't specify a Contest ID",
     "check to use the specified Contest ID in QSOs that don't specify a Contest ID that are received from other "
     "applications"},
};

// These limits are checked at key presses; a text set by code, such as the copy in
// ContestIDDDE_Change, does not pass through them.
constexpr int kContestIDLimit = 32;
constexpr int kTXSerialNumberLimit = 16;
constexpr int kBackspace = 8;

// Typed text beyond the limit is dropped; Backspace always goes through.
void limitTypedLength(const QString& text, int limit, int& keyAscii) {
    // The text is the content before the key takes effect: with a limit of 32, a key typed at 31
    // characters makes 32, and the next one is dropped.
    if (keyAscii != kBackspace && text.size() >= limit)
        keyAscii = 0;
}

} // namespace

void CorvelSetup::buildContest() {
    for (const ContestOptionText& option : kContestOptions) {
        ContestOptionCheck.add(option.index, ContestPage, QString::fromLatin1(option.caption));
        ContestOptionCheck[option.index].setToolTipText(QString::fromLatin1(option.toolTip));
    }
    ContestNameCombo.setToolTipText(QStringLiteral("Contest Identifier (stored with each QSO if in Contest mode)"));
    ContestTXSerialNumber.setToolTipText(
        QStringLiteral("Next transmit serial number or exchange  (stored with each QSO if in Contest mode)"));
    ResetTXSerialNumberCmd.setToolTipText(QStringLiteral("click to set the TX serial# to 1"));
    TxExchange.setToolTipText(QStringLiteral(
        "Fixed text for State QSO party or Sweepstakes Cabrillo logs (see online documentation for details)"));
    // Not for the user: a text placed in this hidden box is copied to ContestNameCombo by its
    // change handler.
    ContestIDDDE.setVisible(false);
    ContestTXSerialNumber.setText(QStringLiteral("1"));

    CabrilloContestName.setToolTipText(QStringLiteral("Contest name (for Cabrillo header)"));
    myARRLSection.setToolTipText(QStringLiteral("Operator's ARRL section (abbreviation)"));
    const std::pair<platform::forms::Control*, const char*> headerTips[] = {
        {&MyGrid, "Operator's Gridsquare"},
        {&MyState, "Operator's US State or Canadian Province (2-letter abbreviation)"},
        {&myIOTA, "Operator's IOTA Island Name"},
        {&myCQZone, "Operator's 2-digit CQ Zone"},
        {&MyRDA, "Operator's RDA number"},
        {&myFirstName, "Operator's first name"},
        {&myFullName, "Submitter's full name (for Cabrillo header)"},
        {&myAddress, "Submitter's full postal address  (for Cabrillo header)"},
        {&myCategory, "Category"},
        {&mySoapBox, "Soapbox (for Cabrillo header)"},
        {&myClub, "Contest/Radio club name (for Cabrillo header)"},
        {&myOperators, "Contest operator callsigns (for Cabrillo header)"},
        {&myOfftimeBegin, "Off time begin date and time (yyyy-mm-dd nnnn)"},
        {&myOfftimeEnd, "Off time end date and time (yyyy-mm-dd nnnn)"},
    };
    for (const auto& [box, tip] : headerTips)
        box->setToolTipText(QString::fromLatin1(tip));

    // This order is shared by the labels and tips below and by the array of the same name in
    // InitializeContestCombos. Moving an entry in one place would put a label or a list on the
    // wrong selector, and adding one means raising the loop's 9.
    platform::forms::ComboBox* const categories[] = {&myCategoryAssisted, &myOperatorCategory, &myStationCategory,
                                                     &MyPowerCategory,    &MyBandCategory,     &MyModeCategory,
                                                     &myTimeCategory,     &myTransmitterCategory, &myOverlayCategory};
    const char* const categoryLabels[] = {"Assisted", "Operator", "Station", "Power",  "Band",
                                          "Mode",     "Time",     "Transmitter", "Overlay"};
    const char* const categoryTips[] = {"Category-Assisted", "Category-Operator", "Category-Station",
                                        "Category-Power",    "Category-Band",     "Category-Mode",
                                        "Category-Time",     "Category-Transmitter", "Category-Overlay"};
    for (int c = 0; c < 9; ++c) {
        CategoryLabel.add(c, CabrilloCategoryFrame.widget(), QString::fromLatin1(categoryLabels[c]));
        categories[c]->setToolTipText(QString::fromLatin1(categoryTips[c]));
    }

    ContestOptionCheck.bind(&platform::forms::CheckBox::onClick, [this](int index) { ContestOptionCheck_Click(index); });
    ContestNameCombo.onChange = [this] { ContestNameCombo_Change(); };
    ContestNameCombo.onClick = [this] { ContestNameCombo_Click(); };
    ContestNameCombo.onKeyPress = [this](int& keyAscii) { ContestNameCombo_KeyPress(keyAscii); };
    ContestNameCombo.onKeyUp = [this](int& keyCode, int shift) { ContestNameCombo_KeyUp(keyCode, shift); };
    ContestTXSerialNumber.onKeyPress = [this](int& keyAscii) { ContestTXSerialNumber_KeyPress(keyAscii); };
    ContestIDDDE.onChange = [this] { ContestIDDDE_Change(); };
    ResetTXSerialNumberCmd.onClick = [this] { ResetTXSerialNumberCmd_Click(); };
    RunCheck.onClick = [this] { RunCheck_Click(); };
    AutoSetDateTimeCheck.onClick = [this] { AutoSetDateTimeCheck_Click(); };
}

// Options 0 and 3 have an immediate effect; a click on 1, 2 or 4 does nothing here. The mode is
// read from option 0 whichever box was clicked.
void CorvelSetup::ContestOptionCheck_Click(int index) {
    try {
        const bool contestMode = ContestOptionCheck[0].value() == 1;
        switch (index) {
        case 0: {
            if (contestMode)
                AutoSetDateTimeCheck.setValue(1);
            // Run follows contest mode in both directions. RunCheck_Click finds no cause for its
            // reminder here, as that needs Run off while contest mode is on.
            RunCheck.setValue(contestMode ? 1 : 0);
            UpdateCaptureContestItems();
            CorvelModule::UpdateCaption(QString());
            Capture& window = capture();
            // The Capture window has a contest check of its own. Setting it just when it differs
            // stops the two boxes from answering each other's changes.
            if ((window.ContestCheck.value() == 1) != contestMode) {
                window.ContestCheck.setValue(contestMode ? 1 : 0);
                // Handles waiting events before going on, so other handlers can run here and
                // change the controls; nothing read earlier is used after this point.
                platform::forms::doEvents();
            }
            break;
        }
        case 3:
            UpdateCaptureContestItems();
            break;
        default:
            break;
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.ContestOptionCheck_Click"));
    }
}

void CorvelSetup::UpdateCaptureContestItems() {
    try {
        // False in one case: option 3 checked and contest mode off. With option 3 checked and
        // contest mode on, or with option 3 unchecked, the items stay enabled.
        const bool enabled = ContestOptionCheck[3].value() != 1 || ContestOptionCheck[0].value() == 1;
        Capture& window = capture();
        window.Contest.setEnabled(enabled);
        window.ContestTX.setEnabled(enabled);
        window.ContestRX.setEnabled(enabled);
        window.ContestLabel.setEnabled(enabled);
        // Stays enabled in that case too, or contest mode could not be switched back on from the
        // Capture window.
        window.ContestCheck.setEnabled(true);
        window.TestLabel.setEnabled(enabled);
        window.TXNumberLabel.setEnabled(enabled);
        window.RXNumberLabel.setEnabled(enabled);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.UpdateCaptureContestItems"));
    }
}

// A new ID takes effect here: the Cabrillo header's name is overwritten, Cabrillo is told, and the
// caption is rebuilt last, after both have the ID. An empty text is passed on the same way.
void CorvelSetup::ContestNameCombo_Change() {
    try {
        const QString contest = ContestNameCombo.text();
        CabrilloContestName.setText(contest);
        Cabrillo::SetContest(contest);
        CorvelModule::UpdateCaption(QString());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.ContestNameCombo_Change"));
    }
}

void CorvelSetup::ContestNameCombo_Click() {
    try {
        ContestNameCombo_Change();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.ContestNameCombo_Click"));
    }
}

void CorvelSetup::ContestNameCombo_KeyPress(int& keyAscii) {
    limitTypedLength(ContestNameCombo.text(), kContestIDLimit, keyAscii);
}

void CorvelSetup::ContestTXSerialNumber_KeyPress(int& keyAscii) {
    limitTypedLength(ContestTXSerialNumber.text(), kTXSerialNumberLimit, keyAscii);
}

void CorvelSetup::ContestNameCombo_KeyUp(int keyCode, int shift) {
    Q_UNUSED(keyCode);
    Q_UNUSED(shift);
    try {
        CorvelModule::UpdateCaption(QString());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.ContestNameCombo_KeyUp"));
    }
}

void CorvelSetup::ContestIDDDE_Change() {
    try {
        ContestNameCombo.setText(ContestIDDDE.text());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.ContestIDDDE_Change"));
    }
}

void CorvelSetup::ResetTXSerialNumberCmd_Click() {
    try {
        ContestTXSerialNumber.setText(QStringLiteral("1"));
        ContestTXSerialNumber.setFocus();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.ResetTXSerialNumberCmd_Click"));
    }
}

// Shows a reminder and leaves the choice as the user made it. Run off with contest mode on brings
// it up; Run on, or contest mode off, passes silently.
void CorvelSetup::RunCheck_Click() {
    try {
        if (RunCheck.value() != 1 && ContestOptionCheck[0].value() == 1)
            platform::Dialogs::current().msgBox(
                QStringLiteral("reminder: Contest Mode is currently enabled; as a result, Run Mode will be enabled "
                               "when Varnoke next starts"),
                platform::vbOKOnly, CorvelModule::GetProgramName());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.RunCheck_Click"));
    }
}

void CorvelSetup::AutoSetDateTimeCheck_Click() {
    try {
        // The flag comes from the mouse-down handler, which sees the box before it changes; a left
        // press that takes the box from 0 to 1 leaves it false, and the log display's sort order
        // is not touched.
        if (AutoSetDateTimeMouseUncheck)
            SortByUniqueQSONumber();
        if (AutoSetDateTimeCheck.value() != 1)
            ContestOptionCheck[0].setValue(0);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.AutoSetDateTimeCheck_Click"));
    }
}

void CorvelSetup::InitializeContestCombos() {
    try {
        platform::forms::ComboBox* const categories[] = {&myCategoryAssisted, &myOperatorCategory, &myStationCategory,
                                                         &MyPowerCategory,    &MyBandCategory,     &MyModeCategory,
                                                         &myTimeCategory,     &myTransmitterCategory,
                                                         &myOverlayCategory};
        // Empties the selector and puts a blank row first, so that a choice can be taken back; the
        // entries follow from row 1. An empty list still gives the blank row.
        const auto fill = [](platform::forms::ComboBox& selector, const QStringList& entries) {
            selector.clear();
            selector.setText(QString());
            selector.addItem(QString());
            for (const QString& entry : entries)
                selector.addItem(entry);
        };
        fill(myARRLSection, Cabrillo::ARRLSectionCodes());
        // Lists are matched to selectors by position, so Cabrillo must give them in the order of
        // the array above and no more than nine; fewer would leave the later selectors untouched.
        const std::vector<Cabrillo::CategoryList>& lists = Cabrillo::CategoryLists();
        for (size_t c = 0; c < lists.size(); ++c)
            fill(*categories[c], lists[c].entries);

        // Appends without clearing first, unlike fill, so running the method twice would list the
        // IDs twice.
        ContestNameCombo.addItem(QString());
        for (const QString& id : Cabrillo::CabrilloContestIDs())
            ContestNameCombo.addItem(id);

        // Runs after the combo is complete and copies from it, so the receivers of
        // contestIDOffered and the advanced filter get the same IDs in the same order, the blank
        // one included.
        AdvancedFilter& filter = advancedFilter();
        for (int index = 0; index < ContestNameCombo.listCount(); ++index) {
            const QString entry = ContestNameCombo.list(index);
            emit importNotices().contestIDOffered(entry);
            filter.ContestNameCombo.addItem(entry);
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.InitializeContestCombos"));
    }
}
