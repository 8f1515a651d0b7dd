/*
 * Shows message boxes, input boxes and the file, folder, font and colour dialogs through one
 * replaceable object. A caller takes Dialogs::current() and calls a public method, which runs
 * beforePause(), fills in a missing box title and hands over to the matching virtual do... method.
 * QtDialogs implements those with Qt's own dialogs, translating the style numbers, filter text and
 * packed colours both ways. The only state shared between calls is the pointer to an installed
 * implementation; while it is null, the Qt platform name decides which fallback answers.
 */
#include "platform/ui/Dialogs.h"

#include "platform/core/Error.h"
#include "platform/core/PauseHooks.h"
#include "platform/forms/EventLoop.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>

namespace platform {

namespace {

// Not owned. Whoever installs an object must call install(nullptr) before destroying it, or
// current() returns a dangling reference.
Dialogs* installed = nullptr;

// Without a screen nobody could answer a box: a run on the offscreen
// platform refuses every dialog unless a script was installed.
Dialogs& fallback() {
    // Tested on each call, while each static below is built only when its branch is first reached.
    // The refusing object has an empty script, so a dialog logs its message and then throws
    // UnexpectedDialog.
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        static ScriptedDialogs refuse([](const QString& message) {
            qCritical("No dialog script installed; refusing %s", qPrintable(message));
        });
        return refuse;
    }
    static QtDialogs qt;
    return qt;
}

// Null when no window of the program is active; the dialog then opens without a parent.
QWidget* dialogParent() { return QApplication::activeWindow(); }

// Red sits in the lowest byte: (255, 128, 0) gives 255 + 256 * 128 = 33023, and fromVb takes the
// same three bytes out again. Alpha is not carried.
long toVb(const QColor& c) { return static_cast<long>(c.red()) + 256L * c.green() + 65536L * c.blue(); }
QColor fromVb(long v) {
    return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>((v >> 16) & 0xFF));
}

} // namespace

// With a line height of 18 pixels, 144 are added to the width of the text.
int TitleBarWidth(const QString& title) {
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const QFontMetrics metrics(font);
    // The window menu icon and the minimize, maximize and close buttons,
    // with their gaps, take about eight lines' heights on common desktops.
    return metrics.horizontalAdvance(title) + 8 * metrics.height();
}

// Only the second letter is checked for a capital, so "myQSL" still becomes "MyQSL". Text that
// starts with a digit or a sign comes back unchanged.
QString SentenceStart(const QString& text) {
    if (text.isEmpty() || !text.at(0).isLower() || (text.size() > 1 && text.at(1).isUpper()))
        return text;
    QString sentence = text;
    sentence[0] = sentence.at(0).toUpper();
    return sentence;
}

// ---- Dialogs

Dialogs& Dialogs::current() { return installed ? *installed : fallback(); }
void Dialogs::install(Dialogs* dialogs) { installed = dialogs; }

QString Dialogs::defaultTitle() {
    const QString name = QCoreApplication::applicationName();
    return name.isEmpty() ? QStringLiteral("Varnoke") : name;
}

// The prompt and title are settled here, before the virtual call, so a scripted box records the
// same text an operator would read.
int Dialogs::msgBox(const QString& prompt, int style, const QString& title) {
    beforePause();
    return doMsgBox(SentenceStart(prompt), style, title.isEmpty() ? defaultTitle() : title);
}

QString Dialogs::inputBox(const QString& prompt, const QString& title, const QString& defaultText) {
    beforePause();
    return doInputBox(SentenceStart(prompt), title.isEmpty() ? defaultTitle() : title, defaultText);
}

QString Dialogs::openFile(FileRequest& request) {
    beforePause();
    // doFile writes the chosen path into the request itself; the return value only repeats it.
    if (doFile(request, false))
        return request.fileName;
    if (request.cancelError)
        throw Error(kCancelError, QStringLiteral("Cancel was selected."));
    return {};
}

QString Dialogs::saveFile(FileRequest& request) {
    beforePause();
    if (doFile(request, true))
        return request.fileName;
    if (request.cancelError)
        throw Error(kCancelError, QStringLiteral("Cancel was selected."));
    return {};
}

QString Dialogs::pickFolder(const QString& title, const QString& startFolder) {
    beforePause();
    return doPickFolder(title, startFolder);
}

std::optional<FontChoice> Dialogs::pickFont(const FontChoice& initial) {
    beforePause();
    return doPickFont(initial);
}
std::optional<long> Dialogs::pickColor(long initial) {
    beforePause();
    return doPickColor(initial);
}

// Takes the parts in pairs, description then patterns: "Text|*.a;*.b" becomes "Text (*.a *.b)". A
// last part without a partner is dropped, and an empty filter gives an empty result.
QString qtFileFilter(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i].trimmed();
        const QString patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts).join(QLatin1Char(' '));
        // Qt reads the patterns from the last parentheses of each entry.
        static const QRegularExpression trailing(QStringLiteral(R"(\(([^()]*)\)\s*$)"));
        const auto m = trailing.match(description);
        // A description that already ends in its own patterns is kept, so the list does not show
        // them twice.
        if (m.hasMatch() && m.captured(1).simplified().replace(QLatin1Char(';'), QLatin1Char(' ')) == patterns)
            out << description;
        else
            out << QStringLiteral("%1 (%2)").arg(description, patterns);
    }
    return out.join(QStringLiteral(";;"));
}

// ---- QtDialogs

