/*
 * Sets up the window whose text boxes are served to the siblings, and runs the two timers that
 * carry work out of the DDE commands. The constructor creates the UDF boxes, places every served
 * box and attaches the load and timer handlers; loading then puts both timers at rest. Other code
 * arms a timer, as ExecuteLog does after a failed QSO, and its handler switches it off before
 * draining the command queue or showing the waiting messages. Standard exceptions in the timer
 * handlers and in Shutdown are reported here and go no further.
 */
#include "interop/dde/DDEServer.h"

#include "common/ErrorLog.h"
#include "common/ShutdownLink.h"
#include "interop/dde/DDEServerModule.h"
#include "interop/siblings/SiblingCommandLink.h"
#include "logdb/qso/QSOEditState.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/ui/Dialogs.h"

DDEServer::DDEServer() : Form(QStringLiteral("DDEServer")) {
    setCaption(QStringLiteral("DDEServer"));
    // The eight boxes must exist before forEachItem runs below, because it reaches them by index 0
    // to 7.
    for (int i = 0; i < 8; ++i)
        UDF.add(i, client());
    int row = 0;
    forEachItem([&row](const QString&, TextBox& box) {
        // Columns of twenty boxes: the box with index 23 falls in the second column, fourth place,
        // at 120 + 2000 = 2120 across and 120 + 900 = 1020 down.
        box.move(120 + (row / 20) * 2000, 120 + (row % 20) * 300, 1800, 285);
        ++row;
    });
    onLoad = [this] { Form_Load(); };
    DDEQueueTimer.onTimer = [this] { DDEQueueTimer_Timer(); };
    NotLoggedTimer.onTimer = [this] { NotLoggedTimer_Timer(); };
}

// Calls fn with each served name and the box itself, not a copy, so the caller can move, read or
// fill it. A new text box is not reached through this method until it is added to the table, even
// if the class already declares it.
void DDEServer::forEachItem(const std::function<void(const QString&, TextBox&)>& fn) {
    struct Item {
        const char* name;
        TextBox DDEServer::*box;
    };
    // The table holds pointers to members instead of boxes, so it belongs to no particular window
    // and can be constant; the loop below applies it to this one.
    static constexpr Item kItems[] = {
        {"CallbookName", &DDEServer::CallbookName},
        {"CallbookAddress", &DDEServer::CallbookAddress},
        {"CallbookQTH", &DDEServer::CallbookQTH},
        {"CallbookCounty", &DDEServer::CallbookCounty},
        {"CallbookState", &DDEServer::CallbookState},
        {"CallbookProvince", &DDEServer::CallbookProvince},
        {"CallbookGrid", &DDEServer::CallbookGrid},
        {"CallbookGrid2", &DDEServer::CallbookGrid2},
        {"CallbookGrid3", &DDEServer::CallbookGrid3},
        {"CallbookGrid4", &DDEServer::CallbookGrid4},
        {"CallbookLatitude", &DDEServer::CallbookLatitude},
        {"CallbookLongitude", &DDEServer::CallbookLongitude},
        {"CallbookEmail", &DDEServer::CallbookEmail},
        {"CallbookWeb", &DDEServer::CallbookWeb},
        {"CallbookError", &DDEServer::CallbookError},
        {"DXCCPrefix", &DDEServer::DXCCPrefix},
        {"DXCCID", &DDEServer::DXCCID},
        {"Cont", &DDEServer::Cont},
        {"CQ", &DDEServer::CQ},
        {"ITU", &DDEServer::ITU},
        {"IOTA", &DDEServer::IOTA},
        {"Region", &DDEServer::Region},
        {"ARRLSection", &DDEServer::ARRLSection},
        {"WPX", &DDEServer::WPX},
        {"SpecialCallsignTags", &DDEServer::SpecialCallsignTags},
        {"SOTA", &DDEServer::SOTA},
        {"POTA", &DDEServer::POTA},
        {"QSLVia", &DDEServer::QSLVia},
        {"LotW", &DDEServer::LotW},
        {"eQSL", &DDEServer::eQSL},
        {"Needed", &DDEServer::Needed},
        {"LookupCallsign", &DDEServer::LookupCallsign},
        {"LookupResults", &DDEServer::LookupResults},
        {"SearchComplete", &DDEServer::SearchComplete},
        {"MainWindowState", &DDEServer::MainWindowState},
        {"MyGrid", &DDEServer::MyGrid},
        {"MyLatitude", &DDEServer::MyLatitude},
        {"MyLongitude", &DDEServer::MyLongitude},
        {"MyQTHInfo", &DDEServer::MyQTHInfo},
        {"LastQSODateTime", &DDEServer::LastQSODateTime},
        {"LastQSOFreq", &DDEServer::LastQSOFreq},
        {"LastQSOBand", &DDEServer::LastQSOBand},
        {"LastQSOMode", &DDEServer::LastQSOMode},
        {"LastQSOCQ", &DDEServer::LastQSOCQ},
        {"LastQSOQSLRcvd", &DDEServer::LastQSOQSLRcvd},
        {"LastQSOCount", &DDEServer::LastQSOCount},
        {"DupCount", &DDEServer::DupCount},
        {"SpotCall", &DDEServer::SpotCall},
        {"SpotFreq", &DDEServer::SpotFreq},
        {"SpotMode", &DDEServer::SpotMode},
        {"SpotNotes", &DDEServer::SpotNotes},
        {"SpotKind", &DDEServer::SpotKind},
        {"SpotCmd", &DDEServer::SpotCmd},
        {"QSLMode", &DDEServer::QSLMode},
        {"Progress", &DDEServer::Progress},
        {"State", &DDEServer::State},
        {"Grid", &DDEServer::Grid},
    };
    for (const Item& item : kItems)
        fn(QString::fromLatin1(item.name), this->*item.box);
    // The UDF boxes are elements of an array and have no member pointer of their own, so they
    // follow separately. The bound must match the number created in the constructor.
    for (int i = 0; i < 8; ++i)
        fn(QStringLiteral("UDF") + QString::number(i), UDF[i]);
}

