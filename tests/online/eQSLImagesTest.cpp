// eQSL card images: one QSO's card shown, and the cards of every confirmed
// QSO of the Log Page Display downloaded; only pictures from the service
// itself are kept and opened.
#include "eQSLFixture.h"
#include <QTimer>
#include "common/LocaleInfo.h"
#include "TestItemBoxes.h"

#include "logdb/links/ItemBoxesLink.h"
#include "online/SyncWindowNotices.h"
#include "online/eqsl/eQSLCardViewer.h"
#include "platform/sys/Paths.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QWidget>

namespace {

QByteArray tinyPNG() {
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

class eQSLImagesTest : public eQSLTest {
protected:
    void SetUp() override {
        eQSLTest::SetUp();
        eqslHandler = [this](const FakeHttpService::Request& r) -> FakeHttpService::Reply {
            requestsSeen << r.path + u'?' + QString::fromLatin1(r.target.mid(r.target.indexOf('?') + 1));
            if (r.path == "/qslcard/GeteQSL.cfm")
                return {200, cardPage};
            if (r.path == "/CFFileServlet/card.jpg" || r.path == "/CFFileServlet/CARD.GIF")
                return {200, imageBytes, 0, "image/png"};
            return {404, "none"};
        };
        folder = dir.file(QStringLiteral("images"));
        Options::SeteQSLimagePathname(folder);
        cardPage = "<HTML><BODY><CENTER><IMG SRC=\"/CFFileServlet/card.jpg\" ALT=\"eQSL\"></CENTER></BODY></HTML>";
        imageBytes = tinyPNG();
        current[Item::Call] = QStringLiteral("K1ABC/P");
        current[Item::Band] = QStringLiteral("20M");
        current[Item::Mode] = QStringLiteral("MFSK");
        current[Item::APP_Varnoke_SUBMODE] = QStringLiteral("FT8");
        current[Item::QSO_Begin] = QStringLiteral("2024-03-05 07:03:09");
        current[Item::APP_Varnoke_EQSL_QSL_RCVD] = QStringLiteral("y");
    }
    bool show(bool force = false) {
        ShowQSOInItemBoxes(current);
        return eQSL::DisplayQSL(force);
    }
    QStringList openedFiles() const {
        QStringList files;
        for (const QUrl& u : desktop.urls)
            if (u.isLocalFile())
                files << QFileInfo(u.toLocalFile()).fileName();
        return files;
    }
    // The card the program's own viewer shows ("" none).
    static QString shownCard() {
        const QString file = eqslCardViewer().ShownFile();
        return file.isEmpty() ? QString() : QFileInfo(file).fileName();
    }
    TestItemBoxes boxes;
    ScopedLink<ItemBoxesLink> boxesLink{boxes};
    QSORecord current;
    QString folder;
    QByteArray cardPage;
    QByteArray imageBytes;
    QStringList requestsSeen;
};

} // namespace

TEST_F(eQSLImagesTest, TheCardOfTheCurrentQSOIsShownAndKept) {
    EXPECT_TRUE(show());
    ASSERT_EQ(requestsSeen.size(), 2);
    // Asked with the submode, the parts of the time without leading zeros, the call as it is.
    const QUrlQuery query = eqsl->requests()[0].query;
    EXPECT_EQ(query.queryItemValue("CallsignFrom"), "K1ABC/P");
    EXPECT_EQ(query.queryItemValue("QSOMode"), "FT8");
    EXPECT_EQ(query.queryItemValue("QSOMonth"), "3");
    EXPECT_EQ(query.queryItemValue("QSOHour"), "7");
    EXPECT_EQ(query.queryItemValue("QSOMinute"), "3");
    EXPECT_EQ(query.queryItemValue("Password", QUrl::FullyDecoded), "eq&pass word");
    // Not kept: "eQSLImage" in the program's folder, with the suffix of what it is.
    // Shown in the program's own viewer, never handed to another program.
    EXPECT_EQ(shownCard(), "eQSLImage.png");
    EXPECT_TRUE(openedFiles().isEmpty());
    EXPECT_FALSE(errorLog().contains("eq%26pass"));

    // Kept: under the QSO's name (the mode, never the submode), and shown again without asking.
    Options::SetRetaineQSLImagesCheck(true);
    EXPECT_TRUE(show());
    const QString kept = "K1ABC-P_20M_MFSK_2024_03_05_07_03_09.png";
    EXPECT_TRUE(QFile::exists(folder + u'/' + kept));
    const int asked = eqsl->requestCount();
    EXPECT_TRUE(show());
    EXPECT_EQ(eqsl->requestCount(), asked);
    EXPECT_EQ(shownCard(), kept);
    EXPECT_TRUE(show(true)); // forced: asked again
    EXPECT_EQ(eqsl->requestCount(), asked + 2);
}

// A link with a three-letter suffix such as gif is taken; a GIF card is kept
// with the suffix in small letters and shown.
TEST_F(eQSLImagesTest, AGIFCardIsShownAndKeptWithItsSuffix) {
    cardPage = "<IMG SRC=\"/CFFileServlet/CARD.GIF\">";
    imageBytes = QByteArray::fromHex("47494638396101000100800000ffffff00000021f90401000000002c00000000010001000002024401003b");
    EXPECT_TRUE(show());
    EXPECT_EQ(shownCard(), "eQSLImage.gif");
    Options::SetRetaineQSLImagesCheck(true);
    EXPECT_TRUE(show());
    EXPECT_TRUE(QFile::exists(folder + "/K1ABC-P_20M_MFSK_2024_03_05_07_03_09.gif"));
    EXPECT_EQ(requestsSeen.size(), 4);
}

TEST_F(eQSLImagesTest, WhatTheCardPageSaysOtherwise) {
    struct Case {
        QByteArray page;
        QByteArray image;
        const char* message;  // nullptr: the page is shown instead
        bool imageAsked;
    } cases[] = {
        {"Error: No such eQSL\r\n", {}, "From eQSL: NO SUCH EQSL", false},
        {"<p>Warning: Card not found\r\n", {}, "From eQSL: CARD NOT FOUND", false},
        {"<IMG SRC=\"http://elsewhere.example/card.jpg\">", {}, nullptr, false},
        {"<IMG SRC=\"//elsewhere.example/card.jpg\">", {}, nullptr, false},
        {"<IMG SRC=\"/CFFileServlet/card.jpeg\">", {}, nullptr, false},
        {"<IMG SRC=\"/CFFileServlet/card.jpg\">", "<html>not a picture</html>",
         "Unable to download QSL image: eQSL did not return a QSL image", true},
        {"<HTML>nothing of use</HTML>", {}, nullptr, false},
    };
    for (const Case& c : cases) {
        cardPage = c.page;
        imageBytes = c.image;
        requestsSeen.clear();
        desktop.urls.clear();
        if (c.message)
            expectBoxes(1);
        EXPECT_FALSE(show()) << c.page.toStdString();
        if (c.message)
            EXPECT_EQ(messages().last(), QLatin1String(c.message));
        else
            EXPECT_EQ(openedFiles(), QStringList{"eQSLImageLocation.htm"}) << c.page.toStdString();
        EXPECT_EQ(requestsSeen.size(), c.imageAsked ? 2 : 1) << c.page.toStdString();
        EXPECT_FALSE(QDir(platform::sys::programFolder()).entryList({"eQSLImage.*"}).contains("eQSLImage.jpg"));
    }
    current[Item::APP_Varnoke_EQSL_QSL_RCVD] = QStringLiteral("R");
    expectBoxes(1);
    EXPECT_FALSE(show());
    EXPECT_EQ(messages().last(), "Cannot obtain QSL image: this QSO has not been confirmed via eQSL");
}

TEST_F(eQSLImagesTest, TheCardsOfTheLogPageDisplayAreDownloadedOnce) {
    eQSL::SetImagePacingMs(0);
    addQSO("W1AW", "20M", "CW", "2024-03-01 10:00:00", {{Item::APP_Varnoke_EQSL_QSL_RCVD, "Y"}});
    addQSO("!K2X", "40M", "SSB", "2024-03-02 11:00:00", {{Item::APP_Varnoke_EQSL_QSL_RCVD, "v"}});
    addQSO("K3Y", "15M", "CW", "2024-03-03 12:00:00", {{Item::APP_Varnoke_EQSL_QSL_RCVD, "Y"}});
    addQSO("K4Z", "10M", "CW", "2024-03-04 12:00:00", {{Item::APP_Varnoke_EQSL_QSL_RCVD, "R"}});
    addQSO("K5M", "20M", "CW", "2024-03-05 00:00:00", {{Item::APP_Varnoke_EQSL_QSL_RCVD, "Y"}});
    display();
    QDir().mkpath(folder);
    testsupport::writeFile(folder + "/K3Y_15M_CW_2024_03_03_12_00_00.jpg", "kept");
    // The card pages after the first are errors.
    int pages = 0;
    eqslHandler = [&](const FakeHttpService::Request& r) -> FakeHttpService::Reply {
        if (r.path == "/qslcard/GeteQSL.cfm")
            return {200, ++pages > 1 ? QByteArray("Error: no card\r\n") : cardPage};
        return {200, imageBytes, 0, "image/png"};
    };
    LocaleInfo::Initialize(LocaleInfo::ItemsOf(QLocale(QLocale::German, QLocale::Germany)));
    QList<int> bar;
    const QMetaObject::Connection watching = QObject::connect(
        &Online::syncWindowNotices(), &Online::SyncWindowNotices::progressValueChanged, [&bar](int v) { bar << v; });
    eQSL::DownLoadLogPageeQSLImages(false);
    QObject::disconnect(watching);
    LocaleInfo::Initialize();
    // The count walks every row the display shows: five rows, a fifth each.
    for (const int passed : {200, 400, 600, 800})
        EXPECT_TRUE(bar.contains(passed)) << passed;
    EXPECT_TRUE(QFile::exists(folder + "/W1AW_20M_CW_2024_03_01_10_00_00.png"));
    EXPECT_EQ(eqsl->requests()[2].query.queryItemValue("CallsignFrom"), "K2X");
    EXPECT_EQ(eqsl->requestCount(), 4); // K3Y is kept already, K4Z not confirmed
    EXPECT_EQ(onlineQSLSync().Info1.caption(),
              "Successes: 1    Failures: 2    Total Downloaded: 3    Already downloaded: 1");
    const QString errors = QString::fromUtf8(contents(folder + "/DownloadErrors.txt"));
    EXPECT_TRUE(errors.startsWith("eQSL QSL Synchronization errors\r\n\r\n\r\nCall"));
    // The begin in the user's short date form (German here) with its time, padded to 32.
    EXPECT_TRUE(errors.contains("!K2X            40M             SSB             02.03.2024 11:00:00             "
                                "from eQSL: NO CARD"))
        << errors.toStdString();
    // At midnight the general date form has no time.
    EXPECT_TRUE(errors.contains("K5M             20M             CW              05.03.2024                      "
                                "from eQSL: NO CARD"))
        << errors.toStdString();
    EXPECT_TRUE(openedFiles().contains("DownloadErrors.txt"));
    EXPECT_TRUE(Options::RetaineQSLImagesCheck());

    // A display without a confirmed QSO has nothing to download.
    const int asked = eqsl->requestCount();
    display(QStringLiteral("Call = 'K4Z'"));
    eQSL::DownLoadLogPageeQSLImages(false);
    EXPECT_EQ(eqsl->requestCount(), asked);
    EXPECT_EQ(onlineQSLSync().caption(), "Varnoke: there are no new eQSL images to be downloaded");
    EXPECT_FALSE(errorLog().contains("No current record")) << errorLog().toStdString();
}

// A card page the service is slow to send: Abort, pressed in the progress
// window while the download waits, ends the wait and the pass at once,
// before the page (and its card) could come.
TEST_F(eQSLImagesTest, AbortEndsTheWaitForACardPageThatIsSlowToCome) {
    eQSL::SetImagePacingMs(0);
    addQSO("W1AW", "20M", "CW", "2024-03-01 10:00:00", {{Item::APP_Varnoke_EQSL_QSL_RCVD, "Y"}});
    addQSO("K3Y", "15M", "CW", "2024-03-03 12:00:00", {{Item::APP_Varnoke_EQSL_QSL_RCVD, "Y"}});
    display();
    eqslHandler = [this](const FakeHttpService::Request& r) -> FakeHttpService::Reply {
        if (r.path == "/qslcard/GeteQSL.cfm")
            return {200, cardPage, 3000};
        return {200, imageBytes, 0, "image/png"};
    };
    QTimer press;
    press.setInterval(20);
    QObject::connect(&press, &QTimer::timeout, [&] {
        if (eqsl->requestCount() == 0 || !onlineQSLSync().AbortCmd.visible() || !onlineQSLSync().AbortCmd.enabled())
            return;
        press.stop();
        onlineQSLSync().AbortCmd.click();
    });
    press.start();
    eQSL::DownLoadLogPageeQSLImages(false);
    press.stop();
    EXPECT_EQ(eqsl->requestCount(), 1);
    EXPECT_EQ(onlineQSLSync().caption(), "eQSL image downloading aborted");
    EXPECT_FALSE(QFile::exists(folder + "/W1AW_20M_CW_2024_03_01_10_00_00.png")) << "the wait went on after Abort";
}

// What each kind of card page leaves in the errors file, one confirmed QSO
// per page; the password never stands in it.
TEST_F(eQSLImagesTest, EachCardPageThatGivesNoCardIsRecordedInTheErrorsFile) {
    eQSL::SetImagePacingMs(0);
    struct Case {
        QByteArray page;
        const char* recorded;
    } cases[] = {
        {"Error: no card", "found Error: tag in image location page: "},
        {"ERROR:\r\nthe rest of the page\r\n", "from eQSL: \r\n"},
        {"Warning: late\r\nError: bad call\r\n", "from eQSL: BAD CALL\r\n"},
        {"<p>Warning: Card not found\r\n", "from eQSL: CARD NOT FOUND\r\n"},
        {"<IMG SRC=\"/CFFileServlet/card.jpg", "found no Warning: or Error: or <IMG SRC> tag in image location page: "},
        {"<IMG SRC=\" /a \">", "<IMG SRC> tag specifies a URL that is too short: /a\r\n"},
        {"<IMG SRC=\"/CFFileServlet/card.jpeg\">",
         "<IMG SRC> tag specifies a URL whose suffix is not recognized: /CFFileServlet/card.jpeg\r\n"},
        {"<HTML>nothing</HTML>", "found no Warning: or Error: or <IMG SRC> tag in image location page: "},
    };
    const int n = static_cast<int>(std::size(cases));
    for (int i = 0; i < n; ++i)
        addQSO(QStringLiteral("K%1X").arg(i), "20M", "CW", QStringLiteral("2024-03-0%1 10:00:00").arg(i + 1),
               {{Item::APP_Varnoke_EQSL_QSL_RCVD, "Y"}});
    // Confirmed, but without a begin: counted with every card asked for, and
    // recorded with an empty date column.
    addQSO("K9D", "20M", "CW", "2024-04-01 10:00:00", {{Item::APP_Varnoke_EQSL_QSL_RCVD, "Y"}});
    {
        dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"), QStringLiteral("Call = 'K9D'"));
        rs.edit();
        rs.setValue(QStringLiteral("QSO_Begin"), dao::Value());
        rs.update();
        rs.close();
    }
    display();
    int pages = 0;
    eqslHandler = [&](const FakeHttpService::Request& r) -> FakeHttpService::Reply {
        if (r.path == "/qslcard/GeteQSL.cfm")
            return {200, pages < n ? cases[pages++].page : QByteArray()};
        return {404, "none"};
    };
    eQSL::DownLoadLogPageeQSLImages(true);
    EXPECT_EQ(pages, n);
    EXPECT_EQ(onlineQSLSync().Info1.caption(), QStringLiteral("Successes: 0    Failures: %1    Total Downloaded: %1").arg(n + 1));
    const QString errors = QString::fromUtf8(contents(folder + "/DownloadErrors.txt"));
    for (int i = 0; i < n; ++i) {
        const QString call = QStringLiteral("K%1X").arg(i);
        const qsizetype at = errors.indexOf(call.leftJustified(16));
        ASSERT_GE(at, 0) << call.toStdString();
        EXPECT_EQ(errors.mid(at + 80, qstrlen(cases[i].recorded)), QLatin1String(cases[i].recorded))
            << cases[i].page.toStdString() << "\n" << errors.toStdString();
    }
    EXPECT_FALSE(errors.contains("THE REST OF THE PAGE"));
    EXPECT_FALSE(errors.contains("eq%26pass") || errors.contains("eq&pass")) << errors.toStdString();
    EXPECT_TRUE(errors.contains(QStringLiteral("K9D").leftJustified(16) + QStringLiteral("20M").leftJustified(16) +
                                QStringLiteral("CW").leftJustified(16) + QString(32, u' ') + "invalid date\r\n"))
        << errors.toStdString();
    EXPECT_TRUE(openedFiles().contains("DownloadErrors.txt"));
}

// Above 60 cards the operator is told how long the run takes at least; No
// leaves the service unasked.
TEST_F(eQSLImagesTest, ManyCardsAreDownloadedOnlyWhenTheOperatorAgrees) {
    eQSL::SetImagePacingMs(0);
    for (int i = 0; i < 61; ++i)
        addQSO(QStringLiteral("K%1Z").arg(i), "20M", "CW",
               platform::ole::isoDateTime(45000.0 + i / 24.0), {{Item::APP_Varnoke_EQSL_QSL_RCVD, "Y"}});
    display();
    dialogs.answerMsgBox(platform::vbNo);
    eQSL::DownLoadLogPageeQSLImages(false);
    ASSERT_FALSE(messages().isEmpty());
    EXPECT_EQ(messages().last(), "61 eQSL images will be downloaded; given eQSL pacing requirements, this will take at "
                                 "least 1.0 minutes; proceed?");
    EXPECT_EQ(eqsl->requestCount(), 0);
    EXPECT_EQ(onlineQSLSync().caption(), "Varnoke: eQSL image download not initiated");
}
