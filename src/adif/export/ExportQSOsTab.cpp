/*
 * Puts the export options, the Start and Abort buttons and the progress display on the tab and
 * turns clicks into export commands. The constructor offers the tab through ExportTabLink and
 * subscribes to the notifier; build() then creates the option buttons and labels that the other
 * methods index, so it has to run before them. Start takes the command lock and calls ExportQSOs,
 * whose progress comes back as notifier signals that update the labels. Abort goes the other way,
 * through the notifier and RequestExportAbort.
 */
#include "adif/export/ExportQSOsTab.h"

#include "adif/export/EQSLSentUpdate.h"
#include "adif/export/ExportDriver.h"
#include "adif/export/ExportNotices.h"
#include "common/ErrorLog.h"
#include "logdb/links/CurrentQSOLink.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/qso/QSOEditState.h"
#include "platform/ui/Dialogs.h"
#include "reports/ReportCommandGuard.h"

#include <algorithm>
#include <iterator>

namespace {

struct ExportStyleText {
    const char* caption;  // the option's
    const char* tip;      // the option's tool tip
    const char* startTip; // the Start button's tool tip while it is selected
};

// The export styles in the order they are shown; the index is the export style.
constexpr ExportStyleText kExportStyles[] = {
    {"Export standard ADIF", "export QSOs in current ADIF-compliant format",
     "click to export QSOs in the Log Page Display to an ADIF-compliant log file"},
    {"Export ADIF 1.0",
     "export QSOs in ADIF 1.0 (e.g. STATE and CNTY are US-only, VE_PROV for Canadian provinces, etc.)",
     "click to export QSOs in the Log Page Display to an ADIF 1.0 log file"},
    {"Export ADIF for LOTW",
     "export QSOs in ADIF, changing modes to those supported by LOTW, and updates each QSO's LotW Sent, LotW "
     "DateSent, and LotW Rcvd field",
     "click to export QSOs in the Log Page Display to an ADIF file for LoTW and update each QSO to reflect uploading "
     "to LOTW"},
    {"Export ADIF for eQSL",
     "export QSOs in ADIF, setting each exported QSO's \"eQSL Sent\" item to 'U', its \"eQSL DateSent\" item to "
     "today, and its \"eQSL Rcvd\" item to 'R' unless its already set to 'Y' or 'V'",
     "click to export QSOs in the Log Page Display to an ADIF file for eQSL and update each QSO to reflect uploading "
     "to eQSL"},
    {"Export ADIF for DXBase", "export QSOs in ADIF using the DXBase representation of frequencies",
     "click to export QSOs in the Log Page Display to a DXBase-style ADIF file"},
    {"Export tab-delimited file", "export QSOs in tab-delimited format",
     "click to export QSOs in the Log Page Display to a tab-delimited file"},
    {"Export Cabrillo", "export QSOs in the Cabrillo format for the selected contest (Config window, Contest tab)",
     "click to export QSOs in the Log Page Display to a Cabrillo log file"},
    {"Export ADIF for Club Log", "export QSOs in ADIF, setting each exported QSO's \"Club Log Sent\" item to 'Y'",
     "click to export QSOs in the Log Page Display to an ADIF file for Club Log and update each QSO to reflect "
     "uploading to Club Log"},
    {"Export ADIF for QRZ", "export QSOs in ADIF, setting each exported QSO's \"QRZ Sent\" item to 'Y'",
     "click to export QSOs in the Log Page Display to an ADIF file for QRZ and update each QSO to reflect uploading "
     "to QRZ"},
};
// Follows the table's length, while ExportStyle's upper bound of 8, the eQSL test for index 3 and
// the check boxes in rows 9 to 11 are written as numbers and must be changed along with the table.
constexpr int kExportStyleCount = static_cast<int>(std::size(kExportStyles));

} // namespace

