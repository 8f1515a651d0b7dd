// Focus, mouse and drops of the item boxes: the frequency and report boxes
// selected on arrival, names and places tidied on departure, the Call box's
// 500 ms window for the mode selector, the right-button guard of a locked
// QSO, and dragged text taken into an item.
#include "logdb/Items.h"
#include "mainwindow/itempanels/QSOItemPanels.h"

#include "common/Options.h"
#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "config/setup/CorvelSetup.h"
#include "logdb/logfile/LogFile.h"
#include "common/Capitalize.h"
#include "mainwindow/shared/MainFrame.h"
#include "platform/core/Error.h"
#include "qsl/address/AddressEditor.h"

#include <QLocale>

namespace {

// "0.000###": at least three, at most six decimals, with the locale's
// separator; a text that is no number stays as it is.
QString frequencyText(const QString& text) {
    bool ok = false;
    QLocale locale;
    double value = locale.toDouble(text.trimmed(), &ok);
    if (!ok)
        value = text.trimmed().toDouble(&ok);
    if (!ok)
        return text;
    QString shown = locale.toString(value, 'f', 6);
    const QString point = locale.decimalPoint();
    const int dot = static_cast<int>(shown.indexOf(point));
    if (dot < 0)
        return shown;
    while (shown.size() > dot + point.size() + 3 && shown.endsWith(QLatin1Char('0')))
        shown.chop(1);
    return shown.remove(locale.groupSeparator());
}

} // namespace

void QSOItemPanels::Fieldbox_GotFocus(int item) {
    Common::ProcedureScope scope("CorvelMain");
    try {
        if (MainFrame::Terminating() || !CorvelModule::LogOpen())
            return;
        const bool frequency = item == Item::Freq || item == Item::FREQ_RX;
        const bool report =
            (item == Item::RST_Rcvd || item == Item::RST_Sent) && Options::FiveNineRSTCheck();
        if (!frequency && !report)
            return;
        TextBox& box = Fieldbox[item];
        if (!box.text().isEmpty()) {
            box.setSelStart(0);
            box.setSelLength(static_cast<int>(box.text().size()));
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, scope.name() + QStringLiteral(", State = 0"));
    }
}

void QSOItemPanels::Fieldbox_LostFocus(int item) {
    try {
        switch (item) {
        case Item::Call:
            CallLostFocus = true;
            CallLostFocusTimer.setEnabled(true);
            break;
        case Item::Freq:
            Fieldbox[Item::Freq].setText(frequencyText(Fieldbox[Item::Freq].text()));
            break;
        case Item::Name:
        case Item::QTH:
        case Item::CNTY:
            Fieldbox[item].setText(CorvelModule::CapitalizeFirstLetter(Fieldbox[item].text()));
            break;
        default:
            break;
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("corvelmain.Fieldbox_LostFocus"));
    }
}

void QSOItemPanels::CallLostFocusTimer_Timer() {
    Common::ProcedureScope("CorvelMain").guard([&] {
        CallLostFocusTimer.setEnabled(false);
        CallLostFocus = false;
    });
}

void QSOItemPanels::Fieldbox_MouseDown(int item, int button, int shift) {
    Common::ProcedureScope("CorvelMain").guard([&] {
        FieldboxMouseShift = shift;
        FieldboxMouseButton = button;
        FieldboxRightClickItem = button == 2 ? item : -1;
        if (EditVisible && button == 2)
            Fieldbox[item].setLocked(true);
    });
}

void QSOItemPanels::Fieldbox_MouseUp(int item) {
    Common::ProcedureScope("CorvelMain").guard([&] {
        FieldboxMouseButton = -1;
        FieldboxRightClickItem = -1;
        Fieldbox[item].setLocked(false);
    });
}

// The right-button menu opens on the press here, and its release goes to
// the menu: the press and release are given around the menu.
void QSOItemPanels::Fieldbox_ContextMenu(int item, const std::function<void()>& showMenu) {
    if (FieldboxRightClickItem != item)
        Fieldbox_MouseDown(item, 2, 0);
    showMenu();
    Fieldbox_MouseUp(item);
}

void QSOItemPanels::Fieldbox_OLEDragDrop(int item, const QString* text, int& effect) {
    Common::ProcedureScope("CorvelMain").guard([&] {
        // A drop is taken also on a locked QSO: the lock stops typing, not drops.
        const QString before = Fieldbox[item].text();
        if (item == Item::ADDRESS) {
            if (!text) {
                effect = 0;
                return;
            }
            Fieldbox[Item::ADDRESS].setText(AddressEditor::ProcessAddress(*text));
        } else {
            if (!text)
                throw platform::Error(461, QStringLiteral("Specified format doesn't match format of data"));
            Fieldbox[item].setText(*text);
        }
        effect = 1;
        // A drop is the operator's edit as typing is: the item and the QSO
        // count as modified, so that the next save writes it.
        if (Fieldbox[item].text() != before)
            Fieldbox_Edited(item);
    });
}
