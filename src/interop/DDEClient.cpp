/*
 * Builds the hidden window whose text boxes receive the siblings' values, and passes changes on to
 * the rest of the program. The transceiver boxes report through TransceiverUpdatesLink, while the
 * override notice goes straight to the override database. The result boxes have no handlers here;
 * they are reached by name or through resultField. CorrectDDEClientPrimary works on those boxes,
 * so it must run after the lookup has filled them.
 */
#include "interop/DDEClient.h"

#include "common/ErrorLog.h"
#include "interop/TransceiverUpdatesLink.h"
#include "platform/forms/DefaultInstance.h"
#include "reference/CallsignLookup.h"
#include "reference/OverrideDatabase.h"

namespace {
TransceiverUpdatesLink& transceiverUpdates() { return Link<TransceiverUpdatesLink>::current(); }
} // namespace

DDEClient::DDEClient() : Form(QStringLiteral("DDEClient")) {
    setCaption(QStringLiteral("DDEClient"));
    // A plain column of boxes: the window is only ever shown while debugging.
    for (int i = 0; i < kResultFieldCount; ++i)
        resultField(i)->move(120, 120 + i * 330, 3000, 285);
    TextBox* const xcvrItems[] = {&Freq, &TXFreq, &RXFreq, &RadioSplit, &Mode, &SatName, &SatMode};
    for (int i = 0; i < 7; ++i)
        xcvrItems[i]->move(3240, 120 + i * 330, 3000, 285);
    // The transceiver's values go on to the QSO being entered.
    Freq.onChange = [this] {
        // Only one set of boxes drives the update at a time: Freq counts unless split is exactly
        // "1", and TXFreq and RXFreq count only then.
        if (RadioSplit.text() != QStringLiteral("1"))
            transceiverUpdates().UpdateXcvrFreqs();
    };
    TXFreq.onChange = [this] {
        if (RadioSplit.text() == QStringLiteral("1"))
            transceiverUpdates().UpdateXcvrFreqs();
    };
    RXFreq.onChange = [this] {
        if (RadioSplit.text() == QStringLiteral("1"))
            transceiverUpdates().UpdateXcvrFreqs();
    };
    // A change of split changes which frequencies apply, so the update runs without waiting for
    // one of them to change.
    RadioSplit.onChange = [] { transceiverUpdates().UpdateXcvrFreqs(); };
    Mode.onChange = [] { transceiverUpdates().UpdateXcvrMode(); };
    SatName.onChange = [this] {
        Common::DebugLog(QStringLiteral("DDEClient.SatName_Change, DDEClient.SatName.Text = ") + SatName.text());
        transceiverUpdates().UpdateXcvrSatName(SatName.text());
    };
    SatMode.onChange = [this] { transceiverUpdates().UpdateXcvrSatMode(SatMode.text()); };
    QuindleUpdateOverridesCmd.move(3240, 120 + 7 * 330, 3000, 285);
    // The text of the notice is not read; its arrival is the signal.
    QuindleUpdateOverridesCmd.onChange = [] { OverrideModule::UpdateOverrides(); };
    setWidth(6400);
    setHeight(120 + kResultFieldCount * 330 + 600);
}

platform::forms::TextBox* DDEClient::resultField(int index) {
    // The order must match the index order promised in the header. Surplus entries do not compile,
    // but missing ones would leave null member pointers that the line below would dereference.
    static constexpr TextBox DDEClient::*fields[kResultFieldCount] = {
        &DDEClient::DXCCID,  &DDEClient::DXCCPrefix, &DDEClient::Cont,     &DDEClient::CQ,
        &DDEClient::ITU,     &DDEClient::IOTA,       &DDEClient::LotW,     &DDEClient::eQSL,
        &DDEClient::Location, &DDEClient::SpecialCallsignTags, &DDEClient::Primary, &DDEClient::Secondary,
        &DDEClient::Region,  &DDEClient::Grid,       &DDEClient::GridSource, &DDEClient::Grid2,
        &DDEClient::Grid3,   &DDEClient::Grid4,      &DDEClient::POTA,     &DDEClient::SOTA};
    return index >= 0 && index < kResultFieldCount ? &(this->*fields[index]) : nullptr;
}

DDEClient& ddeClient() { return platform::forms::defaultInstance<DDEClient>(); }

namespace DDEClientModule {

void CorrectDDEClientPrimary() {
    try {
        DDEClient& c = ddeClient();
        bool ok = false;
        const int entity = c.DXCCID.text().trimmed().toInt(&ok);
        // An empty or non-numeric entity leaves Primary as the lookup set it, as does an entity
        // without a fixed code.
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
