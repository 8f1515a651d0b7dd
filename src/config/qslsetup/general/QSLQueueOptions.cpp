// The QSL configuration window's options of the QSL queue's filling: Add
// Needed, Add Requested, the request letter of outgoing cards and the QSL
// date format.
#include "config/qslsetup/general/QSLGeneralPage.h"

#include "common/Link.h"
#include "common/Options.h"
#include "common/ProcedureScope.h"
#include "common/Settings.h"
#include "config/options/OptionTable.h"
#include "logdb/LogDisplayNotices.h"
#include "logdb/links/ShellLink.h"
#include "platform/ui/Dialogs.h"

namespace {

const QString kProgram = QStringLiteral("Varnoke");
const QString kConfigurationSection = QStringLiteral("Configuration");

const char* const kAwards[] = {"DXCC", "WAZ", "CQ DX", "WPX", "IOTA", "VUCC", "WAC", "USA-CA", "CQ Field", "WAS", "TRGA"};
const char* const kDateFormats[] = {"dd-mmm-yy (local month abbreviations)", "dd-mmm-yy (English month abbreviations)",
                                    "yyyy-mm-dd (ISO 8601)"};

// Add Needed's Sent Via family: at most one of the four is checked.
platform::forms::CheckBox QSLGeneralPage::* const kAddNeededVias[] = {
    &QSLGeneralPage::AddNeededSetQSLSentViaBuroCheck, &QSLGeneralPage::AddNeededSetQSLSentViaDirectCheck,
    &QSLGeneralPage::AddNeededSetQSLSentViaElectronicCheck, &QSLGeneralPage::AddNeededSetQSLSentViaReplyCardCheck};

// Add Requested's three: likewise.
platform::forms::CheckBox QSLGeneralPage::* const kAddRequestedVias[] = {
    &QSLGeneralPage::AddRequestedSetQSLSentViaBuroCheck, &QSLGeneralPage::AddRequestedSetQSLSentViaDirectCheck,
    &QSLGeneralPage::AddRequestedSetQSLSentViaElectronicCheck};

// Checking one box of a family clears the others; what they hold is
// written when the window unloads.
template <size_t N>
void wireFamily(QSLGeneralPage& w, platform::forms::CheckBox QSLGeneralPage::* const (&family)[N]) {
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

void QSLGeneralPage::buildQueueOptions() {
    for (int index = 0; index < 11; ++index)
        // DXCC's box stands for the Challenge and the TopList too.
        AddNeededAwardCheck.add(index, AddNeededAwardsFrame.widget(), QString::fromLatin1(kAwards[index]))
            .setToolTipText(QStringLiteral("when checked, Add Needed populates the QSL Queue with QSOs whose "
                                           "confirmation is needed for ") +
                            (index == 0 ? QStringLiteral("DXCC, Challenge, and TopList")
                                        : QString::fromLatin1(kAwards[index])));
    for (int index = 0; index < 3; ++index)
        QSLDateFormatButton.add(index, QSLDateFormatFrame.widget(), QString::fromLatin1(kDateFormats[index]));
}

void QSLGeneralPage::wireQueueOptions() {
    wireFamily(*this, kAddNeededVias);
    wireFamily(*this, kAddRequestedVias);
    AddNeededAwardCheck.bind(&CheckBox::onClick, [this](int index) { AddNeededAwardCheck_Click(index); });
    QSLDateFormatButton.bind(&OptionButton::onClick, [this](int index) { QSLDateFormatButton_Click(index); });
    // Setting or clearing the box brings the log pop-up menu's upload
    // commands up to date for a "!" QSO; not while the window loads, as the
    // menu reads this window's options (the main window brings it up to date
    // as a log opens).
    UploadCallsignExclamationQSOs.onClick = [] {
        if (!OptionTable::Loading())
            logDisplayNotices().updatePopupLogMenu();
    };
}

// Every click stores the box at once, the load's too (which writes back the
// value just read); the WAZ warning is not shown while the program starts,
// which is when the window loads.
void QSLGeneralPage::AddNeededAwardCheck_Click(int index) {
    Common::ProcedureScope("QSLSetup").guard([&] {
        if (index == 1 && AddNeededAwardCheck[1].value() == 1 && !Options::WAZProgressDisplayCheck() &&
            !Link<ShellLink>::current().GetInitializing() && !OptionTable::Loading())
            platform::Dialogs::current().msgBox(
                QStringLiteral("the Add Needed function will not populate the QSL Queue with QSOs whose confirmation is "
                               "needed for WAZ awards because Realtime Award Tracking for WAZ awards is currently "
                               "disabled"),
                platform::vbOKOnly, QStringLiteral("Varnoke Add Needed configuration"));
        Common::SaveSetting(kProgram, kConfigurationSection, awardKey(index),
                            QString::number(AddNeededAwardCheck[index].value()));
    });
}

void QSLGeneralPage::QSLDateFormatButton_Click(int index) {
    if (OptionTable::Loading())
        return;
    Common::ProcedureScope("QSLSetup").guard([&] {
        Common::SaveSetting(kProgram, kConfigurationSection, QStringLiteral("QSLDateFormat"), QString::number(index));
    });
}
