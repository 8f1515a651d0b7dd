#pragma once

#include "adif/export/ExportTabLink.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/Containers.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"

#include <QObject>

class QWidget;

// The main window's Export QSOs tab. Its option controls are the live store
// of the export options (restored at start-up, stored at shutdown by the
// main module); it answers the export's questions (ExportTabLink) and follows
// what the export tells it (ExportNotices) while it exists.
class ExportQSOsTab : public ExportTabLink {
public:
    using CheckBox = platform::forms::CheckBox;
    using CommandButton = platform::forms::CommandButton;
    using Frame = platform::forms::Frame;
    using Label = platform::forms::Label;
    using OptionButton = platform::forms::OptionButton;
    using TextBox = platform::forms::TextBox;
    template <class T>
    using ControlArray = platform::forms::ControlArray<T>;

    // The controls are made on the tab's page.
    explicit ExportQSOsTab(QWidget* page);
    ~ExportQSOsTab() override;
    ExportQSOsTab(const ExportQSOsTab&) = delete;
    ExportQSOsTab& operator=(const ExportQSOsTab&) = delete;
    // Makes, places and wires the controls (the main window's construction).
    void build();

    QWidget* const ExportPage;
    // Frame "Options": the nine export styles form one group; the index of
    // the selected one is the export style.
    Frame ExportOptionsFrame{ExportPage, QStringLiteral("Options")};
    ControlArray<OptionButton> ADIFExportButton;
    CheckBox ExportmyQTHDetailsCheck{ExportOptionsFrame.widget(), QStringLiteral("Export QTH definitions")};
    CheckBox ExportTDFHeaderCheck{ExportOptionsFrame.widget(), QStringLiteral("Export header in tab-delimited files")};
    CheckBox ExportAsteriskedCallsignsCheck{ExportOptionsFrame.widget(),
                                            QStringLiteral("Export callsigns with leading !")};
    Label ExportHeaderNotesLabel{ExportPage, QStringLiteral("Insert in ADIF header:")};
    TextBox ExportHeaderNotes{ExportPage};
    Label ExportQSONotesLabel{ExportPage, QStringLiteral("Append to QSO notes:")};
    TextBox ExportQSONotes{ExportPage};
    CommandButton ExportCmd{ExportPage, QStringLiteral("Start")};
    CommandButton AbortExportCmd{ExportPage, QStringLiteral("Abort")};
    // The progress of the last export: its target in the caption, the start
    // time (label 3), the completion time, the counts processed (label 0)
    // and exported (label 4) beside their captions (labels 1 and 2).
    Frame ExportProgressFrame{ExportPage, QString()};
    ControlArray<Label> ExportLabel;
    Label ExportCompleteTime{ExportProgressFrame.widget(), QString()};
    CommandButton UpdateeQSLSentCmd{ExportPage, QStringLiteral("Update eQSL Sent")};

    // Selecting an export style enables the header notes and sets the Start
    // button's tool tip; "Update eQSL Sent" only for the eQSL style.
    void ADIFExportButton_Click(int index);
    // Disables itself; the running export stops after its row.
    void AbortExportCmd_Click();
    // The export of the Log Page Display as it shows, in the selected style,
    // under the command lock; refused while another command runs or while the
    // current QSO is invalid.
    void ExportCmd_Click();
    // After the operator agrees, "eQSL Sent" from 'U' to 'Y' in every QSO of
    // the log, under the command lock and the hourglass.
    void UpdateEQSLSentCmd_Click();

    // The selected export style 0-8 (-1 none).
    int ExportStyle();

    // ExportTabLink
    Options ExportOptionValues() override {
        return {ExportStyle(),
                ExportmyQTHDetailsCheck.value() == 1,
                ExportTDFHeaderCheck.value() == 1,
                ExportAsteriskedCallsignsCheck.value() == 1,
                ExportHeaderNotes.text(),
                ExportQSONotes.text()};
    }
    // The progress frame as the export starts it, and its counts.
    void StartExportProgress(const QString& caption, const QString& startTime);
    void SetExportCounts(const QString& count);

private:
    // What the export tells the tab (adif/export/ExportNotices.h) reaches it
    // while it exists.
    QObject notices_;
};

// The main window's Export QSOs tab (the window makes and owns it; defined with the
// window, so only code linked with the main window calls it).
ExportQSOsTab& exportQSOsTab();
