/*
 * Shows the times, counts and problems of a file import in a window whose columns are sized from
 * the font and locale in use. The constructor measures the captions and the widest possible
 * values, then places the seven rows and the report box beside them. The counts come from
 * ADIF::importState() when ShowCounts() is called; nothing here counts by itself. The window
 * outlives the operator's close, so its report text is still there when it is shown again.
 */
#include "adif/import/ImportProgress.h"

#include "adif/import/ImportState.h"
#include "common/ErrorLog.h"
#include "common/PanelFormats.h"
#include "common/WindowPlacement.h"
#include "platform/core/OleDate.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/forms/ValueControls.h"

#include <algorithm>

QString ImportTimeText(double when, bool seconds) {
    return PanelFormat::FormatDate(when, seconds ? QStringLiteral("ddddd hh:nn:ss") : QStringLiteral("ddddd hh:nn")) +
           QStringLiteral(" Z");
}

QString WidestImportTimeText(const platform::forms::Label& label) {
    QStringList texts = {QStringLiteral("aborted"), QStringLiteral("program error"), QStringLiteral("disk full"),
                         QStringLiteral("disk error")};
    // Digits are as wide as each other; month names and numbers are not.
    for (int month = 1; month <= 12; ++month)
        texts << ImportTimeText(platform::ole::fromParts(2028, month, 28, 20, 58, 58), true);
    QString widest;
    double widestWidth = -1;
    for (const QString& text : texts)
        if (const double w = label.textWidth(text); w > widestWidth) {
            widest = text;
            widestWidth = w;
        }
    return widest;
}

ImportProgress::ImportProgress() : Form(QStringLiteral("ImportProgress")) {
    setCaption(QStringLiteral("Varnoke Import Progress"));
    ImportLabel.add(6, client(), QStringLiteral("processed:"));
    ImportLabel.add(0, client(), QStringLiteral("duplicates:"));
    ImportLabel.add(1, client(), QStringLiteral("truncated:"));
    ImportLabel.add(2, client(), QStringLiteral("illegals:"));
    ImportLabel.add(3, client(), QStringLiteral("imported:"));
    // Both arrays are in row order and paired by index: row 0 is the start, row 1 the processed
    // count, row 6 the completion. The row tests in the loop below depend on this order.
    Label* captions[] = {&ImportStartLabel, &ImportLabel[6], &ImportLabel[0], &ImportLabel[1],
                         &ImportLabel[2],   &ImportLabel[3], &ImportCompleteLabel};
    Label* values[] = {&ImportStartTime,       &ImportRecordsProcessed, &ImportDuplicatesIgnored,
                       &ImportTruncatedFields, &ImportIllegalsIgnored,  &ImportRecordsImported,
                       &ImportCompleteTime};
    for (Label* value : values)
        platform::forms::markAsValue(*value);
    // The design's columns (captions at 120, 855 wide; counts at 1200, 735
    // wide, the processed count at 1080, the times 1935 wide), each widened
    // and the next moved right where the window's font needs it.
    constexpr double kPad = 30, kGap = 60;
    double captionWidth = 855;
    for (const Label* c : captions)
        captionWidth = std::max(captionWidth, c->textWidth(c->caption()) + kPad);
    double valuesRight = 0;
    for (int row = 0; row < 7; ++row) {
        const double top = 120 + 240 * row;
        captions[row]->move(120, top, captionWidth, 255);
        const bool time = row == 0 || row == 6;
        const bool processed = row == 1;
        // With captions 855 wide, 120 + 855 + 60 = 1035, so the design's 1080 and 1200 hold. A
        // caption column of 1130 gives 1310, and then all values start there.
        const double left = std::max(processed ? 1080.0 : 1200.0, 120 + captionWidth + kGap);
        // A time takes the widest the imports write, a count six digits.
        const QString widest = time ? WidestImportTimeText(*values[row]) : QStringLiteral("888888");
        const double width =
            std::max(time ? 1935.0 : processed ? 855.0 : 735.0, values[row]->textWidth(widest) + kPad);
        values[row]->move(left, top, width, 255);
        valuesRight = std::max(valuesRight, left + width);
    }
    // With the design's widths the times end at 1200 + 1935 = 3135, so the report starts at 3255
    // and the client area becomes 3255 + 6135 + 120 = 9510 wide.
    const double reportLeft = std::max(3240.0, valuesRight + 2 * kGap);
    ImportReport.move(reportLeft, 120, 6135, 1575);
    // Client area 9495 x 1770 twips, taller where the seven rows need it.
    setClientSize(std::max(9495.0, reportLeft + 6135 + 120), std::max(1770.0, 120.0 + 240 * 6 + 255 + 75));
    ensureLoaded(); // loaded as it is made, as its users expect
    ImportStartTime.setToolTipText(QStringLiteral("time at which the last Import operation began"));
    ImportRecordsProcessed.setToolTipText(QStringLiteral("count of QSOs in the import file"));
    ImportDuplicatesIgnored.setToolTipText(QStringLiteral("count of duplicate QSOs in the import file"));
    ImportTruncatedFields.setToolTipText(
        QStringLiteral("count of QSOs with fields that were truncated by the import operation"));
    ImportIllegalsIgnored.setToolTipText(QStringLiteral("count of QSOs whose ADIF was malformed, preventing import"));
    ImportRecordsImported.setToolTipText(
        QStringLiteral("count of QSOs successfully imported (includes QSOs with truncated fields)"));
    ImportCompleteTime.setToolTipText(QStringLiteral("time at which the last Import operation finished"));
    ImportReport.setToolTipText(QStringLiteral("ADIF header from the imported file and import error messages"));
    ImportReport.onKeyPress = [this](int& keyAscii) { ImportReport_KeyPress(keyAscii); };
    onLoad = [this] { Form_Load(); };
    onQueryUnload = [this](int& cancel, int unloadMode) { Form_QueryUnload(cancel, unloadMode); };
}

