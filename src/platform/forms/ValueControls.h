#pragma once

#include <QString>

class QWidget;

namespace platform::forms {

class Control;

// Labels and text boxes come in two kinds: captions, whose text is part of the
// window's design ("started:", "Base Port"), and value controls, which show what
// the program writes into them (a count, a time, a status line). A value control
// is marked as such where its window is built; the layout audit holds every
// marked control to showing none of the text it was made with once its window
// is shown, so a sample text of the design never reaches the operator as if it
// were a value.
void markAsValue(Control& control);
bool isValueControl(const QWidget* widget);
// The text a label was made with (empty for other controls).
QString designText(const QWidget* widget);
// Kept by Label's constructor.
void recordDesignText(QWidget* widget, const QString& text);

} // namespace platform::forms
