// The check of the Capture items before Log: each invalid item's label
// turns red and its row is shown; the IOTA reference is put in its normal
// form.
#include "capture/Capture.h"
#include "capture/logging/CaptureFieldOverflow.h"
#include "capture/lookup/CaptureLocationText.h"
#include "capture/layout/CaptureSetup.h"

#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "common/TextHelpers.h"
#include "logdb/Items.h"
#include "logdb/qso/QSOEditState.h"
#include "reference/locations/Geography.h"
#include "awards/dxcc/DXCCProgressUpdate.h"
#include "reference/entities/MobileCallsigns.h"

namespace CaptureModule {

QString NormalizeIOTA(const QString& text) {
    if (text.size() <= 2)
        return text;
    const QString continent = text.left(2).toUpper();
    static const QStringList kContinents = {QStringLiteral("NA"), QStringLiteral("SA"), QStringLiteral("EU"),
                                            QStringLiteral("AF"), QStringLiteral("OC"), QStringLiteral("AS"),
                                            QStringLiteral("AN")};
    if (!kContinents.contains(continent))
        return text;
    QString number;
    if (text.at(2) == QLatin1Char('-')) {
        if (text.size() <= 3)
            return text;
        number = text.mid(3);
    } else {
        number = text.mid(2);
    }
    if (!Common::IsInteger(number) || number.size() > 3)
        return text;
    // Three digits at least, the sign before them (-5 is -005).
    const int value = number.trimmed().toInt();
    QString digits = QString::number(qAbs(value)).rightJustified(3, QLatin1Char('0'));
    if (value < 0)
        digits.prepend(QLatin1Char('-'));
    return continent + QLatin1Char('-') + digits;
}

} // namespace CaptureModule

namespace {

// The label's row shown (rows 2-18; the other labels have none to show).
void enableRowOf(const platform::forms::Label& label) {
    const int row = CaptureModule::GetCaptureWindowRow(label);
    if (row >= 2)
        captureSetup().CaptureRowEnable[row].setValue(1);
}

} // namespace

bool Capture::BadFields() {
    bool bad = false;
    Common::ProcedureScope("Capture").guard([&] {
        // 1. The callsign: ignored ("!"), or valid and within its width.
        const QString call = Callsign.text();
        if (!CorvelModule::IgnoreQSO(call) && !CorvelModule::ValidCallsign(call.trimmed())) {
            CallsignLabel.setForeColor(kInvalidColour);
            CallsignLabel.setCaption(QStringLiteral("call"));
            bad = true;
        } else if (CorvelModule::CheckFieldOverflow(call, Item::Call, CallsignLabel, true)) {
            bad = true;
        }
        // 2. A frequency in a band.
        if (CaptureBand.isEmpty()) {
            FrequencyLabel.setForeColor(kInvalidColour);
            enableRowOf(FrequencyLabel);
            bad = true;
        }
        // 3. A mode.
        if (Mode.listIndex() <= 0) {
            ModeLabel.setForeColor(kInvalidColour);
            enableRowOf(ModeLabel);
            bad = true;
        } else {
            ModeLabel.setForeColor(0);
        }
        // 4. A DXCC prefix, unless the callsign needs none.
        if (DXCC.listIndex() <= 0 && !CorvelModule::IgnoreQSO(call) && !CorvelModule::MaritimeQSO(call) &&
            !CorvelModule::AeronauticalQSO(call)) {
            DXCCLabel.setForeColor(kInvalidColour);
            bad = true;
        } else {
            DXCCLabel.setForeColor(0);
        }
        // 5. The grid squares.
        const std::pair<TextBox*, Label*> grids[] = {
            {&Grid, &GridLabel}, {&Grid2, &Grid2Label}, {&Grid3, &Grid3Label}, {&Grid4, &Grid4Label}};
        const int gridItems[] = {Item::GRIDSQUARE, Item::APP_Varnoke_Grid2, Item::APP_Varnoke_Grid3,
                                 Item::APP_Varnoke_Grid4};
        for (int g = 0; g < 4; ++g) {
            const auto& [box, label] = grids[g];
            if (box->text().trimmed().isEmpty()) {
                label->setForeColor(0);
            } else if (!DXGridModule::IsGridSquare(box->text())) {
                label->setForeColor(kInvalidColour);
                enableRowOf(*label);
                bad = true;
            } else if (CorvelModule::CheckFieldOverflow(box->text(), gridItems[g], *label, true)) {
                bad = true;
            }
        }
        // 6. The IOTA reference, put in its normal form once it fits.
        if (CorvelModule::CheckFieldOverflow(IOTA.text(), Item::IOTA, IOTALabel, true)) {
            bad = true;
        } else {
            const QString normal = CaptureModule::NormalizeIOTA(IOTA.text());
            if (normal != IOTA.text())
                IOTA.setText(normal);
        }
        // 7. The widths of the other items.
        const struct {
            QString value;
            int item;
            Label* label;
            bool inCapture;
        } widths[] = {{OpName.text(), Item::Name, &OpNameLabel, true},
                      {QSLVia.text(), Item::QSL_Via, &QSLViaLabel, true},
                      {Notes.text(), Item::Comment, &NotesLabel, true},
                      {QTH.text(), Item::QTH, &QTHLabel, true},
                      {RST_rcvd.text(), Item::RST_Rcvd, &RSTRcvdLabel, true},
                      {RST_sent.text(), Item::RST_Sent, &RSTSentLabel, true},
                      {County.text(), Item::CNTY, &CountyLabel, true},
                      {Contest.text(), Item::CONTEST_ID, &ContestLabel, true},
                      {ContestTX.text(), Item::STX, &TXNumberLabel, true},
                      {ContestRX.text(), Item::SRX, &RXNumberLabel, true},
                      {CQ.text(), Item::CQZ, &CQLabel, true},
                      {ITU.text(), Item::ITUZ, &ITULabel, true},
                      {AntPath.text(), Item::ANT_PATH, &AntPathLabel, true},
                      {SOTA.text(), Item::SOTA_REF, &SOTALabel, false},
                      {SatNameCombo.text(), Item::SAT_NAME, &SatNameLabel, true},
                      {SatModeCombo.text(), Item::SAT_MODE, &SatModeLabel, true},
                      {Region.text(), Item::APP_Varnoke_REGION, &RegionLabel, true}};
        for (const auto& w : widths)
            if (CorvelModule::CheckFieldOverflow(w.value, w.item, *w.label, w.inCapture))
                bad = true;
        // The zones are logged as numbers: a zone that is none is invalid here
        // rather than a failure in the middle of the logging.
        for (const auto& [box, label] : {std::pair{&CQ, &CQLabel}, std::pair{&ITU, &ITULabel}}) {
            bool ok = true;
            if (!box->text().trimmed().isEmpty())
                box->text().trimmed().toShort(&ok);
            if (!ok) {
                label->setForeColor(kInvalidColour);
                enableRowOf(*label);
                bad = true;
            }
        }
    });
    return bad;
}
