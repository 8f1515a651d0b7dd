/*
 * Walks the visible widgets of a window and reports controls that are cut off, overlap or do not
 * show their text whole. audit() lets the layout settle, then checks the view shown or has
 * explore() switch through the tab pages; auditView() checks one view, with checkWindow() for the
 * window as a whole and checkText() for single controls. Problems go through add(), which drops
 * repeats within a run, and are kept in findings_ across runs. The exemptions and the message mode
 * must be set before audit() to count. LayoutAsExpected() compares the findings with a list of
 * known ones.
 */
#include "support/LayoutAudit.h"

#include "platform/forms/ValueControls.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>

#include <algorithm>

namespace testsupport {

namespace {

// Rounding of twips to pixels may put neighbours one pixel into each other.
constexpr int kTolerance = 1;
// The title bar a desktop's window system puts above a window's client area
// (the program's own measure of it, 375 twips).
constexpr int kTitleBarHeight = 25;

// A caption that holds this character was shortened before it was set, so measuring it finds
// nothing wrong; checkText() looks for it separately. Three plain dots do not count.
const QChar kEllipsis(0x2026);

// Line breaks and runs of blanks become one blank, so a finding stays on one line. A text of over
// 60 characters keeps 57 and gets three dots; two long texts with the same start therefore read
// alike.
QString quoted(const QString& text) {
    QString t = text.simplified();
    if (t.size() > 60)
        t = t.left(57) + QStringLiteral("...");
    return QLatin1Char('"') + t + QLatin1Char('"');
}

// The text a button, check box or frame caption shows: "&&" is one
// ampersand, a single one marks the mnemonic and is not drawn.
QString shownText(const QString& text) {
    // "Save && &Close" gives "Save & Close". An ampersand at the very end has nothing to mark and
    // is kept.
    QString out;
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size()) {
            ++i;
            if (text[i] != QLatin1Char('&')) {
                out += text[i];
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// The coordinates are relative to the parent, or to the screen for a window.
QString geometryText(const QWidget* w) {
    const QRect g = w->geometry();
    return QStringLiteral("%1,%2 %3x%4").arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height());
}

// What a control is and says, in the words of the window's design.
QString kindAndText(const QWidget* w) {
    // Check boxes and options are buttons to Qt as well, so they must be asked for before
    // QAbstractButton.
    if (const auto* box = qobject_cast<const QCheckBox*>(w))
        return QStringLiteral("check box ") + quoted(shownText(box->text()));
    if (const auto* option = qobject_cast<const QRadioButton*>(w))
        return QStringLiteral("option ") + quoted(shownText(option->text()));
    if (const auto* button = qobject_cast<const QAbstractButton*>(w))
        return QStringLiteral("button ") + quoted(shownText(button->text()));
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        // A label without text that holds child widgets counts as a picture too.
        if (!label->pixmap().isNull() || (label->text().isEmpty() && !label->children().isEmpty()))
            return QStringLiteral("picture");
        return QStringLiteral("label ") + quoted(label->text());
    }
    if (const auto* frame = qobject_cast<const QGroupBox*>(w))
        return QStringLiteral("frame ") + quoted(shownText(frame->title()));
    // The order matters here: a table view is also a scroll area, and would be called a list if
    // that test came first.
    QString kind;
    if (qobject_cast<const QLineEdit*>(w))
        kind = QStringLiteral("text box");
    else if (qobject_cast<const QComboBox*>(w))
        kind = QStringLiteral("selector");
    else if (qobject_cast<const QTabWidget*>(w))
        kind = QStringLiteral("tab control");
    else if (qobject_cast<const QTableView*>(w))
        kind = QStringLiteral("grid");
    else if (qobject_cast<const QAbstractScrollArea*>(w))
        kind = QStringLiteral("list");
    else if (qobject_cast<const QAbstractSlider*>(w))
        kind = QStringLiteral("scroll bar");
    else if (w->metaObject()->className() == QByteArray("QWidget"))
        kind = QStringLiteral("area");
    else
        kind = QString::fromLatin1(w->metaObject()->className());
    // A caption-less control is known by its name or its tool tip.
    if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
        return kind + QLatin1Char(' ') + w->objectName();
    if (!w->toolTip().isEmpty())
        return kind + QStringLiteral(" (") + quoted(w->toolTip()) + QLatin1Char(')');
    return kind;
}

// The page of a tab control that holds the widget directly (nullptr: none).
const QTabWidget* tabOfPage(const QWidget* page, int* index) {
    // QTabWidget keeps its pages in an inner stacked widget, so the tab control is the page's
    // grandparent. The index is meaningful only when a tab control is returned; it can be -1
    // otherwise.
    const QWidget* stack = page->parentWidget();
    const auto* tabs = stack ? qobject_cast<const QTabWidget*>(stack->parentWidget()) : nullptr;
    if (!tabs)
        return nullptr;
    *index = tabs->indexOf(const_cast<QWidget*>(page));
    return *index >= 0 ? tabs : nullptr;
}

// "check box "x" in frame "Options" on page "Import QSOs"".
QString describe(const QWidget* w) {
    QString text = kindAndText(w);
    // Goes outward from the nearest container and stops before the window, so nested frames and
    // pages are named from the inside out. Plain containers add nothing.
    for (const QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget()) {
        int index = -1;
        if (const QTabWidget* tabs = tabOfPage(p, &index)) {
            text += QStringLiteral(" on page ") + quoted(shownText(tabs->tabText(index)));
        } else if (const auto* frame = qobject_cast<const QGroupBox*>(p)) {
            text += QStringLiteral(" in frame ") + quoted(shownText(frame->title()));
        }
    }
    return text;
}

// Names the control without its surroundings; a tab page goes by its tab's caption, since as a
// bare widget it would only read "area".
QString shortName(const QWidget* w) {
    int index = -1;
    if (const QTabWidget* tabs = tabOfPage(w, &index))
        return QStringLiteral("page ") + quoted(shownText(tabs->tabText(index)));
    return kindAndText(w);
}

// auditView() and collectTabs() do not descend into these. QScrollArea is the exception among
// scroll areas, because its contents are controls of the window and need checking.
bool composite(const QWidget* w) {
    // Controls made of parts of their own: their children are no controls of the window.
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           (qobject_cast<const QAbstractScrollArea*>(w) && !qobject_cast<const QScrollArea*>(w)) ||
           qobject_cast<const QTabBar*>(w) || qobject_cast<const QMenuBar*>(w) ||
           qobject_cast<const QAbstractSlider*>(w);
}

// QGroupBox keeps its own initStyleOption() protected, so the option is rebuilt from public
// properties. The style places the caption from it, and a checkable box needs its check box
// included because that shifts the caption.
QStyleOptionGroupBox groupBoxOption(const QGroupBox* box) {
    QStyleOptionGroupBox opt;
    opt.initFrom(box);
    opt.text = box->title();
    opt.lineWidth = 1;
    opt.midLineWidth = 0;
    opt.textAlignment = box->alignment();
    opt.subControls = QStyle::SC_GroupBoxFrame;
    if (box->isCheckable())
        opt.subControls |= QStyle::SC_GroupBoxCheckBox;
    if (!box->title().isEmpty())
        opt.subControls |= QStyle::SC_GroupBoxLabel;
    opt.features = box->isFlat() ? QStyleOptionFrame::Flat : QStyleOptionFrame::None;
    return opt;
}

// An untitled frame gives a null rectangle; callers test isValid() before using it.
QRect groupBoxLabel(const QGroupBox* box) {
    if (box->title().isEmpty())
        return {};
    const QStyleOptionGroupBox opt = groupBoxOption(box);
    return box->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, box);
}

// The area of a container its controls must keep to.
QRect clientArea(const QWidget* container) {
    // For a frame with a caption this leaves out the caption and the border, so a control that
    // slides up under the caption is found.
    if (const auto* box = qobject_cast<const QGroupBox*>(container))
        return box->contentsRect();
    // A label is a QFrame as well, but is measured by its full rectangle.
    if (const auto* frame = qobject_cast<const QFrame*>(container); frame && !qobject_cast<const QLabel*>(container))
        return frame->contentsRect();
    return container->rect();
}

// The widgets a container shows as its controls.
QList<QWidget*> shownChildren(const QWidget* container) {
    // The three paged containers give only the page or contents on show, instead of their inner
    // stack, viewport or scroll bars. Visibility in Qt depends on the ancestors too, so the window
    // must be shown before an audit, or nothing is found.
    QList<QWidget*> out;
    if (const auto* tabs = qobject_cast<const QTabWidget*>(container)) {
        if (QWidget* page = tabs->currentWidget(); page && page->isVisible())
            out << page;
        return out;
    }
    if (const auto* scroll = qobject_cast<const QScrollArea*>(container)) {
        if (QWidget* contents = scroll->widget(); contents && contents->isVisible())
            out << contents;
        return out;
    }
    if (const auto* stack = qobject_cast<const QStackedWidget*>(container)) {
        if (QWidget* page = stack->currentWidget(); page && page->isVisible())
            out << page;
        return out;
    }
    // Child dialogs, hidden widgets and widgets without an area take no part in the layout.
    for (QObject* child : container->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (w && !w->isWindow() && w->isVisible() && !w->geometry().isEmpty())
            out << w;
    }
    return out;
}

// Whether the container's children are laid out for it by Qt (a tab
// control's page, a scroll area's contents): those are not placed by the
// window and need no check against their container.
bool placesItsChildren(const QWidget* container) {
    return qobject_cast<const QTabWidget*>(container) || qobject_cast<const QScrollArea*>(container) ||
           qobject_cast<const QStackedWidget*>(container);
}

// Gives the width of the widest line and, through the pointer, the height of all lines: three
// lines in a font 16 pixels high need 48. Meant for labels without word wrap; checkText() asks a
// wrapping label itself.
int requiredLabelWidth(const QLabel* label, int* height) {
    const QFontMetrics fm(label->font());
    const QString text = label->text();
    const bool rich = label->textFormat() == Qt::RichText ||
                      (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
    // Tags must not count as text, so rich text is laid out in a document. Its default margin is
    // set to 0, as it would be added to the size.
    if (rich) {
        QTextDocument doc;
        doc.setDefaultFont(label->font());
        doc.setDocumentMargin(0);
        doc.setHtml(text);
        *height = qCeil(doc.size().height());
        return qCeil(doc.idealWidth());
    }
    int width = 0;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString& line : lines)
        width = std::max(width, fm.horizontalAdvance(line));
    *height = fm.height() * static_cast<int>(lines.size());
    return width;
}

// The rectangle is where the style draws the caption; the needs are in pixels and may exceed it.
struct TextArea {
    QRect rect;
    int needed = 0;
    int neededHeight = 0;
};

// Where a button draws its caption and what the caption needs.
TextArea buttonText(const QAbstractButton* button) {
    // The need comes from the font and the room from the style, so the result follows the style
    // the test runs with. The mnemonic's ampersand is taken out before measuring, as it takes no
    // width.
    TextArea area;
    const QFontMetrics fm(button->font());
    const QString text = shownText(button->text());
    area.needed = fm.horizontalAdvance(text);
    area.neededHeight = fm.height();
    QStyleOptionButton opt;
    opt.initFrom(button);
    opt.text = button->text();
    opt.icon = button->icon();
    opt.iconSize = button->iconSize();
    // The icon stands beside the caption with a gap of 4: a caption of 40 pixels and an icon of 16
    // need 60.
    if (!button->icon().isNull())
        area.needed += button->iconSize().width() + 4;
    // Check boxes and options have elements of their own that leave out the indicator. Buttons of
    // other kinds, tool buttons included, are measured as push buttons.
    QStyle::SubElement element = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox*>(button))
        element = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<const QRadioButton*>(button))
        element = QStyle::SE_RadioButtonContents;
    else if (const auto* push = qobject_cast<const QPushButton*>(button); push && push->isFlat())
        opt.features |= QStyleOptionButton::Flat;
    // The caption is drawn inside the bevel.
    area.rect = button->style()->subElementRect(element, &opt, button);
    return area;
}

} // namespace

