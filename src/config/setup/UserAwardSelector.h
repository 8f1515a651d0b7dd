#pragma once

#include "platform/forms/Buttons.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "platform/forms/Timer.h"

// The selector of the user item whose progress report to generate: the
// eight items under their captions, the last choice kept (General,
// UserAwardItem), Generate enabled for an item whose report is enabled.
class UserAwardSelector : public platform::forms::Form {
public:
    UserAwardSelector();

    // Options 0-7 the user items; 8 (hidden) no item.
    platform::forms::ControlArray<platform::forms::OptionButton> UserItemAward;
    platform::forms::CommandButton GenerateUserProgressReportCmd{client(), QStringLiteral("Generate Progress Report")};
    platform::forms::CommandButton ConfigCmd{client(), QStringLiteral("Config")};
    platform::forms::Timer UserAwardInitTimer{250, false};

    qint16 SelectedUserItem = 0;

    void InitializeSelection();
    void UserItemAward_Click(int index);
    // Generate enabled exactly for an item whose progress report is enabled
    // (the log's UDFAwardEnable<item> is 1).
    void UpdateSelection();
    void GenerateUserProgressReportCmd_Click();
    void ConfigCmd_Click();

private:
    void Form_Load();
    void Form_QueryUnload(int& cancel, int unloadMode);
};

// The window's one instance.
UserAwardSelector& userAwardSelector();

namespace UserDefinedFieldsModule {
// Shows the selector (loaded first when needed), not modal.
void ChooseUDIReport();
} // namespace UserDefinedFieldsModule
