#include "config/qslsetup/ColorBox.h"

// A click does nothing: the window's double-click handlers open the colour
// dialog, one at a time. A picker on the click too would open on the first
// click of every double-click.
ColorBox::ColorBox(QWidget* parent) : CommandButton(parent) { setBackColor(color_); }

void ColorBox::setText(const QString& text) {
    bool ok = false;
    const long value = text.trimmed().toLong(&ok);
    if (!ok || value < 0 || value > 0xFFFFFF)
        return;
    color_ = value;
    setBackColor(color_);
}