namespace {
// Declared ahead because audit() calls it before its definition below.
void settle();
} // namespace

// Holds no coordinates, so it stays the same when a control moves by a few pixels. add() and
// LayoutAsExpected() both compare findings by this text; changing its wording breaks the tests'
// lists of expected findings. A finding about the window itself has no control.
QString LayoutFinding::text() const {
    return window + QStringLiteral(": ") + (control.isEmpty() ? problem : control + QLatin1Char(' ') + problem);
}

// The text with the measured geometry, for failure messages only.
QString LayoutFinding::detail() const { return text() + QStringLiteral(" [") + where + QLatin1Char(']'); }

LayoutAudit::LayoutAudit(QString windowName) : name_(std::move(windowName)) {}

void LayoutAudit::allowOverlap(const QWidget* a, const QWidget* b) { pairs_.emplace_back(a, b); }

void LayoutAudit::allowOverlap(std::function<bool(const QWidget*, const QWidget*)> rule) {
    rules_.push_back(std::move(rule));
}

// Leaves out the control and everything inside it, in the walk, the tab search and the checks of
// the whole window.
void LayoutAudit::skip(const QWidget* control) { skipped_.insert(control); }

// Takes effect for line edits and plain text edits; other controls are measured without being
// named here.
void LayoutAudit::wholeText(const QWidget* box) { wholeText_.insert(box); }

