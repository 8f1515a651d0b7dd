// The begin and end of the current QSO stamped from the UTC clock (asking
// first on a locked QSO), and the end defaulted to the begin.
#include "logdb/Items.h"
#include "logdb/qso/QSOEditState.h"
#include "mainwindow/shared/QSOEditWindow.h"

#include "common/ErrorLog.h"
#include "common/LocaleText.h"
#include "common/ProcedureScope.h"
#include "common/Utc.h"
#include "mainwindow/itempanels/PanelFormats.h"
#include "platform/ui/Dialogs.h"
#include "mainwindow/shared/QSOCommands.h"
#include "mainwindow/itempanels/QSOItemPanels.h"


namespace {

const QString kQSOTimeBoxFormat = QStringLiteral("ddddd hh:nn:ss");

// On a locked QSO: asks the question; Yes unlocks the QSO (true), any other
// answer leaves it locked (false). An unlocked QSO needs no question.
bool unlockedFor(QSOItemPanels& items, const QString& question) {
    if (!items.GetEditVisible())
        return true;
    if (platform::Dialogs::current().msgBox(question, platform::vbYesNo, CorvelModule::GetProgramName()) !=
        platform::vbYes)
        return false;
    qsoCommands().EditCmd_Click();
    return true;
}

const QString kEndTimeQuestion =
    QStringLiteral("This QSO has not been unlocked for modification; set its end time?");

} // namespace

namespace CorvelModule {

void SetQSOStartTime() {
    Common::ProcedureScope("CorvelModule").guard([&] {
        Common::DebugLog(QStringLiteral("CorvelModule.SetQSOStartTime"));
        const double now = UTC::CurrentTime();
        QSOItemPanels& items = qsoItemPanels();
        if (!unlockedFor(items, QStringLiteral("Set QSO's begin time?")))
            return;
        items.Fieldbox[Item::QSO_Begin].setText(PanelFormat::FormatDate(now, kQSOTimeBoxFormat));
        SetModified(true, QStringLiteral("CorvelModule.SetQSOStartTime"));
    });
}

void SetQSOEndTime() {
    Common::ProcedureScope("CorvelModule").guard([&] {
        Common::DebugLog(QStringLiteral("CorvelModule.SetQSOEndTime"));
        QSOItemPanels& items = qsoItemPanels();
        if (!unlockedFor(items, kEndTimeQuestion))
            return;
        // The time the question was answered.
        items.Fieldbox[Item::QSO_End].setText(PanelFormat::FormatDate(UTC::CurrentTime(), kQSOTimeBoxFormat));
        SetModified(true, QStringLiteral("CorvelModule.SetQSOEndTime"));
    });
}

void DefaultQSOEndTime() {
    Common::ProcedureScope("CorvelModule").guard([&] {
        Common::DebugLog(QStringLiteral("CorvelModule.DefaultQSOEndTime"));
        QSOItemPanels& items = qsoItemPanels();
        if (!unlockedFor(items, kEndTimeQuestion))
            return;
        if (!qsoCommands().ValidField(Item::QSO_Begin))
            return;
        const QString begin = items.Fieldbox[Item::QSO_Begin].text();
        items.Fieldbox[Item::QSO_End].setText(begin);
        SetModified(true, QStringLiteral("CorvelModule.DefaultQSOEndTime"));
        double date = 0;
        if (Common::LocaleTextToDate(begin, date))
            Common::DebugLog(QStringLiteral("   Updated EndTime = ") +
                             PanelFormat::FormatDate(date, QStringLiteral("yyyy-mm-dd hh:nn:ss")));
    });
}

} // namespace CorvelModule
