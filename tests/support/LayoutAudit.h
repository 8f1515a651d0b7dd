#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <utility>
#include <vector>

class QWidget;

namespace testsupport {

// One fault of a window as it is shown: the window (with the tab pages it
// showed), the control, what is wrong with it, and where it stands (pixels,
// for the reader; the expected lists of the tests leave it out).
struct LayoutFinding {
    QString window;
    QString control;
    QString problem;
    QString where;
    // "window: control problem".
    QString text() const;
    // The text followed by where the control stands.
    QString detail() const;
};

// The layout audit: looks at a shown top-level window as the operator sees
// it and names, window and control, what is out of place:
// - a visible control lying partly outside its container's client area (a
//   frame's inside below its caption, a tab page, the window itself: there
//   the window's size cuts the control off); a scroll area's contents count
//   as inside;
// - two visible sibling controls overlapping, except the pairs allowed as
//   sharing one spot; a control over a tab control overlaps what the tab
//   control shows there (its tabs, the controls of the page shown);
// - a control covering its frame's caption;
// - a caption, label, option, check box, button, frame caption, tab caption
//   or column heading wider (or taller) than the place it is drawn in, in
//   the font it is drawn with, or shown cut ("…"); a text box given as
//   showing its text whole (wholeText) whose text is cut;
// - a window larger than the available screen, or placed so that it or its
//   title bar lies outside it;
// - a value control (platform/forms/ValueControls.h) still showing the text
//   its window's design made it with;
// - a window that shows nothing but its buttons (every label and text box
//   empty, no picture, list, grid or bar): one the program fills was opened
//   without what it shows;
// - for a message window (messageWindow), sized at run time to its text: a
//   text box whose text does not show whole, and no way to close the window
//   (a button, or the close box of its title bar where that is allowed).
// audit() looks at the window as it is and then at every page of every tab
// control in turn (each page brought forward as the operator would, nested
// tab controls included), and puts the first page back. With
// VARNOKE_SCREENSHOT_DIR set it writes a picture of every view it audits
// into that folder, named after the window, the state and the pages.
class LayoutAudit {
public:
    // The name the findings and pictures give the window.
    explicit LayoutAudit(QString windowName);

    // Two controls that stand on one spot by design.
    void allowOverlap(const QWidget* a, const QWidget* b);
    // Pairs that a rule allows (the rule is asked with both orders).
    void allowOverlap(std::function<bool(const QWidget*, const QWidget*)> rule);
    // A control left out of the audit with everything inside it.
    void skip(const QWidget* control);
    // A text box whose text has a set form (a date, a number) and is to be
    // shown whole; the text of other boxes may scroll.
    void wholeText(const QWidget* box);
    // The window is a message or notice sized at run time to its text: its
    // text boxes show their text whole, and the operator closes it with a
    // button of its own (or, with titleBarClose, the close box of its title bar).
    void messageWindow(bool titleBarClose = false);

    // Audits the window (shown) and, with everyPage, every page of its tab
    // controls; the state, when given, names what the test set up ("every
    // panel"). Returns the findings of this run; findings() keeps those of
    // every run.
    QList<LayoutFinding> audit(QWidget* window, const QString& state = {}, bool everyPage = true);
    const QList<LayoutFinding>& findings() const { return findings_; }
    // The views audited so far ("CorvelMain [Import QSOs]").
    const QStringList& views() const { return views_; }

private:
    void auditView(QWidget* window, const QString& state);
    void explore(QWidget* window, const QString& state, std::set<const QWidget*>& done);
    bool allowed(const QWidget* a, const QWidget* b) const;
    static bool overlapsWhatIsShown(const QWidget* under, const QWidget* over);
    void checkText(const QString& view, const QWidget* w);
    void checkWindow(const QString& view, QWidget* window);
    void add(const QString& view, const QWidget* control, const QString& problem, const QString& where);

    QString name_;
    std::vector<std::pair<const QWidget*, const QWidget*>> pairs_;
    std::vector<std::function<bool(const QWidget*, const QWidget*)>> rules_;
    std::set<const QWidget*> skipped_;
    std::set<const QWidget*> wholeText_;
    bool message_ = false;
    bool titleBarClose_ = false;
    QList<LayoutFinding> findings_;
    QList<LayoutFinding> run_;
    QStringList views_;
};

// Succeeds when the findings are exactly the expected ones (compared by
// their text); the message lists the findings not expected, with where each
// control stands, and the expected findings not found.
::testing::AssertionResult LayoutAsExpected(const QList<LayoutFinding>& found, const QStringList& expected = {});

} // namespace testsupport