// Asks that the window can be closed by an enabled push button or, if titleBarClose is set, by its
// close box. It also has each plain text box checked for text that does not fit.
void LayoutAudit::messageWindow(bool titleBarClose) {
    message_ = true;
    titleBarClose_ = titleBarClose;
}

// Pairs and rules are tried both ways round, since the order auditView() passes is only that of
// the children.
bool LayoutAudit::allowed(const QWidget* a, const QWidget* b) const {
    for (const auto& [x, y] : pairs_)
        if ((x == a && y == b) || (x == b && y == a))
            return true;
    for (const auto& rule : rules_)
        if (rule(a, b) || rule(b, a))
            return true;
    return false;
}

// The view is part of the compared text, so the same problem on another page or in another state
// is kept. Of equal findings in one run the first stays, with its geometry.
void LayoutAudit::add(const QString& view, const QWidget* control, const QString& problem, const QString& where) {
    LayoutFinding f{view, control ? describe(control) : QString(), problem, where};
    for (const LayoutFinding& seen : run_)
        if (seen.text() == f.text())
            return;
    run_ << f;
}

// Returns the findings of this call alone, while findings_ goes on growing over all calls. With
// everyPage the tab pages are switched through and put back; without it the window is checked as
// it stands.
QList<LayoutFinding> LayoutAudit::audit(QWidget* window, const QString& state, bool everyPage) {
    run_.clear();
    settle();
    std::set<const QWidget*> done;
    if (everyPage)
        explore(window, state, done);
    else
        auditView(window, state);
    findings_ << run_;
    return run_;
}

