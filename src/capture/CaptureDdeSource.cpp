// The Capture window as a DDE source: topic "Capture", its text items read
// by control name; executes are refused.
#include "capture/Capture.h"

#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "interop/dde/DDEServerModule.h"
#include "platform/forms/DdeItems.h"

// Hands the window's text boxes to serveTextBox one by one, each with the item name a sibling asks
// for. The named boxes come from a table of names and addresses, the eight user boxes from a loop
// that builds their names.
void Capture::ServeCaptureTopic() {
    Common::ProcedureScope("Capture").guard([&] {
        platform::dde::Topic& topic = DDEServerModule::ServedTopic(QStringLiteral("Capture"));
        // The strings are what other programs ask for, so a renamed member must keep its old
        // string here. The table holds pointers because the window's own boxes are to be served,
        // not copies. A new text box stays out of reach of siblings until it has an entry.
        const std::pair<const char*, TextBox*> items[] = {
            {"Callsign", &Callsign},     {"RST_sent", &RST_sent},       {"RST_rcvd", &RST_rcvd},
            {"OpName", &OpName},         {"QTH", &QTH},                 {"Frequency", &Frequency},
            {"RX_Frequency", &RX_Frequency}, {"Primary", &Primary},     {"Secondary", &Secondary},
            {"QSLVia", &QSLVia},         {"DOK", &DOK},                 {"Region", &Region},
            {"Grid", &Grid},             {"CQ", &CQ},                   {"ITU", &ITU},
            {"IOTA", &IOTA},             {"Bearing", &Bearing},         {"TXPower", &TXPower},
            {"Notes", &Notes},           {"Contest", &Contest},         {"ContestTX", &ContestTX},
            {"ContestRX", &ContestRX},   {"Grid2", &Grid2},             {"Grid3", &Grid3},
            {"Grid4", &Grid4},           {"SOTA", &SOTA},               {"DXCCText", &DXCCText},
            {"StateText", &StateText},   {"CountyText", &CountyText},   {"ModeText", &ModeText},
            {"QSLAddress", &QSLAddress}, {"DXCCID", &DXCCID},           {"Cont", &Cont},
            {"QSLMsgText", &QSLMsgText}, {"AntPathString", &AntPathString}, {"LotWText", &LotWText},
            {"eMail", &eMail},           {"Web", &Web},                 {"eQSLText", &eQSLText},
            {"SpecialCallsignTags", &SpecialCallsignTags}, {"Latitude", &Latitude}, {"Longitude", &Longitude},
            {"WPX", &WPX}};
        for (const auto& [name, box] : items)
            platform::forms::serveTextBox(topic, QString::fromLatin1(name), *box);
        // The index is part of the item name, in parentheses: i = 3 serves "CaptureUDFBox(3)". The
        // bounds match the range setCaptureUserItem accepts.
        for (int i = 0; i <= 7; ++i)
            platform::forms::serveTextBox(topic, QStringLiteral("CaptureUDFBox(%1)").arg(i), CaptureUDFBox[i]);
    });
}
