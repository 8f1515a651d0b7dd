// The QSL configuration window's options of the QSL queue: how the queue is
// filled (Add Needed, Add Requested, the request letter of outgoing cards)
// and how its files are written (QSL date format, frequency decimals, QSL
// routes that are no callsign).
#include "config/QSLSetup.h"

#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/Settings.h"
#include "platform/ui/Dialogs.h"

#include <functional>

namespace {

const QString kProgram = QStringLiteral("Varnoke");
const QString kQSLSection = QStringLiteral("QSL");
const QString kConfigurationSection = QStringLiteral("Configuration");

// The position is part of the stored key: index 1, WAZ, is kept as "AddNeededAward1". Reordering
// the names would attach stored choices to other awards, and index 1 is also what the click
// handler tests for its warning. The loops run to 11, the number of names.
const char* const kAwards[] = {"DXCC", "WAZ", "CQ DX", "WPX", "IOTA", "VUCC", "WAC", "USA-CA", "CQ Field", "WAS", "TRGA"};
// The position itself is stored as the chosen format, so these captions must keep their order too.
const char* const kDateFormats[] = {"dd-mmm-yy (local month abbreviations)", "dd-mmm-yy (English month abbreviations)",
                                    "yyyy-mm-dd (ISO 8601)"};

// The check boxes kept under their own names, with their sections and defaults.
struct StoredCheck {
    // A pointer to a member, so that one constant table serves whichever window object it is
    // applied to with this->*.
    platform::forms::CheckBox QSLSetup::*box;
    const char* key;
    // False puts the key in section "QSL", true in "Configuration". The fallback is the state used
    // when no value is stored.
    bool configuration = false;
    int fallback = 0;
};
// Loading and wiring both walk this table, so a plain stored check box needs only a row here. Rows
// that leave out the last value start unchecked; AddNeededAllQSOs alone starts checked.
const StoredCheck kQSLChecks[] = {
    {&QSLSetup::SayPleaseIfNotConfirmedCheck, "SayPleaseIfNotConfirmed"},
    {&QSLSetup::AddNeededSetQSLSentViaBuroCheck, "AddNeededSetQSLViaBuro", true},
    {&QSLSetup::AddNeededSetQSLSentViaDirectCheck, "AddNeededSetQSLViaDirect", true},
    {&QSLSetup::AddNeededSetQSLSentViaElectronicCheck, "AddNeededSetQSLViaElectronic", true},
    {&QSLSetup::AddNeededSetQSLSentViaReplyCardCheck, "AddNeededSetQSLViaReplyCard", true},
    {&QSLSetup::AddNeededAllQSOs, "AddNeededAllQSOs", true, 1},
    {&QSLSetup::AddNeededAllQSOsMgr, "AddNeededAllQSOsMgr", true},
    {&QSLSetup::AddRequestedNoDupBandModes, "AddRequestedNoDupBandModes", true},
    {&QSLSetup::LimitQSLViaToCallsignsCheck, "LimitQSLViaToCallsigns"},
};

// Add Needed's Sent Via family: at most one of the four is checked.
platform::forms::CheckBox QSLSetup::* const kAddNeededVias[] = {
    &QSLSetup::AddNeededSetQSLSentViaBuroCheck, &QSLSetup::AddNeededSetQSLSentViaDirectCheck,
    &QSLSetup::AddNeededSetQSLSentViaElectronicCheck, &QSLSetup::AddNeededSetQSLSentViaReplyCardCheck};

// The three Add Requested Sent Via boxes, kept in section "Configuration".
const StoredCheck kAddRequestedVias[] = {
    {&QSLSetup::AddRequestedSetQSLSentViaBuroCheck, "AddRequestedSetQSLViaBuro"},
    {&QSLSetup::AddRequestedSetQSLSentViaDirectCheck, "AddRequestedSetQSLViaDirect"},
    {&QSLSetup::AddRequestedSetQSLSentViaElectronicCheck, "AddRequestedSetQSLViaElectronic"},
};

QString awardKey(int index) { return QStringLiteral("AddNeededAward") + QString::number(index); }

// Anything other than 1 loads as unchecked, so a stored 2 gives 0.
int storedCheck(const QString& section, const QString& key, int fallback = 0) {
    return Common::GetIntegerSetting(kProgram, section, key, QString::number(fallback)) == 1 ? 1 : 0;
}

// Returns a reference to one of the two file-level constants, so nothing temporary is handed out.
const QString& sectionOf(const StoredCheck& stored) { return stored.configuration ? kConfigurationSection : kQSLSection; }

} // namespace

