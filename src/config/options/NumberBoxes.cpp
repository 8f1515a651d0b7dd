/*
 * Makes number boxes tell the user, in words, which box refused an entry and what it accepts.
 * Guard sets the box's number form and hooks its refusal; when that fires, Refusal composes the
 * text and a message box shows it. To name the place, the helpers climb from the box through its
 * parent widgets and pick up the caption beside it, the group box around it and the tab page it is
 * on. Whatever is not found is left out of the sentence.
 */
#include "config/options/NumberBoxes.h"

#include "platform/ui/Dialogs.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QStackedWidget>
#include <QTabWidget>
#include <QWidget>

namespace NumberBoxes {

namespace {

// Whether the layout item holds the widget, itself or in a layout of its own.
bool holds(QLayoutItem* item, const QWidget* widget) {
    // An empty place in a grid comes in as null and holds nothing. Layouts nested in the item are
    // searched to any depth, but the children of other widgets are not.
    if (!item)
        return false;
    if (item->widget() == widget)
        return true;
    if (QLayout* inner = item->layout())
        for (int i = 0; i < inner->count(); ++i)
            if (holds(inner->itemAt(i), widget))
                return true;
    return false;
}

// A caption as it shows: "&&" is one "&", a lone "&" marks the access key.
QString plainCaption(QString text) {
    // The doubled "&&" is parked as a control character while the single marks are removed, or it
    // would vanish with them. "R&&D &Power:" becomes "R&D Power". Trimming comes before the colon
    // test, so blanks after the colon do not hide it.
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    text = text.trimmed();
    if (text.endsWith(QLatin1Char(':')))
        text.chop(1);
    return text;
}

// The frame (group box) that holds the widget, below its tab page.
QString frameOf(const QWidget* widget) {
    // The innermost group box wins. The climb ends at the page itself, whose parent is a stacked
    // widget, so a frame around the whole set of tabs is not taken for the box's own.
    for (const QWidget* w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (qobject_cast<const QStackedWidget*>(w->parentWidget()))
            return QString();
        if (const auto* group = qobject_cast<const QGroupBox*>(w))
            return plainCaption(group->title());
    }
    return QString();
}

} // namespace

QString TabOf(const QWidget* widget) {
    // QTabWidget keeps its pages in an inner stacked widget, so the tab widget is the page's
    // grandparent and not its parent. With tabs inside tabs, the nearest one gives the name.
    for (const QWidget* w = widget; w && w->parentWidget(); w = w->parentWidget()) {
        const QWidget* stack = w->parentWidget();
        if (auto* tabs = qobject_cast<const QTabWidget*>(stack->parentWidget())) {
            const int index = tabs->indexOf(const_cast<QWidget*>(w));
            if (index >= 0)
                return plainCaption(tabs->tabText(index));
        }
    }
    return QString();
}

QString CaptionBeside(const QWidget* widget) {
    // Parents without a grid layout are passed over; the first one that has a grid decides the
    // answer, even if it yields no caption.
    for (const QWidget* holder = widget ? widget->parentWidget() : nullptr; holder; holder = holder->parentWidget()) {
        auto* grid = qobject_cast<QGridLayout*>(holder->layout());
        if (!grid)
            continue;
        for (int i = 0; i < grid->count(); ++i) {
            if (!holds(grid->itemAt(i), widget))
                continue;
            int row = 0, column = 0, rows = 0, columns = 0;
            grid->getItemPosition(i, &row, &column, &rows, &columns);
            // In the first column there is nothing to the left that could be a caption.
            if (column == 0)
                return QString();
            // The caption just before it (a grid of captions and boxes), else the row's head.
            QLayoutItem* head = grid->itemAtPosition(row, column - 1);
            // In a row of label, box, label, box, the box in column 3 takes the label in column 2.
            // In a row of label, box, box, the last one has a box before it and falls back on the
            // label in column 0.
            if (!head || !qobject_cast<const QLabel*>(head->widget()))
                head = grid->itemAtPosition(row, 0);
            if (const auto* label = head ? qobject_cast<const QLabel*>(head->widget()) : nullptr)
                return plainCaption(label->text());
            return QString();
        }
        return QString();
    }
    return QString();
}

QString Refusal(const platform::forms::TextBox& box, const QString& refused, const QString& window, const QString& caption) {
    const QWidget* widget = box.widget();
    const QString name = caption.isEmpty() ? CaptionBeside(widget) : caption;
    const QString frame = frameOf(widget);
    const QString tab = TabOf(widget);
    QString where = name.isEmpty() ? QStringLiteral("this box") : QStringLiteral("the \"") + name + QStringLiteral("\" box");
    // A frame with the same caption as the box is not repeated.
    if (!frame.isEmpty() && frame != name)
        where += QStringLiteral(" of \"") + frame + QLatin1Char('"');
    if (!tab.isEmpty())
        where += QStringLiteral(" on the \"") + tab + QStringLiteral("\" tab");
    where += QStringLiteral(" of the ") + window + QStringLiteral(" window");
    const QString wanted = box.numberForm() == Form::Whole ? QStringLiteral("a whole number") : QStringLiteral("a number");
    QString message = QLatin1Char('"') + refused + QStringLiteral("\" is not ") + wanted + QStringLiteral(": ") + where +
                      QStringLiteral(" takes ") + wanted;
    // Refused text and kept text are separate: after "abc" in a box that still holds 75, the
    // message quotes "abc" and ends with "(it keeps 75)".
    if (!box.text().isEmpty())
        message += QStringLiteral(" (it keeps ") + box.text() + QLatin1Char(')');
    return message;
}

void Guard(platform::forms::TextBox& box, Form form, const QString& window, const QString& caption) {
    box.setNumberForm(form);
    platform::forms::TextBox* guarded = &box;
    // The window name and caption are captured by value because the references end with Guard,
    // while the box is captured by pointer and is the one holding this handler. The message is
    // built at the refusal, so it shows the text kept at that time.
    box.onNumberRefused = [guarded, window, caption](const QString& refused) {
        const QWidget* top = guarded->widget()->window();
        platform::Dialogs::current().msgBox(Refusal(*guarded, refused, window, caption), platform::vbOKOnly,
                                            top ? top->windowTitle() : QString());
    };
}

} // namespace NumberBoxes
