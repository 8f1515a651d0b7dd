// The layout audit of the program's other windows (the Configuration,
// Advanced Sorts, Filters and Modifiers, Welcome, Import Progress, Realtime
// Award Tracking, QSL Configuration and Capture windows and every other
// window the operator may open): each opened at its default size and audited
// with every tab page as LayoutAuditTest.cpp does for the main window
// (tests/support/LayoutAudit.h). A window added to the program gets its entry
// here, and its picture with it.
#include "mainwindow/MainWindowFixture.h"

#include "adif/ImportProgress.h"
#include "awards/AddUnconfirmedResults.h"
#include "awards/AwardProgressUI.h"
#include "awards/AwardWindows.h"
#include "awards/CallsignProgressUI.h"
#include "awards/DXCCCreditUI.h"
#include "awards/DXCCSummary.h"
#include "awards/LotWUpdateForm.h"
#include "awards/NotificationWindow.h"
#include "capture/Capture.h"
#include "capture/CaptureSetup.h"
#include "common/MessageWindows.h"
#include "config/CorvelSetup.h"
#include "config/QSLSetup.h"
#include "config/QuindleRecommendation.h"
#include "interop/CallbookWindow.h"
#include "interop/ServerLog.h"
#include "online/LotWUploadForm.h"
#include "online/OnlineQSLSync.h"
#include "online/eQSLCardViewer.h"
#include "qsl/AddressEditor.h"
#include "qsl/FieldEditor.h"
#include "qsl/SWLWindow.h"
#include "reference/DatabaseInfo.h"
#include "reference/RegionalAwardSelectors.h"
#include "reference/SubdivisionSelectors.h"
#include "reports/QSOComments.h"
#include "support/LayoutAudit.h"
#include "tools/AdvancedFilter.h"
#include "tools/QSOAudio.h"

#include <QTest>
#include <functional>

namespace {

// A window of the program, as the operator opens it, and what its design
// places on one spot or keeps out of sight on purpose.
struct OtherWindow {
    const char* name;
    std::function<platform::forms::Form&()> form;
    std::function<void(testsupport::LayoutAudit&)> design = {};
};

// The Capture window's tab trap lies behind the DXCC selector, and each
// subdivision's selector and text box share one spot, one of them in front.
void captureDesign(testsupport::LayoutAudit& audit) {
    Capture& c = capture();
    audit.allowOverlap(c.TabTrap.widget(), c.DXCC.widget());
    audit.allowOverlap(c.State.widget(), c.Primary.widget());
    audit.allowOverlap(c.County.widget(), c.Secondary.widget());
}

const OtherWindow kOtherWindows[] = {
    {"Configuration", [] () -> platform::forms::Form& { return corvelSetup(); }},
    {"Advanced", [] () -> platform::forms::Form& { return advancedFilter(); }},
    {"Welcome", [] () -> platform::forms::Form& { return quindleRecommendation(); }},
    {"ImportProgress", [] () -> platform::forms::Form& { return importProgress(); }},
    // The focus trap lies beyond the window's width, never seen.
    {"AwardTracking", [] () -> platform::forms::Form& { return awardProgressUI(); },
     [](testsupport::LayoutAudit& audit) { audit.skip(awardProgressUI().FocusTrap.widget()); }},
    {"QSLConfiguration", [] () -> platform::forms::Form& { return qslSetup(); }},
    {"Capture", [] () -> platform::forms::Form& { return capture(); }, captureDesign},
    {"CaptureLayout", [] () -> platform::forms::Form& { return captureSetup(); }},
    {"DatabaseInfo", [] () -> platform::forms::Form& { return databaseInfo(); }},
    {"SubdivisionSelector", [] () -> platform::forms::Form& { return mainSubdivisionSelector(); }},
    {"CaptureSubdivisionSelector", [] () -> platform::forms::Form& { return captureSubdivisionSelector(); }},
    {"RegionalAwardSelector", [] () -> platform::forms::Form& { return mainRegionalAwardSelector(); }},
    {"CaptureRegionalAwardSelector", [] () -> platform::forms::Form& { return captureRegionalAwardSelector(); }},
    {"Callbook", [] () -> platform::forms::Form& { return callbook(); }},
    {"ServerLog", [] () -> platform::forms::Form& { return serverLog(); }},
    {"SWL", [] () -> platform::forms::Form& { return swlWindow(); }},
    {"AddressEditor", [] () -> platform::forms::Form& { return addressEditor(); }},
    {"FieldEditor", [] () -> platform::forms::Form& { return fieldEditor(); }},
    {"OnlineQSLSync", [] () -> platform::forms::Form& { return onlineQSLSync(); }},
    {"eQSLCardViewer", [] () -> platform::forms::Form& { return eqslCardViewer(); }},
    {"LotWUpload", [] () -> platform::forms::Form& { return lotWUploadForm(); }},
    {"QSOComments", [] () -> platform::forms::Form& { return qsoComments(); }},
    {"CallsignProgress", [] () -> platform::forms::Form& { return callsignProgressUI(); }},
    {"CallsignNeed", [] () -> platform::forms::Form& { return callsignNeedUI(); }},
    {"MarathonSetup", [] () -> platform::forms::Form& { return marathonSetup(); }},
    {"Notification", [] () -> platform::forms::Form& { return notificationWindow(); }},
    {"DXCCSummary", [] () -> platform::forms::Form& { return dxccSummary(); }},
    {"DXCCCredits", [] () -> platform::forms::Form& { return dxccCreditUI(); }},
    {"AddNeededResults", [] () -> platform::forms::Form& { return addUnconfirmedResults(); }},
    {"LotWUpdate", [] () -> platform::forms::Form& { return lotWUpdateForm(); }},
    {"QSOAudioConfig", [] () -> platform::forms::Form& { return qsoAudioConfig(); }},
    {"Message", [] () -> platform::forms::Form& { return Message::instance(); }},
    {"TopMsgBox", [] () -> platform::forms::Form& { return TopMsgBox::instance(); }},
};

// Findings still expected while the windows are mended; empty when they are.
const QStringList kOtherWindowsStillExpected = {};

} // namespace

class LayoutAuditWindowsTest : public MainWindowTest {};

TEST_F(LayoutAuditWindowsTest, EveryOtherWindowShowsEveryControlWholeOnEveryTab) {
    CorvelMain& main = start();
    clock.advance(250);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main.window()));
    QList<testsupport::LayoutFinding> found;
    for (const OtherWindow& w : kOtherWindows) {
        platform::forms::Form& form = w.form();
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.window())) << w.name;
        testsupport::LayoutAudit audit(QString::fromLatin1(w.name));
        if (w.design)
            w.design(audit);
        found << audit.audit(form.window());
        form.hide();
    }
    EXPECT_TRUE(testsupport::LayoutAsExpected(found, kOtherWindowsStillExpected));
}
