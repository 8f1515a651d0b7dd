// The DXCC Credits window's link, unlink and "Create QSO" commands and the
// filter's "All".
#include "awards/AwardModules.h"
#include "awards/AwardProgressDisplays.h"
#include "awards/credits/CreditOnlyQSO.h"
#include "awards/credits/DXCCCreditCommand.h"
#include "awards/credits/DXCCCreditLinking.h"
#include "awards/credits/DXCCCreditModule.h"
#include "awards/credits/DXCCCreditUI.h"
#include "common/ErrorLog.h"
#include "logdb/CurrentQSOLink.h"
#include "logdb/ItemBoxesLink.h"
#include "logdb/Items.h"
#include "logdb/LogDisplayFilterLink.h"
#include "logdb/LogFile.h"
#include "logdb/QSOEditState.h"
#include "logdb/QSOTableDefinitions.h"
#include "logdb/ShellLink.h"
#include "platform/ui/Dialogs.h"
#include "reference/ModeTable.h"

#include <QStringList>

using namespace DXCCCreditModule;

namespace {


bool sameText(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// A credit's date ("yyyy-mm-dd" or with the time) against a QSO's begin
// ("yyyy-mm-dd hh:nn:ss").
bool sameDate(const QString& creditDate, const QString& qsoBegin) {
    return creditDate.size() == 10 ? creditDate == qsoBegin.left(10) : creditDate == qsoBegin;
}

// Whether the QSO's mode counts for the credit's mode group; a credit of no
// group takes any mode.
bool modeCounts(const QString& creditMode, const QString& qsoMode) {
    const QString group = creditMode.toUpper();
    if (group == u"CW")
        return CorvelModule::CountsForDXCCCW(qsoMode);
    if (group == u"PHONE")
        return CorvelModule::CountsForDXCCPhone(qsoMode);
    if (group == u"DATA")
        return CorvelModule::CountsForDXCCDIGI(qsoMode);
    return true;
}


// A frequency as "0.000###": three to six decimals.
QString creditFrequency(const QString& text) {
    bool ok = false;
    const double freq = text.trimmed().toDouble(&ok);
    if (!ok)
        return text.trimmed();
    QString shown = QString::number(freq, 'f', 6);
    while (shown.endsWith(QLatin1Char('0')) && shown.indexOf(QLatin1Char('.')) < shown.size() - 4)
        shown.chop(1);
    return shown;
}

} // namespace

bool DXCCCreditUI::storeCredit(const std::initializer_list<std::pair<const char*, QString>>& values) {
    if (!creditShown())
        return false;
    for (const auto& [name, text] : values)
        DXCCCreditPosition.setBoundText(QString::fromLatin1(name), text);
    DXCCCreditPosition.updateRecord();
    DXCCCreditPosition.updateControls();
    return true;
}

bool DXCCCreditUI::clearCreditLink() {
    return storeCredit({{"LoggedBand", QString()},
                        {"LoggedMode", QString()},
                        {"LoggedCallsign", QString()},
                        {"LoggedDateTime", QString()},
                        {"LinkStatus", QStringLiteral("0")}});
}

bool DXCCCreditUI::saveCurrentQSO() {
    Link<CurrentQSOLink>::current().SaveCmd_Click(1);
    return !CorvelModule::GetModified();
}

void DXCCCreditUI::refilterWhenNaming(const QString& name) {
    const QString filter = CorvelModule::GetDXCCCreditFilter();
    if (filter.toUpper().contains(name))
        CorvelModule::FilterDXCCCredit(filter);
}

void DXCCCreditUI::LinkCmd_Click() {
    try {
        if (Busy() || !creditShown())
            return;
        LinkOperationInProgress = true;
        const QString number = creditText(NumberField);
        const QString kind = number.right(1);
        int action = VerificationAction(SelectedQSOField[0].text(), SelectedQSOField[3].text(), kind);
        if (action == 1) {
            const int answer = platform::Dialogs::current().msgBox(
                QStringLiteral("The selected QSO is confirmed by both QSL card and LotW. Was the selected DXCC credit "
                               "granted for the QSL card? (Yes: the card, No: LotW)"),
                platform::vbYesNoCancel, DXCCCreditTexts::kTitle);
            action = answer == platform::vbYes ? 2 : answer == platform::vbNo ? 3 : 0;
        }
        bool linked = false;
        if (action == 2 || action == 3) {
            auto& boxes = Link<ItemBoxesLink>::current().Fieldbox();
            const int verified = action == 2 ? Item::QSL_Rcvd : Item::APP_Varnoke_LotW_QSL_RCVD;
            const int changed[] = {verified, Item::APP_Varnoke_ClubLog, Item::APP_Varnoke_DXCCCreditNumber};
            QString before[3];
            for (int i = 0; i < 3; ++i)
                before[i] = boxes[changed[i]].text();
            boxes[verified].setText(QStringLiteral("V"));
            if (boxes[Item::APP_Varnoke_ClubLog].text() == u"Y")
                boxes[Item::APP_Varnoke_ClubLog].setText(QStringLiteral("M"));
            boxes[Item::APP_Varnoke_DXCCCreditNumber].setText(number);
            // The credit is linked only once the QSO holding its number is
            // stored; a refused save gets its items back as they were.
            if (!saveCurrentQSO()) {
                for (int i = 0; i < 3; ++i)
                    boxes[changed[i]].setText(before[i]);
            } else {
                const QString call = SelectedQSOField[8].text();
                const QString begin = SelectedQSOField[9].text();
                const QString band = SelectedQSOField[4].text();
                const QString mode = SelectedQSOField[6].text();
                int status = ExactLink;
                if (!sameText(creditText(CallField), call) || !sameDate(creditText(DateField), begin))
                    status = MinorDiscrepancy;
                if (!sameText(creditText(BandField), band) || !modeCounts(creditText(ModeField), mode))
                    status = MajorDiscrepancy;
                linked = storeCredit({{"LinkStatus", QString::number(status)},
                                      {"LoggedCallsign", call},
                                      {"LoggedDateTime", begin},
                                      {"LoggedBand", band},
                                      {"LoggedMode", mode}});
            }
        }
        LinkOperationInProgress = false;
        UpdateSelectedQSO();
        UpdateLinkageStatus();
        if (linked)
            refilterWhenNaming(QStringLiteral("LINKSTATUS"));
        focusTrap();
    } catch (const std::exception& e) {
        LinkOperationInProgress = false;
        Common::ReportError(e, QStringLiteral("DXCCCreditUI.LinkCmd_Click"));
    }
}

void DXCCCreditUI::UnlinkCmd_Click() {
    try {
        if (Busy() || !creditShown())
            return;
        LinkOperationInProgress = true;
        Link<ItemBoxesLink>::current().Fieldbox()[Item::APP_Varnoke_DXCCCreditNumber].setText(QString());
        if (saveCurrentQSO())
            clearCreditLink();
        LinkOperationInProgress = false;
        UpdateSelectedQSO();
        UpdateLinkageStatus();
        refilterWhenNaming(QStringLiteral("LINKSTATUS"));
        focusTrap();
    } catch (const std::exception& e) {
        LinkOperationInProgress = false;
        Common::ReportError(e, QStringLiteral("DXCCCreditUI.UnlinkCmd_Click"));
    }
}

void DXCCCreditUI::CreateQSOCmd_Click() {
    const QString title = QStringLiteral("Varnoke Create Credit-only QSOs");
    try {
        if (Busy() || !creditShown())
            return;
        if (!CorvelModule::LogOpen()) {
            platform::Dialogs::current().msgBox(QStringLiteral("no log is open"), platform::vbOKOnly, title);
            return;
        }
        if (CorvelModule::RecordModified()) {
            platform::Dialogs::current().msgBox(
                QStringLiteral("the current QSO must be corrected and saved before a Credit-only QSO can be created"),
                platform::vbOKOnly, title);
            return;
        }
        bool created = false;
        {
            DXCCCreditCommand command(*this);
            created = CorvelModule::CreateCreditOnlyQSO(
                creditText(CountryCodeField).trimmed(), creditText(PrefixField).trimmed(),
                creditText(BandField).trimmed(), creditFrequency(creditText(FreqField)), creditText(ModeField).trimmed(),
                creditText(CallField).trimmed(), creditText(DateField).trimmed(), creditText(NumberField).trimmed(),
                DXCCCreditPosition.recordset());
        }
        if (created) {
            DXCCCreditPosition.updateControls();
            UpdateSelectedQSO();
            UpdateLinkageStatus();
            CorvelModule::FilterDXCCCredit(CorvelModule::GetDXCCCreditFilter());
        }
        focusTrap();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXCCCreditUI.CreateQSOCmd_Click"));
    }
}

void DXCCCreditUI::ClearDXCCCreditFilterCmd_Click() {
    try {
        CorvelModule::SetSuppressDXCCCreditFilter(true);
        const auto choose = [](ComboBox& combo, const char* text) {
            for (int i = 0; i < combo.listCount(); ++i)
                if (combo.list(i) == QLatin1String(text)) {
                    combo.setListIndex(i);
                    return;
                }
        };
        choose(DXCCCreditPrefixFilterCombo, "ANY");
        choose(DXCCCreditBandFilterCombo, "ANY");
        choose(DXCCCreditModeFilterCombo, "MIXED");
        DXCCCreditCallsignFilter.setText(QString());
        DXCCCreditLoggedCallsignFilter.setText(QString());
        for (int i = 0; i < 2; ++i)
            DXCCCreditDupFilterCheck[i].setValue(1);
        for (int i = 0; i < 4; ++i)
            DXCCCreditLinkFilterCheck[i].setValue(1);
        CorvelModule::SetSuppressDXCCCreditFilter(false);
        CorvelModule::FilterDXCCCredit(CorvelModule::GetDXCCCreditFilter());
    } catch (const std::exception& e) {
        CorvelModule::SetSuppressDXCCCreditFilter(false);
        Common::ReportError(e, QStringLiteral("DXCCCreditUI.ClearDXCCCreditFilterCmd_Click"));
    }
}
