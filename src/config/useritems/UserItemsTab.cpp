// The "User Items" tab's definition rows: their controls, their arrangement
// and their handlers.
#include "config/useritems/UserItemsTab.h"

#include "adif/import/ReservedNames.h"
#include "capture/Capture.h"
#include "common/ErrorLog.h"
#include "common/TextHelpers.h"
#include "config/setup/CorvelSetup.h"
#include "config/setup/UserAwardSelector.h"
#include "config/useritems/UserDefinedFields.h"
#include "config/useritems/UserItemBindings.h"
#include "logdb/Items.h"
#include "platform/forms/EventLoop.h"
#include "platform/forms/Layouts.h"
#include "platform/ui/Dialogs.h"
#include "reference/ItemAccess.h"

#include <QGridLayout>
#include <QVBoxLayout>

namespace {

// Shared by build(), for the initial tip, and HarvestToolTip(), for a blank caption, so clearing a
// caption brings back exactly the text the row started with.
constexpr const char* kHarvestTip =
    "when checked with \"Display Previous QSOs on Lookup\" enabled, initializes new QSOs with information extracted "
    "from previous QSOs with the same callsign";

// Runs a handler's body, reporting a failure under the handler's name.
template <class F>
void guarded(const char* handler, F body) {
    // Only exceptions derived from std::exception are stopped here; any other type passes through
    // to the caller. A failure ends the body at the throwing statement, so settings stored before
    // it stay stored and the later steps are skipped. A throw in UDFAlign_Click, for example, is
    // reported as "CorvelSetup.UDFAlign_Click".
    try {
        body();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.") + QLatin1String(handler));
    }
}

// The stored form of a box is "1" for exactly 1 and "0" for everything else, so a value of 2 is
// saved as "0" too.
QString boxDigit(const platform::forms::CheckBox& box) { return QString::number(box.value() == 1 ? 1 : 0); }

} // namespace

// Page has to stay the first data member: the headings, buttons and note label take it in their
// default initializers, which run in declaration order before this body. The selector callback is
// installed only after build() has created the style boxes; an index without a box yields an empty
// string.
UserItemsTab::UserItemsTab(QWidget* page) : Page(page) {
    build();
    // The item accessors read a user item's style from its selector here.
    CorvelModule::SetUserItemStyleSelectors(
        [this](int index) { return UDFStyle.exists(index) ? UDFStyle[index].text() : QString(); });
}

// The installed callback captures this, so it is replaced by an empty one here, while the controls
// still exist. Members are destroyed only after this body, so no accessor can reach a style box
// that is already gone.
UserItemsTab::~UserItemsTab() { CorvelModule::SetUserItemStyleSelectors({}); }

