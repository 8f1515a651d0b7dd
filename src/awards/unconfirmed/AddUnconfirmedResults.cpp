/*
 * Shows a small window with a running table of award names and the QSLs added for each. Initialize
 * starts a table with its heading and a zero line count, then each ReportQSLs call appends a line,
 * and the count decides when the window appears. The form's events keep its width fixed, fit the
 * text box to its height and store its position. Closing it by hand only hides it, so the text
 * survives and later lines still find it.
 */
#include "awards/unconfirmed/AddUnconfirmedResults.h"

#include "common/ErrorLog.h"
#include "common/WindowPlacement.h"
#include "platform/core/Error.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/forms/EventLoop.h"

#include <QFontDatabase>

namespace {

// Name padded to 28 columns, value right-aligned in 12; too long fails.
QString resultLine(const QString& name, const QString& value) {
    // Padding alone would let a long name push its number out of the column. "WAZ" with "7" gives
    // 3 letters, 25 blanks, 11 blanks and the digit, 40 characters in all.
    if (name.size() > 28 || value.size() > 12)
        throw platform::Error(6, QStringLiteral("Overflow"));
    return name.leftJustified(28, QLatin1Char(' ')) + value.rightJustified(12, QLatin1Char(' '));
}

} // namespace

AddUnconfirmedResults::AddUnconfirmedResults() : Form(QStringLiteral("AddUnconfirmedResults")) {
    setCaption(QStringLiteral("Varnoke Add Needed to QSL Queue"));
    Report.move(120, 120, 5265, 2500);
    // Courier New where the system has it, else its fixed-pitch font: the
    // columns need one.
    Report.setFontName(QFontDatabase::hasFamily(QStringLiteral("Courier New"))
                           ? QStringLiteral("Courier New")
                           : QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
    Report.setFontSize(9.75);
    // Read only: the text can be selected and copied (Ctrl+C), not changed.
    Report.onKeyPress = [](int& keyAscii) {
        if (keyAscii != 3)
            keyAscii = 0;
    };
    Report.setLocked(true);
    setWidth(5505);
    setHeight(3105);
    setNoMaximizeButton();
    onLoad = [this] { Form_Load(); };
    onResize = [this] { Form_Resize(); };
    onQueryUnload = [this](int& cancel, int unloadMode) { Form_QueryUnload(cancel, unloadMode); };
    onUnload = [this](int&) { Form_Unload(); };
}

void AddUnconfirmedResults::Initialize() {
    try {
        // The line break after the heading and the one ReportQSLs puts before its line together
        // leave a blank row under the heading.
        Report.setText(resultLine(QStringLiteral("Award"), QStringLiteral("QSLs Added")) + QLatin1Char('\n'));
        LineCount = 0;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("AddUnconfirmedResults.Initialize"));
    }
}

// The line is built before the text is set, so a name or number too long for its column is
// reported as an error and leaves both the table and LineCount as they were.
void AddUnconfirmedResults::ReportQSLs(const QString& award, qint32 added) {
    try {
        Report.setText(Report.text() + QLatin1Char('\n') + resultLine(award, QString::number(added)));
        ++LineCount;
        if (LineCount >= 2) {
            // Runs for every line from the second on, so a window the operator has hidden comes
            // back with the next award.
            show();
            Common::MakeTopMostZOrder(*this);
            Common::KeepCaptureOnTop();
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("AddUnconfirmedResults.ReportQSLs"));
    }
}

void AddUnconfirmedResults::Form_Load() {
    try {
        Common::RestoreWindowPosition(*this);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("AddUnconfirmedResults.Form_Load"));
    }
}

void AddUnconfirmedResults::Form_Resize() {
    try {
        // Only a window in its normal state is laid out and has its position saved here.
        if (windowState() != 0)
            return;
        // Sets the width back whatever the operator dragged it to; only the height can be changed.
        setWidth(5625);
        const double top = Report.top();
        // Twelve times the top margin is the least height, and six go off for the text box. With a
        // top of 120 that is 1440 for the window and 720 for the box, so the box height cannot
        // turn negative.
        if (12 * top > height())
            setHeight(12 * top);
        Report.setHeight(height() - 6 * top);
        Common::SaveWindowPosition(*this);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("AddUnconfirmedResults.Form_Resize"));
    }
}

void AddUnconfirmedResults::Form_QueryUnload(int& cancel, int unloadMode) {
    try {
        Common::DebugLog(QStringLiteral("AddUnconfirmedResults.Form_QueryUnload"));
        if (unloadMode != 0)
            return;
        // Set before the window is hidden, so the unload stays cancelled even if a later step
        // throws.
        cancel = 1;
        hide();
        Common::SaveWindowPosition(*this);
        platform::forms::doEvents();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("AddUnconfirmedResults.Form_QueryUnload"));
    }
}

void AddUnconfirmedResults::Form_Unload() {
    try {
        Common::SaveWindowPosition(*this);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("AddUnconfirmedResults.Form_Unload"));
    }
}

AddUnconfirmedResults& addUnconfirmedResults() {
    return platform::forms::defaultInstance<AddUnconfirmedResults>();
}
