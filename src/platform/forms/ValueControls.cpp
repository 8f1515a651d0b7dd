/*
 * Keeps a value mark and a design text as dynamic properties on the widget itself, so both can be
 * read from a bare QWidget pointer.
 */
#include "platform/forms/ValueControls.h"

#include "platform/forms/Control.h"

#include <QVariant>
#include <QWidget>

namespace platform::forms {

namespace {
constexpr const char* kValueProperty = "varnokeValueControl";
constexpr const char* kDesignTextProperty = "varnokeDesignText";
} // namespace

void markAsValue(Control& control) { control.widget()->setProperty(kValueProperty, true); }

bool isValueControl(const QWidget* widget) { return widget && widget->property(kValueProperty).toBool(); }

QString designText(const QWidget* widget) {
    return widget ? widget->property(kDesignTextProperty).toString() : QString();
}

// An empty text leaves an earlier record standing; any other needs a widget that is not null.
void recordDesignText(QWidget* widget, const QString& text) {
    if (!text.isEmpty())
        widget->setProperty(kDesignTextProperty, text);
}

} // namespace platform::forms
