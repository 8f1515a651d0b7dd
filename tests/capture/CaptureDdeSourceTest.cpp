// Siblings read the Capture window's items by control name on topic
// "Capture"; executes are refused.
#include "capture/Capture.h"
#include "interop/dde/DDEServerModule.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/forms/EventLoop.h"
#include "support/FakeDdePeer.h"

#include <QThread>
#include <gtest/gtest.h>

// Reads two items, follows a third and tries an execute, all through a peer with a sibling's name.
// The request for "grid" shows that item names are matched without regard to case.
TEST(CaptureDdeSourceTest, ItemsAreReadAndFollowedByControlName) {
    DDEServerModule::ResetDDEServerState();
    DDEServerModule::Initialize();
    Capture& c = capture();
    c.load();
    c.Callsign.setText(QStringLiteral("K1ABC"));
    c.Grid.setText(QStringLiteral("FN31"));
    {
        FakeDdePeer peer(QStringLiteral("Tirrolet"));
        const QString topic = QStringLiteral("Varnoke|Capture");
        EXPECT_EQ(peer.request(topic, QStringLiteral("Callsign")), QStringLiteral("K1ABC"));
        EXPECT_EQ(peer.request(topic, QStringLiteral("grid")), QStringLiteral("FN31"));
        // The advise comes before the change, because only a later change is pushed.
        ASSERT_TRUE(peer.advise(topic, QStringLiteral("OpName")));
        c.OpName.setText(QStringLiteral("John"));
        // A push arrives through the event loop, so events are run until it is there, for at most
        // 200 rounds of 10 ms, about 2 seconds.
        for (int i = 0; i < 200 && !peer.pushed(QStringLiteral("OpName")).contains(QStringLiteral("John")); ++i)
        {
            platform::forms::doEvents();
            QThread::msleep(10);
        }
        // Looks at the latest push. If none came the index is -1, for which value() gives an empty
        // string, so the check fails without reading outside the list.
        EXPECT_EQ(peer.pushed(QStringLiteral("OpName")).value(-1 + peer.pushed(QStringLiteral("OpName")).size()),
                  QStringLiteral("John"));
        EXPECT_EQ(peer.execute(topic, QStringLiteral("clear")), 285);
    }
    // The window goes before the server that publishes its items is reset and ended.
    platform::forms::destroyDefaultInstances();
    DDEServerModule::ResetDDEServerState();
    DDEServerModule::Terminate();
}