// Both timers start idle, so nothing is drained or shown until other code arms them.
void DDEServer::Form_Load() {
    DDEQueueTimer.setEnabled(false);
    DDEQueueTimer.setInterval(250);
    NotLoggedTimer.setEnabled(false);
    NotLoggedTimer.setInterval(100);
    RestoreCaptureOnActivate = false;
}

void DDEServer::DDEQueueTimer_Timer() {
    try {
        // Switched off before the queue is drained, so that this timer does not tick again during
        // a long command, and so that arming it from within Dequeue is not undone on return.
        DDEQueueTimer.setEnabled(false);
        DDEServerModule::Dequeue();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DDEServer.DDEQueueTimer_Timer"));
    }
}

void DDEServer::NotLoggedTimer_Timer() {
    try {
        // Switched off first, because a QSO that fails while the message box is open arms it
        // again. That tick returns at the test below and leaves its message in the queue for the
        // loop of the open notice.
        NotLoggedTimer.setEnabled(false);
        // While a notice is open, the QSOs that fail gather for the next one.
        if (notLoggedShown_)
            return;
        // Each QSO that failed meanwhile, with its own message (a later
        // QSO's check has not changed it), in one notice.
        QStringList messages = DDEServerModule::TakeNotLoggedMessages();
        // With nothing queued, the last single message is shown instead, so the box is not
        // empty-handed when the timer has fired.
        if (messages.isEmpty())
            messages << DDEServerModule::GetNotLoggedMessage();
        notLoggedShown_ = true;
        try {
            // Messages that gathered while a box was open are taken together after it closes: if
            // two QSOs fail during the first notice, both appear in the second. The loop ends when
            // a closed box leaves nothing waiting.
            while (!messages.isEmpty()) {
                platform::Dialogs::current().msgBox(DDEServerModule::NotLoggedNotice(messages), platform::vbOKOnly,
                                                    CorvelModule::GetProgramName());
                messages = DDEServerModule::TakeNotLoggedMessages();
            }
        } catch (...) {
            // Without this reset a failed box would leave the flag set, and each later tick would
            // return before showing anything. The exception is passed on so that the outer handler
            // can report it.
            notLoggedShown_ = false;
            throw;
        }
        notLoggedShown_ = false;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DDEServer.NotLoggedTimer_Timer"));
    }
}

// Only hands the request on through the link; the closing itself is not done by this window.
void DDEServer::Shutdown() {
    try {
        Common::DebugLog(QStringLiteral("DDEServer.Shutdown"));
        Link<SiblingCommandLink>::current().Shutdown();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DDEServer.Shutdown"));
    }
}

// Callers share one window, so a timer armed through this function is one whose handler the
// constructor attached.
DDEServer& ddeServer() { return platform::forms::defaultInstance<DDEServer>(); }
