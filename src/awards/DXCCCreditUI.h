#pragma once

#include "platform/forms/Containers.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/Lists.h"

// The DXCC credits window. Holds, so far, the band and mode selectors of its
// credit filter panel; their readers take the chosen entry's position and text.
class DXCCCreditUI : public platform::forms::Form {
public:
    DXCCCreditUI();
    ~DXCCCreditUI() override;

    using ComboBox = platform::forms::ComboBox;
    using Label = platform::forms::Label;

    platform::forms::Frame CreditFilterFrame{client(), QStringLiteral("DXCC Credit Filter")};
    Label DXCCCreditBandLabel{CreditFilterFrame.widget(), QStringLiteral("Band")};
    ComboBox DXCCCreditBandFilterCombo{CreditFilterFrame.widget()};
    Label DXCCCreditModeLabel{CreditFilterFrame.widget(), QStringLiteral("Mode")};
    ComboBox DXCCCreditModeFilterCombo{CreditFilterFrame.widget()};
    Label DXCCCreditPrefixLabel{CreditFilterFrame.widget(), QStringLiteral("Prefix")};
    // The entity prefix filter: "ANY" and every DXCC prefix; the operator may also type.
    ComboBox DXCCCreditPrefixFilterCombo{CreditFilterFrame.widget(), ComboBox::DropDownCombo};
};

// The DXCC credits window's one instance.
DXCCCreditUI& dxccCreditUI();
