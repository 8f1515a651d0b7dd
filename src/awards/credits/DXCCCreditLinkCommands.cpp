// The DXCC Credits window's link, unlink and "Create QSO" commands and the
// filter's "All".
#include "awards/AwardModules.h"
#include "awards/window/AwardProgressDisplays.h"
#include "awards/credits/CreditOnlyQSO.h"
#include "awards/credits/DXCCCreditCommand.h"
#include "awards/credits/DXCCCreditLinking.h"
#include "awards/credits/DXCCCreditModule.h"
#include "awards/credits/DXCCCreditUI.h"
#include "common/ErrorLog.h"
#include "common/TextHelpers.h"
#include "logdb/links/CurrentQSOLink.h"
#include "logdb/links/ItemBoxesLink.h"
#include "logdb/Items.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "logdb/links/ShellLink.h"
#include "platform/ui/Dialogs.h"
#include "reference/ModeTable.h"

#include <QDate>
#include <QTime>
#include <QList>
#include <QStringList>

using namespace DXCCCreditModule;

namespace {

// Holds the window's LinkOperationInProgress while a link command changes the
// QSO and the credit row, so that the comparison leaves the half-updated
// pair alone; cleared on every way out, also after an error.
class LinkOperationScope {
public:
    explicit LinkOperationScope(DXCCCreditUI& ui) : ui_(ui) { ui_.LinkOperationInProgress = true; }
    ~LinkOperationScope() { release(); }
    void release() { ui_.LinkOperationInProgress = false; }
    LinkOperationScope(const LinkOperationScope&) = delete;
    LinkOperationScope& operator=(const LinkOperationScope&) = delete;

private:
    DXCCCreditUI& ui_;
};

// Whether the QSO's mode counts for the credit's mode; a credit of another
// mode (SATELLITE) takes any.
bool modeCounts(const QString& creditMode, const QString& qsoMode) {
    if (creditMode == u"CW")
        return CorvelModule::CountsForDXCCCW(qsoMode);
    if (creditMode == u"PHONE")
        return CorvelModule::CountsForDXCCPhone(qsoMode);
    if (creditMode == u"DATA")
        return CorvelModule::CountsForDXCCDIGI(qsoMode);
    return true;
}

// A begin time as the credit row keeps it, "yyyy-mm-dd hh:nn:ss"; a text
// that is no date and time passes unchanged.
QString loggedDateTime(const QString& begin) {
    const QStringList parts = begin.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.isEmpty() || parts.size() > 2)
        return begin;
    const QDate day = QDate::fromString(parts[0], QStringLiteral("yyyy-MM-dd"));
    QTime time(0, 0);
    if (parts.size() == 2) {
        time = QTime::fromString(parts[1], QStringLiteral("H:mm:ss"));
        if (!time.isValid())
            time = QTime::fromString(parts[1], QStringLiteral("H:mm"));
    }
    if (!day.isValid() || !time.isValid())
        return begin;
    return day.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ') + time.toString(QStringLiteral("HH:mm:ss"));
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

// The main window's item boxes Link and Unlink write, and the QSO's modified
// mark, kept so that a refused save gives them back as they were.
class ItemBoxesSnapshot {
public:
    explicit ItemBoxesSnapshot(std::initializer_list<int> items) : modified_(CorvelModule::GetModified()) {
        auto& boxes = Link<ItemBoxesLink>::current().Fieldbox();
        for (int item : items)
            kept_.append({item, boxes[item].text()});
    }
    void restore() const {
        auto& boxes = Link<ItemBoxesLink>::current().Fieldbox();
        for (const auto& [item, text] : kept_)
            if (boxes[item].text() != text)
                boxes[item].setText(text);
        CorvelModule::SetModified(modified_, QStringLiteral("DXCCCreditUI, save refused"));
    }

private:
    bool modified_;
    QList<std::pair<int, QString>> kept_;
};

} // namespace

