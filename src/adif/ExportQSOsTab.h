#pragma once

#include "platform/forms/Buttons.h"
#include "platform/forms/Containers.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"

class QWidget;

// The main window's Export QSOs tab. Its option controls are the live store
// of the export options (restored at start-up, stored at shutdown by the
// main module).
class ExportQSOsTab {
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
    Label ExportHeaderNotesLabel{ExportPage, QStringLiteral("ADIF header notes")};
    TextBox ExportHeaderNotes{ExportPage};
    CommandButton ExportCmd{ExportPage, QStringLiteral("Start")};
    CommandButton UpdateeQSLSentCmd{ExportPage, QStringLiteral("Update eQSL Sent")};

    // Selecting an export style enables the header notes and sets the Start
    // button's tool tip; "Update eQSL Sent" only for the eQSL style.
    void ADIFExportButton_Click(int index);
    // The selected export style (-1 when none is).
    int ExportStyle() const;
};

// The main window's Export QSOs tab (the window makes and owns it; defined with the
// window, so only code linked with the main window calls it).
ExportQSOsTab& exportQSOsTab();
