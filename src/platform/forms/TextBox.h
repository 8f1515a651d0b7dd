#pragma once

#include "platform/forms/Control.h"

#include <memory>
#include <optional>

class QLineEdit;
class QPlainTextEdit;

namespace platform::dde {
class Link;
}

namespace platform::forms {

// A text box. Writing Text from code raises Change at once, and only when the
// text differs; the operator's edits raise it once per edit. After a write
// from code the caret stands at the start.
//
// While a single-line box is not visible (its window hidden or never shown,
// or the box itself hidden), a text written from code is kept and reaches the
// widget only when the box is shown, when the widget takes an event that can
// see its text, or when the widget is asked for (lineEdit()): laying the text
// out is most of a write's cost and nobody sees it. Readers of Text see the
// new text at once.
class TextBox : public Control {
public:
    explicit TextBox(QWidget* parent, bool multiLine = false);
    ~TextBox() override;

    QString text() const;
    // The length of Text, without making a copy of it (a long multi-line
    // box's text is rebuilt from its document at every read).
    int textLength() const;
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

    // The single-line widget (null for a multi-line box), holding the box's text.
    QLineEdit* lineEdit() const;

    std::function<void()> onChange;

    // What a box that holds a number takes: any text, a whole number (digits
    // only) or a decimal number (digits with one decimal mark, "." or ",").
    // The operator's edits (typed, pasted, dropped) that would leave a text
    // that is no number and cannot become one are refused, the box keeping
    // its text; leaving the box while it holds no number (a lone decimal
    // mark) puts back the last number it held. Text written from code is
    // taken as it is. onNumberRefused hears of each refusal, with the text
    // refused, once the edit is over.
    enum class NumberForm { Any, Whole, Decimal };
    void setNumberForm(NumberForm form);
    NumberForm numberForm() const { return numberForm_; }
    // Whether the text is a number of the form (false for an empty text).
    static bool isNumber(const QString& text, NumberForm form);
    std::function<void(const QString& refused)> onNumberRefused;
    // A text dragged onto the box and dropped: text is null when the data
    // holds no text; the handler sets effect 1 (copy) when it took the drop,
    // 0 (none) when not. While unset, the box takes drops as the toolkit does.
    std::function<void(const QString* text, int& effect)> onTextDrop;
    // Local files dragged onto the box and dropped: their paths in the drop's
    // order; the handler sets effect 1 when it took the drop. A drop that
    // carries local files goes here rather than to onTextDrop while it is set.
    std::function<void(const QStringList& files, int& effect)> onFileDrop;
    // The box's context menu is asked for: the handler runs showMenu (the
    // box's own edit menu) between whatever it does before and after.
    std::function<void(const std::function<void()>& showMenu)> onContextMenu;
    // Set by the data control the box is bound to: runs before onChange on
    // every change of the text, so the row's edit buffer follows the box.
    std::function<void()> onDataChange;

    // The client end of a DDE link into the box (made on first use): the
    // texts it delivers are written to Text, raising Change.
    dde::Link& link();
    bool hasLink() const { return link_ != nullptr; }
    // Set by the DDE server that serves the box as an item: runs on every
    // change of the text, before Change.
    std::function<void()> onServedChange;

protected:
    QPalette::ColorRole backRole() const override { return QPalette::Base; }
    QPalette::ColorRole foreRole() const override { return QPalette::Text; }
    bool otherEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Puts a kept text into the widget (see the class comment).
    void applyPendingText() const;

    void textChanged();
    void applyLengthLimit();
    void tellNumberRefused(const QString& refused);
    void leaveNumber();
    void select(int start, int length);

    QLineEdit* line_ = nullptr;
    QPlainTextEdit* plain_ = nullptr;
    int maxLength_ = 0;
    mutable bool settingText_ = false;
    mutable std::optional<QString> pendingText_; // written while not visible, not yet in line_
    std::unique_ptr<dde::Link> link_;
    NumberForm numberForm_ = NumberForm::Any;
    // The last number (or empty text) the box held, put back when it is left holding no number.
    QString lastNumber_;
    // What the widget shows, as of its last change (the text an edit is judged against).
    QString shownText_;
    bool refusalPending_ = false;
    friend class NumberValidator;
};

} // namespace platform::forms