void ImportProgress::Form_Load() {
    try {
        Common::RestoreWindowPosition(*this);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("ImportProgress.Form_Load"));
    }
}

void ImportProgress::Form_QueryUnload(int& cancel, int unloadMode) {
    try {
        // Saved before the mode is looked at, so the position is kept both when the window is only
        // hidden and when it really unloads.
        Common::SaveWindowPosition(*this);
        if (unloadMode == 0) { // the operator's close: hide instead
            cancel = 1;
            hide();
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("ImportProgress.Form_QueryUnload"));
    }
}

// A zero key code discards the keystroke, which keeps the operator from typing into the report
// while the program can still write to it.
void ImportProgress::ImportReport_KeyPress(int& keyAscii) { keyAscii = 0; }

// The start time is left alone here; whoever starts the import writes it.
void ImportProgress::ResetCounts() {
    for (Label* l : {&ImportRecordsProcessed, &ImportDuplicatesIgnored, &ImportTruncatedFields,
                     &ImportIllegalsIgnored, &ImportRecordsImported})
        l->setCaption(QStringLiteral("0"));
    ImportCompleteTime.setCaption(QString());
    ImportReport.setText(QString());
}

void ImportProgress::ShowCounts() {
    const ADIF::ImportState& s = ADIF::importState();
    ImportRecordsProcessed.setCaption(QString::number(s.ProcessedCount));
    ImportDuplicatesIgnored.setCaption(QString::number(s.DuplicateCount));
    ImportTruncatedFields.setCaption(QString::number(s.TruncatedCount));
    ImportIllegalsIgnored.setCaption(QString::number(s.IllegalCount));
    ImportRecordsImported.setCaption(QString::number(s.ImportedCount));
}

void ImportProgress::AppendReportLine(const QString& line) {
    // The operator may have clicked or selected text in the box. Moving the caret to the end with
    // nothing selected makes setSelText() insert there instead of replacing that selection.
    ImportReport.setSelStart(ImportReport.textLength());
    ImportReport.setSelLength(0);
    ImportReport.setSelText(line + QStringLiteral("\r\n"));
}

ImportProgress& importProgress() { return platform::forms::defaultInstance<ImportProgress>(); }
bool importProgressExists() { return platform::forms::hasDefaultInstance<ImportProgress>(); }
