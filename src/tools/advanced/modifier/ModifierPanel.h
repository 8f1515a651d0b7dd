#pragma once

#include "platform/forms/Buttons.h"
#include "platform/forms/Containers.h"
#include "platform/forms/Label.h"
#include "platform/forms/Lists.h"
#include "platform/forms/TextBox.h"

#include <QtGlobal>

// The advanced window's "Modify QSOs in Log Page Display" frame: the item
// to modify, its new value (typed, or chosen from the item's values) checked
// as it is entered, and the Mod command that gives the item that value in
// every QSO of the Log Page Display.
class ModifierPanel {
public:
    explicit ModifierPanel(QWidget* parent);

    platform::forms::Frame ModifyFrame;
    platform::forms::ComboBox ModifierFieldCombo;
    platform::forms::TextBox ModifierDataText;
    platform::forms::ComboBox ModifierDataCombo;
    platform::forms::ComboBox ModifierDataOptions;
    platform::forms::Label FieldValueLabel;
    platform::forms::CommandButton ModifyCmd;

    // The chosen item, the value the Mod command uses, its copy kept while
    // the command runs, and whether it runs.
    qint16 ModifierItemIndex = 0;
    QString NewFieldValue;
    QString SavedNewFieldValue;
    bool ModifyInProgress = false;

    void ModifierFieldCombo_Click();
    void ModifierDataText_Change();
    void ModifierDataText_KeyDown(int keyCode, int shift);
    // A value chosen or typed in one of the two lists.
    // A value chosen or typed in a list; handler names it for the error log.
    void ModifierDataList_Change(const platform::forms::ComboBox& list, const char* handler);
    // The myQTH IDs changed: while MYQTHID is the chosen item its value
    // list is built again from the main window's MYQTHID list.
    void SyncMyQTHCombo();
    // The modification itself (ModifyCommand.cpp).
    void ModifyCmd_Click();

private:
    void valueAccepted(const QString& value, const QString& toolTip);
    void fillValueList(platform::forms::ComboBox& list, bool compute);
};
