// The QSL configuration window's options of the QSL queue: how the queue is
// filled (Add Needed, Add Requested, the request letter of outgoing cards)
// and how its files are written (QSL date format, frequency decimals, QSL
// routes that are no callsign).
#include "config/qslsetup/QSLSetup.h"

#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/Settings.h"
#include "config/options/OptionControls.h"
#include "config/qslsetup/QSLSetupOptionRows.h"
#include "logdb/LogDisplayNotices.h"
#include "platform/ui/Dialogs.h"
#include "platform/forms/Keys.h"

#include <functional>

namespace {

const QString kProgram = QStringLiteral("Varnoke");
const QString kQSLSection = QStringLiteral("QSL");
const QString kConfigurationSection = QStringLiteral("Configuration");

const char* const kAwards[] = {"DXCC", "WAZ", "CQ DX", "WPX", "IOTA", "VUCC", "WAC", "USA-CA", "CQ Field", "WAS", "TRGA"};
const char* const kDateFormats[] = {"dd-mmm-yy (local month abbreviations)", "dd-mmm-yy (English month abbreviations)",
                                    "yyyy-mm-dd (ISO 8601)"};

// Add Needed's Sent Via family: at most one of the four is checked.
platform::forms::CheckBox QSLSetup::* const kAddNeededVias[] = {
    &QSLSetup::AddNeededSetQSLSentViaBuroCheck, &QSLSetup::AddNeededSetQSLSentViaDirectCheck,
    &QSLSetup::AddNeededSetQSLSentViaElectronicCheck, &QSLSetup::AddNeededSetQSLSentViaReplyCardCheck};

// Add Requested's three: likewise.
platform::forms::CheckBox QSLSetup::* const kAddRequestedVias[] = {&QSLSetup::AddRequestedSetQSLSentViaBuroCheck,
                                                                   &QSLSetup::AddRequestedSetQSLSentViaDirectCheck,
                                                                   &QSLSetup::AddRequestedSetQSLSentViaElectronicCheck};

// Checking one box of a family clears the others; what they hold is
// written when the window unloads.
template <size_t N>
void wireFamily(QSLSetup& w, platform::forms::CheckBox QSLSetup::* const (&family)[N]) {
    for (size_t which = 0; which < N; ++which) {
        platform::forms::CheckBox& box = w.*family[which];
        box.onClick = [&w, &box, &family, which] {
            if (box.value() != 1)
                return;
            for (size_t other = 0; other < N; ++other)
                if (other != which)
                    (w.*family[other]).setValue(0);
        };
    }
}

QString awardKey(int index) { return QStringLiteral("AddNeededAward") + QString::number(index); }

} // namespace

void QSLSetup::buildQueueOptions() {
    for (int index = 0; index < 11; ++index)
        AddNeededAwardCheck.add(index, AddNeededAwardsFrame.widget(), QString::fromLatin1(kAwards[index]));
    for (int index = 0; index < 3; ++index)
        QSLDateFormatButton.add(index, QSLDateFormatFrame.widget(), QString::fromLatin1(kDateFormats[index]));
}

void QSLSetup::wireQueueOptions() {
    wireFamily(*this, kAddNeededVias);
    wireFamily(*this, kAddRequestedVias);
    AddNeededAwardCheck.bind(&CheckBox::onClick, [this](int index) { AddNeededAwardCheck_Click(index); });
    QSLDateFormatButton.bind(&OptionButton::onClick, [this](int index) { QSLDateFormatButton_Click(index); });
    // A set box brings the log pop-up menu's upload commands up to date; not
    // while the window loads, as the menu reads this window's options (the
    // main window brings it up to date as a log opens).
    UploadCallsignExclamationQSOs.onClick = [this] {
        if (UploadCallsignExclamationQSOs.value() == 1 && !OptionTable::Loading())
            logDisplayNotices().updatePopupLogMenu();
    };
    // Digits and backspace only.
    QSLFilesFreqDecimals.onKeyPress = platform::forms::keys::keepDigits;
    QSLFilesFreqDecimals.onChange = [this] {
        Common::SaveSetting(kProgram, kQSLSection, QStringLiteral("QSLFileFreqPrecision"), QSLFilesFreqDecimals.text());
    };
    // The rows written as they change that have no handler of their own.
    OptionControls::WindowControls controls(nullptr, this);
    for (const OptionTable::Row& row : QSLSetupOptionRows::Rows())
        if (row.option == Options::Key::AutoLotWcheck)
            controls.saveOnChange(row, QStringLiteral("QSLSetup.AutoLotWcheck_Click"));
}

// The stored values go into the controls as the operator would set them
// (the Sent Via families stay exclusive), without being stored again.
void QSLSetup::loadQueueOptions() {
    loadOptionRows(QSLSetupOptionRows::QueueOptions);
    try {
        const auto change = std::move(QSLFilesFreqDecimals.onChange);
        QSLFilesFreqDecimals.setText(
            Common::GetStringSetting(kProgram, kQSLSection, QStringLiteral("QSLFileFreqPrecision"), QStringLiteral("3")));
        QSLFilesFreqDecimals.onChange = change;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("QSLSetup.loadQueueOptions"));
    }
}

void QSLSetup::loadOptionRows(int group) {
    OptionControls::WindowControls controls(nullptr, this);
    OptionTable::Load(QSLSetupOptionRows::Rows(), controls, optionLoad_,
                      [group](const OptionTable::Row& row) { return row.group == group; },
                      QStringLiteral("QSLSetup.Form_Load"));
}

void QSLSetup::saveOptionRows() {
    OptionControls::WindowControls controls(nullptr, this);
    OptionTable::Sweep(QSLSetupOptionRows::Rows(), controls, optionLoad_, OptionTable::AtUnload,
                       QStringLiteral("QSLSetup.Form_Unload"));
}

// Loading shows no warning and stores nothing.
void QSLSetup::AddNeededAwardCheck_Click(int index) {
    if (OptionTable::Loading())
        return;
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
    if (OptionTable::Loading())
        return;
    try {
        Common::SaveSetting(kProgram, kConfigurationSection, QStringLiteral("QSLDateFormat"), QString::number(index));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("QSLSetup.QSLDateFormatButton_Click"));
    }
}