// Creates the controls of all eight rows, then binds the handlers, then arranges everything. The
// selectors stay empty until InitializeUserDefinedFields() fills them.
void UserItemsTab::build() {
    for (int i = 0; i < 8; ++i) {
        UDFRowLabel.add(i, Page, QString::number(i));
        UDFCaption.add(i, Page).setToolTipText(QStringLiteral(
            "specifies this item's caption in the Capture window and on the Main window's \"Log QSOs\" tab"));
        UDFStyle.add(i, Page).setToolTipText(QStringLiteral("specifies the acceptable contents for this item"));
        UDFAlign.add(i, Page).setToolTipText(QStringLiteral("Specifies alignment: Left, Center, or Right"));
        UDFDefault.add(i, Page).setToolTipText(QStringLiteral("specifies the default value for this item"));
        UDFDefaultCombo.add(i, Page).setToolTipText(QStringLiteral("specifies the default value for this item"));
        // A row starts without a style, so it starts in the non-list state: text box shown,
        // selector hidden, pathname and "Set list" disabled. UDFStyle_Click() switches these four
        // together, and the starting values here must agree with its non-list branch.
        UDFDefaultCombo[i].setVisible(false);
        UDFPathname.add(i, Page).setToolTipText(
            QStringLiteral("specifies the pathname of a file specifying a list of possible values for this item"));
        UDFPathname[i].setEnabled(false);
        UDFSelCmd.add(i, Page, QStringLiteral("Set list"))
            .setToolTipText(QStringLiteral("select file from which to load item values"));
        UDFSelCmd[i].setEnabled(false);
        UDFHarvest.add(i, Page).setToolTipText(QString::fromLatin1(kHarvestTip));
        UDFADIF.add(i, Page).setToolTipText(QStringLiteral(
            "when checked, consider this item's Caption to be an ADIF tag when importing or exporting; when not "
            "checked, import and export via APP_VARNOKE_USER_DEFINED_N"));
    }
    UDFSaveCmd.setToolTipText(QStringLiteral("save user-defined item definitions to a file"));
    UDFLoadCmd.setToolTipText(QStringLiteral("load user-defined item definitions from a file"));

    // Each bound handler receives the index of the control that raised the event, so one method
    // serves all eight rows.
    UDFCaption.bind(&TextBox::onChange, [this](int i) { UDFCaption_Change(i); });
    UDFStyle.bind(&ComboBox::onClick, [this](int i) { UDFStyle_Click(i); });
    UDFAlign.bind(&ComboBox::onClick, [this](int i) { UDFAlign_Click(i); });
    UDFDefault.bind(&TextBox::onChange, [this](int i) { UDFDefault_Change(i); });
    // The key code is passed on by reference, which is what lets UDFDefault_KeyPress() replace the
    // key being typed.
    UDFDefault.bind(&TextBox::onKeyPress, [this](int i, int& k) { UDFDefault_KeyPress(i, k); });
    UDFDefaultCombo.bind(&ComboBox::onClick, [this](int i) { UDFDefaultCombo_Click(i); });
    UDFPathname.bind(&TextBox::onChange, [this](int i) { UDFPathname_Change(i); });
    UDFSelCmd.bind(&CommandButton::onClick, [this](int i) { UDFSelCmd_Click(i); });
    UDFHarvest.bind(&CheckBox::onClick, [this](int i) { UDFHarvest_Click(i); });
    UDFADIF.bind(&CheckBox::onClick, [this](int i) { UDFADIF_Click(i); });
    UDFSaveCmd.onClick = [this] { UDFSaveCmd_Click(); };
    UDFLoadCmd.onClick = [this] { UDFLoadCmd_Click(); };

    // The rows under their column captions; the default box and its
    // selector share a cell.
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(platform::forms::twipsToPixelsX(platform::forms::kLayoutSpacing));
    // Columns 5 and 6, the pathname and its "Set list" button, carry no heading, hence the step
    // from 4 to 7.
    const std::pair<Label*, int> headings[] = {{&UDFCaptionLabel, 1}, {&UDFStyleLabel, 2}, {&UDFAlignLabel, 3},
                                               {&UDFDefaultLabel, 4}, {&UDFHarvestLabel, 7}, {&UDFADIFLabel, 8}};
    for (const auto& [label, column] : headings)
        grid->addWidget(label->widget(), 0, column);
    // Grid row 0 holds the headings, so item i sits in grid row i + 1: item 0 in row 1, item 7 in
    // row 8.
    for (int i = 0; i < 8; ++i) {
        grid->addWidget(UDFRowLabel[i].widget(), i + 1, 0);
        grid->addWidget(UDFCaption[i].widget(), i + 1, 1);
        grid->addWidget(UDFStyle[i].widget(), i + 1, 2);
        grid->addWidget(UDFAlign[i].widget(), i + 1, 3);
        grid->addWidget(UDFDefault[i].widget(), i + 1, 4);
        grid->addWidget(UDFDefaultCombo[i].widget(), i + 1, 4);
        grid->addWidget(UDFPathname[i].widget(), i + 1, 5);
        grid->addWidget(UDFSelCmd[i].widget(), i + 1, 6);
        grid->addWidget(UDFHarvest[i].widget(), i + 1, 7, Qt::AlignHCenter);
        grid->addWidget(UDFADIF[i].widget(), i + 1, 8, Qt::AlignHCenter);
        // Widths are given in twips, 1/1440 inch, so 1800 is 1.25 inches, or 120 pixels at 96 dots
        // per inch. The default box and its selector get the same minimum so that their shared
        // column keeps its width when one replaces the other.
        UDFCaption[i].widget()->setMinimumWidth(platform::forms::twipsToPixelsX(1800));
        UDFDefault[i].widget()->setMinimumWidth(platform::forms::twipsToPixelsX(1800));
        UDFDefaultCombo[i].widget()->setMinimumWidth(platform::forms::twipsToPixelsX(1800));
        UDFPathname[i].widget()->setMinimumWidth(platform::forms::twipsToPixelsX(3600));
        UDFAlign[i].widget()->setMinimumWidth(platform::forms::twipsToPixelsX(700));
    }
    // The progress report frame goes to the right of the rows
    // (CorvelSetup's layout).
    auto* sides = new QHBoxLayout(Page);
    auto* column = new QVBoxLayout;
    sides->addLayout(column);
    column->addLayout(grid);
    auto* files = new QHBoxLayout;
    files->addWidget(UDFSaveCmd.widget());
    files->addWidget(UDFLoadCmd.widget());
    files->addStretch();
    column->addLayout(files);
    column->addWidget(UDFNoteLabel.widget());
    // The trailing stretch takes up spare height, keeping the rows together at the top when the
    // window grows.
    column->addStretch();
}

