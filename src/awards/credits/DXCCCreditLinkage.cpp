// The DXCC Credits window's selected credit and selected QSO compared, and
// the QSO and credit selections and "Show QSO(s)".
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

constexpr long kRed = 255;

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

QString field(int item) { return CorvelModule::QSOFieldName(item); }

// The Log Page Display holds at least one QSO.
bool displayHoldsQSOs() {
    dao::Recordset& display = CorvelModule::LogDisplayRecordset();
    try {
        return display.isOpen() && display.recordCount() > 0;
    } catch (const std::exception&) {
        return false;
    }
}


} // namespace

QString DXCCCreditUI::CandidateFilter(int shift, QString& caption) const {
    const QString call = creditText(CallField).trimmed();
    const QString code = creditText(CountryCodeField).trimmed();
    if (shift == DXCCCreditTexts::kCtrl) {
        caption = QStringLiteral("Filter: Call = ") + call;
        return CorvelModule::CriteriaEquals(field(Item::Call), call);
    }
    if (shift == DXCCCreditTexts::kAlt) {
        caption = QStringLiteral("Filter: DXCC entity = ") + code;
        return CorvelModule::CriteriaEquals(field(Item::DXCCID), code);
    }
    caption = QStringLiteral("Filter: DXCC Credit candidates for ") + call;
    if (CWModeList.isEmpty() && PhoneModeList.isEmpty() && DataModeList.isEmpty())
        const_cast<DXCCCreditUI*>(this)->buildModeLists();
    QStringList terms{CorvelModule::CriteriaEquals(field(Item::Call), call),
                      CorvelModule::CriteriaEquals(field(Item::DXCCID), code)};
    const QString mode = creditText(ModeField).trimmed().toUpper();
    if (mode == u"SATELLITE") {
        terms << CorvelModule::CriteriaEquals(field(Item::PROP_MODE), QStringLiteral("SAT"));
    } else {
        const QString band = creditText(BandField).trimmed();
        if (!band.isEmpty())
            terms << CorvelModule::CriteriaEquals(field(Item::Band), band);
        const QString& list = mode == u"CW" ? CWModeList : mode == u"PHONE" ? PhoneModeList : DataModeList;
        if ((mode == u"CW" || mode == u"PHONE" || mode == u"DATA") && !list.isEmpty())
            terms << QStringLiteral("(MODE in (") + list + QStringLiteral("))");
    }
    return QLatin1Char('(') + terms.join(QStringLiteral(") AND (")) + QLatin1Char(')');
}

