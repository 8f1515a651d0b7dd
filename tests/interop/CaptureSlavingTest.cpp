// The Capture window's items following the digital-mode sibling, played by
// a fake on its own thread.
#include "InteropFixture.h"

#include "interop/InteropNotices.h"
#include "interop/siblings/CaptureSlavingLink.h"
#include "interop/dde/DDEClient.h"
#include "platform/dde/Link.h"
#include "platform/forms/Form.h"
#include "support/SiblingPeers.h"

#include <QTest>
#include <map>
#include <memory>
#include <vector>

using namespace DDEClientModule;

namespace {

// These names serve both as the keys of the box map and as the items the links ask for. There are
// 35 of them, and the count of 34 linked boxes expected below rests on that number.
constexpr const char* kItems[] = {
    "Callsign",  "OpName",    "QTH",       "Grid",     "RST_sent",  "RST_rcvd",    "Frequency", "ModeText",
    "RX_Frequency", "Latitude", "Longitude", "TXPower", "ContestRX", "ContestTX",  "Contest",   "DXCCText",
    "DXCCID",    "QSLAddress", "StateText", "CountyText", "Cont",    "CQ",          "ITU",       "IOTA",
    "SOTA",      "Grid2",     "Grid3",     "Grid4",    "QSLVia",    "Notes",       "QSLMsgText", "Bearing",
    "AntPathString", "LotWText", "eQSLText"};

// A Capture window of 35 boxes.
class FakeCapture final : public CaptureSlavingLink {
public:
    // Each box is created on the form's client area. The form is declared before the map, so the
    // boxes are destroyed while the form still exists.
    FakeCapture() : form(QStringLiteral("FakeCapture")) {
        for (const char* name : kItems)
            boxes[QString::fromLatin1(name)] = std::make_unique<platform::forms::TextBox>(form.client());
    }
    // An unknown name gives null instead of adding an entry, as operator[] would. The map keeps
    // ownership of the box.
    platform::forms::TextBox* CaptureItem(const QString& name) override {
        auto it = boxes.find(name);
        return it == boxes.end() ? nullptr : it->second.get();
    }
    void TakeLinkedValues() override { ++taken; }
    bool CaptureModeEmpty() override { return boxes[QStringLiteral("ModeText")]->text().isEmpty(); }
    // Counts only boxes whose link is in mode 1. A released box can keep its link object and item
    // name and still count as unlinked, which the first test relies on.
    int linked() const {
        int n = 0;
        for (const auto& [name, box] : boxes)
            n += box->hasLink() && box->link().mode() == 1;
        return n;
    }
    platform::forms::Form form;
    std::map<QString, std::unique_ptr<platform::forms::TextBox>> boxes;
    int taken = 0;
};

} // namespace

// The fake window is played by capture, and captureLink refers to it, so their declaration order
// matters: the link object is destroyed first. The client is ended in TearDown, while both still
// exist.
class CaptureSlavingTest : public InteropTest {
protected:
    void SetUp() override {
        InteropTest::SetUp();
        SetConnector({});
        SetSender({});
    }
    void TearDown() override {
        Terminate();
        InteropTest::TearDown();
    }
    FakeCapture capture;
    ScopedLink<CaptureSlavingLink> captureLink{capture};
};

TEST_F(CaptureSlavingTest, TheCaptureItemsFollowTheSiblingUntilReleased) {
    // One item is singled out here, which leaves 35 - 1 = 34 boxes to be linked.
    auto tirrolet = SiblingPeers::start(SiblingPeers::Sibling::Tirrolet, {"LookupField(16)"});
    Initialize();
    ASSERT_TRUE(ServerConnected(kTirrolet));
    SetCaptureTirroletSlavery(true);
    EXPECT_TRUE(GetCaptureTirroletSlavery());
    EXPECT_TRUE(GetAdvancedCaptureTirroletSlavery());
    EXPECT_EQ(capture.linked(), 34) << "an item the sibling lacks stays unlinked";
    // The window is told once for the whole set of links, not once per box.
    EXPECT_EQ(capture.taken, 1);
    EXPECT_EQ(capture.boxes[QStringLiteral("RST_sent")]->text(), QStringLiteral("599"));
    tirrolet->setItem(QStringLiteral("TirroletMain"), QStringLiteral("Callsign"), QStringLiteral("JA1XYZ"));
    // The sibling runs on its own thread, so the new text arrives through the event loop. qWaitFor
    // keeps that loop turning for up to 5 seconds.
    EXPECT_TRUE(QTest::qWaitFor([this] { return capture.boxes[QStringLiteral("Callsign")]->text() == "JA1XYZ"; }, 5000));

    // Released: the links end, the texts stay.
    SetCaptureTirroletSlavery(false);
    EXPECT_EQ(capture.linked(), 0);
    EXPECT_EQ(capture.boxes[QStringLiteral("Callsign")]->text(), QStringLiteral("JA1XYZ"));
    // Release changes the link's mode but leaves its item name in place.
    EXPECT_EQ(capture.boxes[QStringLiteral("Callsign")]->link().item(), QStringLiteral("Callsign"));
    EXPECT_FALSE(GetAdvancedCaptureTirroletSlavery());
    EXPECT_TRUE(ddeClient().TirroletModeTimer.enabled()) << "the mode timer restarts either way";
}

TEST_F(CaptureSlavingTest, ASiblingThatDoesNotAnswerLeavesNothingLinked) {
    auto tirrolet = SiblingPeers::start(SiblingPeers::Sibling::Tirrolet);
    Initialize();
    // Checked while the sibling still answers, so the false result further down can only come
    // after the quit.
    ASSERT_TRUE(ServerConnected(kTirrolet));
    // The sibling's main window topic is gone: the first item cannot link.
    tirrolet->quit();
    SetCaptureTirroletSlavery(true);
    EXPECT_FALSE(ServerConnected(kTirrolet));
    EXPECT_FALSE(GetCaptureTirroletSlavery());
    EXPECT_FALSE(GetAdvancedCaptureTirroletSlavery());
    EXPECT_EQ(capture.linked(), 0);
    EXPECT_EQ(capture.taken, 0);
}

TEST_F(CaptureSlavingTest, TheSiblingsQSLRequestReachesTheCaptureWindowOnlyAsNoYesOrGreyed) {
    std::vector<int> told;
    // The lambda holds a reference to a local vector and the connection has no context object, so
    // it must be cut by hand before the test returns.
    const QMetaObject::Connection watch = QObject::connect(
        &interopNotices(), &InteropNotices::captureQSLRequestedSet, [&told](int value) { told.push_back(value); });
    // A value out of range leaves the box; one that is no number clears it.
    for (const char* text : {"1", "2", "7", "-1", "x", "0"})
        ddeClient().QSLRequestedValue.setText(QString::fromLatin1(text));
    QObject::disconnect(watch);
    // "1" and "2" pass through, "7" and "-1" send no notice, and "x" and "0" each send 0, so six
    // texts give four notices.
    EXPECT_EQ(told, (std::vector<int>{1, 2, 0, 0}));
}