void UserItemsTab::InitializeUserDefinedFields() {
    guarded("InitializeUserDefinedFields", [&] {
        Common::DebugLog(QStringLiteral("CorvelSetup.InitializeUserDefinedFields"));
        const QStringList& styles = UserDefinedFieldsModule::UDFStyle();
        for (int i = 0; i < 8; ++i) {
            // Clearing first keeps a repeated call from doubling the entries. The blank alignment
            // must stay the first entry, because UDFStyle_Click() selects index 0 to remove a list
            // row's alignment.
            UDFAlign[i].clear();
            for (const char* a : {"", "L", "C", "R"})
                UDFAlign[i].addItem(QString::fromLatin1(a));
            UDFStyle[i].clear();
            for (const QString& style : styles)
                UDFStyle[i].addItem(style);
        }
    });
}

// The text must equal "List" exactly, case included; an empty style is not a list.
bool UserItemsTab::IsListStyle(int index) const { return UDFStyle[index].text() == QLatin1String("List"); }

// The caption is trimmed before it is inserted: " Rig " gives "the Rig item extracted from
// previous QSOs". A caption of blanks only counts as none.
QString UserItemsTab::HarvestToolTip(const QString& caption) {
    const QString c = caption.trimmed();
    if (c.isEmpty())
        return QString::fromLatin1(kHarvestTip);
    return QStringLiteral("when checked with \"Display Previous QSOs on Lookup\" enabled, initializes new QSOs with "
                          "the ") +
           c + QStringLiteral(" item extracted from previous QSOs with the same callsign");
}

// Shows and stores the caption first, then matches it against the special references that a user
// item can be bound to by its caption. It runs for every change of the text, so while the operator
// types, each intermediate caption is stored and matched as well.
void UserItemsTab::UDFCaption_Change(int index) {
    guarded("UDFCaption_Change", [&] {
        Common::DebugLog(QStringLiteral("CorvelSetup.UDFCaption_Change"));
        const QString text = UDFCaption[index].text();
        UserDefinedFieldsModule::ShowUDFCaption(index);
        UserDefinedFieldsModule::SaveCaptionSetting(index, text);
        // The row's QSO item number, which is what a reference binding holds: row 3 is
        // Item::FirstUserDefined + 3. The sum is an int, hence the cast.
        const qint16 item = static_cast<qint16>(Item::FirstUserDefined + index);
        for (int which : CorvelModule::kReferenceCheckOrder) {
            if (CorvelModule::ReferenceCaptionMatches(which, text)) {
                // On a conflict the reference keeps the binding it had and the operator is told.
                // The caption itself has already been stored and stays in the box.
                if (CorvelModule::ReferenceConflict(which, item))
                    platform::Dialogs::current().msgBox(CorvelModule::DuplicateReferenceMessage(which, false),
                                                        platform::vbOKOnly, QStringLiteral("Varnoke User Items"));
                else
                    CorvelModule::SetReferenceField(which, item);
            } else if (CorvelModule::GetReferenceField(which) == item) {
                // This row held the reference, but its new caption no longer matches, so the
                // binding is worked out again instead of being left on an item that now means
                // something else.
                CorvelModule::UpdateReferenceField(which);
            }
        }
        UDFHarvest[index].setToolTipText(HarvestToolTip(text));
        // The award selector repeats the captions on its own controls. If it was never loaded
        // there is nothing to refresh, and the test avoids loading it just for that.
        if (UserDefinedFieldsModule::GetAwardSelectorLoaded()) {
            // A selector unloaded since is loaded again, hidden.
            UserAwardSelector& selector = userAwardSelector();
            selector.ensureLoaded();
            selector.UserItemAward[index].setCaption(UserDefinedFieldsModule::GetUDICaption(index));
        }
        Common::DebugLog(QStringLiteral("CorvelSetup.UDFCaption_Change complete"));
    });
}

