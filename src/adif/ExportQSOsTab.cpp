/*
 * Lays out the export tab, answers its buttons and shows how far an export has come. build() has
 * to run before the other methods, because they index control array elements that it adds. The
 * selected option button is the store of the export style: a click adapts the tab to it, and
 * ExportStyle() reads it back from the buttons. For a run, StartExportProgress clears and shows
 * the progress frame, then SetExportCounts refreshes its figures.
 */
#include "adif/ExportQSOsTab.h"

#include "adif/ExportDriver.h"
#include "common/ErrorLog.h"

#include <algorithm>

namespace {

// The index is used twice in build(), as the control array index and as the row number, so a gap
// in the numbers leaves an empty row.
struct StyleCaption {
    int index;
    const char* caption;
};

// Export styles in the order they are shown; the index is the export style.
constexpr StyleCaption kExportStyles[] = {
    {0, "Export standard ADIF"},     {1, "Export ADIF 1.0"},          {2, "Export ADIF for LOTW"},
    {3, "Export ADIF for eQSL.cc"},  {4, "Export ADIF for DXBase"},   {5, "Export tab-delimited file"},
    {6, "Export Cabrillo"},          {7, "Export ADIF for Club Log"}, {8, "Export ADIF for QRZ"},
};

// What the Start button exports each style to.
constexpr const char* kExportStyleTips[] = {
    "an ADIF file", "an ADIF 1.0 file", "an ADIF file for LoTW", "an ADIF file for eQSL",
    "an ADIF file for DXBase", "a tab-delimited file", "a Cabrillo file", "an ADIF file for Club Log",
    "an ADIF file for QRZ",
};

} // namespace

ExportQSOsTab::ExportQSOsTab(QWidget* page) : ExportPage(page) { Link<ExportTabLink>::install(this); }

// Uninstalling here keeps users of the link from reaching a tab that is gone.
ExportQSOsTab::~ExportQSOsTab() { Link<ExportTabLink>::uninstall(this); }

// The tab as the main window's layout sizes it: the frame "Progress" across
// the tab (left 120, 9495 wide) above the row of Start (top 5880), the
// styles and options at the left above it, the texts for the header and
// the QSOs at the right.
void ExportQSOsTab::build() {
    constexpr double kRow = 285;
    // Twelve rows are the nine styles plus three check boxes: 240 + 12 * 285 + 60 gives a height
    // of 3720.
    ExportOptionsFrame.move(120, 120, 4680, 240 + 12 * kRow + 60);
    for (const StyleCaption& style : kExportStyles)
        ADIFExportButton.add(style.index, ExportOptionsFrame.widget(), QString::fromLatin1(style.caption))
            .move(120, 240 + style.index * kRow, 4440, 255);
    ExportmyQTHDetailsCheck.move(120, 240 + 9 * kRow, 4440, 255);
    ExportTDFHeaderCheck.move(120, 240 + 10 * kRow, 4440, 255);
    ExportAsteriskedCallsignsCheck.move(120, 240 + 11 * kRow, 4440, 255);
    ExportHeaderNotesLabel.move(4920, 180, 4695, 255);
    ExportHeaderNotes.move(4920, 450, 4695, 285);
    ExportQSONotesLabel.move(4920, 870, 4695, 255);
    ExportQSONotes.move(4920, 1140, 4695, 285);
    // 2000 is the least width; a caption that needs more room widens the button.
    UpdateeQSLSentCmd.move(4920, 1620, std::max(2000.0, UpdateeQSLSentCmd.captionWidth()), 288);
    // Start's row (its top is the layout's); Abort beside Start.
    ExportCmd.move(120, 5880, 1080, 288);
    AbortExportCmd.move(1320, 5880, 1080, 288);
    // Abort has nothing to stop until an export runs, so it starts disabled.
    AbortExportCmd.setEnabled(false);
    AbortExportCmd.onClick = [this] { AbortExportCmd_Click(); };
    // The progress frame takes the height left over: the options end at 120 + 3720 = 3840, so it
    // starts at 3960 and is 5760 - 3960 = 1800 high, ending 120 above Start's row.
    const double progressTop = ExportOptionsFrame.top() + ExportOptionsFrame.height() + 120;
    ExportProgressFrame.move(120, progressTop, 9495, 5760 - progressTop);
    // The other methods address these labels by index: 3 shows the start time, 0 the processed
    // count and 4 the exported count, while 1 and 2 are fixed captions. Renumbering here means
    // changing StartExportProgress and SetExportCounts too.
    const struct {
        int index;
        const char* caption;
        double left, top, width;
    } progressLabels[] = {{3, "", 120, 240, 9255},        {1, "processed:", 120, 540, 1500},
                          {0, "0", 1680, 540, 1500},       {2, "exported:", 3480, 540, 1500},
                          {4, "0", 5040, 540, 1500}};
    for (const auto& l : progressLabels)
        ExportLabel.add(l.index, ExportProgressFrame.widget(), QString::fromLatin1(l.caption))
            .move(l.left, l.top, l.width, 255);
    ExportCompleteTime.move(120, 840, 9255, 255);
    ExportProgressFrame.setVisible(false);
    ADIFExportButton.bind(&OptionButton::onClick, [this](int index) { ADIFExportButton_Click(index); });
}

void ExportQSOsTab::ADIFExportButton_Click(int index) {
    try {
        ExportHeaderNotes.setEnabled(true);
        ExportHeaderNotesLabel.setEnabled(true);
        // Style 3 is the eQSL export, the one style this button belongs to.
        UpdateeQSLSentCmd.setEnabled(index == 3);
        // The range check guards the nine-entry tip table; with an index outside it the old tip
        // stays.
        if (index >= 0 && index <= 8)
            ExportCmd.setToolTipText(QStringLiteral("click to export QSOs in the Log Page Display to ") +
                                     QString::fromLatin1(kExportStyleTips[index]));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.ADIFExportButton_Click"));
    }
}

int ExportQSOsTab::ExportStyle() {
    for (int i = 0; i <= 8; ++i)
        if (ADIFExportButton[i].value())
            return i;
    return -1;
}

void ExportQSOsTab::AbortExportCmd_Click() {
    // Disabled before the request goes out, so a second click cannot repeat it.
    AbortExportCmd.setEnabled(false);
    ADIF::RequestExportAbort();
}

void ExportQSOsTab::StartExportProgress(const QString& caption, const QString& startTime) {
    // Hidden while the captions change, so that figures of the previous run are not seen under the
    // new caption.
    ExportProgressFrame.setVisible(false);
    ExportProgressFrame.setCaption(caption);
    ExportLabel[3].setCaption(startTime);
    ExportCompleteTime.setCaption(QString());
    ExportLabel[0].setCaption(QStringLiteral("0"));
    ExportLabel[4].setCaption(QStringLiteral("0"));
    ExportProgressFrame.setVisible(true);
}

// One count feeds both labels, so "processed:" and "exported:" move together.
void ExportQSOsTab::SetExportCounts(const QString& count) {
    ExportLabel[0].setCaption(count);
    ExportLabel[4].setCaption(count);
}
