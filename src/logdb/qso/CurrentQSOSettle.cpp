/*
 * Brings the QSO under edit into a settled state before another operation runs. The checks fill an
 * empty end time where needed and then validate the items, while settling saves or cancels the
 * pending edit as a separate step. No state is kept here: the functions work through the display
 * recordset, the item boxes and the linked CurrentQSOLink, and the modified flag decides between
 * saving and cancelling.
 */
#include "logdb/qso/CurrentQSOSettle.h"

#include "common/ErrorLog.h"
#include "common/Options.h"
#include "logdb/CurrentQSONotices.h"
#include "logdb/links/CurrentQSOLink.h"
#include "logdb/links/ItemBoxesLink.h"
#include "logdb/Items.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/QSOEditState.h"
#include "common/Link.h"
#include "logdb/ShellNotices.h"
#include "platform/ui/Dialogs.h"

namespace CorvelModule {

bool CheckCurrentQSOBeforeCommand(const QString& operation) {
    dao::Recordset& display = CorvelModule::LogDisplayRecordset();
    // Without rows in the display there is no QSO to check, so the command may go ahead.
    if (!display.isOpen() || display.recordCount() == 0)
        return true;
    CurrentQSOLink& current = Link<CurrentQSOLink>::current();
    auto& boxes = Link<ItemBoxesLink>::current().Fieldbox();
    // The end is filled before ValidFields runs, so that the validation sees the new time.
    if (boxes.exists(Item::QSO_End) && boxes[Item::QSO_End].text().trimmed().isEmpty()) {
        if (Options::AutoSetDateTimeCheck())
            currentQSONotices().stampQSOEndTime();
        else
            current.DefaultQSOEndTime();
    }
    if (current.ValidFields(false))
        return true;
    shellNotices().showTab(0);
    platform::Dialogs::current().msgBox(
        QStringLiteral("You must correct the items with flashing red labels in the current QSO before performing ") +
            operation,
        platform::vbOKOnly, CorvelModule::GetProgramName());
    return false;
}

bool CurrentQSOItemsValid(const QString& title, int buttons) {
    if (Link<CurrentQSOLink>::current().ValidFields(false))
        return true;
    shellNotices().showTab(0);
    platform::Dialogs::current().msgBox(QStringLiteral("Before proceeding, correct the items on the Main window's "
                                                       "'Log QSOs' tab whose labels are flashing"),
                                        buttons, title);
    return false;
}

void FillEmptyQSOEnd() {
    auto& boxes = Link<ItemBoxesLink>::current().Fieldbox();
    // The text is not trimmed here, so a box holding only spaces counts as filled.
    if (!boxes.exists(Item::QSO_End) || !boxes[Item::QSO_End].text().isEmpty())
        return;
    CurrentQSOLink& current = Link<CurrentQSOLink>::current();
    if (Options::AutoSetDateTimeCheck())
        currentQSONotices().stampQSOEndTime();
    else
        current.DefaultQSOEndTime();
}

void SettleCurrentQSO(const QString& callerText) { SettleCurrentQSOResult(callerText); }

SettleResult SettleCurrentQSOResult(const QString& callerText) {
    dao::Recordset& display = CorvelModule::LogDisplayRecordset();
    if (CorvelModule::RecordModified()) {
        auto& boxes = Link<ItemBoxesLink>::current().Fieldbox();
        // Emptied before the save; a refused save does not restore the old text here.
        if (boxes.exists(Item::BROKEN))
            boxes[Item::BROKEN].setText(QString());
        Common::DebugLog(callerText);
        return Link<CurrentQSOLink>::current().UpdateLogPositionRecordset(callerText, nullptr) ? SettleResult::Saved
                                                                                               : SettleResult::SaveFailed;
    }
    // Reached when no modification is flagged: a pending edit or add is dropped so that the
    // recordset does not stay in edit mode.
    if (display.isOpen() && display.editMode() != dao::EditMode::None)
        display.cancelUpdate();
    return SettleResult::NothingSaved;
}

} // namespace CorvelModule
