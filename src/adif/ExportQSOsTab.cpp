#include "adif/ExportQSOsTab.h"

#include "adif/ExportDriver.h"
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

ExportQSOsTab::ExportQSOsTab(QWidget* page) : ExportPage(page) { Link<ExportTabLink>::install(this); }

ExportQSOsTab::~ExportQSOsTab() { Link<ExportTabLink>::uninstall(this); }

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
    ExportQSONotesLabel.move(5760, 780, 3000, 255);
    ExportQSONotes.move(5760, 1080, 4800, 285);
    ExportCmd.move(5760, 1560, 1200, 375);
    AbortExportCmd.move(7080, 1560, 1200, 375);
    AbortExportCmd.setEnabled(false);
    AbortExportCmd.onClick = [this] { AbortExportCmd_Click(); };
    UpdateeQSLSentCmd.move(8400, 1560, 2000, 375);
    ExportProgressFrame.move(5760, 2160, 4800, 1800);
    const struct {
        int index;
        const char* caption;
        double left, top, width;
    } progressLabels[] = {{3, "", 120, 300, 4500},   {1, "processed:", 120, 660, 1200}, {0, "0", 1440, 660, 1200},
                          {2, "exported:", 120, 1020, 1200}, {4, "0", 1440, 1020, 1200}};
    for (const auto& l : progressLabels)
        ExportLabel.add(l.index, ExportProgressFrame.widget(), QString::fromLatin1(l.caption))
            .move(l.left, l.top, l.width, 255);
    ExportCompleteTime.move(120, 1380, 4500, 255);
    ExportProgressFrame.setVisible(false);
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

int ExportQSOsTab::ExportStyle() {
    for (int i = 0; i <= 8; ++i)
        if (ADIFExportButton[i].value())
            return i;
    return -1;
}

void ExportQSOsTab::AbortExportCmd_Click() {
    AbortExportCmd.setEnabled(false);
    ADIF::RequestExportAbort();
}

void ExportQSOsTab::StartExportProgress(const QString& caption, const QString& startTime) {
    ExportProgressFrame.setVisible(false);
    ExportProgressFrame.setCaption(caption);
    ExportLabel[3].setCaption(startTime);
    ExportCompleteTime.setCaption(QString());
    ExportLabel[0].setCaption(QStringLiteral("0"));
    ExportLabel[4].setCaption(QStringLiteral("0"));
    ExportProgressFrame.setVisible(true);
}

void ExportQSOsTab::SetExportCounts(const QString& count) {
    ExportLabel[0].setCaption(count);
    ExportLabel[4].setCaption(count);
}
