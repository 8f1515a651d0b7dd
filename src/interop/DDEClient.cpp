#include "interop/DDEClient.h"

#include "common/ErrorLog.h"
#include "mainwindow/TransceiverUpdates.h"
#include "platform/forms/DefaultInstance.h"
#include "reference/CallsignLookup.h"

DDEClient::DDEClient() : Form(QStringLiteral("DDEClient")) {
    setCaption(QStringLiteral("DDEClient"));
    // A plain column of boxes: the window is only ever shown while debugging.
    for (int i = 0; i < kResultFieldCount; ++i)
        resultField(i)->move(120, 120 + i * 330, 3000, 285);
    TextBox* const xcvrItems[] = {&Freq, &TXFreq, &RXFreq, &RadioSplit, &Mode, &SatName, &SatMode};
    for (int i = 0; i < 7; ++i)
        xcvrItems[i]->move(3240, 120 + i * 330, 3000, 285);
    Freq.onChange = [this] {
        if (RadioSplit.text() != QStringLiteral("1"))
            CorvelModule::UpdateXcvrFreqs();
    };
    TXFreq.onChange = [this] {
        if (RadioSplit.text() == QStringLiteral("1"))
            CorvelModule::UpdateXcvrFreqs();
    };
    RXFreq.onChange = [this] {
        if (RadioSplit.text() == QStringLiteral("1"))
            CorvelModule::UpdateXcvrFreqs();
    };
    RadioSplit.onChange = [] { CorvelModule::UpdateXcvrFreqs(); };
    Mode.onChange = [] { CorvelModule::UpdateXcvrMode(); };
    SatName.onChange = [this] {
        Common::DebugLog(QStringLiteral("DDEClient.SatName_Change, DDEClient.SatName.Text = ") + SatName.text());
        CorvelModule::UpdateXcvrSatName(SatName.text());
    };
    SatMode.onChange = [this] { CorvelModule::UpdateXcvrSatMode(SatMode.text()); };
    setWidth(6400);
    setHeight(120 + kResultFieldCount * 330 + 600);
}

platform::forms::TextBox* DDEClient::resultField(int index) {
    TextBox* fields[kResultFieldCount] = {&DXCCID,  &DXCCPrefix, &Cont,      &CQ,   &ITU,
                                          &IOTA,    &LotW,       &eQSL,      &Location,
                                          &SpecialCallsignTags,  &Primary,   &Secondary,
                                          &Region,  &Grid,       &GridSource, &Grid2,
                                          &Grid3,   &Grid4,      &POTA,      &SOTA};
    return index >= 0 && index < kResultFieldCount ? fields[index] : nullptr;
}

DDEClient& ddeClient() { return platform::forms::defaultInstance<DDEClient>(); }

namespace DDEClientModule {

void CorrectDDEClientPrimary() {
    try {
        DDEClient& c = ddeClient();
        bool ok = false;
        const int entity = c.DXCCID.text().trimmed().toInt(&ok);
        if (!ok)
            return;
        const QString code = CorvelModule::FixedPrimaryCode(entity);
        if (!code.isEmpty())
            c.Primary.setText(code);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DDEClientModule.CorrectDDEClientPrimary"));
    }
}

} // namespace DDEClientModule
