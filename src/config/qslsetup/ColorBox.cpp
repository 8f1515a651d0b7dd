#include "config/qslsetup/ColorBox.h"

#include "platform/ui/Dialogs.h"

ColorBox::ColorBox(QWidget* parent) : CommandButton(parent) {
    setBackColor(color_);
    setToolTipText(QStringLiteral("click to choose the color"));
    onClick = [this] {
        if (const std::optional<long> chosen = platform::Dialogs::current().pickColor(color_))
            setText(QString::number(*chosen));
    };
}

void ColorBox::setText(const QString& text) {
    bool ok = false;
    const long value = text.trimmed().toLong(&ok);
    if (!ok || value < 0 || value > 0xFFFFFF)
        return;
    color_ = value;
    setBackColor(color_);
}