namespace {

// Handling one layout event can post another, so the queue is emptied three times; the short wait
// then lets timers that are due run. Measuring before this would read stale geometry.
void settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    QTest::qWait(10);
}

// Finds the tab controls on the pages now shown, an outer one before those inside it. One on a
// hidden page turns up only after its page is selected, which is why explore() searches again
// after each switch.
void collectTabs(QWidget* container, QList<QTabWidget*>& out, const std::set<const QWidget*>& skipped) {
    for (QWidget* child : shownChildren(container)) {
        if (skipped.count(child))
            continue;
        if (auto* tabs = qobject_cast<QTabWidget*>(child))
            out << tabs;
        if (!composite(child))
            collectTabs(child, out, skipped);
    }
}

// "Setup: Print / A" becomes "Setup-Print-A". One pass leaves "--" of "---", so the replacement is
// repeated until no pair is left.
QString fileName(const QString& text) {
    QString out;
    for (const QChar c : text)
        out += c.isLetterOrNumber() ? c : QLatin1Char('-');
    while (out.contains(QStringLiteral("--")))
        out.replace(QStringLiteral("--"), QStringLiteral("-"));
    while (out.endsWith(QLatin1Char('-')))
        out.chop(1);
    while (out.startsWith(QLatin1Char('-')))
        out.remove(0, 1);
    return out;
}

} // namespace

// Audits each combination of pages. With A (2 pages) beside B (3 pages), it checks A1/B1, then A2
// with B1, B2 and B3, then A1 with B2 and B3: six views, none twice. The number of views is the
// product of the page counts, so independent tab controls make a run long.
void LayoutAudit::explore(QWidget* window, const QString& state, std::set<const QWidget*>& done) {
    auditView(window, state);
    for (;;) {
        QList<QTabWidget*> tabs;
        collectTabs(window, tabs, skipped_);
        QTabWidget* next = nullptr;
        for (QTabWidget* t : tabs)
            if (!done.count(t)) {
                next = t;
                break;
            }
        if (!next)
            return;
        // Marked before the recursion, so the inner calls leave this control's page alone and the
        // search comes to an end.
        done.insert(next);
        const int first = next->currentIndex();
        for (int i = 0; i < next->count(); ++i) {
            // The page shown at the start was audited already, and the operator cannot reach a
            // disabled or hidden tab.
            if (i == first || !next->isTabEnabled(i) || !next->isTabVisible(i))
                continue;
            next->setCurrentIndex(i);
            settle();
            // A copy, so that controls visited under this page are visited again under the next
            // one.
            std::set<const QWidget*> inner = done;
            explore(window, state, inner);
        }
        // The first page must be back before the search goes on, or the remaining combinations
        // would be checked against the wrong page.
        if (next->currentIndex() != first) {
            next->setCurrentIndex(first);
            settle();
        }
    }
}

