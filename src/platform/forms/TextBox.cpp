/*
 * Drives a QLineEdit or a QPlainTextEdit, chosen at construction, so one of line_ and plain_ is
 * set and the other stays null. Writes from code and edits by the operator both end in
 * textChanged(), which calls the handlers; settingText_ is held during a write so that the
 * widget's own signal does not report it a second time. A text kept for a hidden box waits in
 * pendingText_, and the caret and selection methods call applyPendingText() before they look at
 * the widget. With a number form set, a validator judges edits and the loss of focus restores the
 * last number.
 */
#include "platform/forms/TextBox.h"

#include "platform/core/Error.h"
#include "platform/dde/Link.h"

#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <QUrl>
#include <QValidator>
#include <QLocale>

namespace platform::forms {

namespace {

QWidget* makeEdit(QWidget* parent, bool multiLine) {
    if (multiLine)
        return new QPlainTextEdit(parent);
    return new QLineEdit(parent);
}

bool decimalMark(QChar c) { return c == QLatin1Char('.') || c == QLatin1Char(',') || c == QLocale::system().decimalPoint(); }

// How far a text is from a number of the form: one, on the way to one (empty,
// or a decimal mark alone), or neither.
QValidator::State numberState(const QString& text, TextBox::NumberForm form) {
    if (form == TextBox::NumberForm::Any)
        return QValidator::Acceptable;
    // In the decimal form "1,5" has two digits and one mark and is a number; "," has no digit yet
    // and may still become one; "1.2.3" has two marks and "-5" a sign, so both are invalid.
    int digits = 0, marks = 0;
    for (QChar c : text) {
        // isDigit() also takes the digits of other scripts; the bound keeps to 0 to 9.
        if (c.isDigit() && c.unicode() < 128)
            ++digits;
        else if (form == TextBox::NumberForm::Decimal && decimalMark(c))
            ++marks;
        else
            return QValidator::Invalid;
    }
    if (marks > 1)
        return QValidator::Invalid;
    return digits > 0 ? QValidator::Acceptable : QValidator::Intermediate;
}

} // namespace

// The operator's edit of a number box, judged before the box takes it.
class NumberValidator : public QValidator {
public:
    NumberValidator(TextBox& box, QObject* parent) : QValidator(parent), box_(box) {}
    State validate(QString& input, int&) const override {
        const State state = numberState(input, box_.numberForm());
        // Qt also asks about the text the box holds (written from code):
        // only an edit is refused.
        if (state == Invalid && !box_.settingText_ && input != box_.shownText_)
            const_cast<TextBox&>(box_).tellNumberRefused(input);
        return state;
    }

private:
    TextBox& box_;
};

bool TextBox::isNumber(const QString& text, NumberForm form) {
    return form == NumberForm::Any ? !text.isEmpty() : numberState(text, form) == QValidator::Acceptable;
}

void TextBox::setNumberForm(NumberForm form) {
    // A multi-line box ignores the call: its form stays Any, so the focus check and lastNumber_ do
    // not come into play.
    if (!line_)
        return;
    numberForm_ = form;
    lastNumber_ = isNumber(text(), form) ? text() : QString();
    line_->setValidator(form == NumberForm::Any ? nullptr : new NumberValidator(*this, line_));
}

void TextBox::tellNumberRefused(const QString& refused) {
    // Told once the edit is over: the box is in the middle of it now. Qt may
    // judge one edit more than once; it is told once.
    if (refusalPending_)
        return;
    refusalPending_ = true;
    QTimer::singleShot(0, line_, [this, refused] {
        // Lowered before the handler runs, so that a refusal the handler itself causes is told
        // too.
        refusalPending_ = false;
        if (onNumberRefused)
            onNumberRefused(refused);
    });
}

void TextBox::leaveNumber() {
    const QString held = text();
    if (held.isEmpty() || isNumber(held, numberForm_))
        return;
    // If "12" is selected and "," typed over it, held is "," and lastNumber_ is "12": the box goes
    // back to "12", raising Change, and the refusal of "," is told later.
    setText(lastNumber_);
    tellNumberRefused(held);
}

TextBox::TextBox(QWidget* parent, bool multiLine) : Control(makeEdit(parent, multiLine)) {
    if (multiLine) {
        plain_ = static_cast<QPlainTextEdit*>(widget());
        // QPlainTextEdit has no signal for the operator's edits alone, so settingText_ tells them
        // from writes by code.
        QObject::connect(plain_, &QPlainTextEdit::textChanged, this, [this] {
            if (!settingText_)
                textChanged();
        });
    } else {
        line_ = static_cast<QLineEdit*>(widget());
        // The operator may not make the text longer than MaxLength, nor
        // longer than a text written from code.
        QObject::connect(line_, &QLineEdit::textChanged, this, [this](const QString& shown) {
            shownText_ = shown;
            applyLengthLimit();
        });
        // textEdited comes from the operator only; writes from code raise
        // Change themselves.
        QObject::connect(line_, &QLineEdit::textEdited, this, [this] { textChanged(); });
    }
}

void TextBox::applyLengthLimit() {
    // With MaxLength 5, a text of 8 written from code gives a limit of 8; when the operator
    // deletes down to 6 the limit follows to 6, and it stops falling at 5. 32767 is QLineEdit's
    // own default.
    if (line_)
        line_->setMaxLength(maxLength_ > 0 ? std::max(maxLength_, static_cast<int>(text().size())) : 32767);
}

// Raises no Change, as setText() did so when it kept the text.
void TextBox::applyPendingText() const {
    if (!pendingText_)
        return;
    const QString t = std::move(*pendingText_);
    // Emptied before the widget is written: the widget's textChanged signal runs
    // applyLengthLimit(), whose call to text() must read the widget by then.
    pendingText_.reset();
    // Written from code: no edit to judge.
    settingText_ = true;
    line_->setText(t);
    settingText_ = false;
    line_->setCursorPosition(0);
}

QLineEdit* TextBox::lineEdit() const {
    applyPendingText();
    return line_;
}

bool TextBox::eventFilter(QObject* watched, QEvent* event) {
    // The filter runs before the widget handles the event, so the widget meets it with the new
    // text in place. Events not listed, such as a move or a resize, leave the text waiting.
    if (pendingText_ && watched == widget()) {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Paint:
        case QEvent::FocusIn:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::InputMethod:
        case QEvent::InputMethodQuery:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::ContextMenu:
        case QEvent::DragEnter:
        case QEvent::Drop:
            applyPendingText();
            break;
        default:
            break;
        }
    }
    // Left for another control; not for a menu of its own or another window.
    if (numberForm_ != NumberForm::Any && watched == widget() && event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            leaveNumber();
    }
    return Control::eventFilter(watched, event);
}