void DXCCCreditUI::UpdateLinkageStatus() {
    try {
        if (!visible() || LinkOperationInProgress)
            return;
        const bool credit = creditShown();
        const bool qso = !SelectedQSOField[8].text().isEmpty();
        const QString number = credit ? creditText(NumberField) : QString();
        const QString qsoNumber = SelectedQSOField[7].text();
        const bool creditLinked = credit && creditText(LinkStatusField).toInt() > 0;
        // A QSO naming a credit that names no QSO loses its link.
        if (credit && qso && !number.isEmpty() && qsoNumber == number && !creditLinked &&
            !CorvelModule::CreatingCreditOnlyQSO()) {
            platform::Dialogs::current().msgBox(
                QStringLiteral("The selected QSO is linked to the selected DXCC credit, but the selected DXCC credit is "
                               "not linked to the selected QSO. For consistency, Varnoke will remove the selected QSO's "
                               "link to the selected credit; if desired, click the Link button to link the selected QSO "
                               "to the selected credit."),
                platform::vbOKOnly, DXCCCreditTexts::kTitle);
            Link<ItemBoxesLink>::current().Fieldbox()[Item::APP_Varnoke_DXCCCreditNumber].setText(QString());
            saveCurrentQSO();
            UpdateSelectedQSO();
        }
        const QString linkedTo = SelectedQSOField[7].text();
        // Which items differ.
        const struct {
            int creditBox, qsoBox;
            bool differs;
        } pairs[] = {
            {PrefixField, 1, !sameText(creditText(PrefixField), SelectedQSOField[1].text())},
            {BandField, 4, !sameText(creditText(BandField), SelectedQSOField[4].text())},
            {ModeField, 6, !modeCounts(creditText(ModeField), SelectedQSOField[6].text())},
            {CallField, 8, !sameText(creditText(CallField), SelectedQSOField[8].text())},
            {DateField, 9, !sameDate(creditText(DateField), SelectedQSOField[9].text())},
        };
        for (const auto& p : pairs) {
            const long colour = credit && qso && p.differs ? kRed : DXCCCreditTexts::kBlack;
            DXCCCreditFieldLabel[p.creditBox].setForeColor(colour);
            SelectedQSOLabel[p.qsoBox].setForeColor(colour);
        }
        // The credit's side.
        if (!credit) {
            CreditFrame.setCaption(QStringLiteral("Selected DXCC Credit"));
        } else if (!creditLinked) {
            CreditFrame.setCaption(QStringLiteral("Selected DXCC Credit: not linked"));
        } else if (qso && linkedTo == number) {
            CreditFrame.setCaption(QStringLiteral("Selected DXCC Credit: linked to the selected QSO"));
        } else {
            CreditFrame.setCaption(QStringLiteral("Selected DXCC Credit: linked, but not to the selected QSO"));
        }
        SelectQSOCmd.setVisible(creditLinked && !(qso && linkedTo == number));
        CandidateQSOsCmd.setVisible(credit && !creditLinked);
        CreateQSOCmd.setVisible(credit && !creditLinked);
        ShowCreditCmd.setVisible(credit && !number.isEmpty());
        DXCCCreditDupCheck.setEnabled(credit);
        // The QSO's side.
        bool link = false, unlink = false, select = false;
        if (!qso) {
            SelectedQSOFrame.setCaption(QStringLiteral("Selected QSO"));
        } else if (linkedTo.isEmpty()) {
            SelectedQSOFrame.setCaption(QStringLiteral("Selected QSO: not linked"));
            link = credit && !creditLinked && Linkable();
        } else if (credit && linkedTo == number) {
            SelectedQSOFrame.setCaption(QStringLiteral("Selected QSO: linked to the selected DXCC Credit"));
            unlink = true;
        } else {
            SelectedQSOFrame.setCaption(credit ? QStringLiteral("Selected QSO: linked, but not to the selected DXCC Credit")
                                               : QStringLiteral("Selected QSO: linked to a DXCC Credit"));
            select = credit;
        }
        LinkCmd.setVisible(link);
        UnlinkCmd.setVisible(unlink);
        SelectCreditCmd.setVisible(select);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXCCCreditUI.UpdateLinkageStatus"));
    }
}

void DXCCCreditUI::SelectQSOCmd_Click() {
    try {
        if (Busy() || !creditShown())
            return;
        const QString number = creditText(NumberField);
        Link<LogDisplayFilterLink>::current().FilterDisplay(
            CorvelModule::CriteriaEquals(field(Item::APP_Varnoke_DXCCCreditNumber), number),
            QStringLiteral("Filter: DXCC Credit# = ") + number, false);
        if (!displayHoldsQSOs()) {
            platform::Dialogs::current().msgBox(
                QStringLiteral("The selected DXCC credit is linked to a QSO, but no QSO in the current log is linked to "
                               "the selected DXCC credit. For consistency, Varnoke will remove the link from the "
                               "selected DXCC credit and filter the Log Page Display to show candidate QSOs"),
                platform::vbOKOnly, DXCCCreditTexts::kTitle);
            clearCreditLink();
            CandidateShift = 0;
            CandidateQSOsCmd_Click();
        }
        Link<ShellLink>::current().SetTab(0);
        focusTrap();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXCCCreditUI.SelectQSOCmd_Click"));
    }
}

void DXCCCreditUI::SelectCreditCmd_Click() {
    try {
        if (Busy())
            return;
        dao::Recordset& credits = DXCCCreditPosition.recordset();
        const QString number = SelectedQSOField[7].text();
        if (!number.isEmpty() && credits.isOpen() && credits.recordCount() > 0)
            credits.findFirst(CorvelModule::CriteriaEquals(QStringLiteral("ARRLQSONumber"), number));
        focusTrap();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXCCCreditUI.SelectCreditCmd_Click"));
    }
}

void DXCCCreditUI::CandidateQSOsCmd_Click() {
    try {
        if (Busy() || !creditShown())
            return;
        QString caption;
        const QString filter = CandidateFilter(CandidateShift, caption);
        Link<LogDisplayFilterLink>::current().FilterDisplay(filter, caption, false);
        if (displayHoldsQSOs())
            UpdateSelectedQSO();
        else
            ClearSelectedQSO();
        UpdateLinkageStatus();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXCCCreditUI.CandidateQSOsCmd_Click"));
    }
}
