#pragma once

#include "adif/import/ImportOptions.h"

#include "platform/forms/Buttons.h"
#include "platform/forms/Containers.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Label.h"
#include "platform/forms/Lists.h"
#include "platform/forms/TextBox.h"

#include <QObject>

class QWidget;

// The main window's Import QSOs tab. Its option controls are the live store
// of the import options (restored at start-up, stored at shutdown by the
// main module).
class ImportQSOsTab {
public:
    using CheckBox = platform::forms::CheckBox;
    using ComboBox = platform::forms::ComboBox;
    using Frame = platform::forms::Frame;
    using OptionButton = platform::forms::OptionButton;
    using TextBox = platform::forms::TextBox;
    template <class T>
    using ControlArray = platform::forms::ControlArray<T>;

    // The controls are made on the tab's page.
    explicit ImportQSOsTab(QWidget* page);
    ImportQSOsTab(const ImportQSOsTab&) = delete;
    ImportQSOsTab& operator=(const ImportQSOsTab&) = delete;
    // Makes, places and wires the controls (the main window's construction).
    void build();

    QWidget* const ImportPage;
    // Frame "ADIF style options": the fifteen import styles and the Writelog
    // style form one group.
    Frame ImportStyleFrame{ImportPage, QStringLiteral("ADIF style options")};
    ControlArray<OptionButton> ImportStyleButton;
    OptionButton WritelogImportButton{ImportStyleFrame.widget(), QStringLiteral("Writelog")};

    // Frame "Options" with its frame "Substitution options".
    Frame ImportOptionsFrame{ImportPage, QStringLiteral("Options")};
    CheckBox ImportBinaryDataCheckbox{ImportOptionsFrame.widget(), QStringLiteral("Ignore tags with binary data")};
    Frame SubstitutionFrame{ImportOptionsFrame.widget(), QStringLiteral("Substitution options")};
    ControlArray<CheckBox> ImportDefaultCheckbox;
    CheckBox DefaultSendViaBuroCheckbox{ImportOptionsFrame.widget(), QStringLiteral("Default to 'send via bureau'")};
    CheckBox SetSelectOnImportCheckbox{ImportOptionsFrame.widget(), QStringLiteral("Set Select in imported QSOs to Y")};
    CheckBox CreateMobileMyQTHCheckbox{ImportOptionsFrame.widget(), QStringLiteral("Create Mobile myQTHID")};
    CheckBox SaveImportErrorsCheck{ImportOptionsFrame.widget(), QStringLiteral("Record import errors in error file")};
    CheckBox ImportAnalyzeEntityPASCheck{
        ImportOptionsFrame.widget(),
        QStringLiteral("Deduce missing items from entity, primary subdivision, and available databases")};
    CheckBox ImportQueryCallbookCheck{ImportOptionsFrame.widget(),
                                      QStringLiteral("Query callbook and available databases for missing items")};
    CheckBox ImportOverrideCheck{ImportOptionsFrame.widget(), QStringLiteral("Enable Override checking")};
    CheckBox ImportQueryLotWcheck{ImportOptionsFrame.widget(), QStringLiteral("Update LotW membership")};
    CheckBox ImportQueryeQSLcheck{ImportOptionsFrame.widget(), QStringLiteral("Update eQSL AG membership")};
    CheckBox CreateImportProgressReportCheck{ImportOptionsFrame.widget(),
                                             QStringLiteral("Display award progress report")};
    CheckBox GuaranteeUniqueStart{ImportOptionsFrame.widget(), QStringLiteral("Guarantee unique start times")};

    // Frame "Replacement options": a check box and its text per item
    // (ReplaceItemCheck 0-2 with ImportCallsign 0-2, 3 with ImportContestID,
    // 5 with ImportCallsign 3; 4 recovers the state from the tag chosen in
    // RecoverStateProvinceCombo).
    Frame ReplacementFrame{ImportPage, QStringLiteral("Replacement options")};
    ControlArray<CheckBox> ReplaceItemCheck;
    ControlArray<TextBox> ImportCallsign;
    ComboBox ImportContestID{ReplacementFrame.widget(), ComboBox::DropDownCombo, true};
    ComboBox RecoverStateProvinceCombo{ReplacementFrame.widget(), ComboBox::DropDownCombo};

    // Frame "Duplicate checking".
    Frame DuplicateFrame{ImportPage, QStringLiteral("Duplicate checking")};
    CheckBox ImportDuplicateCheckbox{DuplicateFrame.widget(), QStringLiteral("Check duplicates on import; range +/- ")};
    TextBox DupCheckRange{DuplicateFrame.widget()};
    platform::forms::Label DupCheckRangeLabel{DuplicateFrame.widget(), QStringLiteral("minutes")};
    ControlArray<CheckBox> ImportDuplicateOptionsCheckbox;

    // Start runs the file import; Abort, enabled while an import runs, only
    // disables itself, and the import stops at its next turn; Stats shows
    // the progress window of the last import again.
    using CommandButton = platform::forms::CommandButton;
    CommandButton ImportCmd{ImportPage, QStringLiteral("Start")};
    CommandButton AbortImportCmd{ImportPage, QStringLiteral("Abort")};
    CommandButton ImportStatsCommand{ImportPage, QStringLiteral("Stats")};
    // The import: refused silently while another command runs; refused with
    // a message while the current QSO is invalid or the log actions are
    // disabled; the unique-start and callbook-pacing questions; then, under
    // the command lock, a filtered Log Page Display offered to be cleared
    // and the file imported. From the lock on, every way out (a refusal, a
    // failure, the end) enables the log actions again and clears the lock.
    void ImportCmd_Click();
    void AbortImportCmd_Click();
    void ImportStatsCommand_Click();

    // The binary-stripping progress line, hidden except while a file is
    // stripped: 13 "Removing binary tags", 14 the kilobytes read, 15 "/",
    // 16 the file's kilobytes. It stands in the place of the Log Page
    // Display's Clear Select button 0, which the main window hides meanwhile.
    ControlArray<platform::forms::Label> ImportLabel;
    void ShowStripProgress(qint64 totalKilobytes);
    void SetStripProgress(qint64 doneKilobytes);
    void HideStripProgress();

    // The myQTH ID that import gives QSOs without one (not a stored option),
    // beside its substitution's check box. Choosing one stores it as the
    // log's DefaultImportQTHID and tells the check box's tool tip.
    ComboBox ImportQTHIDCombo{ImportPage, ComboBox::DropDownList, true};
    void ImportQTHIDCombo_Click();

    // Selecting the Writelog style loads its prefix translation table.
    void WritelogImportButton_Click();
    // The selected import style: 0-14, 15 for Writelog, -1 when none is.
    int ImportStyle() const;
    // The import options as the controls hold them now.
    ADIF::ImportOptions Options() const;

private:
    // The tab's connections to the import's notices (adif/import/ImportNotices.h),
    // ended before its controls go.
    QObject notices_;
};

// The main window's Import QSOs tab (the window makes and owns it; defined with the
// window, so only code linked with the main window calls it).
ImportQSOsTab& importQSOsTab();
