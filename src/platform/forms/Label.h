#pragma once

#include "platform/forms/Control.h"

#include <memory>

class QLabel;

namespace platform::dde {
class Link;
}

namespace platform::forms {

// A label. Writing a different caption raises Change (labels are also the
// ends of links that deliver text).
class Label : public Control {
public:
    explicit Label(QWidget* parent, const QString& caption = {});
    ~Label() override;

    QString caption() const;
    void setCaption(const QString& caption);
    // 0 left, 1 right, 2 centre.
    int alignment() const { return alignment_; }
    void setAlignment(int alignment);
    void setWordWrap(bool wrap);

    QLabel* label() const;

    std::function<void()> onChange;

    // The client end of a DDE link into the label (made on first use): the
    // texts it delivers become the caption, raising Change.
    dde::Link& link();

protected:
    bool clickFromMouse() const override { return true; }

private:
    int alignment_ = 0;
    std::unique_ptr<dde::Link> link_;
};

} // namespace platform::forms
