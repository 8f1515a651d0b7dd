#pragma once

#include "platform/forms/Buttons.h"

#include <QString>

// A colour box of the QSL configuration window's fonts: a button that shows
// the colour as its background; its text is the colour as decimal text (red +
// 256 * green + 65536 * blue). A double-click offers the colour dialog.
class ColorBox : public platform::forms::CommandButton {
public:
    explicit ColorBox(QWidget* parent);

    QString text() const { return QString::number(color_); }
    // A text that is no colour leaves the box as it was.
    void setText(const QString& text);
    long color() const { return color_; }

private:
    long color_ = 0;
};
