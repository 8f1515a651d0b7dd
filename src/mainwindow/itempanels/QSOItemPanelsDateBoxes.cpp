// The date boxes of the current QSO's date items and of its begin and end:
// what the operator types is written back into the item box in ISO form, an
// end before the begin is corrected, and a double-click fills in the current
// UTC date or time.
#include "logdb/Items.h"
#include "mainwindow/itempanels/ItemValueRules.h"
#include "mainwindow/itempanels/ItemPanelsWiring.h"
#include "mainwindow/itempanels/QSOItemPanels.h"

#include "common/Options.h"
#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "common/TextHelpers.h"
#include "common/Utc.h"
#include "config/setup/CorvelSetup.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "mainwindow/itempanels/PanelFormats.h"
#include "mainwindow/shared/QSOCommands.h"
#include "mainwindow/shared/QSOEditWindow.h"
#include "platform/core/OleDate.h"

namespace {

// Keeps two boxes for each date item in step: the date box the operator sees and the item box
// behind it, which holds the ISO text. WireDateBoxes connects the events; after that
// DateBox_Change carries each real change from the date box to the item box and marks the QSO
// modified. Entering the end box runs a check on the stored begin and end, while a double-click
// fills in the current time or date. EditVisible stands for a locked QSO and stops drops and
// double-clicks.
bool dateTimeItem(int item) { return item == Item::QSO_Begin || item == Item::QSO_End; }

} // namespace

void ItemPanelsWiring::WireDateBoxes(QSOItemPanels& panels) {
    using TextBox = QSOItemPanels::TextBox;
    // The handlers keep this bare pointer, so the panels must live as long as their date boxes can
    // raise events.
    QSOItemPanels* p = &panels;
    p->DateBox.bind(&TextBox::onChange, [p](int i) { p->DateBox_Change(i); });
    p->DateBox.bind(&TextBox::onGotFocus, [p](int i) { p->DateBox_GotFocus(i); });
    p->DateBox.bind(&TextBox::onMouseDown,
                    [p](int i, int b, int s, double x, double y) { p->DateBox_MouseDown(i, b, s, x, y); });
    p->DateBox.bind(&TextBox::onMouseUp,
                    [p](int i, int b, int s, double x, double y) { p->DateBox_MouseUp(i, b, s, x, y); });
    p->DateBox.bind(&TextBox::onDblClick, [p](int i) { p->DateBox_DblClick(i); });
    p->DateBox.bind(&TextBox::onKeyDown, [p](int i, int& k, int s) { p->DateBox_KeyDown(i, k, s); });
    p->DateBox.bind(&TextBox::onKeyPress, [p](int i, int& k) { p->DateBox_KeyPress(i, k); });
    p->DateBox.bind(&TextBox::onKeyUp, [p](int i, int& k, int s) { p->DateBox_KeyUp(i, k, s); });
    // A dropped text replaces the date, except on a locked QSO.
    p->DateBox.bind(&TextBox::onTextDrop, [p](int i, const QString* text, int& effect) {
        // Stays 0 when there is no text or the QSO is locked, which tells the source that nothing
        // was taken.
        effect = 0;
        if (!text || p->GetEditVisible())
            return;
        // Sets only the date box; DateBox_Change, bound above, carries the text on to the item.
        p->DateBox[i].setText(*text);
        effect = 1;
    });
}

void QSOItemPanels::DateBox_Change(int index) {
    Common::ProcedureScope scope("CorvelMain");
    try {
        // While this flag is set, nothing is written back or marked modified, and an error mark
        // stays where it is.
        if (IgnoreFieldChanges)
            return;
        SetFieldError(index, false);
        if (!ItemValueRules::IsDateBoxItem(index))
            return;
        const QString shown = DateBox[index].text();
        const QString stored = Fieldbox[index].text();
        const QString caller = QStringLiteral("CorvelMain.DateBox_Change, field = ") + CorvelModule::QSOFieldName(index) +
                               QStringLiteral(", value = ") + shown;
        QString target;
        if (dateTimeItem(index)) {
            // Compared in the display format as well, so a mere display of the item does not count
            // as a change. If that format has no seconds, a stored 14:05:37 shown as 14:05 keeps
            // its 37 seconds.
            if (stored == shown || PanelFormat::FormatDateText(stored, ItemValueRules::DateTimeDisplayFormat()) == shown)
                return;
            target = PanelFormat::FormatDateText(shown, PanelFormat::kISODateTime);
        } else if (shown.trimmed().isEmpty()) {
            // An item that holds no text holds no date either: a row shown
            // with an empty date item empties this box, and that must not
            // rewrite the item nor mark a QSO modified that was only viewed.
            const QString iso = PanelFormat::FormatDateText(stored, PanelFormat::kISODate);
            if (stored.trimmed().isEmpty() || iso == platform::ole::kNoDateText)
                return;
            // Clearing a box that held a real date stores the no-date text, not an empty string.
            target = platform::ole::kNoDateText;
        } else {
            // Both sides are brought to ISO first, so another spelling of the same day is no
            // change: a stored 2024-03-05 and a typed 5 March 2024 both give 2024-03-05.
            if (stored == shown || PanelFormat::FormatDateText(stored, PanelFormat::kISODate) ==
                                       PanelFormat::FormatDateText(shown, PanelFormat::kISODate))
                return;
            target = PanelFormat::FormatDateText(shown, PanelFormat::kISODate);
        }
        // Reached only when the shown value differs from the stored one, so viewing a QSO does not
        // mark it modified.
        CorvelModule::SetModified(true, caller);
        WriteItemBoxFromOverlay(index, target);
    } catch (const std::exception& e) {
        Common::ReportError(e, scope.name() + QStringLiteral(", Index = ") + QString::number(index));
        // These lines read the boxes again and may fail just as the code above did; a second
        // failure is dropped so that none leaves the handler.
        try {
            Common::WriteErrorLog(QStringLiteral("   CorvelSetup.GetDateTimeFormat = ") + ItemValueRules::DateTimeDisplayFormat());
            Common::WriteErrorLog(QStringLiteral("   CorvelMain.DateBox(Index) = ") + DateBox[index].text());
            Common::WriteErrorLog(QStringLiteral("   CorvelMain.Fieldbox(Index) = ") + Fieldbox[index].text());
        } catch (const std::exception&) {
        }
    }
}

