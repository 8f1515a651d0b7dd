#pragma once

#include "platform/forms/Control.h"

class QLineEdit;
class QPlainTextEdit;

namespace platform::forms {

// A text box. Writing Text from code raises Change at once, and only when the
// text differs; the operator's edits raise it once per edit. After a write
// from code the caret stands at the start.
class TextBox : public Control {
public:
    explicit TextBox(QWidget* parent, bool multiLine = false);

    QString text() const;
    void setText(const QString& text);

    int selStart() const;
    void setSelStart(int start);
    int selLength() const;
    void setSelLength(int length);
    QString selText() const;
    // Replaces the selection (or inserts at the caret) and raises Change.
    void setSelText(const QString& text);

    bool locked() const;
    void setLocked(bool locked);
    // The most characters the operator can type (0: no limit). Text written
    // from code is not cut; while it is longer, the operator cannot make it
    // longer still.
    int maxLength() const { return maxLength_; }
    void setMaxLength(int length);
    // A non-empty character hides what is typed.
    void setPasswordChar(const QString& c);
    // 0 left, 1 right, 2 centre.
    void setAlignment(int alignment);
    bool multiLine() const { return plain_ != nullptr; }

    QLineEdit* lineEdit() const { return line_; }

    std::function<void()> onChange;
    // A text dragged onto the box and dropped: text is null when the data
    // holds no text; the handler sets effect 1 (copy) when it took the drop,
    // 0 (none) when not. While unset, the box takes drops as the toolkit does.
    std::function<void(const QString* text, int& effect)> onTextDrop;
    // The box's context menu is asked for: the handler runs showMenu (the
    // box's own edit menu) between whatever it does before and after.
    std::function<void(const std::function<void()>& showMenu)> onContextMenu;
    // Set by the data control the box is bound to: runs before onChange on
    // every change of the text, so the row's edit buffer follows the box.
    std::function<void()> onDataChange;

protected:
    QPalette::ColorRole backRole() const override { return QPalette::Base; }
    QPalette::ColorRole foreRole() const override { return QPalette::Text; }
    bool otherEvent(QEvent* event) override;

private:
    void textChanged();
    void applyLengthLimit();
    void select(int start, int length);

    QLineEdit* line_ = nullptr;
    QPlainTextEdit* plain_ = nullptr;
    int maxLength_ = 0;
    bool settingText_ = false;
};

} // namespace platform::forms
