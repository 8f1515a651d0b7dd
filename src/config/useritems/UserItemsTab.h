#pragma once

#include "platform/forms/Buttons.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Label.h"
#include "platform/forms/Lists.h"
#include "platform/forms/TextBox.h"

#include <QString>

class QWidget;

// The definition rows of the configuration window's "User Items" tab: row i
// (0-7) defines QSO item Item::FirstUserDefined + i. Its controls are the
// live store of the definitions; every handler stores the changed value in
// the open log's Settings rows at once (UserDefinedFieldsModule's savers)
// and carries it to the windows that show the item. Setting a control from
// code runs its handler as the operator's change does.
class UserItemsTab {
public:
    explicit UserItemsTab(QWidget* page);
    ~UserItemsTab();
    UserItemsTab(const UserItemsTab&) = delete;
    UserItemsTab& operator=(const UserItemsTab&) = delete;

    using TextBox = platform::forms::TextBox;
    using ComboBox = platform::forms::ComboBox;
    using CheckBox = platform::forms::CheckBox;
    using CommandButton = platform::forms::CommandButton;
    using Label = platform::forms::Label;
    template <class T>
    using ControlArray = platform::forms::ControlArray<T>;

    QWidget* const Page;
    ControlArray<Label> UDFRowLabel;
    ControlArray<TextBox> UDFCaption;
    ControlArray<ComboBox> UDFStyle;
    ControlArray<ComboBox> UDFAlign;
    ControlArray<TextBox> UDFDefault;
    ControlArray<ComboBox> UDFDefaultCombo;
    ControlArray<TextBox> UDFPathname;
    ControlArray<CommandButton> UDFSelCmd;
    ControlArray<CheckBox> UDFHarvest;
    ControlArray<CheckBox> UDFADIF;
    Label UDFCaptionLabel{Page, QStringLiteral("Caption")};
    Label UDFStyleLabel{Page, QStringLiteral("Style")};
    Label UDFAlignLabel{Page, QStringLiteral("Align")};
    Label UDFDefaultLabel{Page, QStringLiteral("Default")};
    Label UDFHarvestLabel{Page, QStringLiteral("Init")};
    Label UDFADIFLabel{Page, QStringLiteral("ADIF")};
    CommandButton UDFSaveCmd{Page, QStringLiteral("Save user item definitions")};
    CommandButton UDFLoadCmd{Page, QStringLiteral("Load user item definitions")};
    Label UDFNoteLabel{Page, QStringLiteral("* all settings on this tab are stored in the current Log file")};

    // Fills the style and alignment selectors of the eight rows (once, at
    // the window's load); nothing is selected.
    void InitializeUserDefinedFields();

    void UDFCaption_Change(int index);
    void UDFStyle_Click(int index);
    void UDFAlign_Click(int index);
    void UDFDefault_Change(int index);
    void UDFDefault_KeyPress(int index, int& keyAscii);
    void UDFDefaultCombo_Click(int index);
    void UDFPathname_Change(int index);
    void UDFSelCmd_Click(int index);
    void UDFHarvest_Click(int index);
    void UDFADIF_Click(int index);
    // The definition files (".udif") of the eight rows.
    void UDFSaveCmd_Click();
    void SaveUDFFile(const QString& pathname);
    void UDFLoadCmd_Click();
    // Reads a definition file into the rows: the file is read and checked
    // whole first, so a file that cannot be read or that names a row above 7
    // changes nothing (its line named in the error); false then.
    bool LoadUDFFile(const QString& pathname);

    // Whether row `index`'s style is "List".
    bool IsListStyle(int index) const;
    // The Init box's tool tip for a caption (its design tip without one).
    static QString HarvestToolTip(const QString& caption);

private:
    void build();
};

// The tab's one instance, owned by the configuration window.
UserItemsTab& userItemsTab();