void QSOItemPanels::DateBox_GotFocus(int index) {
    Common::ProcedureScope("CorvelMain").guard([&] {
        if (index != Item::QSO_End)
            return;
        Common::DebugLog(QStringLiteral("CorvelMain.DateBox_GotFocus, Begin = ") + DateBox[Item::QSO_Begin].text() +
                         QStringLiteral(", End = ") + DateBox[Item::QSO_End].text());
        // Both items must pass their check before they are compared, so a bad begin is not copied
        // over the end.
        if (!qsoCommands().ValidField(Item::QSO_Begin) || !qsoCommands().ValidField(Item::QSO_End))
            return;
        double begin = 0, end = 0;
        if (!PanelFormat::ReadDate(Fieldbox[Item::QSO_Begin].text(), begin) ||
            !PanelFormat::ReadDate(Fieldbox[Item::QSO_End].text(), end))
            return;
        // With a begin of 23:58 and an end of 23:50 the end becomes 23:58. Equal times are left
        // alone, and the begin is not touched.
        if (begin > end) {
            Fieldbox[Item::QSO_End].setText(Fieldbox[Item::QSO_Begin].text());
            CorvelModule::SetModified(true, QStringLiteral("CorvelMain.DateBox_GotFocus, theField = ") +
                                                CorvelModule::QSOFieldName(Item::QSO_End));
            Common::DebugLog(QStringLiteral("   Updated end = ") + DateBox[Item::QSO_End].text());
        }
    });
}

void QSOItemPanels::DateBox_MouseDown(int index, int button, int shift, double x, double y) {
    Common::ProcedureScope scope("CorvelMain");
    Q_UNUSED(shift);
    Q_UNUSED(x);
    Q_UNUSED(y);
    try {
        // Lasts only while the button is held: DateBox_MouseUp takes the lock off again.
        if (button == 2 && EditVisible)
            DateBox[index].setLocked(true);
    } catch (const std::exception& e) {
        scope.report(e);
    }
}

void QSOItemPanels::DateBox_MouseUp(int index, int button, int shift, double x, double y) {
    Common::ProcedureScope scope("CorvelMain");
    Q_UNUSED(button);
    Q_UNUSED(shift);
    Q_UNUSED(x);
    Q_UNUSED(y);
    try {
        // Unlocks for any button, whether or not the press had locked the box.
        DateBox[index].setLocked(false);
    } catch (const std::exception& e) {
        scope.report(e);
    }
}

void QSOItemPanels::DateBox_DblClick(int index) {
    Common::ProcedureScope("CorvelMain").guard([&] {
        if (EditVisible || !ItemValueRules::IsDateBoxItem(index))
            return;
        if (index == Item::QSO_Begin) {
            CorvelModule::SetQSOStartTime();
            CorvelModule::SetFieldModified(Item::QSO_Begin, true, true);
            // Read after SetQSOStartTime, so the previous value is the new begin and not the one
            // it replaced.
            CorvelModule::SetPrevFieldValue(Item::QSO_Begin, DateBox[Item::QSO_Begin].text());
            return;
        }
        if (index == Item::QSO_End) {
            // With the automatic date and time option the end is set by SetQSOEndTime, otherwise
            // by DefaultQSOEndTime; both ways mark it modified.
            if (Options::AutoSetDateTimeCheck())
                CorvelModule::SetQSOEndTime();
            else
                CorvelModule::DefaultQSOEndTime();
            CorvelModule::SetFieldModified(Item::QSO_End, true, true);
            return;
        }
        // The day is the UTC day, which may differ from the local one: 21:00 at UTC-5 is already
        // 02:00 of the next day. The ISO text goes straight into the item box.
        Fieldbox[index].setText(Common::ISODate(UTC::CurrentTime()));
        // A date of sending implies that the card was sent, so QSL_Sent follows it.
        if (index == Item::QSLSDATE)
            Common::SetCombo(Fieldcombo[Item::QSL_Sent], QStringLiteral("Y"));
        CorvelModule::SetModified(true, QStringLiteral("CorvelMain.DateBox_DblClick, field = ") +
                                            CorvelModule::QSOFieldName(index));
        CorvelModule::SetFieldModified(index, true, true);
    });
}