int QtDialogs::doMsgBox(const QString& prompt, int style, const QString& title) {
    using SB = QMessageBox::StandardButton;
    // The order matters: the default button below is chosen by its position in this list.
    QList<SB> buttons;
    // The style packs three fields. 292 is 4 + 32 + 256: Yes and No, the question icon, and the
    // second button as default. A button value with no case gets a lone OK.
    switch (style & 7) {
    case vbOKCancel: buttons = {SB::Ok, SB::Cancel}; break;
    case vbAbortRetryIgnore: buttons = {SB::Abort, SB::Retry, SB::Ignore}; break;
    case vbYesNoCancel: buttons = {SB::Yes, SB::No, SB::Cancel}; break;
    case vbYesNo: buttons = {SB::Yes, SB::No}; break;
    case vbRetryCancel: buttons = {SB::Retry, SB::Cancel}; break;
    default: buttons = {SB::Ok}; break;
    }
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // The icon field is compared as a whole, since vbExclamation (48) has the bits of both
    // vbCritical (16) and vbQuestion (32).
    switch (style & 0x70) {
    case vbCritical: icon = QMessageBox::Critical; break;
    case vbQuestion: icon = QMessageBox::Question; break;
    case vbExclamation: icon = QMessageBox::Warning; break;
    case vbInformation: icon = QMessageBox::Information; break;
    default: break;
    }
    QMessageBox box(icon, title, prompt, QMessageBox::NoButton, dialogParent());
    for (SB b : buttons)
        box.addButton(b);
    // A short text makes a narrow box, and the window manager cuts its title
    // ("Var...ke") to leave room for its icon and buttons: the box is kept
    // as wide as the whole title and that room.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(TitleBarWidth(title), 0, QSizePolicy::Fixed, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                      grid->columnCount());
    // Clamped to the last button, so asking for the third of Yes and No (index 2) selects No
    // instead of reading past the list.
    const int defaultIndex = std::min<int>(((style >> 8) & 3), static_cast<int>(buttons.size()) - 1);
    box.setDefaultButton(buttons[defaultIndex]);
    // Escape and the window's close button then answer Cancel, or OK in a box that has nothing
    // else.
    if (buttons.contains(SB::Cancel))
        box.setEscapeButton(SB::Cancel);
    else if (buttons.size() == 1)
        box.setEscapeButton(SB::Ok);
    {
        forms::ModalScope modal;
        box.exec();
    }
    // Without a clicked standard button the default case answers Cancel if the box offers it,
    // otherwise OK.
    switch (box.standardButton(box.clickedButton())) {
    case SB::Ok: return vbOK;
    case SB::Cancel: return vbCancel;
    case SB::Abort: return vbAbort;
    case SB::Retry: return vbRetry;
    case SB::Ignore: return vbIgnore;
    case SB::Yes: return vbYes;
    case SB::No: return vbNo;
    default: return buttons.contains(SB::Cancel) ? vbCancel : vbOK;
    }
}

QString QtDialogs::doInputBox(const QString& prompt, const QString& title, const QString& defaultText) {
    forms::ModalScope modal;
    bool ok = false;
    const QString text = QInputDialog::getText(dialogParent(), title, prompt, QLineEdit::Normal, defaultText, &ok);
    // Cancel and an emptied field both reach the caller as empty text.
    return ok ? text : QString();
}

bool QtDialogs::doFile(FileRequest& request, bool save) {
    QFileDialog dialog(dialogParent(), request.title, request.initDir, qtFileFilter(request.filter));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving must accept a name that does not exist yet, so fileMustExist counts only when
    // opening.
    dialog.setFileMode(!save && request.fileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (save && !request.overwritePrompt)
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    QString ext = request.defaultExt;
    // ".txt" and "txt" both give the suffix "txt".
    if (ext.startsWith(QLatin1Char('.')))
        ext.remove(0, 1);
    dialog.setDefaultSuffix(ext);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    const QStringList filters = dialog.nameFilters();
    // The request counts filters from 1, so 2 selects filters[1]. An index outside the list leaves
    // the dialog's own selection.
    if (request.filterIndex >= 1 && request.filterIndex <= filters.size())
        dialog.selectNameFilter(filters[request.filterIndex - 1]);
    forms::ModalScope modal;
    // Nothing has been written to the request so far, so a cancelled dialog leaves it as the
    // caller filled it.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    request.fileName = QDir::toNativeSeparators(dialog.selectedFiles().first());
    // If the selected filter is not found, indexOf gives -1 and the request gets 0.
    request.filterIndex = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
    return true;
}

QString QtDialogs::doPickFolder(const QString& title, const QString& startFolder) {
    forms::ModalScope modal;
    return QFileDialog::getExistingDirectory(dialogParent(), title, startFolder);
}

std::optional<FontChoice> QtDialogs::doPickFont(const FontChoice& initial) {
    QFont font(initial.name);
    // Qt does not accept a point size of zero or less, so such a request starts at 10.
    font.setPointSizeF(initial.size > 0 ? initial.size : 10);
    font.setBold(initial.bold);
    font.setItalic(initial.italic);
    font.setUnderline(initial.underline);
    font.setStrikeOut(initial.strikethrough);
    forms::ModalScope modal;
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, font, dialogParent());
    if (!ok)
        return std::nullopt;
    // Starts from the caller's choice because the font dialog returns no colour; the colour passes
    // through unchanged.
    FontChoice c = initial;
    c.name = chosen.family();
    c.size = chosen.pointSizeF();
    c.bold = chosen.bold();
    c.italic = chosen.italic();
    c.underline = chosen.underline();
    c.strikethrough = chosen.strikeOut();
    return c;
}

std::optional<long> QtDialogs::doPickColor(long initial) {
    forms::ModalScope modal;
    const QColor c = QColorDialog::getColor(fromVb(initial), dialogParent());
    // Qt reports a cancelled colour dialog as an invalid colour.
    if (!c.isValid())
        return std::nullopt;
    return toVb(c);
}

} // namespace platform
