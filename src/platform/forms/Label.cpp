/*
 * Shows a caption in a QLabel and reports its changes. Later captions, whether set by the program
 * or delivered by the link, go through setCaption, so onChange is raised in one place and only for
 * a different text.
 */
#include "platform/forms/Label.h"

#include "platform/dde/Link.h"
#include "platform/forms/ValueControls.h"

#include <QLabel>

namespace platform::forms {

Label::Label(QWidget* parent, const QString& caption) : Control(new QLabel(caption, parent)) {
    // Without this Qt would render a caption that looks like markup.
    label()->setTextFormat(Qt::PlainText);
    label()->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    recordDesignText(label(), caption);
}

// Defined here, where dde::Link is a complete type, as the unique_ptr needs to delete it.
Label::~Label() = default;

dde::Link& Label::link() {
    if (!link_)
        link_ = std::make_unique<dde::Link>([this](const QString& value) { setCaption(value); });
    return *link_;
}

QLabel* Label::label() const { return static_cast<QLabel*>(widget()); }

QString Label::caption() const { return label()->text(); }

void Label::setCaption(const QString& caption) {
    if (caption == label()->text())
        return;
    label()->setText(caption);
    if (onChange)
        onChange();
}

void Label::setAlignment(int alignment) {
    alignment_ = alignment;
    // Values other than 1 and 2 align left.
    const Qt::Alignment h = alignment == 1 ? Qt::AlignRight : alignment == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
    label()->setAlignment(h | Qt::AlignTop);
}

void Label::setWordWrap(bool wrap) { label()->setWordWrap(wrap); }

} // namespace platform::forms