// Checks one view in the order picture, screen, window, then containers from the outside in. It
// changes no page; the caller has selected and settled them.
void LayoutAudit::auditView(QWidget* window, const QString& state) {
    QList<QTabWidget*> tabs;
    collectTabs(window, tabs, skipped_);
    QStringList pages;
    for (const QTabWidget* t : tabs)
        if (t->currentIndex() >= 0)
            pages << shownText(t->tabText(t->currentIndex()));
    // With the state "empty" and the pages Import and Files, the view of a window Options is
    // "Options (empty) [Import / Files]". This name starts each finding's text.
    QString view = name_;
    if (!state.isEmpty())
        view += QStringLiteral(" (") + state + QLatin1Char(')');
    if (!pages.isEmpty())
        view += QStringLiteral(" [") + pages.join(QStringLiteral(" / ")) + QLatin1Char(']');
    views_ << view;

    // With the variable set, each view is saved as a PNG before it is checked. Views whose names
    // reduce to the same file name overwrite each other.
    const QString pictures = qEnvironmentVariable("VARNOKE_SCREENSHOT_DIR");
    if (!pictures.isEmpty()) {
        QDir().mkpath(pictures);
        QString base = fileName(name_ + QLatin1Char(' ') + state + QLatin1Char(' ') + pages.join(QLatin1Char(' ')));
        window->grab().save(pictures + QLatin1Char('/') + base + QStringLiteral(".png"));
    }

    // The window on the screen.
    if (const QScreen* screen = window->screen()) {
        const QRect avail = screen->availableGeometry();
        const QRect g = window->geometry();
        const QString where = QStringLiteral("%1,%2 %3x%4 on %5x%6")
                                  .arg(g.x())
                                  .arg(g.y())
                                  .arg(g.width())
                                  .arg(g.height())
                                  .arg(avail.width())
                                  .arg(avail.height());
        // A window is placed by its frame, whatever frame the window system
        // draws; the size counts a desktop's title bar, higher than the
        // frame of the offscreen window system.
        const QRect frame = window->frameGeometry();
        // On an available height of 768, a window 750 high counts as too large, since the title
        // bar makes it 775. Only the first problem that applies is reported: a window too large
        // would mostly lie outside as well.
        if (g.width() > avail.width() || g.height() + kTitleBarHeight > avail.height())
            add(view, nullptr, QStringLiteral("the window is larger than the available screen"), where);
        else if (frame.top() < avail.top())
            add(view, nullptr, QStringLiteral("the window's title bar lies above the available screen"), where);
        else if (!avail.contains(frame))
            add(view, nullptr, QStringLiteral("the window lies partly outside the available screen"), where);
    }

    checkWindow(view, window);

    // The list is both the queue and the record of containers: those found inside are appended
    // while the loop runs. It must go by index, as appending can move the list's storage.
    QList<QWidget*> containers{window};
    for (int c = 0; c < containers.size(); ++c) {
        QWidget* container = containers[c];
        const QList<QWidget*> shown = [&] {
            QList<QWidget*> out;
            for (QWidget* w : shownChildren(container))
                if (!skipped_.count(w))
                    out << w;
            return out;
        }();
        // A page or scrolled contents may well be larger than what is visible, so the position and
        // overlap checks are left out there. Texts are checked all the same.
        const bool checkPlaces = !placesItsChildren(container);
        const QRect client = clientArea(container);
        // Stays invalid unless the container is a frame with a title.
        const QRect caption = qobject_cast<const QGroupBox*>(container)
                                  ? groupBoxLabel(static_cast<const QGroupBox*>(container))
                                  : QRect();
        for (QWidget* w : shown) {
            if (!composite(w))
                containers << w;
            const QRect g = w->geometry();
            // One pixel over each edge is accepted: in a client area 200 wide, a control at 150
            // may be 51 wide, but not 52.
            if (checkPlaces && !client.adjusted(-kTolerance, -kTolerance, kTolerance, kTolerance).contains(g)) {
                QString problem;
                // The caption is tried first because it lies outside the contents area, so a
                // control on it would otherwise only be called partly outside. In the window or a
                // direct child of it, the edge is described as the window's.
                if (caption.isValid() && g.intersects(caption))
                    problem = QStringLiteral("covers the caption of ") + shortName(container);
                else if (container == window || container->parentWidget() == window)
                    problem = QStringLiteral("is cut off by the window's edge");
                else
                    problem = QStringLiteral("lies partly outside ") + shortName(container);
                add(view, w, problem,
                    geometryText(w) + QStringLiteral(" in ") + QStringLiteral("%1,%2 %3x%4")
                                                                   .arg(client.x())
                                                                   .arg(client.y())
                                                                   .arg(client.width())
                                                                   .arg(client.height()));
            }
            checkText(view, w);
        }
        if (!checkPlaces)
            continue;
        // Takes each pair of siblings once. Controls in different containers are not compared, as
        // each is held to its own container above.
        for (int i = 0; i < shown.size(); ++i) {
            for (int j = i + 1; j < shown.size(); ++j) {
                const QWidget* a = shown[i];
                const QWidget* b = shown[j];
                // Both sides of the common area must exceed the tolerance, so borders that share
                // one row or column of pixels pass. Separate controls give an empty area and pass
                // too.
                const QRect both = a->geometry() & b->geometry();
                if (both.width() <= kTolerance || both.height() <= kTolerance || allowed(a, b))
                    continue;
                // Asked both ways because either of the two may be the tab control with room to
                // spare.
                if (!overlapsWhatIsShown(a, b) || !overlapsWhatIsShown(b, a))
                    continue;
                // The later child is named as the one on top, since Qt draws siblings in that
                // order.
                add(view, b, QStringLiteral("overlaps ") + describe(a),
                    geometryText(b) + QStringLiteral(" over ") + geometryText(a));
            }
        }
    }
}