void QSLSetup::buildQueueOptions() {
    for (int index = 0; index < 11; ++index)
        AddNeededAwardCheck.add(index, AddNeededAwardsFrame.widget(), QString::fromLatin1(kAwards[index]));
    for (int index = 0; index < 3; ++index)
        QSLDateFormatButton.add(index, QSLDateFormatFrame.widget(), QString::fromLatin1(kDateFormats[index]));
}

void QSLSetup::wireQueueOptions() {
    // Gives each box a click that stores its value at once. The key and section are captured by
    // copy because they end with the loop pass, while the box is a member of the window and is
    // captured by reference.
    for (const StoredCheck& stored : kQSLChecks) {
        platform::forms::CheckBox& box = this->*stored.box;
        const QString key = QString::fromLatin1(stored.key);
        const QString section = sectionOf(stored);
        box.onClick = [&box, key, section] { Common::SaveSetting(kProgram, section, key, QString::number(box.value())); };
    }
    // Must follow the loop above: it takes the storing click set there and wraps it. In the
    // reverse order the plain storing click would replace the wrapper, and the four boxes would no
    // longer exclude one another.
    for (int which = 0; which < 4; ++which) {
        platform::forms::CheckBox& box = this->*kAddNeededVias[which];
        const std::function<void()> stores = box.onClick;
        box.onClick = [this, &box, which, stores] {
            // Only a box being checked clears the others. The click of a box being cleared finds
            // the value 0, skips this loop and just stores, so the calls do not go round in
            // circles.
            if (box.value() == 1)
                for (int other = 0; other < 4; ++other)
                    if (other != which)
                        (this->*kAddNeededVias[other]).setValue(0);
            stores();
        };
    }
    // One handler serves the whole array and receives the index of the box clicked.
    AddNeededAwardCheck.bind(&CheckBox::onClick, [this](int index) { AddNeededAwardCheck_Click(index); });
    for (int which = 0; which < 3; ++which)
        (this->*kAddRequestedVias[which].box).onClick = [this, which] { AddRequestedSetQSLSentVia_Click(which); };
    QSLDateFormatButton.bind(&OptionButton::onClick, [this](int index) { QSLDateFormatButton_Click(index); });
    // Digits and backspace only.
    QSLFilesFreqDecimals.onKeyPress = [](int& keyAscii) {
        if (keyAscii != 8 && (keyAscii < '0' || keyAscii > '9'))
            keyAscii = 0;
    };
    // Stores the text after each change, an empty text included, without waiting for the window to
    // close.
    QSLFilesFreqDecimals.onChange = [this] {
        Common::SaveSetting(kProgram, kQSLSection, QStringLiteral("QSLFileFreqPrecision"), QSLFilesFreqDecimals.text());
    };
}