TextBox::~TextBox() = default;

dde::Link& TextBox::link() {
    if (!link_)
        link_ = std::make_unique<dde::Link>([this](const QString& value) { setText(value); });
    return *link_;
}

void TextBox::textChanged() {
    // Recorded before the handlers run, since they may write the text again. A lone mark changes
    // nothing here, but clearing the box records "": after "12" is deleted and "," typed, leaving
    // empties the box.
    if (numberForm_ != NumberForm::Any) {
        const QString held = text();
        if (held.isEmpty() || isNumber(held, numberForm_))
            lastNumber_ = held;
    }
    if (onDataChange)
        onDataChange();
    if (onServedChange)
        onServedChange();
    if (onChange)
        onChange();
}

QString TextBox::text() const {
    if (pendingText_) // as the widget gives it: never a null text
        return pendingText_->isNull() ? QString::fromLatin1("") : *pendingText_;
    return line_ ? line_->text() : plain_->toPlainText();
}

int TextBox::textLength() const {
    if (pendingText_)
        return static_cast<int>(pendingText_->size());
    if (line_)
        return static_cast<int>(line_->text().size());
    // Every block but the last ends in one separator, as in the plain text.
    return std::max(0, plain_->document()->characterCount() - 1);
}

void TextBox::setText(const QString& t) {
    if (t == text())
        return;
    settingText_ = true;
    if (line_) {
        // Raises the widget's limit so that the write is not cut: with MaxLength 5, a text of 8
        // goes in whole. Without a MaxLength the widget's limit stands.
        if (maxLength_ > 0 && t.size() > line_->maxLength())
            line_->setMaxLength(static_cast<int>(t.size()));
        // A text the widget would cut (beyond its length limit) goes in now,
        // so that Text reads what the widget holds.
        if (!line_->isVisible() && t.size() <= line_->maxLength()) {
            pendingText_ = t;
        } else {
            // A text kept earlier is out of date now; left in place, text() would go on returning
            // it and it would later overwrite this one.
            pendingText_.reset();
            line_->setText(t);
            line_->setCursorPosition(0);
        }
    } else {
        plain_->setPlainText(t);
        plain_->moveCursor(QTextCursor::Start);
    }
    settingText_ = false;
    textChanged();
}

int TextBox::selStart() const {
    applyPendingText();
    // QLineEdit gives -1 as the selection start when nothing is selected, so the caret stands in
    // for it.
    if (line_)
        return line_->hasSelectedText() ? line_->selectionStart() : line_->cursorPosition();
    return plain_->textCursor().selectionStart();
}

int TextBox::selLength() const {
    applyPendingText();
    if (line_)
        return line_->hasSelectedText() ? line_->selectionLength() : 0;
    const QTextCursor c = plain_->textCursor();
    return c.selectionEnd() - c.selectionStart();
}

QString TextBox::selText() const {
    applyPendingText();
    if (line_)
        return line_->selectedText();
    // QTextCursor parts the lines of a selection with U+2029; they become line feeds, as in
    // text().
    return plain_->textCursor().selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
}

