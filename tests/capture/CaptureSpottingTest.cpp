// Spots to the spot-collecting sibling: the notes, the five items and the
// counter written last.
#include "capture/Capture.h"
#include "common/Options.h"
#include "common/Settings.h"
#include "interop/dde/DDEServer.h"
#include "platform/forms/DefaultInstance.h"
#include "support/DialogScript.h"

#include "CaptureTest.h"

#include <gtest/gtest.h>

namespace CaptureModule {
// Declared here by hand, so the parameter types have to match the definitions, or the test program
// does not link.
QString SpotReferenceTags(const QString& iota, const QString& sota, const QString& pota, const QString& wwff);
QString SpotNotesWithGrids(const QString& notes, const QString& spotterGrid, const QString& dxGrid, int layout,
                           const QString& indicator);
} // namespace CaptureModule

namespace {

class CaptureSpottingTest : public CaptureTest {};

} // namespace

TEST(CaptureSpotNotesTest, TagsAndGridSquaresJoinTheNotes) {
    // A lone IOTA reference is upper-cased and gets the word "IOTA" before it. With a second
    // reference the word is dropped and the two are joined by a blank; with none the result is
    // empty.
    EXPECT_EQ(CaptureModule::SpotReferenceTags(QStringLiteral("eu-005"), {}, {}, {}), QStringLiteral("IOTA EU-005"));
    EXPECT_EQ(CaptureModule::SpotReferenceTags(QStringLiteral("EU-005"), QStringLiteral("G/LD-001"), {}, {}),
              QStringLiteral("EU-005 G/LD-001"));
    EXPECT_EQ(CaptureModule::SpotReferenceTags({}, {}, {}, {}), QString());
    // Layout 0 writes the DX grid, ">" and the spotter's grid; layout 1 puts the spotter first
    // with the indicator between, so " es " comes out trimmed and upper-cased as "<ES>". A
    // spotter's grid alone takes the ">" under either layout. Notes are followed by ", " only when
    // there are some.
    const struct {
        const char* notes;
        const char* spotter;
        const char* dx;
        int layout;
        const char* written;
    } cases[] = {{"", "", "", 0, ""},
                 {"", "", "JN48CD", 0, "JN48cd"},
                 {"", "jo01ab", "", 1, ">JO01ab"},
                 {"", "jo01ab", "JN48CD", 0, "JN48cd>JO01ab"},
                 {"", "jo01ab", "JN48CD", 1, "JO01ab<ES>JN48cd"},
                 {"up 2", "jo01ab", "", 0, "up 2, >JO01ab"},
                 {"up 2", "", "jn48", 0, "up 2, JN48"},
                 {"up 2", "jo01ab", "JN48CD", 1, "up 2, JO01ab<ES>JN48cd"}};
    for (const auto& t : cases)
        EXPECT_EQ(CaptureModule::SpotNotesWithGrids(QString::fromLatin1(t.notes), QString::fromLatin1(t.spotter),
                                                    QString::fromLatin1(t.dx), t.layout, QStringLiteral(" es ")),
                  QString::fromLatin1(t.written))
            << t.notes << "|" << t.spotter << "|" << t.dx;
}

TEST_F(CaptureSpottingTest, TheCounterMovesLastAndOnlyForASpot) {
    Capture& c = capture();
    DDEServer& server = ddeServer();
    // These two calls come first, while SpotCmd is still empty: had either been sent, the counter
    // would hold text.
    c.SpotCapture(QString(), QStringLiteral("14.025"), {}, QStringLiteral("CW"), {}, 0, 0);
    c.SpotCapture(QStringLiteral("K1ABC"), QString(), {}, QStringLiteral("CW"), {}, 0, 0);
    EXPECT_TRUE(server.SpotCmd.text().isEmpty()) << "no callsign or no frequency: no spot";

    const struct {
        const char* mode;
        int shift;
        const char* spotMode;
        const char* kind;
    } cases[] = {{"CW", 0, "", "0"}, {"ssb", 0, "", "0"}, {"SSB", 4, "SSB", "1"}, {"FT8", 0, "FT8", "0"}};
    // The empty counter counts as zero, so the four spots write 1 to 4. CW and ssb without a shift
    // leave SpotMode empty, while FT8 is named even then.
    int counter = 0;
    for (const auto& t : cases) {
        c.SpotCapture(QStringLiteral("K1ABC"), QStringLiteral("14.025"), {}, QString::fromLatin1(t.mode), {}, t.shift, 0);
        EXPECT_EQ(server.SpotCmd.text(), QString::number(++counter)) << t.mode;
        EXPECT_EQ(server.SpotMode.text(), QString::fromLatin1(t.spotMode)) << t.mode;
        EXPECT_EQ(server.SpotKind.text(), QString::fromLatin1(t.kind)) << t.mode;
        EXPECT_EQ(server.SpotCall.text(), QStringLiteral("K1ABC"));
    }
    // The counter runs on from what the item holds and goes from 999 to 0.
    server.SpotCmd.setText(QStringLiteral("999"));
    c.SpotCapture(QStringLiteral("K1ABC"), QStringLiteral("14.025"), {}, QStringLiteral("CW"), {}, 0, 0);
    EXPECT_EQ(server.SpotCmd.text(), QStringLiteral("0"));

    // Ctrl: the notes are asked for; empty notes and No send nothing.
    Options::SetSpotIOTAPOTASOTAWWFFCheck(true);
    c.IOTA.setText(QStringLiteral("EU-005"));
    testsupport::DialogScript dialogs;
    // Both answers must be queued before SpotCapture runs, as it asks within the call.
    dialogs.answerInput(QString());
    dialogs.answerMsgBox(platform::vbNo);
    c.SpotCapture(QStringLiteral("K1ABC"), QStringLiteral("14.025"), {}, QStringLiteral("CW"), {}, 2, 0);
    EXPECT_EQ(dialogs.calls().at(0).defaultText, QStringLiteral("IOTA EU-005"));
    // The refused spot used up no number: the counter is still 0 here, and the next spot that is
    // sent makes it 1.
    EXPECT_EQ(server.SpotCmd.text(), QStringLiteral("0"));
    dialogs.answerInput(QStringLiteral("QRV"));
    c.SpotCapture(QStringLiteral("K1ABC"), QStringLiteral("14.025"), {}, QStringLiteral("CW"), {}, 2, 0);
    EXPECT_EQ(server.SpotNotes.text(), QStringLiteral("QRV"));
    EXPECT_EQ(server.SpotCmd.text(), QStringLiteral("1"));
}