namespace {

// Whether a control the operator sees shows something other than a button's
// caption: a text, a picture, a caption of a frame or a check box, a list, a
// grid or a progress bar.
bool showsContent(const QWidget* w) {
    // Push buttons and tool buttons must be sorted out first, or the general button test further
    // down, meant for check boxes and options, would count them as content.
    if (qobject_cast<const QPushButton*>(w) || qobject_cast<const QToolButton*>(w) ||
        qobject_cast<const QAbstractSlider*>(w))
        return false;
    if (qobject_cast<const QProgressBar*>(w))
        return true;
    if (const auto* label = qobject_cast<const QLabel*>(w))
        return !label->text().trimmed().isEmpty() || !label->pixmap().isNull();
    if (const auto* box = qobject_cast<const QLineEdit*>(w))
        return !box->text().trimmed().isEmpty();
    if (const auto* box = qobject_cast<const QPlainTextEdit*>(w))
        return !box->toPlainText().trimmed().isEmpty();
    if (const auto* frame = qobject_cast<const QGroupBox*>(w))
        return !frame->title().trimmed().isEmpty();
    // Selectors, lists and grids count even when empty.
    if (qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QComboBox*>(w) ||
        qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QTabBar*>(w))
        return true;
    return false;
}

} // namespace

void LayoutAudit::checkWindow(const QString& view, QWidget* window) {
    // findChildren() goes through all levels at once, so the parents have to be climbed to see
    // whether a widget lies within a skipped one.
    const auto skippedOrInside = [this, window](const QWidget* w) {
        for (; w && w != window; w = w->parentWidget())
            if (skipped_.count(w))
                return true;
        return false;
    };
    bool content = false;
    bool button = false;
    for (const QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisible() || w->isWindow() || skippedOrInside(w))
            continue;
        content = content || showsContent(w);
        // A disabled button cannot close the window and does not count.
        if (const auto* push = qobject_cast<const QPushButton*>(w); push && push->isEnabled())
            button = true;
    }
    if (!content)
        add(view, nullptr, QStringLiteral("the window shows nothing but its buttons"), geometryText(window));
    if (!message_)
        return;
    const Qt::WindowFlags flags = window->windowFlags();
    // Without CustomizeWindowHint, Qt gives the window its default title bar buttons, close box
    // included; with it, the close box is there only if its own flag is set.
    const bool closeBox = !(flags & Qt::CustomizeWindowHint) || (flags & Qt::WindowCloseButtonHint);
    // Any enabled push button will do, whatever its caption; the close box helps only if
    // messageWindow() allowed it.
    if (!button && !(titleBarClose_ && closeBox))
        add(view, nullptr,
            titleBarClose_ ? QStringLiteral("the window has neither a button nor a close box to close it")
                           : QStringLiteral("the window has no button to close it"),
            geometryText(window));
}

// A control over a tab control overlaps it only where the tab control shows
// something: its tabs and the controls of the page shown.
bool LayoutAudit::overlapsWhatIsShown(const QWidget* under, const QWidget* over) {
    // For anything but a tab control the common rectangle found by the caller is the whole answer.
    const auto* tabs = qobject_cast<const QTabWidget*>(under);
    if (!tabs)
        return true;
    const QRect g = over->geometry();
    // Turns a widget inside the tab control into coordinates of the tab control's parent, where
    // the other control's geometry is given. With the tabs at 10,20, a widget at 5,30 inside them
    // lies at 15,50. Both controls must therefore be siblings.
    const auto inParent = [tabs](const QWidget* w) {
        return QRect(w->mapTo(tabs, QPoint()), w->size()).translated(tabs->pos());
    };
    if (g.intersects(inParent(tabs->tabBar())))
        return true;
    // Looks at the direct controls of the page only; a frame counts with its whole area.
    if (const QWidget* page = tabs->currentWidget())
        for (const QWidget* w : shownChildren(page))
            if (g.intersects(inParent(w)))
                return true;
    return false;
}