int DXCCCreditUI::LinkGrade(const QString& creditCall, const QString& creditDate, const QString& creditBand,
                            const QString& creditMode, const QString& qsoCall, const QString& qsoBegin,
                            const QString& qsoBand, const QString& qsoMode) {
    const QString date = creditDate.trimmed();
    int status = ExactLink;
    if (creditCall.trimmed() != qsoCall)
        status = MinorDiscrepancy;
    if (date.size() == 10 ? date != qsoBegin.left(10) : date != qsoBegin)
        status = MinorDiscrepancy;
    if (creditBand.trimmed() != qsoBand)
        status = MajorDiscrepancy;
    if (!modeCounts(creditMode.trimmed(), qsoMode))
        status = MajorDiscrepancy;
    return status;
}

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

// Boxes set by code mark nothing modified by themselves, so the QSO is
// marked before its save (which clears the mark once the row is written).
bool DXCCCreditUI::saveCurrentQSO() {
    CorvelModule::SetModified(true, QStringLiteral("DXCCCreditUI.saveCurrentQSO"));
    Link<CurrentQSOLink>::current().SaveCmd_Click(1);
    return !CorvelModule::GetModified();
}

// The filter is re-applied upper-cased, as its field names are matched.
void DXCCCreditUI::refilterWhenNaming(const QString& name) {
    const QString filter = CorvelModule::GetDXCCCreditFilter().toUpper();
    if (filter.contains(name))
        CorvelModule::FilterDXCCCredit(filter);
}

void DXCCCreditUI::LinkCmd_Click() {
    try {
        if (Busy() || !creditShown())
            return;
        LinkOperationScope linking(*this);
        for (int item : {int(Item::QSL_Rcvd), int(Item::APP_Varnoke_LotW_QSL_RCVD)})
            ShowSelectedQSOItem(item, CurrentQSOItemText(item));
        const QString number = creditText(NumberField);
        if (number.isEmpty()) {
            // No kind letter (an invalid call for the number's last
            // character): the command ends, nothing linked.
            Common::ReportError(5, QStringLiteral("DXCCCreditUI.LinkCmd_Click"));
            return;
        }
        int action = VerificationAction(SelectedQSOField[0].text(), SelectedQSOField[3].text(), number.right(1));
        if (action == 1) {
            const int answer = platform::Dialogs::current().msgBox(
                QStringLiteral("Varnoke can't tell whether DXCC award credit was granted to a hardcopy QSL card or an "
                               "LotW confirmation. If a hardcopy QSL card, click the 'Yes' button; if an LotW "
                               "confirmation, click the 'No' button. To abort the Link operation without making any "
                               "changes, click the 'Cancel' button"),
                platform::vbYesNoCancel, DXCCCreditTexts::kTitle);
            if (answer != platform::vbYes && answer != platform::vbNo) {
                linking.release();
                focusTrap();
                return;
            }
            action = answer == platform::vbYes ? 2 : 3;
        }
        auto& boxes = Link<ItemBoxesLink>::current().Fieldbox();
        const ItemBoxesSnapshot before({Item::QSL_Rcvd, Item::APP_Varnoke_LotW_QSL_RCVD, Item::APP_Varnoke_ClubLog,
                                        Item::APP_Varnoke_DXCCCreditNumber});
        if (action == 2 || action == 3) {
            boxes[action == 2 ? Item::QSL_Rcvd : Item::APP_Varnoke_LotW_QSL_RCVD].setText(QStringLiteral("V"));
            // The next Club Log upload sends the QSO again.
            if (boxes[Item::APP_Varnoke_ClubLog].text() == u"Y")
                boxes[Item::APP_Varnoke_ClubLog].setText(QStringLiteral("M"));
        }
        boxes[Item::APP_Varnoke_DXCCCreditNumber].setText(number);
        // The credit is linked only once the QSO holding its number is
        // stored; a refused save gets its items back as they were.
        bool linked = false;
        if (!saveCurrentQSO()) {
            before.restore();
        } else {
            const QString call = SelectedQSOField[8].text();
            const QString begin = loggedDateTime(SelectedQSOField[9].text());
            const QString band = SelectedQSOField[4].text();
            const QString mode = SelectedQSOField[6].text();
            const int status = LinkGrade(creditText(CallField), creditText(DateField), creditText(BandField),
                                         creditText(ModeField), call, begin, band, mode);
            linked = storeCredit({{"LinkStatus", QString::number(status)},
                                  {"LoggedCallsign", call},
                                  {"LoggedDateTime", begin},
                                  {"LoggedBand", band},
                                  {"LoggedMode", mode}});
        }
        linking.release();
        UpdateSelectedQSO();
        UpdateLinkageStatus();
        if (linked)
            refilterWhenNaming(QStringLiteral("LINKSTATUS"));
        focusTrap();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXCCCreditUI.LinkCmd_Click"));
    }
}

