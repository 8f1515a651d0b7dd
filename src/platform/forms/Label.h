#pragma once

#include "platform/forms/Control.h"

class QLabel;

namespace platform::forms {

// A label. Writing a different caption raises Change (labels are also the
// ends of links that deliver text).
class Label : public Control {
public:
    explicit Label(QWidget* parent, const QString& caption = {});

    QString caption() const;
    void setCaption(const QString& caption);
    // 0 left, 1 right, 2 centre.
    int alignment() const { return alignment_; }
    void setAlignment(int alignment);
    void setWordWrap(bool wrap);

    QLabel* label() const;

    std::function<void()> onChange;

protected:
    bool clickFromMouse() const override { return true; }

private:
    int alignment_ = 0;
};

} // namespace platform::forms