// The stored values, put into the controls without storing them again.
void QSLSetup::loadQueueOptions() {
    try {
        for (const StoredCheck& stored : kQSLChecks) {
            platform::forms::CheckBox& box = this->*stored.box;
            // The click is taken out while the value is set and put back afterwards. Otherwise
            // loading would write the value back, and a Sent Via box loaded as checked would clear
            // the other three.
            const auto click = std::move(box.onClick);
            box.setValue(storedCheck(sectionOf(stored), QString::fromLatin1(stored.key), stored.fallback));
            box.onClick = click;
        }
        // Loaded without their clicks: the start-up gives no WAZ warning.
        for (int index = 0; index < 11; ++index) {
            const auto click = std::move(AddNeededAwardCheck[index].onClick);
            // Indexes 0 and 1, DXCC and WAZ, are checked when nothing is stored; the other nine
            // start unchecked.
            AddNeededAwardCheck[index].setValue(storedCheck(kConfigurationSection, awardKey(index), index <= 1 ? 1 : 0));
            AddNeededAwardCheck[index].onClick = click;
        }
        // The click of a box that is set clears the others; only a set box is put in.
        for (const StoredCheck& stored : kAddRequestedVias)
            if (storedCheck(kConfigurationSection, QString::fromLatin1(stored.key)) == 1)
                (this->*stored.box).setValue(1);
        const int format = Common::GetIntegerSetting(kProgram, kConfigurationSection, QStringLiteral("QSLDateFormat"),
                                                     QStringLiteral("1"));
        // Only 0 to 2 have a button. With any other stored number no button is set from here.
        if (QSLDateFormatButton.exists(format))
            QSLDateFormatButton[format].setValue(true);
        // As with the check boxes, the handler is set aside so that filling in the text does not
        // store it again.
        const auto change = std::move(QSLFilesFreqDecimals.onChange);
        QSLFilesFreqDecimals.setText(
            Common::GetStringSetting(kProgram, kQSLSection, QStringLiteral("QSLFileFreqPrecision"), QStringLiteral("3")));
        QSLFilesFreqDecimals.onChange = change;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("QSLSetup.loadQueueOptions"));
    }
}

// The warning is advice only: the choice is stored whether or not it appears. It comes up when WAZ
// is being checked while its progress display option is off, and not when the box is being
// cleared.
void QSLSetup::AddNeededAwardCheck_Click(int index) {
    try {
        if (index == 1 && AddNeededAwardCheck[1].value() == 1 && !Options::WAZProgressDisplayCheck())
            platform::Dialogs::current().msgBox(
                QStringLiteral("the Add Needed function will not populate the QSL Queue with QSOs whose confirmation is "
                               "needed for WAZ awards because Realtime Award Tracking for WAZ awards is currently "
                               "disabled"),
                platform::vbOKOnly, QStringLiteral("Varnoke Add Needed configuration"));
        Common::SaveSetting(kProgram, kConfigurationSection, awardKey(index),
                            QString::number(AddNeededAwardCheck[index].value()));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("QSLSetup.AddNeededAwardCheck_Click"));
    }
}

void QSLSetup::QSLDateFormatButton_Click(int index) {
    try {
        Common::SaveSetting(kProgram, kConfigurationSection, QStringLiteral("QSLDateFormat"), QString::number(index));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("QSLSetup.QSLDateFormatButton_Click"));
    }
}

// Checking one of the three clears the other two; each box's state is stored.
void QSLSetup::AddRequestedSetQSLSentVia_Click(int which) {
    try {
        platform::forms::CheckBox& box = this->*kAddRequestedVias[which].box;
        // Clearing another box leads to this same handler with the value 0, which skips the loop
        // and stores "0" under that box's own key. If Buro was checked and Direct is clicked,
        // Buro's 0 is stored first and Direct's 1 after it.
        if (box.value() == 1)
            for (int other = 0; other < 3; ++other)
                if (other != which)
                    (this->*kAddRequestedVias[other].box).setValue(0);
        // Reached for checked and cleared boxes alike, so a box the operator clears by hand is
        // stored as 0 and none of the three need be checked.
        Common::SaveSetting(kProgram, kConfigurationSection, QString::fromLatin1(kAddRequestedVias[which].key),
                            QString::number(box.value()));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("QSLSetup.AddRequestedSetQSLSentVia_Click"));
    }
}
