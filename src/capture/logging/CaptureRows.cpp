// The Capture row of an item label, found by its caption, and the QSL
// editor's address, route and message handed back to the Capture QSO.
#include "capture/Capture.h"
#include "capture/layout/CaptureSetup.h"

#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"

namespace CaptureModule {

// Links other windows to the Capture window in two ways: it finds the Capture row for a label, and
// it takes over edited QSL details. The row lookup compares captions rather than label objects, so
// a label that lives elsewhere but carries the same text finds its row too.
int GetCaptureWindowRow(const platform::forms::Label& label) {
    return Common::ProcedureScope("CaptureModule").guard([&] {
        const QString caption = label.caption();
        Capture& c = capture();
        // The first label with an equal caption gives the row, in this order.
        std::vector<std::pair<const platform::forms::Label*, int>> rows = {
            {&c.AntPathLabel, 8}, {&c.BearingLabel, 8}, {&c.CallsignLabel, 1}};
        // The eight user-defined labels fill rows 14 to 17 in two rounds: labels 0 and 4 share row
        // 14, labels 3 and 7 row 17.
        for (int i = 0; i <= 7; ++i)
            rows.push_back({&c.CaptureUDFLabel[i], 14 + i % 4});
        const std::pair<const platform::forms::Label*, int> others[] = {
            {&c.ContLabel, 6},      {&c.ContestLabel, 11},   {&c.TXNumberLabel, 11},   {&c.RXNumberLabel, 11},
            {&c.CountyLabel, 5},    {&c.CQLabel, 7},         {&c.FrequencyLabel, 3},   {&c.GridLabel, 7},
            {&c.Grid2Label, 12},    {&c.Grid3Label, 12},     {&c.Grid4Label, 13},      {&c.IOTALabel, 8},
            {&c.ITULabel, 7},       {&c.ModeLabel, 2},       {&c.myQTHIDLabel, 9},     {&c.NotesLabel, 10},
            {&c.OpNameLabel, 3},    {&c.QSLMsgLabel, 10},    {&c.QSLViaLabel, 6},      {&c.QTHLabel, 4},
            {&c.RegionLabel, 6},    {&c.RSTRcvdLabel, 2},    {&c.RSTSentLabel, 2},     {&c.RX_FrequencyLabel, 4},
            {&c.SatModeLabel, 18},  {&c.SatNameLabel, 18},   {&c.SOTALabel, 13},       {&c.StateLabel, 5},
            {&c.TXPowerLabel, 9}};
        rows.insert(rows.end(), std::begin(others), std::end(others));
        for (const auto& [captureLabel, row] : rows)
            if (captureLabel->caption() == caption)
                return row;
        // Zero means that no caption matched; real rows start at 1, so callers can test for it.
        return 0;
    }, 0);
}

// Replaces the three Capture texts as a set. An empty argument clears its box instead of leaving
// the old text.
void UpdateQSLInfo(const QString& theAddress, const QString& theManager, const QString& theQSLMessage) {
    Common::ProcedureScope("CaptureModule").guard([&] {
        Common::DebugLog(QStringLiteral("CaptureModule.UpdateQSLInfo, theAddress = ") + theAddress +
                         QStringLiteral(", theManager = ") + theManager + QStringLiteral(", theQSLMessage = ") +
                         theQSLMessage);
        Capture& c = capture();
        c.QSLAddress.setText(theAddress);
        c.QSLVia.setText(theManager);
        c.QSLMsg.setText(theQSLMessage);
    });
}

} // namespace CaptureModule