// The connections hang on notices_ because the tab itself is not a QObject. As the last member it
// is destroyed first, which cuts them before the controls the lambdas touch are gone.
ExportQSOsTab::ExportQSOsTab(QWidget* page) : ExportPage(page) {
    Link<ExportTabLink>::install(this);
    ExportNotices& notices = exportNotices();
    QObject::connect(&notices, &ExportNotices::progressStarted, &notices_,
                     [this](const QString& caption, const QString& startTime) { StartExportProgress(caption, startTime); });
    QObject::connect(&notices, &ExportNotices::countsChanged, &notices_,
                     [this](const QString& count) { SetExportCounts(count); });
    QObject::connect(&notices, &ExportNotices::completeTimeChanged, &notices_,
                     [this](const QString& text) { ExportCompleteTime.setCaption(text); });
    QObject::connect(&notices, &ExportNotices::abortEnabledChanged, &notices_,
                     [this](bool enabled) { AbortExportCmd.setEnabled(enabled); });
    // build() adds the buttons, so an index without one, for example 9, is passed over instead of
    // being looked up.
    QObject::connect(&notices, &ExportNotices::styleSelected, &notices_, [this](int index) {
        if (ADIFExportButton.exists(index))
            ADIFExportButton[index].setValue(true);
    });
    QObject::connect(&notices, &ExportNotices::optionCaptionChanged, &notices_,
                     [this](int index, const QString& caption) {
                         if (ADIFExportButton.exists(index))
                             ADIFExportButton[index].setCaption(caption);
                     });
}

// Withdraws the link so that the export cannot ask a destroyed tab for its options.
ExportQSOsTab::~ExportQSOsTab() { Link<ExportTabLink>::uninstall(this); }

// The tab as the main window's layout sizes it: the frame "Progress" across
// the tab (left 120, 9495 wide) above the row of Start (top 5880), the
// styles and options at the left above it, the texts for the header and
// the QSOs at the right.
void ExportQSOsTab::build() {
    // Rows in the options frame are 285 apart, starting at 240: styles 0 to 8 come first, the last
    // at 240 + 8 * 285 = 2520, and the three check boxes follow in rows 9 to 11. The frame is 240
    // + 12 * 285 + 60 = 3720 high.
    constexpr double kRow = 285;
    ExportOptionsFrame.move(120, 120, 4680, 240 + 12 * kRow + 60);
    for (int i = 0; i < kExportStyleCount; ++i) {
        OptionButton& option = ADIFExportButton.add(i, ExportOptionsFrame.widget(),
                                                    QString::fromLatin1(kExportStyles[i].caption));
        option.move(120, 240 + i * kRow, 4440, 255);
        option.setToolTipText(QString::fromLatin1(kExportStyles[i].tip));
    }
    ExportmyQTHDetailsCheck.move(120, 240 + 9 * kRow, 4440, 255);
    ExportTDFHeaderCheck.move(120, 240 + 10 * kRow, 4440, 255);
    ExportAsteriskedCallsignsCheck.move(120, 240 + 11 * kRow, 4440, 255);
    ExportHeaderNotesLabel.move(4920, 180, 4695, 255);
    ExportHeaderNotes.move(4920, 450, 4695, 285);
    ExportHeaderNotes.setToolTipText(QStringLiteral("text to be inserted into the header of the generated ADIF file"));
    ExportQSONotesLabel.move(4920, 870, 4695, 255);
    ExportQSONotes.move(4920, 1140, 4695, 285);
    UpdateeQSLSentCmd.move(4920, 1620, std::max(2000.0, UpdateeQSLSentCmd.captionWidth()), 288);
    UpdateeQSLSentCmd.setToolTipText(QStringLiteral("click to change \"eQSL QSL Sent\" in all QSOs from 'U' to 'Y'"));
    UpdateeQSLSentCmd.onClick = [this] { UpdateEQSLSentCmd_Click(); };
    // Start's row (its top is the layout's); Abort beside Start.
    ExportCmd.move(120, 5880, 1080, 288);
    ExportCmd.setToolTipText(QStringLiteral("click to export filtered QSOs to an ADIF-compliant log file"));
    ExportCmd.onClick = [this] { ExportCmd_Click(); };
    AbortExportCmd.move(1320, 5880, 1080, 288);
    AbortExportCmd.setEnabled(false);
    AbortExportCmd.setToolTipText(QStringLiteral("stop an in-progress Export operation"));
    AbortExportCmd.onClick = [this] { AbortExportCmd_Click(); };
    // The progress frame fills what is left between the options and the Start row: 120 + 3720 +
    // 120 gives a top of 3960, and 5760 - 3960 a height of 1800, ending 120 above Start.
    const double progressTop = ExportOptionsFrame.top() + ExportOptionsFrame.height() + 120;
    ExportProgressFrame.move(120, progressTop, 9495, 5760 - progressTop);
    // The order in this table does not matter; the index decides which label StartExportProgress
    // and SetExportCounts write to.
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
    // Bound after the loop has added the nine buttons; the index received is the export style.
    ADIFExportButton.bind(&OptionButton::onClick, [this](int index) { ADIFExportButton_Click(index); });
}

