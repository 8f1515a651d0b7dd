// The parts of the QSL tab's online commands that need no service: the
// per-QSO LoTW request and the criteria of its QSO, the synchronisation date
// prompts, and which card images are shown.
#include "QueueFixture.h"

#include "online/eqsl/eQSLCardViewer.h"
#include "platform/core/Clock.h"
#include "platform/core/OleDate.h"
#include "qsl/online/QSLOnlineCommands.h"
#include "qsl/QSLTab.h"

#include <QBuffer>
#include <QImage>
#include <QUrlQuery>

using namespace qsltest;

// These tests call the online commands' helpers directly and compare the results with literal
// text. The date prompt tests share a fixture that fixes the current time and scripts the dialogs,
// so an answer can be placed exactly on either side of now. The card image test writes generated
// files to a temporary folder and passes each to the format check and then to the viewer, whose
// state carries over from one call to the next.
TEST(UpdateFromLoTWRequest, EveryValueIsEscapedSoThatItCannotChangeTheRequest) {
    const double begin = platform::ole::fromParts(2024, 3, 5, 9, 7, 3);
    const QString query = QSLLotWUpdate::PerQSOQuery(s("K1&X=1#"), s("20M"), begin, s("W1AW/4"));
    EXPECT_TRUE(query.startsWith(s("&qso_query=1&qso_qsl=no&qso_withown=yes&qso_qsldetail=yes&qso_callsign=")));
    // Read back as the service reads it: each item whole, the call as logged.
    const QUrlQuery items(query.mid(1));
    // Four fixed switches, the two callsigns, two dates, two times and the band make eleven. An
    // unescaped "&" in the callsign would split off X as a twelfth item.
    EXPECT_EQ(items.queryItems().size(), 11);
    EXPECT_EQ(items.queryItemValue(s("qso_callsign"), QUrl::FullyDecoded), s("K1&X=1#"));
    EXPECT_EQ(items.queryItemValue(s("qso_owncall"), QUrl::FullyDecoded), s("W1AW/4"));
    // Start and end are the same moment, which narrows the request to the second at which this QSO
    // began.
    EXPECT_EQ(items.queryItemValue(s("qso_startdate"), QUrl::FullyDecoded), s("2024-03-05"));
    EXPECT_EQ(items.queryItemValue(s("qso_enddate"), QUrl::FullyDecoded), s("2024-03-05"));
    EXPECT_EQ(items.queryItemValue(s("qso_starttime"), QUrl::FullyDecoded), s("09:07:03"));
    EXPECT_EQ(items.queryItemValue(s("qso_endtime"), QUrl::FullyDecoded), s("09:07:03"));
    EXPECT_EQ(items.queryItemValue(s("qso_band"), QUrl::FullyDecoded), s("20M"));
}

TEST(UpdateFromLoTWRequest, TheQSOsCriteriaKeepAQuoteInsideItsLiteral) {
    const double begin = platform::ole::fromParts(2024, 3, 5, 9, 7, 3);
    // The quote in O'X is doubled, so the literal runs on to its own closing quote instead of
    // ending after the O.
    EXPECT_EQ(QSLLotWUpdate::UpdateFilter(s("O'X"), s("20M"), s("CW"), begin, s("K1ABC")),
              s("([CALL]='O''X') AND ([BAND]='20M') AND ([MODE]='CW') AND (QSO_BEGIN=#2024-03-05 09:07:03#) AND "
                "([STATION_CALLSIGN]='K1ABC')"));
}

