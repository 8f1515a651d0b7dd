#include "awards/DXCCCreditUI.h"

#include "platform/forms/DefaultInstance.h"

DXCCCreditUI::DXCCCreditUI() : Form(QStringLiteral("DXCCCreditUI")) {
    setCaption(QStringLiteral("DXCC Credits"));
    CreditFilterFrame.move(120, 120, 4200, 1020);
    DXCCCreditBandLabel.move(120, 300, 1200, 240);
    DXCCCreditBandFilterCombo.move(120, 540, 1200, 315);
    DXCCCreditBandFilterCombo.setToolTipText(QStringLiteral("select a band by which to filter your DXCC Credits"));
    DXCCCreditModeLabel.move(1440, 300, 1200, 240);
    DXCCCreditModeFilterCombo.move(1440, 540, 1200, 315);
    DXCCCreditModeFilterCombo.setToolTipText(QStringLiteral("select a mode by which to filter your DXCC Credits"));
    DXCCCreditPrefixLabel.move(2760, 300, 1200, 240);
    DXCCCreditPrefixFilterCombo.move(2760, 540, 1200, 315);
    setWidth(4700);
    setHeight(1800);
}

DXCCCreditUI::~DXCCCreditUI() = default;

DXCCCreditUI& dxccCreditUI() { return platform::forms::defaultInstance<DXCCCreditUI>(); }