// Each kind of control has its own branch and returns from it, so the first kind that matches
// decides. Controls of other kinds have no text check.
void LayoutAudit::checkText(const QString& view, const QWidget* w) {
    // The need is a width or a height, depending on the problem reported.
    const auto cut = [&](const QString& what, const QRect& rect, int needed) {
        add(view, w, what,
            geometryText(w) + QStringLiteral(", text area ") + QString::number(rect.width()) + QLatin1Char('x') +
                QString::number(rect.height()) + QStringLiteral(", needs ") + QString::number(needed));
    };
    if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
        if (button->text().isEmpty())
            return;
        // Width is judged first, and height only if the width is enough. The height may lack two
        // pixels, as the font's full height includes room that most letters leave empty.
        const TextArea area = buttonText(button);
        if (area.needed > area.rect.width() + kTolerance)
            cut(QStringLiteral("is too narrow for its caption"), area.rect, area.needed);
        else if (area.neededHeight > area.rect.height() + 2 * kTolerance)
            cut(QStringLiteral("is too low for its caption"), area.rect, area.neededHeight);
        if (button->text().contains(kEllipsis))
            cut(QStringLiteral("shows its caption cut"), area.rect, area.needed);
        return;
    }
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        // Finds a value label that was never filled in. A real value that happens to equal the
        // design text is reported too.
        if (platform::forms::isValueControl(w) && !label->text().isEmpty() &&
            label->text() == platform::forms::designText(w))
            add(view, w, QStringLiteral("shows its design text as a value"), geometryText(w));
        if (label->text().isEmpty() || !label->pixmap().isNull())
            return;
        // QLabel's own margin lies within its contents rectangle and has to be taken off on each
        // side.
        const int m = label->margin();
        const QRect rect = label->contentsRect().adjusted(m, m, -m, -m);
        int height = 0;
        // A wrapping label breaks its lines to fit, so only its height can fall short.
        if (label->wordWrap()) {
            height = label->heightForWidth(label->width());
            if (height > label->height() + 2 * kTolerance)
                cut(QStringLiteral("is too low for its caption"), rect, height);
        } else {
            const int width = requiredLabelWidth(label, &height);
            if (width > rect.width() + kTolerance)
                cut(QStringLiteral("is too narrow for its caption"), rect, width);
            else if (height > rect.height() + 2 * kTolerance)
                cut(QStringLiteral("is too low for its caption"), rect, height);
        }
        // The full text is no longer known, so the need is given as 0.
        if (label->text().contains(kEllipsis))
            cut(QStringLiteral("shows its caption cut"), rect, 0);
        return;
    }
    if (const auto* frame = qobject_cast<const QGroupBox*>(w)) {
        // right() is the last pixel inside. In a frame 100 wide the caption may end at pixel 98;
        // at 99 it is reported as needing 100.
        const QRect caption = groupBoxLabel(frame);
        if (caption.isValid() && caption.right() > frame->rect().right() - kTolerance)
            cut(QStringLiteral("is too narrow for its caption"), frame->rect(), caption.right() + 1);
        return;
    }
    // A bar narrower than its hint is reported only if the tab control itself is too narrow for
    // the tabs as well.
    if (const auto* tabs = qobject_cast<const QTabWidget*>(w)) {
        const QTabBar* bar = tabs->tabBar();
        if (bar->isVisible() && bar->sizeHint().width() > bar->width() + kTolerance &&
            bar->sizeHint().width() > tabs->width())
            cut(QStringLiteral("is too narrow for its tabs' captions"), bar->rect(), bar->sizeHint().width());
        return;
    }
    if (const auto* box = qobject_cast<const QLineEdit*>(w)) {
        // A text box scrolls, so a long text is normal unless wholeText() named the box. Masked
        // input is left out, as the characters drawn are not those of the text.
        if (!wholeText_.count(w) || box->text().isEmpty() || box->echoMode() != QLineEdit::Normal)
            return;
        const QMargins margins = box->textMargins();
        const int frame = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box) : 0;
        // Beside the border and the text margins, QLineEdit keeps 2 pixels free on each side: a
        // box 100 wide with a border of 2 and no margins has 92 for its text.
        const QRect rect = box->contentsRect().adjusted(frame + margins.left() + 2, 0, -frame - margins.right() - 2, 0);
        const int needed = QFontMetrics(box->font()).horizontalAdvance(box->text());
        if (needed > rect.width() + kTolerance)
            cut(QStringLiteral("is too narrow for its text ") + quoted(box->text()), rect, needed);
        return;
    }
    if (const auto* box = qobject_cast<const QPlainTextEdit*>(w)) {
        // In a message window each plain text box is checked; elsewhere only those named by
        // wholeText().
        if ((!message_ && !wholeText_.count(w)) || box->toPlainText().trimmed().isEmpty())
            return;
        // The text fits when neither scroll bar has anywhere to go.
        const int lines = box->verticalScrollBar()->maximum();
        // QPlainTextEdit scrolls down by lines but across by pixels, hence the two units in the
        // finding.
        const int columns = box->horizontalScrollBar()->maximum();
        if (lines > 0 || columns > 0)
            add(view, w, QStringLiteral("does not show its text whole"),
                geometryText(w) + QStringLiteral(", scrolls ") + QString::number(lines) + QStringLiteral(" lines, ") +
                    QString::number(columns) + QStringLiteral(" pixels across"));
        return;
    }
    if (const auto* grid = qobject_cast<const QTableView*>(w)) {
        const QHeaderView* header = grid->horizontalHeader();
        const QAbstractItemModel* model = grid->model();
        if (!header || !model || header->isHidden())
            return;
        const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        // Columns can be moved, so the visual position is turned into the logical one the model is
        // asked with. Hidden columns and those without a heading are passed over.
        for (int visual = 0; visual < header->count(); ++visual) {
            const int section = header->logicalIndex(visual);
            if (section < 0 || header->isSectionHidden(section) || header->sectionSize(section) <= 0)
                continue;
            const QString text = model->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString();
            if (text.isEmpty())
                continue;
            QFont font = header->font();
            // A font the model gives for the heading replaces the header's font, so bold or larger
            // headings are measured as such.
            const QVariant modelFont = model->headerData(section, Qt::Horizontal, Qt::FontRole);
            if (modelFont.canConvert<QFont>())
                font = modelFont.value<QFont>();
            // The header draws the heading of a column the selection
            // touches in bold.
            const QItemSelectionModel* selection = grid->selectionModel();
            if (header->highlightSections() && selection &&
                selection->columnIntersectsSelection(section, grid->rootIndex()))
                font.setBold(true);
            // A heading of 50 pixels with a margin of 4 needs 58; with a sort mark of 10 it needs
            // 72, the mark bringing a margin of its own.
            int needed = QFontMetrics(font).horizontalAdvance(text) + 2 * margin;
            if (header->isSortIndicatorShown() && header->sortIndicatorSection() == section)
                needed += header->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, header) + margin;
            if (needed > header->sectionSize(section) + kTolerance)
                add(view, w, QStringLiteral("has a column too narrow for its heading ") + quoted(text),
                    QStringLiteral("column ") + QString::number(section) + QStringLiteral(" is ") +
                        QString::number(header->sectionSize(section)) + QStringLiteral(" wide, needs ") +
                        QString::number(needed));
        }
    }
}

::testing::AssertionResult LayoutAsExpected(const QList<LayoutFinding>& found, const QStringList& expected) {
    // Strict both ways: an unlisted finding fails, and so does a listed one that is not found,
    // which keeps the list from going stale. One entry covers all findings with its text.
    QStringList unexpected;
    QStringList seen;
    for (const LayoutFinding& f : found) {
        // The entry must equal text() in full, with the view and without the geometry; unexpected
        // findings are printed with their geometry.
        if (expected.contains(f.text()))
            seen << f.text();
        else
            unexpected << f.detail();
    }
    QStringList missing;
    for (const QString& e : expected)
        if (!seen.contains(e))
            missing << e;
    if (unexpected.isEmpty() && missing.isEmpty())
        return ::testing::AssertionSuccess();
    auto result = ::testing::AssertionFailure();
    if (!unexpected.isEmpty())
        result << unexpected.size() << " layout finding(s):\n  " << unexpected.join(QStringLiteral("\n  ")).toStdString()
               << '\n';
    if (!missing.isEmpty())
        result << missing.size() << " expected finding(s) no longer found (take them off the list):\n  "
               << missing.join(QStringLiteral("\n  ")).toStdString() << '\n';
    return result;
}

} // namespace testsupport