void DXCCCreditUI::UnlinkCmd_Click() {
    try {
        if (Busy() || !creditShown())
            return;
        LinkOperationScope linking(*this);
        const ItemBoxesSnapshot before({Item::APP_Varnoke_DXCCCreditNumber});
        Link<ItemBoxesLink>::current().Fieldbox()[Item::APP_Varnoke_DXCCCreditNumber].setText(QString());
        // As with Link: the credit keeps its link while the QSO keeps its
        // number.
        bool unlinked = false;
        if (saveCurrentQSO())
            unlinked = clearCreditLink();
        else
            before.restore();
        linking.release();
        UpdateSelectedQSO();
        UpdateLinkageStatus();
        if (unlinked)
            refilterWhenNaming(QStringLiteral("LINKSTATUS"));
        focusTrap();
    } catch (const std::exception& e) {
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
        if (!Link<CurrentQSOLink>::current().ValidFields(false)) {
            platform::Dialogs::current().msgBox(
                QStringLiteral("the current QSO must be corrected and saved before a Credit-only QSO can be created"),
                platform::vbOKOnly, title);
            return;
        }
        const QString number = creditText(NumberField).trimmed(), call = creditText(CallField).trimmed(),
                      prefix = creditText(PrefixField).trimmed(), code = creditText(CountryCodeField).trimmed(),
                      band = creditText(BandField).trimmed(), mode = creditText(ModeField).trimmed(),
                      date = creditText(DateField).trimmed(), freq = creditFrequency(creditText(FreqField));
        bool created = false;
        {
            // The command lock and the hourglass over the whole creation (its
            // save gives the lock up as it ends).
            const CommandInProgressScope command(true);
            LinkOperationScope linking(*this);
            created = CorvelModule::CreateCreditOnlyQSO(code, prefix, band, freq, mode, call, date, number,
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

// Each control the reset changes raises its handler, which applies nothing
// while the filter is suppressed; the list is rebuilt once at the end.
void DXCCCreditUI::ClearDXCCCreditFilterCmd_Click() {
    try {
        CorvelModule::SetSuppressDXCCCreditFilter(true);
        Common::SetCombo(DXCCCreditPrefixFilterCombo, QStringLiteral("ANY"));
        Common::SetCombo(DXCCCreditBandFilterCombo, QStringLiteral("ANY"));
        Common::SetCombo(DXCCCreditModeFilterCombo, QStringLiteral("MIXED"));
        DXCCCreditCallsignFilter.setText(QString());
        DXCCCreditLoggedCallsignFilter.setText(QString());
        for (int i = 0; i < 2; ++i)
            DXCCCreditDupFilterCheck[i].setValue(1);
        for (int i = 0; i < 4; ++i)
            DXCCCreditLinkFilterCheck[i].setValue(1);
        CorvelModule::SetSuppressDXCCCreditFilter(false);
        applyCreditFilter();
    } catch (const std::exception& e) {
        CorvelModule::SetSuppressDXCCCreditFilter(false);
        Common::ReportError(e, QStringLiteral("DXCCCreditUI.ClearDXCCCreditFilterCmd_Click"));
    }
}