// Puts the whole row into its list or non-list state, then shows and stores the style. Since code
// that selects a style runs this too, loading a file needs no separate step to enable or swap the
// controls.
void UserItemsTab::UDFStyle_Click(int index) {
    guarded("UDFStyle_Click", [&] {
        const bool list = IsListStyle(index);
        UDFPathname[index].setEnabled(list);
        UDFSelCmd[index].setEnabled(list);
        if (list) {
            // A list item has no alignment of its own: the blank entry is selected, which also
            // runs UDFAlign_Click() and stores it, and the selector is then locked. The count is
            // tested because index 0 does not exist before the selector is filled.
            if (UDFAlign[index].listCount() > 0)
                UDFAlign[index].setListIndex(0);
            UDFAlign[index].setEnabled(false);
        } else {
            UDFAlign[index].setEnabled(true);
        }
        UDFDefault[index].setVisible(!list);
        UDFDefaultCombo[index].setVisible(list);
        UserDefinedFieldsModule::ShowUDFStyle(index, list);
        UserDefinedFieldsModule::SaveStyleSetting(index, UDFStyle[index].text());
    });
}

void UserItemsTab::UDFAlign_Click(int index) {
    guarded("UDFAlign_Click", [&] {
        UserDefinedFieldsModule::AlignFields(index);
        // The entry's text is stored, not its position: an empty string, L, C or R.
        UserDefinedFieldsModule::SaveAlignSetting(index, UDFAlign[index].text());
    });
}

void UserItemsTab::UDFDefault_Change(int index) {
    guarded("UDFDefault_Change",
            [&] { UserDefinedFieldsModule::SaveDefaultSetting(index, UDFDefault[index].text()); });
}

void UserItemsTab::UDFDefault_KeyPress(int index, int& keyAscii) {
    guarded("UDFDefault_KeyPress", [&] {
        // The handler passes the text as it stands before the key takes effect. The returned code
        // replaces the caller's; if the call throws, the assignment never happens and the original
        // key goes through.
        keyAscii = UserDefinedFieldsModule::ProcessUDFKeystroke(index, keyAscii, UDFDefault[index].text());
    });
}

void UserItemsTab::UDFDefaultCombo_Click(int index) {
    guarded("UDFDefaultCombo_Click", [&] {
        // The text box is hidden for a list row but is kept equal to the selector, so the default
        // is still there when the style changes back. Setting it runs UDFDefault_Change(), which
        // stores the same text; the save below does not depend on the box having changed.
        UDFDefault[index].setText(UDFDefaultCombo[index].text());
        UserDefinedFieldsModule::SaveDefaultSetting(index, UDFDefaultCombo[index].text());
    });
}

void UserItemsTab::UDFPathname_Change(int index) {
    guarded("UDFPathname_Change",
            [&] { UserDefinedFieldsModule::SavePathnameSetting(index, UDFPathname[index].text()); });
}

void UserItemsTab::UDFHarvest_Click(int index) {
    guarded("UDFHarvest_Click",
            [&] { UserDefinedFieldsModule::SaveInitializeSetting(index, boxDigit(UDFHarvest[index])); });
}

// Only ticking is checked; clearing the box is stored without question. A tick is refused when the
// trimmed caption is empty or is a field name ADIF::IsADIFField() recognizes, since the caption
// would serve as the tag.
void UserItemsTab::UDFADIF_Click(int index) {
    guarded("UDFADIF_Click", [&] {
        if (UDFADIF[index].value() == 1) {
            const QString caption = UDFCaption[index].text().trimmed();
            QString refusal;
            if (caption.isEmpty())
                refusal = QStringLiteral(
                    "You must specify a Caption before ADIF import/export of this item can be enabled");
            else if (ADIF::IsADIFField(caption))
                refusal = QStringLiteral("Varnoke uses ") + caption +
                          QStringLiteral(" when importing and exporting an ADIF file, thus it cannot be used to "
                                         "import or export a user-defined item");
            if (!refusal.isEmpty()) {
                // Clearing the box runs this handler again with value 0, and that inner call
                // stores "0". The outer call therefore only shows the message and returns without
                // saving. The box is cleared before the message, so it already shows the refused
                // state while the dialog is open.
                UDFADIF[index].setValue(0);
                platform::Dialogs::current().msgBox(refusal, platform::vbOKOnly,
                                                    QStringLiteral("Varnoke User-defined Items"));
                return;
            }
        }
        UserDefinedFieldsModule::SaveADIFSetting(index, boxDigit(UDFADIF[index]));
    });
}
