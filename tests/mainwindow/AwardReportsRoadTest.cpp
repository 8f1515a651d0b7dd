// The award reports in the shown main window, on generated logs of 300
// QSOs: the DOK report without its list and with it, the WAE report against
// its golden file, Add Needed's CQ DX run from the QSL tab, Uniques sorted by
// bands from the button's own menu, First QSOs leaving the display on the
// first QSO of each callsign, and a report aborted half way, which leaves its
// header only and is not opened.
#include "QSORecordFixture.h"

#include "awards/unconfirmed/AddUnconfirmed.h"
#include "common/Options.h"
#include "common/ReportFiles.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/logfile/LogSession.h"
#include "mainwindow/shared/QSOCommands.h"
#include "platform/forms/EventLoop.h"
#include "reports/CheckProgressTab.h"
#include "reports/ReportFile.h"
#include "platform/forms/RecordsetModel.h"
#include "qsl/queue/DXQSLModule.h"
#include "qsl/QSLTab.h"
#include "support/Golden.h"
#include "support/UrlCatcher.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

#include <iterator>
#include <set>
#include <vector>

namespace {

constexpr int kStations = 40;
const char* const kAwardRoadBands[] = {"20M", "40M", "15M", "10M", "80M", "17M"};

// n QSOs from 2023-01-01, one an hour, written into the closed log: station
// s = i % 40 ("W1AA" on), every 7th QSO's callsign in small letters; a
// station works (s % 6) + 1 bands in turn.
void writeAwardRoadLog(const QString& file, int n) {
    dao::Database db = dao::Engine::instance().openDatabase(file);
    dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"));
    const double first = platform::ole::fromParts(2023, 1, 1, 12, 0, 0);
    const auto text = [&rs](int item, const QString& value) { rs.setValue(CorvelModule::QSOFieldName(item), value); };
    db.beginTrans();
    for (int i = 0; i < n; ++i) {
        const int s = i % kStations;
        QString call = QStringLiteral("W1") + QChar('A' + s / 26) + QChar('A' + s % 26);
        if (i % 7 == 6)
            call = call.toLower();
        rs.addNew();
        text(Item::Call, call);
        text(Item::DXCCPrefix, QStringLiteral("K"));
        text(Item::DXCCID, QStringLiteral("291"));
        text(Item::Band, QString::fromLatin1(kAwardRoadBands[(i / kStations) % (s % 6 + 1)]));
        text(Item::Mode, QStringLiteral("CW"));
        rs.setValue(CorvelModule::QSOFieldName(Item::QSO_Begin), dao::Value::date(first + i / 24.0));
        rs.setValue(CorvelModule::QSOFieldName(Item::QSO_End), dao::Value::date(first + i / 24.0));
        text(Item::STATION_CALLSIGN, QStringLiteral("K1ABC"));
        rs.setValue(CorvelModule::QSOFieldName(Item::APP_Varnoke_QSO_NUMBER), i + 1);
        text(Item::QSL_Sent, QStringLiteral("N"));
        text(Item::QSL_Rcvd, QStringLiteral("N"));
        rs.update();
    }
    db.commitTrans();
    rs.close();
    db.close();
}

// A station of the European log: its entity, DOK and region, and how its
// QSOs stand.
struct EuropeanStation {
    const char* call;
    const char* entity;
    const char* prefix;
    const char* dok;
    const char* region;
    enum Stand { Worked, CardEvery4th, LoTWEvery3rd, Requested, NoCard } stand;
};
const EuropeanStation kEuropeanStations[] = {
    {"DL1AA", "230", "DL", "A01", "", EuropeanStation::CardEvery4th},
    {"DL2BB", "230", "DL", "b01", "", EuropeanStation::Worked},
    {"DK3CC", "230", "DL", "q77", "", EuropeanStation::Worked},
    {"IT9DD", "248", "I", "", "IT9", EuropeanStation::Worked},
    {"I1EE", "248", "I", "", "", EuropeanStation::NoCard},
    {"OE1FF", "206", "OE", "", "", EuropeanStation::LoTWEvery3rd},
    {"G4GG", "223", "G", "", "", EuropeanStation::Worked},
    {"F5HH", "227", "F", "", "", EuropeanStation::NoCard},
    {"EA1II", "281", "EA", "", "", EuropeanStation::Requested},
    {"W1JJ", "291", "K", "", "", EuropeanStation::Worked},
};
constexpr int kEuropeanStationCount = int(std::size(kEuropeanStations));

// n QSOs from 2023-01-01 12:00, one an hour, numbered, written into the
// closed log: station s = i % 10 of the table above, on band (i / 10) % 6,
// CW and SSB in turn; a "no card" station's QSOs are marked not to be
// answered (QSL_Sent "N").
void writeEuropeanRoadLog(const QString& file, int n) {
    std::vector<ItemValues> qsos;
    const double first = platform::ole::fromParts(2023, 1, 1, 12, 0, 0);
    for (int i = 0; i < n; ++i) {
        const EuropeanStation& st = kEuropeanStations[i % kEuropeanStationCount];
        const int round = i / kEuropeanStationCount;
        const bool card = st.stand == EuropeanStation::CardEvery4th && round % 4 == 0;
        const bool lotw = st.stand == EuropeanStation::LoTWEvery3rd && round % 3 == 0;
        const bool requested = st.stand == EuropeanStation::Requested;
        qsos.push_back({{Item::Call, QString::fromLatin1(st.call)},
                        {Item::DXCCPrefix, QString::fromLatin1(st.prefix)},
                        {Item::DXCCID, QString::fromLatin1(st.entity)},
                        {Item::APP_Varnoke_DOK, QString::fromLatin1(st.dok)},
                        {Item::APP_Varnoke_REGION, QString::fromLatin1(st.region)},
                        {Item::Band, QString::fromLatin1(kAwardRoadBands[round % 6])},
                        {Item::Mode, i % 2 ? QStringLiteral("SSB") : QStringLiteral("CW")},
                        {Item::Freq, dao::Value::null()}, // no frequency to match the band
                        {Item::QSO_Begin, dao::Value::date(first + i / 24.0)},
                        {Item::QSL_Sent, st.stand == EuropeanStation::NoCard ? QStringLiteral("N")
                                         : requested                         ? QStringLiteral("Y")
                                                                             : QString()},
                        {Item::QSL_Rcvd, card ? QStringLiteral("Y") : requested ? QStringLiteral("R") : QString()},
                        {Item::APP_Varnoke_LotW_QSL_RCVD, lotw ? QStringLiteral("Y") : QString()}});
    }
    addLoggedQSOs(file, qsos, first, true);
}

QStringList fileLines(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

class AwardReportsRoadTest : public QSORecordTest {
protected:
    CorvelMain& startOnRoadLog(int n, void (*write)(const QString&, int) = writeAwardRoadLog) {
        clock.setUtc(QDateTime(QDate(2024, 4, 1), QTime(9, 0), Qt::UTC));
        CorvelMain& main = startOnNewLog();
        CorvelModule::CloseLog();
        write(defaultLog(), n);
        CorvelModule::OpenLog(defaultLog(), false, false, QString());
        EXPECT_TRUE(CorvelModule::LogOpen());
        showActive(main);
        return main;
    }
    // The button's context menu opened, and the entry of that caption chosen
    // from the keyboard.
    static void chooseFromMenu(QPushButton* button, const QString& caption) {
        bool chosen = false;
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            for (QAction* action : menu->actions())
                if (action->text() == caption) {
                    menu->setActiveAction(action);
                    QTest::keyClick(menu, Qt::Key_Return);
                    chosen = true;
                }
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(4, 4), button->mapToGlobal(QPoint(4, 4)));
        QApplication::sendEvent(button, &event);
        EXPECT_TRUE(chosen) << caption.toStdString();
    }
};

TEST_F(AwardReportsRoadTest, DOKsWithoutAndWithTheirListThenWAEThenAddNeededForCQDX) {
    constexpr int kQSOs = 300;
    ASSERT_TRUE(QFile::copy(qEnvironmentVariable("VARNOKE_PROGRAM_DIR") + QStringLiteral("/Databases/WAE Report Driver.csv"),
                            databases() + QStringLiteral("/WAE Report Driver.csv")));
    CorvelMain& main = startOnRoadLog(kQSOs, writeEuropeanRoadLog);
    UrlCatcher opened;
    main.TabbedDialog.setTab(2);
    CheckProgressTab& tab = checkProgressTab();
    const QString reports = CorvelModule::ReportFolderName() + QLatin1Char('/');

    // 1. DOKs without the operator's list: the box names the file, and the
    // report holds its header only and is not opened.
    const QString list = databases() + QStringLiteral("/Award230.txt");
    dialogs->answerMsgBox(platform::vbOK);
    QTest::mouseClick(tab.WorkedAllCmd[6].button(), Qt::LeftButton);
    ASSERT_FALSE(dialogs->calls().empty());
    EXPECT_EQ(dialogs->calls().back().text,
              QStringLiteral("Unable to open DOK Award Database in ") + list + QStringLiteral(" because the file does not exist"));
    EXPECT_TRUE(opened.paths().isEmpty());
    const QStringList doks = QDir(reports).entryList({QStringLiteral("* Worked All DOKs 2024-04-01.txt")});
    ASSERT_EQ(doks.size(), 1);
    EXPECT_EQ(fileLines(reports + doks[0]).size(), 3);
    EXPECT_FALSE(logSession().lock().commandInProgress());

    // With a list of ten lines (one without a comma, one DOK twice): the
    // report opens, listed and unlisted DOKs in the collation's order.
    testsupport::writeFile(list, "A01, Aachen\r\nB01, Berlin\r\nC01, Coburg\r\nno comma\r\nD01, Dresden\r\n"
                                 "E01, Essen\r\nF01, Frankfurt\r\nG01, Giessen\r\nA01, Aachen again\r\nH01, Hamburg\r\n");
    QTest::mouseClick(tab.WorkedAllCmd[6].button(), Qt::LeftButton);
    ASSERT_EQ(opened.paths().size(), 1);
    EXPECT_EQ(opened.paths().back(), reports + doks[0]);
    const QStringList dok = fileLines(opened.paths().back());
    EXPECT_EQ(dok.filter(QStringLiteral("DOKs worked or confirmed: 3")).size(), 1) << dok.join('\n').toStdString();
    EXPECT_EQ(dok.filter(QStringLiteral("DOKs confirmed:           1")).size(), 1);
    const QStringList rows = dok.filter(QRegularExpression(QStringLiteral("^(A01|B01|Q77) ")));
    ASSERT_EQ(rows.size(), 3) << dok.join('\n').toStdString();
    EXPECT_TRUE(rows[0].startsWith(QStringLiteral("A01             Aachen")) && rows[0].contains(QStringLiteral("DL1AA")));
    EXPECT_TRUE(rows[1].startsWith(QStringLiteral("B01             Berlin")) && rows[1].contains(QStringLiteral("DL2BB")));
    EXPECT_TRUE(rows[2].startsWith(QStringLiteral("Q77  ")) && rows[2].contains(QStringLiteral("DK3CC")));

    // 2. WAE: its golden file.
    QTest::mouseClick(tab.WorkedAllCmd[8].button(), Qt::LeftButton);
    ASSERT_EQ(opened.paths().size(), 2);
    {
        QFile wae(opened.paths().back());
        ASSERT_TRUE(wae.open(QIODevice::ReadOnly));
        testsupport::expectGolden(wae.readAll(), QStringLiteral("mainwindow"), QStringLiteral("award-road-wae.txt"));
    }
    EXPECT_FALSE(logSession().lock().commandInProgress());

    // 3. QSL tab, Add Needed with CQ DX alone ticked and cards sent via the
    // bureau: the queue takes the needed QSOs with their Sent Via, and
    // AddUnconfirmed.txt is written, not opened.
    for (int award = 0; award < 11; ++award)
        Options::SetAddNeededAwardCheck(award, award == 2);
    Options::SetAddNeededAllQSOs(false);
    Options::SetAddNeededSetQSLSentViaBuroCheck(true);
    main.TabbedDialog.setTab(1);
    QSLTab& queue = qslTab();
    QTest::mouseClick(queue.QSLMode[0].widget(), Qt::LeftButton, {}, QPoint(8, queue.QSLMode[0].widget()->height() / 2));
    ASSERT_EQ(DXQSLModule::GetCurrentQSLMode(), 0);
    const QString addUnconfirmed = reports + QStringLiteral("AddUnconfirmed.txt");
    QFile::remove(addUnconfirmed);
    QTest::mouseClick(queue.GenerateNeededCmd.widget(), Qt::LeftButton, {}, QPoint(8, queue.GenerateNeededCmd.widget()->height() / 2));
    EXPECT_FALSE(main.MainCommandInProgress());
    const auto column = [&queue](const char* field) {
        const int c = queue.QSLGrid.model()->columnOf(QString::fromLatin1(field));
        QStringList out;
        for (int row = 0; row < queue.QSLGrid.rowCount(); ++row)
            out << queue.QSLGrid.model()->storedText(row, c);
        return out;
    };
    QStringList calls = column("CALL");
    calls.sort();
    EXPECT_EQ(calls, (QStringList{QStringLiteral("G4GG"), QStringLiteral("IT9DD"), QStringLiteral("OE1FF"), QStringLiteral("W1JJ")}))
        << "the worked countries whose QSOs may be answered";
    EXPECT_EQ(column("QSL_SENT_VIA"), QStringList(int(calls.size()), QStringLiteral("B")));
    EXPECT_TRUE(QFile::exists(addUnconfirmed));

    EXPECT_TRUE(fileLines(addUnconfirmed).join('\n').contains(QStringLiteral("CQ Countries worked or confirmed: ")));
    EXPECT_EQ(opened.paths().size(), 2) << "Add Needed opens no report";
}

TEST_F(AwardReportsRoadTest, UniquesByBandsFromTheMenuThenFirstQSOsThenAnAbortedReport) {
    constexpr int kQSOs = 300;
    CorvelMain& main = startOnRoadLog(kQSOs);
    UrlCatcher opened;
    LogDisplayFilterLink& filter = Link<LogDisplayFilterLink>::current();
    main.TabbedDialog.setTab(2);

    // Uniques, sorted by bands worked from the button's menu: one row per
    // station (the small-letter calls in it), the most bands first.
    chooseFromMenu(checkProgressTab().StatsCmd[2].button(), QStringLiteral("Sorted by total bands worked (Alt)"));
    ASSERT_EQ(opened.paths().size(), 1);
    EXPECT_TRUE(opened.paths().back().endsWith(QStringLiteral(" Unique Callsigns 2024-04-01.txt")))
        << opened.paths().back().toStdString();
    const QStringList uniques = fileLines(opened.paths().back());
    ASSERT_GT(uniques.size(), 8 + kStations);
    EXPECT_EQ(uniques[2], QStringLiteral("Sort: by bands worked"));
    EXPECT_EQ(uniques[4], QStringLiteral("Unique Callsigns 40"));
    const int bandsAt = static_cast<int>(uniques[6].indexOf(QStringLiteral("Bands")));
    ASSERT_GT(bandsAt, 0);
    int previous = 99;
    for (int row = 8; row < 8 + kStations; ++row) {
        const int bands = uniques[row].mid(bandsAt, 8).trimmed().toInt();
        EXPECT_LE(bands, previous) << uniques[row].toStdString();
        // The form met first: a station whose first QSO is in small letters keeps them.
        const int station = (uniques[row].at(2).toUpper().unicode() - 'A') * 26 + uniques[row].at(3).toUpper().unicode() - 'A';
        EXPECT_EQ(uniques[row].left(2), station % 7 == 6 ? QStringLiteral("w1") : QStringLiteral("W1"))
            << uniques[row].toStdString();
        previous = bands;
    }
    EXPECT_EQ(uniques[8].mid(bandsAt, 8).trimmed(), QStringLiteral("6"));
    EXPECT_FALSE(logSession().lock().commandInProgress());

    // First QSOs on a filtered display: the whole log considered, then the
    // display on Select = 'Y' with the first QSO of each station, and the
    // Log QSOs tab shown.
    ASSERT_TRUE(filter.FilterDisplay(QStringLiteral("Band = '20M'"), QStringLiteral("20M"), false));
    QTest::mouseClick(checkProgressTab().StatsCmd[3].button(), Qt::LeftButton);
    EXPECT_EQ(filter.FilterCaption(), QStringLiteral("Filter: Select = 'Y'"));
    EXPECT_EQ(main.TabbedDialog.tab(), 0);
    dao::Recordset shown = CorvelModule::LogDisplayRecordset().clone();
    EXPECT_EQ(shown.recordCount(), kStations);
    std::set<int> numbers;
    for (shown.moveFirst(); !shown.eof(); shown.moveNext()) {
        EXPECT_EQ(shown.value(CorvelModule::QSOFieldName(Item::APP_Varnoke_SELECT)).toString(), QStringLiteral("Y"));
        numbers.insert(shown.value(CorvelModule::QSOFieldName(Item::APP_Varnoke_QSO_NUMBER)).toString().toInt());
    }
    shown.close();
    EXPECT_EQ(numbers.size(), size_t(kStations));
    EXPECT_EQ(*numbers.begin(), 1);
    EXPECT_EQ(*numbers.rbegin(), kStations) << "each station's first QSO";
    EXPECT_FALSE(logSession().lock().commandInProgress());

    // The CQ Fields report on the whole log, aborted once its bar has passed
    // half way: the file holds its three header lines and is not opened.
    filter.FilterClear(false);
    ASSERT_EQ(CorvelModule::LogDisplayRecordset().recordCount(), kQSOs);
    main.TabbedDialog.setTab(2);
    platform::forms::TimeSlicedYield::setDefaultSliceMs(0);
    QSOCommands& commands = qsoCommands();
    int barAtAbort = -1;
    QTimer operatorHand;
    QObject::connect(&operatorHand, &QTimer::timeout, [&] {
        if (barAtAbort < 0 && commands.LogReportFrame.visible() && commands.LogReportProgress.value() >= 500) {
            barAtAbort = commands.LogReportProgress.value();
            QTest::mouseClick(commands.AbortLogReportCmd.button(), Qt::LeftButton);
        }
    });
    operatorHand.start(0);
    const qsizetype openedBefore = opened.paths().size();
    QTest::mouseClick(checkProgressTab().MaidenFieldCmd->button(), Qt::LeftButton);
    operatorHand.stop();
    platform::forms::TimeSlicedYield::setDefaultSliceMs(-1);
    ASSERT_GE(barAtAbort, 500);
    EXPECT_EQ(opened.paths().size(), openedBefore) << "an aborted report is not opened";
    const QStringList written =
        QDir(CorvelModule::ReportFolderName()).entryList({QStringLiteral("* Maidenhead Fields 2024-04-01.txt")});
    ASSERT_EQ(written.size(), 1);
    const QStringList fields = fileLines(CorvelModule::ReportFolderName() + QLatin1Char('/') + written[0]);
    ASSERT_EQ(fields.size(), 3);
    EXPECT_TRUE(fields[0].endsWith(QStringLiteral("Maidenhead Fields Report ") +
                                   CorvelModule::ReportDateFormat(platform::ole::fromParts(2024, 4, 1), QString())));
    EXPECT_EQ(fields[1].trimmed(), QStringLiteral("Log Filter: None"));
    EXPECT_TRUE(fields[2].isEmpty());
    EXPECT_TRUE(main.TabbedDialog.visible());
    EXPECT_FALSE(commands.LogReportFrame.visible());
    EXPECT_FALSE(logSession().lock().commandInProgress());
}

} // namespace