void ExportQSOsTab::ADIFExportButton_Click(int index) {
    try {
        ExportHeaderNotes.setEnabled(true);
        ExportHeaderNotesLabel.setEnabled(true);
        // 3 is the place of the eQSL style in kExportStyles.
        UpdateeQSLSentCmd.setEnabled(index == 3);
        // Keeps an index outside the table from being read; the Start tip then stays as it was.
        if (index >= 0 && index < kExportStyleCount)
            ExportCmd.setToolTipText(QString::fromLatin1(kExportStyles[index].startTip));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.ADIFExportButton_Click"));
    }
}

// Scans from 0 and returns the first selected button, so the order of kExportStyles is also the
// numbering the export receives through ExportOptionValues. It reads the nine buttons by index and
// therefore needs build() to have run.
int ExportQSOsTab::ExportStyle() {
    for (int i = 0; i <= 8; ++i)
        if (ADIFExportButton[i].value())
            return i;
    return -1;
}

void ExportQSOsTab::AbortExportCmd_Click() {
    try {
        // Going through the notifier updates both the stored flag the running export polls and, by
        // the signal connected in the constructor, the button itself.
        exportNotices().setAbortEnabled(false);
        ADIF::RequestExportAbort();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.AbortExportCmd_Click"));
    }
}

void ExportQSOsTab::ExportCmd_Click() {
    try {
        // B and V as every command of the tabs; the lock (S) held through the
        // export and cleared on every way out.
        const ReportCommandGuard guard("BVS");
        if (!guard.proceed())
            return;
        Common::DebugLog(QStringLiteral("CorvelMain.ExportCmd_Click"));
        // Left empty to ask for the interactive export with its save dialog. The returned reasons
        // are for unattended callers, so they are not read here.
        QString pathname;
        ADIF::ExportQSOs(pathname);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.ExportCmd_Click"));
    }
}

void ExportQSOsTab::UpdateEQSLSentCmd_Click() {
    try {
        // The checks and the question come before the guard, so this method holds no lock while
        // the question waits for its answer. Any answer but Yes leaves without calling
        // UpdateeQSLSentUY.
        if (logSession().lock().commandInProgress())
            return;
        // An invalid QSO's items are marked by the check itself.
        if (!Link<CurrentQSOLink>::current().ValidFields(false))
            return;
        if (platform::Dialogs::current().msgBox(
                QStringLiteral("Change \"eQSL Sent\" from 'U' to 'Y' in all QSOs in the Log?"), platform::vbYesNo,
                CorvelModule::GetProgramName() + QStringLiteral(": Update \"eQSL Sent\"")) != platform::vbYes)
            return;
        // The lock and the hourglass, both given back on every way out.
        const ReportCommandGuard guard("SH");
        CorvelModule::UpdateeQSLSentUY();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.UpdateEQSLSentCmd_Click"));
    }
}

// The frame is hidden while its texts change, so the previous export's caption and counts are not
// seen beside the new ones. Nothing in the tab hides it afterwards, so the last export's figures
// stay in view.
void ExportQSOsTab::StartExportProgress(const QString& caption, const QString& startTime) {
    ExportProgressFrame.setVisible(false);
    ExportProgressFrame.setCaption(caption);
    ExportLabel[3].setCaption(startTime);
    ExportCompleteTime.setCaption(QString());
    ExportLabel[0].setCaption(QStringLiteral("0"));
    ExportLabel[4].setCaption(QStringLiteral("0"));
    ExportProgressFrame.setVisible(true);
}

// One number feeds both labels, so processed and exported cannot differ.
void ExportQSOsTab::SetExportCounts(const QString& count) {
    ExportLabel[0].setCaption(count);
    ExportLabel[4].setCaption(count);
}
