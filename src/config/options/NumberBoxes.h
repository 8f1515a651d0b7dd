#pragma once

#include "platform/forms/TextBox.h"

#include <QString>

class QWidget;

// The numeric option boxes of the configuration windows: each takes only a
// number of its form and tells the operator of a text it refused, naming the
// box, the frame and tab that hold it and its window, so that "5.55.25" is
// never kept as a card's width.
namespace NumberBoxes {

using Form = platform::forms::TextBox::NumberForm;

// The box takes numbers of the form. A refusal is told as
// "\"5.55.\" is not a number: the \"Width\" box of \"Card Dimensions\" on the
// \"Cards\" tab of the QSL Configuration window takes a number (it keeps
// 5.55)", titled with the window's caption. window names the window ("QSL
// Configuration"); caption names the box, or, when empty, the caption beside
// it in its row stands for it.
void Guard(platform::forms::TextBox& box, Form form, const QString& window, const QString& caption = QString());

// The refusal the operator reads for a text refused by the box.
QString Refusal(const platform::forms::TextBox& box, const QString& refused, const QString& window,
                const QString& caption = QString());

// The caption of the tab page that holds the widget; "" when none does.
QString TabOf(const QWidget* widget);
// The caption at the head of the widget's row in its grid; "" when none.
QString CaptionBeside(const QWidget* widget);

} // namespace NumberBoxes
