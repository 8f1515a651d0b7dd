#include "adif/ExportQSOsTab.h"

#include "common/ErrorLog.h"

namespace {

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

ExportQSOsTab::ExportQSOsTab(QWidget* page) : ExportPage(page) {}

void ExportQSOsTab::build() {
    ExportOptionsFrame.move(120, 120, 5400, 4560);
    for (const StyleCaption& style : kExportStyles)
        ADIFExportButton.add(style.index, ExportOptionsFrame.widget(), QString::fromLatin1(style.caption))
            .move(120, 300 + style.index * 330, 4800, 285);
    ExportmyQTHDetailsCheck.move(120, 3360, 4800, 255);
    ExportTDFHeaderCheck.move(120, 3690, 4800, 255);
    ExportAsteriskedCallsignsCheck.move(120, 4020, 4800, 255);
    ExportHeaderNotesLabel.move(5760, 120, 3000, 255);
    ExportHeaderNotes.move(5760, 420, 4800, 285);
    ExportCmd.move(5760, 900, 1200, 375);
    UpdateeQSLSentCmd.move(7080, 900, 2000, 375);
    ADIFExportButton.bind(&OptionButton::onClick, [this](int index) { ADIFExportButton_Click(index); });
}

void ExportQSOsTab::ADIFExportButton_Click(int index) {
    try {
        ExportHeaderNotes.setEnabled(true);
        ExportHeaderNotesLabel.setEnabled(true);
        UpdateeQSLSentCmd.setEnabled(index == 3);
        if (index >= 0 && index <= 8)
            ExportCmd.setToolTipText(QStringLiteral("click to export QSOs in the Log Page Display to ") +
                                     QString::fromLatin1(kExportStyleTips[index]));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.ADIFExportButton_Click"));
    }
}

int ExportQSOsTab::ExportStyle() const {
    for (int i = 0; i <= 8; ++i)
        if (ADIFExportButton[i].value())
            return i;
    return -1;
}
