// The configuration window's numeric option boxes: each takes numbers only
// and tells the operator of a text it refused, naming the box and its tab.
#include "config/setup/CorvelSetup.h"

#include "config/options/NumberBoxes.h"

void CorvelSetup::guardNumberBoxes() {
    using NumberBoxes::Form;
    const QString window = QStringLiteral("Configuration");
    // Named by the caption beside each.
    for (platform::forms::TextBox* box :
         {&DXCCAccount, &RecordSheetLPP, &ExpirationAge, &CaptureQuestionMarkDelay, &FreqDecimals, &ReportFreqDecimals,
          &PowerDecimals, &TCPServiceBasePort, &ClaimedScore})
        NumberBoxes::Guard(*box, Form::Whole, window);
    for (platform::forms::TextBox* box : {&TransmitPower, &MaxPower})
        NumberBoxes::Guard(*box, Form::Decimal, window);
    for (int i : DefaultTXPowerByBand.indexes())
        NumberBoxes::Guard(DefaultTXPowerByBand[i], Form::Decimal, window);
    for (int i : DefaultTXPowerByMode.indexes())
        NumberBoxes::Guard(DefaultTXPowerByMode[i], Form::Decimal, window);
    // Boxes that share a row or a caption, named by what they hold.
    NumberBoxes::Guard(QRZTimeout, Form::Whole, window, QStringLiteral("QRZ timeout (seconds)"));
    NumberBoxes::Guard(HamQTHTimeout, Form::Whole, window, QStringLiteral("HamQTH timeout (seconds)"));
    NumberBoxes::Guard(HamCallOnlineTimeout, Form::Whole, window, QStringLiteral("HamCall Online timeout (seconds)"));
    NumberBoxes::Guard(DefaultSFI, Form::Whole, window, QStringLiteral("SFI"));
    NumberBoxes::Guard(DefaultAIndex, Form::Whole, window, QStringLiteral("A"));
    NumberBoxes::Guard(DefaultKIndex, Form::Whole, window, QStringLiteral("K"));
    NumberBoxes::Guard(myCQZone, Form::Whole, window, QStringLiteral("CQ zone"));
}
