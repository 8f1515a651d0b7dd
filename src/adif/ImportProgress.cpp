/*
 * Shows an import's counts, times and report text in a separate window. The constructor places and
 * wires the controls. The counts belong to ADIF::importState(): ShowCounts copies them into the
 * labels, and ResetCounts clears the labels without touching that state. When the operator closes
 * the window it is only hidden, so its contents are still there when it is shown again. Callers
 * share one default instance through importProgress().
 */
#include "adif/ImportProgress.h"

#include "adif/ImportState.h"
#include "common/ErrorLog.h"
#include "common/WindowPlacement.h"
#include "platform/forms/DefaultInstance.h"

ImportProgress::ImportProgress() : Form(QStringLiteral("ImportProgress")) {
    setCaption(QStringLiteral("Varnoke Import Progress"));
    // Client area 9495 x 1770 twips.
    setWidth(9495 + (width() - scaleWidth()));
    // The height set here includes the borders, so the difference between outer and client height
    // is added: with a difference of 500 the window becomes 2270 high.
    setHeight(1770 + (height() - scaleHeight()));
    ImportLabel.add(6, client(), QStringLiteral("processed:"));
    ImportLabel.add(0, client(), QStringLiteral("duplicates:"));
    ImportLabel.add(1, client(), QStringLiteral("truncated:"));
    ImportLabel.add(2, client(), QStringLiteral("illegals:"));
    ImportLabel.add(3, client(), QStringLiteral("imported:"));
    // This array and the next run in parallel: entry n of each forms row n. The label indexes do
    // not follow the rows, as label 6 comes before label 0, so a new row needs an entry at the
    // same place in both arrays and a higher loop limit.
    Label* captions[] = {&ImportStartLabel, &ImportLabel[6], &ImportLabel[0], &ImportLabel[1],
                         &ImportLabel[2],   &ImportLabel[3], &ImportCompleteLabel};
    Label* values[] = {&ImportStartTime,       &ImportRecordsProcessed, &ImportDuplicatesIgnored,
                       &ImportTruncatedFields, &ImportIllegalsIgnored,  &ImportRecordsImported,
                       &ImportCompleteTime};
    for (int row = 0; row < 7; ++row) {
        // Rows are 240 apart: 120, 360, 600 and so on to 1560.
        const double top = 120 + 240 * row;
        captions[row]->move(120, top, 855, 255);
        // The first and last rows hold times and need the wider box.
        const bool time = row == 0 || row == 6;
        // The processed count starts 120 further left and is 120 wider, so its right edge stays in
        // line with the other counts: 1080 + 855 = 1200 + 735 = 1935.
        const bool processed = row == 1;
        values[row]->move(processed ? 1080 : 1200, top, time ? 1935 : processed ? 855 : 735, 255);
    }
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
    ImportReport.move(3240, 120, 6135, 1575);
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
        // Saved before the branch, so the position is kept whether the window is then hidden or
        // really unloaded.
        Common::SaveWindowPosition(*this);
        if (unloadMode == 0) { // the operator's close: hide instead
            // Cancelling the unload keeps the form alive, with its counts and report text.
            cancel = 1;
            hide();
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("ImportProgress.Form_QueryUnload"));
    }
}

// A key code of 0 drops the typed character, which keeps the operator from typing into the report.
void ImportProgress::ImportReport_KeyPress(int& keyAscii) { keyAscii = 0; }

// The start time is left as it is; only the counts, the completion time and the report text are
// cleared.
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

// Setting the selected text replaces whatever is selected, so the caret is first put at the end
// with nothing selected. Without that, a passage the operator had marked would be overwritten by
// the new line.
void ImportProgress::AppendReportLine(const QString& line) {
    const QString text = ImportReport.text();
    ImportReport.setSelStart(static_cast<int>(text.size()));
    ImportReport.setSelLength(0);
    ImportReport.setSelText(line + QStringLiteral("\r\n"));
}

ImportProgress& importProgress() { return platform::forms::defaultInstance<ImportProgress>(); }
bool importProgressExists() { return platform::forms::hasDefaultInstance<ImportProgress>(); }