class DatePromptTest : public ::testing::Test {
protected:
    void SetUp() override { platform::Clock::install(&clock); }
    // The installed pointer refers to a member of this fixture, so it must be withdrawn before the
    // fixture is destroyed.
    void TearDown() override { platform::Clock::install(nullptr); }
    // The answer typed; what is stored, or "<nothing>".
    QString edit(const QString& typed, bool dateOnly = false) {
        // A fresh script for each call makes front() this call's input prompt. No message box is
        // answered here, so refused dates have their own test.
        testsupport::DialogScript dialogs;
        dialogs.answerInput(typed);
        QString stored;
        const bool done = QSLTab::EditStamp(s("Set date and time of last LotW QSO synchronization"),
                                            s("LotW QSO Synchronization"), s("refused"), s("offered"), stored, dateOnly);
        EXPECT_EQ(dialogs.calls().front().title, s("LotW QSO Synchronization"));
        EXPECT_EQ(dialogs.calls().front().defaultText, s("offered"));
        return done ? stored : s("<nothing>");
    }
    platform::ManualClock clock{QDateTime(QDate(2024, 4, 1), QTime(9, 0), Qt::UTC)};
};

TEST_F(DatePromptTest, ADateIsStoredUnlessItIsNoDateOrLaterThanNow) {
    // Surrounding blanks are dropped, a missing time becomes midnight, and dateOnly cuts the time
    // off. An empty or blank answer stores nothing.
    const struct {
        const char* typed;
        bool dateOnly;
        const char* stored;
    } cases[] = {
        {"2024-03-05 17:42:10", false, "2024-03-05 17:42:10"},
        {" 2024-03-05 ", false, "2024-03-05 00:00:00"},
        {"2024-03-05 17:42:10", true, "2024-03-05"},
        {"2024-04-01 09:00:00", false, "2024-04-01 09:00:00"}, // now is no later than now
        {"", false, "<nothing>"},
        {"   ", false, "<nothing>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(edit(s(c.typed), c.dateOnly), s(c.stored)) << c.typed;
}

TEST_F(DatePromptTest, TextThatIsNoDateAndFutureDatesAreRefused) {
    // In turn: no date at all, a day February lacks, one second past the fixture's clock, and
    // years ahead.
    for (const char* typed : {"yesterday", "2024-02-30", "2024-04-01 09:00:01", "2031-01-01"}) {
        testsupport::DialogScript dialogs;
        // The answers are queued in the order the dialogs appear: the input first, then the
        // refusal.
        dialogs.answerInput(s(typed)).answerMsgBox(platform::vbOK);
        QString stored;
        EXPECT_FALSE(QSLTab::EditStamp(s("p"), s("t"), s("refused"), QString(), stored, false)) << typed;
        EXPECT_EQ(dialogs.calls().back().text, s("Invalid date: ") + s(typed));
        EXPECT_EQ(dialogs.calls().back().title, s("refused"));
        EXPECT_TRUE(stored.isEmpty());
    }
}

namespace {

// Encodes a small picture in memory, so the test files hold real image content in the format asked
// for, whatever name they are given.
QByteArray picture(const char* format) {
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

} // namespace

TEST(CardImages, OnlyJPEGAndPNGContentIsShownWhateverTheFileIsCalled) {
    testsupport::TempDir dir;
    // An empty format means the file must be refused. The BMP is a valid picture and is still
    // refused, while PNG content under a .jpg name is accepted as PNG.
    const struct {
        const char* name;
        QByteArray bytes;
        const char* format;
    } cases[] = {
        {"card.jpg", picture("JPEG"), "jpeg"},
        {"card.png", picture("PNG"), "png"},
        {"named.jpg", picture("PNG"), "png"},
        {"card.gif.jpg", picture("BMP"), ""},
        {"page.jpg", "<html>not a picture</html>", ""},
        {"empty.png", "", ""},
    };
    for (const auto& c : cases) {
        const QString path = dir.file(s(c.name));
        testsupport::writeFile(path, c.bytes);
        EXPECT_EQ(eQSL::CardImageFormat(path), s(c.format)) << c.name;
        EXPECT_EQ(eqslCardViewer().ShowCard(path, s("eQSL card")), *c.format != 0) << c.name;
    }
    // The order of the cases matters: named.jpg is the last one accepted, and the three refusals
    // after it must leave its card in place.
    EXPECT_EQ(eqslCardViewer().ShownFile(), dir.file(s("named.jpg")));
    EXPECT_EQ(eqslCardViewer().Card.picture().size(), QSize(8, 6));
    eqslCardViewer().hide();
}