void TextBox::select(int start, int length) {
    applyPendingText();
    const int size = textLength();
    // The start is bounded first, then the length by what is left: in a text of 10, start 8 and
    // length 5 select 2 characters.
    start = std::clamp(start, 0, size);
    length = std::clamp(length, 0, size - start);
    if (line_) {
        if (length == 0)
            line_->setCursorPosition(start);
        else
            line_->setSelection(start, length);
        return;
    }
    QTextCursor c = plain_->textCursor();
    c.setPosition(start);
    c.setPosition(start + length, QTextCursor::KeepAnchor);
    plain_->setTextCursor(c);
}

void TextBox::setSelStart(int start) {
    if (start < 0)
        throw Error(380, QStringLiteral("Invalid property value"));
    select(start, 0);
}

void TextBox::setSelLength(int length) {
    if (length < 0)
        throw Error(380, QStringLiteral("Invalid property value"));
    select(selStart(), length);
}

void TextBox::setSelText(const QString& t) {
    if (plain_) {
        // In place of the selection, without setting the whole text again
        // (a box that grows line by line stays cheap to append to).
        QTextCursor c = plain_->textCursor();
        if (t.isEmpty() && !c.hasSelection())
            return;
        settingText_ = true;
        c.insertText(t);
        // textCursor() hands out a copy, so the moved caret has to be given back to the widget.
        plain_->setTextCursor(c);
        settingText_ = false;
        textChanged();
        return;
    }
    // Taken before setText(), which sends the caret to the start. With "cd" selected in "abcdef",
    // writing "X" gives "abXef" and the caret at 3. Change handlers run before that last step, and
    // select() clamps the position if one of them shortened the text.
    const int start = selStart();
    const QString old = text();
    const QString updated = old.left(start) + t + old.mid(start + selLength());
    setText(updated);
    select(start + static_cast<int>(t.size()), 0);
}

bool TextBox::locked() const { return line_ ? line_->isReadOnly() : plain_->isReadOnly(); }

void TextBox::setLocked(bool l) {
    if (line_)
        line_->setReadOnly(l);
    else
        plain_->setReadOnly(l);
}

void TextBox::setMaxLength(int length) {
    if (length < 0)
        throw Error(380, QStringLiteral("Invalid property value"));
    maxLength_ = length;
    applyLengthLimit();
}

void TextBox::setPasswordChar(const QString& c) {
    // The character itself is not passed on: a non-empty one turns on the widget's own masking.
    if (line_)
        line_->setEchoMode(c.isEmpty() ? QLineEdit::Normal : QLineEdit::Password);
}

void TextBox::setAlignment(int alignment) {
    const Qt::Alignment a = alignment == 1 ? Qt::AlignRight : alignment == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
    // The widget's setAlignment() replaces both directions at once, so the vertical centring is
    // given again.
    if (line_)
        line_->setAlignment(a | Qt::AlignVCenter);
}

namespace {

// The local files a drag carries, in its order.
QStringList droppedFiles(const QMimeData* data) {
    QStringList files;
    if (data && data->hasUrls())
        for (const QUrl& url : data->urls())
            if (url.isLocalFile())
                files << url.toLocalFile();
    return files;
}

} // namespace

bool TextBox::otherEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
        // Without an accepted enter or move no drop would arrive. While onTextDrop is set any data
        // is accepted, even without text; onFileDrop alone needs at least one local file.
        if (!onTextDrop && !(onFileDrop && !droppedFiles(static_cast<QDropEvent*>(event)->mimeData()).isEmpty()))
            return false;
        static_cast<QDropEvent*>(event)->setDropAction(Qt::CopyAction);
        event->accept();
        return true;
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QMimeData* data = drop->mimeData();
        const QStringList files = onFileDrop ? droppedFiles(data) : QStringList();
        if (!onTextDrop && files.isEmpty())
            return false;
        const QString text = data && data->hasText() ? data->text() : QString();
        int effect = 0;
        const bool ran = !files.isEmpty() ? raise([&] { onFileDrop(files, effect); })
                                          : raise([&] { onTextDrop(data && data->hasText() ? &text : nullptr, effect); });
        if (!ran)
            return true;
        if (effect == 1) {
            drop->setDropAction(Qt::CopyAction);
            drop->accept();
        } else {
            drop->setDropAction(Qt::IgnoreAction);
            drop->ignore();
        }
        return true;
    }
    case QEvent::ContextMenu: {
        if (!onContextMenu)
            return false;
        const QPoint global = static_cast<QContextMenuEvent*>(event)->globalPos();
        // The handler may destroy the box before it calls showMenu, so the widget is checked
        // before line_ or plain_ is used.
        QPointer<QWidget> edit = widget();
        const std::function<void()> showMenu = [this, edit, global] {
            if (!edit)
                return;
            QMenu* menu = line_ ? line_->createStandardContextMenu() : plain_->createStandardContextMenu();
            menu->exec(global);
            delete menu;
        };
        raise([&] { onContextMenu(showMenu); });
        return true;
    }
    default:
        return false;
    }
}

} // namespace platform::forms
