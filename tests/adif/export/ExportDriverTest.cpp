// The export of the Log Page Display: styles, files replaced or extended,
// "!" QSOs, upload marks of written QSOs only, refusals, and a log that
// exports and imports again unchanged.
#include "adif/export/ExportDriver.h"
#include "adif/export/ExportNotices.h"
#include "adif/export/ExportRecords.h"
#include "adif/export/ExportServicesLink.h"
#include "adif/export/ExportTabLink.h"
#include "adif/import/FileImport.h"
#include "adif/import/ImportModules.h"
#include "adif/import/ImportState.h"
#include "adif/import/ImportTabLink.h"
#include "adif/ModeMap.h"
#include "common/LocaleInfo.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/schema/LogTables.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "platform/dao/Database.h"
#include "platform/dao/Memory.h"
#include "platform/dao/detail/PageMemory.h"
#include "platform/forms/EventLoop.h"
#include "reference/BandTable.h"
#include "support/DialogScript.h"
#include "support/TempDir.h"
#include "support/Text.h"

#include <QFile>
#include <functional>
#include <QLocale>
#include <gtest/gtest.h>

namespace exportdrivertest {

// Decodes UTF-8, so literals may hold letters beyond ASCII as escaped bytes.
QString S(const char* text) { return QString::fromUtf8(text); }

// The Export QSOs tab's progress frame and Abort button as the export tells them.
struct ProgressFrame {
    // Starting a run clears the completion time and sets both counts back to "0", so a test that
    // exports several times does not read the values of the run before. The notice carries a
    // single count, which is why processed and exported always hold the same text here.
    ProgressFrame() {
        ExportNotices& notices = exportNotices();
        QObject::connect(&notices, &ExportNotices::progressStarted, &context,
                         [this](const QString& caption, const QString& start) {
                             progressCaption = caption;
                             startTime = start;
                             completeTime.clear();
                             processed = exported = S("0");
                         });
        QObject::connect(&notices, &ExportNotices::countsChanged, &context,
                         [this](const QString& count) { processed = exported = count; });
        QObject::connect(&notices, &ExportNotices::completeTimeChanged, &context,
                         [this](const QString& text) { completeTime = text; });
        QObject::connect(&notices, &ExportNotices::abortEnabledChanged, &context,
                         [this](bool enabled) { abortEnabled = enabled; });
    }
    QString progressCaption;
    QString startTime;
    QString completeTime;
    QString processed;
    QString exported;
    bool abortEnabled = false;
    QObject context;
};

class ExportDriver : public ::testing::Test {
protected:
    // The table definitions must be filled before makeLog(), which builds its tables from them.
    // Fixing the locale to US English keeps the results independent of the machine's own settings.
    void SetUp() override {
        ADIF::ResetImportModuleState();
        LocaleInfo::Initialize(LocaleInfo::ItemsOf(QLocale(QLocale::English, QLocale::UnitedStates)));
        CorvelModule::InitializeQSOTableDefinitions();
        CorvelModule::InitializeQTHTableDefinitions();
        db = makeLog(S("log.db"));
        CorvelModule::SetLogDatabase(db);
        platform::forms::TimeSlicedYield::setDefaultSliceMs(0);
    }
    // The display recordset and the current database outlive the test, so both are replaced by
    // empty ones before db is closed; otherwise they would still refer to a closed log. The time
    // slice is a process-wide default as well and is set back to -1.
    void TearDown() override {
        platform::forms::TimeSlicedYield::setDefaultSliceMs(-1);
        ADIF::ResetImportModuleState();
        CorvelModule::LogDisplayRecordset() = dao::Recordset();
        CorvelModule::SetLogDatabase(dao::Database());
        db.close();
    }
    // Creates the file without making it the current log. The round trip tests need that, as they
    // build a second log while the first is still open.
    dao::Database makeLog(const QString& name) {
        dao::Database d = dao::Engine::instance().createDatabase(tmp.file(name));
        std::vector<CorvelModule::FieldDefinition> defs;
        for (const auto& def : CorvelModule::QSOTableDefinitions())
            defs.push_back(def);
        CorvelModule::CreateTableFromDefinitions(d, S("QSOs"), defs);
        CorvelModule::CreateQTHTable(d);
        return d;
    }
    void add(const QSORecord& qso) {
        dao::Recordset rs = db.openRecordset(S("QSOs"));
        rs.addNew();
        qso.toRow(rs);
        rs.update();
    }
    // Begin and end get the same time. Tests with several QSOs pass their own begin times, because
    // show() sorts by them and the records of the file are then checked by position.
    static QSORecord qso(const char* call, const char* begin = "2024-03-05 09:05:07") {
        QSORecord q;
        q[Item::Call] = S(call);
        q[Item::Band] = S("20M");
        q[Item::Freq] = S("14.025");
        q[Item::Mode] = S("CW");
        q[Item::QSO_Begin] = S(begin);
        q[Item::QSO_End] = S(begin);
        return q;
    }
    // Sorting by QSO_Begin fixes the order of the exported records, whatever order the rows were
    // added in.
    void show() { CorvelModule::LogDisplayRecordset() = db.openRecordset(S("QSOs"), QString(), S("QSO_Begin")); }
    // An empty path makes the export interactive: it asks for the file. With a path it runs
    // unattended and returns an empty string on success or the reason it failed. The path is taken
    // by value, so callers can pass a temporary and keep their own string as it was. The tests use
    // style 0 for plain ADIF, 2 for LoTW, 3 for eQSL, 5 for tab-delimited and 6 for Cabrillo.
    QString run(int style, QString path) {
        tab.style = style;
        return ADIF::ExportQSOs(path);
    }
    QString text(const QString& path) { return QString::fromUtf8(testsupport::readFile(path)); }
    // Only lines ending in <EOR> are taken, which leaves out the header and blank lines. A record
    // spread over several lines would count once, by its last line.
    QStringList records(const QString& path) {
        QStringList out;
        for (const QString& line : text(path).split(S("\r\n")))
            if (line.endsWith(S("<EOR>")))
                out << line;
        return out;
    }
    // Opens its own recordset on the log instead of using the display, so it sees what was really
    // saved. Each call must occur once in the log for the answer to be definite.
    QString item(const char* call, int item) {
        dao::Recordset rs = db.openRecordset(S("QSOs"), S("Call = '") + S(call) + S("'"));
        return CorvelModule::GetQSOField(rs, item);
    }

    // Members are destroyed from the last to the first: the link is taken out before the tab it
    // refers to goes, and db goes before the folder that holds its file.
    testsupport::TempDir tmp;
    dao::Database db;
    ExportTabLink tab;
    ScopedLink<ExportTabLink> installedTab{tab};
    ProgressFrame progress;
};

// The pages an export reads go from the log's cache when it ends: some
// 4 MB of rows exported leave the engine's page buffers as they were before.
TEST_F(ExportDriver, AnExportLeavesNoPagesBehind) {
    QSORecord q = qso("K1ABC");
    q[Item::Comment] = QString(1000, QLatin1Char('c'));
    // One transaction around the 4000 rows spares a commit for each of them.
    db.beginTrans();
    for (int i = 0; i < 4000; ++i) {
        q[Item::Call] = S("K%1ABC").arg(i);
        add(q);
    }
    db.commitTrans();
    show();
    // Adding the rows filled the cache too. Without this release the starting figure would already
    // include those pages, and pages left by the export could hide behind it.
    dao::releaseCache(db);
    const size_t before = dao::detail::pagememory::bytesInUse();
    const QString path = tmp.file(S("many.adi"));
    EXPECT_EQ(run(0, path), QString());
    EXPECT_EQ(records(path).size(), 4000);
    // The allowance is 1,048,576 bytes, about a quarter of the 4,000,000 comment characters
    // exported, so keeping all the pages read would exceed it.
    EXPECT_LT(dao::detail::pagememory::bytesInUse(), before + (size_t(1) << 20));
}

TEST_F(ExportDriver, AnEmptyDisplayExportsNothingInEitherMode) {
    show();
    testsupport::DialogScript dialogs;
    dialogs.answerMsgBox(platform::vbOK).answerMsgBox(platform::vbOK);
    // Given a path, the export returns its reason; with an empty path the result stays empty and
    // the message box is checked instead. The file must not be created just to hold nothing.
    EXPECT_EQ(run(0, tmp.file(S("a.adi"))), S("no records to export"));
    EXPECT_EQ(run(0, QString()), QString());
    EXPECT_EQ(dialogs.calls().at(0).text, S("No records to export"));
    EXPECT_FALSE(QFile::exists(tmp.file(S("a.adi"))));
}

TEST_F(ExportDriver, AnUnattendedADIFExportReplacesTheFileAndSkipsBangCalls) {
    add(qso("K1ABC", "2024-03-05 09:00:00"));
    add(qso("!K2ABC", "2024-03-05 10:00:00"));
    add(qso("K3ABC", "2024-03-05 11:00:00"));
    show();
    const QString path = tmp.file(S("u.adi"));
    testsupport::writeFile(path, "old content\r\n");
    EXPECT_EQ(run(0, path), QString());
    QStringList r = records(path);
    ASSERT_EQ(r.size(), 2);
    EXPECT_TRUE(r[0].startsWith(S("<Band:3>20M <Call:5>K1ABC ")));
    EXPECT_TRUE(text(path).startsWith(S("ADIF file\r\n")));
    // Three rows are read but the count is 2: a skipped "!" call is not counted.
    EXPECT_EQ(progress.processed, S("2"));
    EXPECT_FALSE(progress.startTime.isEmpty());
    EXPECT_FALSE(progress.completeTime.isEmpty());
    EXPECT_EQ(progress.progressCaption, S("Exporting to ") + path);

    // The option lets the "!" call through in style 1, giving three records. It stays on for the
    // LoTW run after it, which still writes two.
    tab.asteriskedCallsigns = true;
    EXPECT_EQ(run(1, path), QString());
    EXPECT_EQ(records(path).size(), 3);
    EXPECT_EQ(run(2, path), QString()); // LoTW never exports "!" calls
    EXPECT_EQ(records(path).size(), 2);
}

TEST_F(ExportDriver, ATabDelimitedFileSeparatesItsLinesOnly) {
    add(qso("K1ABC", "2024-03-05 09:00:00"));
    add(qso("K2ABC", "2024-03-05 10:00:00"));
    add(qso("K3ABC", "2024-03-05 11:00:00"));
    show();
    const QString path = tmp.file(S("t.txt"));
    tab.tdfHeader = true;
    EXPECT_EQ(run(5, path), QString());
    QString t = text(path);
    // The header and three QSOs make four pieces when split at the line ends; a line end after the
    // last QSO would add an empty fifth one. The progress count includes the header line, hence
    // "4" here and "3" without it.
    EXPECT_EQ(t.split(S("\r\n")).size(), 4);
    EXPECT_FALSE(t.endsWith(S("\n")));
    EXPECT_TRUE(t.startsWith(S("Call\t")));
    EXPECT_EQ(progress.processed, S("4"));
    tab.tdfHeader = false;
    EXPECT_EQ(run(5, path), QString());
    EXPECT_EQ(text(path).split(S("\r\n")).size(), 3);
    EXPECT_EQ(progress.exported, S("3"));
}

TEST_F(ExportDriver, AnInteractiveExportAsksAndAppendsWithoutAHeader) {
    add(qso("K1ABC"));
    show();
    const QString path = tmp.file(S("i.adi"));
    {
        testsupport::DialogScript dialogs;
        dialogs.answerFile(path);
        EXPECT_EQ(run(0, QString()), QString());
    }
    {
        testsupport::DialogScript dialogs;
        // The file exists by now, so the file dialog is call 0 and the question about its contents
        // call 1. Answering No keeps them: the QSO is in the file twice, under a single <EOH>.
        dialogs.answerFile(path).answerMsgBox(platform::vbNo);
        EXPECT_EQ(run(0, QString()), QString());
        EXPECT_TRUE(dialogs.calls().at(1).text.endsWith(S("already exists; should its current contents be cleared "
                                                          "before exporting?")));
    }
    EXPECT_EQ(text(path).count(S("<EOH>")), 1);
    EXPECT_EQ(records(path).size(), 2);
    {
        testsupport::DialogScript dialogs;
        // Cancelling the file dialog also returns an empty string, so the result of an interactive
        // run does not tell a cancelled export from a finished one.
        dialogs.cancelFile();
        EXPECT_EQ(run(0, QString()), QString());
    }
    EXPECT_FALSE(progress.abortEnabled);
}

TEST_F(ExportDriver, AnAbortStopsAfterTheCurrentRow) {
    // The converted strings are temporaries that last until the end of this statement, which is
    // enough because qso() copies their text.
    for (int i = 0; i < 5; ++i)
        add(qso(QString(S("K%1ABC")).arg(i).toUtf8().constData(),
                QString(S("2024-03-05 0%1:00:00")).arg(i).toUtf8().constData()));
    show();
    // The abort request, and the Abort button made unusable as its click does.
    const std::function<void()> aborts[] = {[] { ADIF::RequestExportAbort(); },
                                            [] { exportNotices().setAbortEnabled(false); }};
    for (const std::function<void()>& abort : aborts) {
        // Lives for one pass of the loop only, so the connection of the first way to abort is gone
        // before the second is tried.
        QObject aborting;
        QObject::connect(&exportNotices(), &ExportNotices::countsChanged, &aborting, [&abort](const QString& count) {
            // The abort comes from within the notice for the second record. That record is already
            // counted and stays in the file; the remaining three rows are not written.
            if (count == QLatin1String("2"))
                abort();
        });
        const QString path = tmp.file(S("ab.adi"));
        // Without this the second pass would find the file of the first and ask whether to clear
        // it, a question the script has no answer for.
        QFile::remove(path);
        testsupport::DialogScript dialogs;
        dialogs.answerFile(path);
        QString empty;
        EXPECT_EQ(ADIF::ExportQSOs(empty), QString());
        EXPECT_EQ(records(path).size(), 2);
        EXPECT_FALSE(progress.abortEnabled);
    }
}

// Makes one chosen QSO fail in the middle of an export by throwing for K2ABC. Other calls get the
// plain text of the item back, so their records are written as usual.
class FailOn final : public ExportServicesLink {
public:
    QString ExpandQSORecordSetCommands(const QSORecord& qso, int item) override {
        if (qso[Item::Call] == QLatin1String("K2ABC"))
            throw std::runtime_error("bad QSL text");
        return qso[item];
    }
};

TEST_F(ExportDriver, OnlyWrittenQSOsAreMarkedAsUploaded) {
    QSORecord a = qso("K1ABC", "2024-03-05 09:00:00");
    // The three rows cover different states of the received mark: "S" is to become "R" after the
    // upload, K3ABC's "Y" is to stay, and K2ABC fails and must keep its sent mark empty.
    a[Item::APP_Varnoke_EQSL_QSL_RCVD] = S("S");
    add(a);
    add(qso("K2ABC", "2024-03-05 10:00:00"));
    QSORecord c = qso("K3ABC", "2024-03-05 11:00:00");
    c[Item::APP_Varnoke_EQSL_QSL_RCVD] = S("Y");
    add(c);
    show();
    FailOn failing;
    ScopedLink<ExportServicesLink> installed{failing};
    const QString path = tmp.file(S("e.adi"));
    // A failing QSO does not end the run: K3ABC after it is still written. The result counts the
    // failures, and the progress count of 2 covers only the records that reached the file.
    const QString result = run(3, path);
    EXPECT_EQ(result, S("1 QSO was not written to ") + path + S("; see the error log"));
    EXPECT_EQ(records(path).size(), 2);
    EXPECT_EQ(item("K1ABC", Item::APP_Varnoke_EQSL_QSL_SENT), S("U"));
    EXPECT_EQ(item("K1ABC", Item::APP_Varnoke_EQSL_QSL_RCVD), S("R"));
    EXPECT_EQ(item("K2ABC", Item::APP_Varnoke_EQSL_QSL_SENT), QString());
    EXPECT_EQ(item("K3ABC", Item::APP_Varnoke_EQSL_QSL_RCVD), S("Y"));
    EXPECT_EQ(progress.processed, S("2"));

    // The failing link is still installed, yet K2ABC is written and marked, so a LoTW export does
    // not depend on the text it expands. Its empty received mark becomes "R" and the date sent is
    // filled in.
    EXPECT_EQ(run(2, path), QString());
    EXPECT_EQ(item("K2ABC", Item::APP_Varnoke_LotW_QSL_SENT), S("U"));
    EXPECT_EQ(item("K2ABC", Item::APP_Varnoke_LotW_QSL_RCVD), S("R"));
    EXPECT_FALSE(item("K2ABC", Item::APP_Varnoke_LotW_QSLSDATE).isEmpty());
}

// With the yields of a real run the marks are committed seconds apart (here
// once, at the end): every QSO written is marked all the same, the file
// holding its record.
TEST_F(ExportDriver, MarksCommittedSecondsApartAreAllSaved) {
    // Overrides the 0 of SetUp() for this test alone; TearDown() puts the default back.
    platform::forms::TimeSlicedYield::setDefaultSliceMs(1);
    add(qso("K1ABC", "2024-03-05 09:00:00"));
    QSORecord b = qso("K2ABC", "2024-03-05 10:00:00");
    // A received mark of "V" has to survive the upload, while the empty one of K1ABC becomes "R".
    b[Item::APP_Varnoke_LotW_QSL_RCVD] = S("V");
    add(b);
    show();
    const QString path = tmp.file(S("lotw.adi"));
    EXPECT_EQ(run(2, path), QString());
    EXPECT_EQ(records(path).size(), 2);
    for (const char* call : {"K1ABC", "K2ABC"}) {
        EXPECT_EQ(item(call, Item::APP_Varnoke_LotW_QSL_SENT), S("U")) << call;
        EXPECT_FALSE(item(call, Item::APP_Varnoke_LotW_QSLSDATE).isEmpty()) << call;
    }
    EXPECT_EQ(item("K1ABC", Item::APP_Varnoke_LotW_QSL_RCVD), S("R"));
    EXPECT_EQ(item("K2ABC", Item::APP_Varnoke_LotW_QSL_RCVD), S("V"));
}

TEST_F(ExportDriver, AnUnattendedExportSaysWhyItStopped) {
    add(qso("K1ABC"));
    show();
    const QString bad = tmp.file(S("missing/folder/x.adi"));
    // The missing folders are not created. Only the start of the message is compared, up to the
    // dash before the detail.
    EXPECT_TRUE(run(0, bad).startsWith(S("unable to open ADIF file ") + bad + S(" - ")));
    testsupport::DialogScript dialogs;
    dialogs.answerMsgBox(platform::vbOK).answerMsgBox(platform::vbOK);
    // No contest chosen: the Cabrillo style has no template for it.
    EXPECT_EQ(run(6, tmp.file(S("c.log"))), S("Cabrillo export for the  contest is not supported"));
    EXPECT_EQ(run(7, tmp.file(S("c.adi"))), S("Export ADIF for Club Log is not available"));
    // The refusal comes before the file is opened, so no empty Cabrillo file is left.
    EXPECT_FALSE(QFile::exists(tmp.file(S("c.log"))));
}

} // namespace exportdrivertest

namespace exportdrivertest {

// Imports what the file says and little else. The default call sign, operator, owner and QTH are
// off, because filling them in would add values the exported log never had, and duplicates are let
// in so that similar QSOs are not dropped. Style 0 reads an ADIF file, style 1 a tab-delimited
// one.
class PlainImport final : public ImportTabLink {
public:
    int style = 0;
    ADIF::ImportOptions ImportOptionValues() override {
        ADIF::ImportOptions o;
        o.ImportStyle = style;
        o.DefaultImportCallsign = false;
        o.DefaultImportOperator = false;
        o.DefaultImportOwner = false;
        o.DefaultImportmyQTHID = false;
        o.ImportAnalyzeEntityPAS = false;
        o.ImportDuplicates = true;
        return o;
    }
};

// Every mode, credit status, location form and grid list of the log, with
// times a minute apart so that both logs sort alike.
std::vector<QSORecord> roundTripLog() {
    // Every mode the log can hold (its Mode item takes 12 characters).
    QStringList modes;
    // A mode wider than the Mode item is passed over, since the log could not hold it whole and
    // the comparison after the round trip would fail for that reason alone.
    for (const QString& mode : ADIF::SplitLogModes())
        if (mode.size() <= CorvelModule::FieldWidth(Item::Mode))
            modes << mode;
    modes << S("CW") << S("SSB") << S("FT8") << S("RTTY") << S("AM") << S("DIGVOICE");
    // The lists have 9, 5 and 6 entries and are walked through with i modulo their length, so the
    // codes meet in changing combinations. For i = 7 the QSL mark is "N", the LotW mark "Y", and
    // the WAZ, IOTA and WAS marks are "S", "I" and empty.
    const char* qsl[] = {"S", "X", "V", "E", "B", "M", "Y", "N", "R"};
    const char* lotw[] = {"V", "S", "Y", "N", "R"};
    const char* award[] = {"V", "S", "I", "", "N", "D"};
    // Locations inside their grid squares (the import keeps a location its
    // grid holds): with and without seconds, north and south, west and east.
    const struct {
        const char *grid, *lat, *lon, *grid2, *grid3, *grid4;
    } places[] = {{"FN20", "40 26' 46\" N", "74 30' W", "FN21", "FN30", "FN31"},
                  {"QF56", "33 54' S", "151 13' 12\" E", "QF57", "QF66", "QF67"},
                  {"FN20", "40 30' N", "75 15' W", "FN10", "FN11", "FN21"}};
    std::vector<QSORecord> out;
    for (int i = 0; i < modes.size(); ++i) {
        QSORecord q;
        q[Item::Call] = QStringLiteral("K%1AB").arg(i);
        q[Item::Band] = S("20M");
        // Every third QSO has seven decimals in its frequency, to show that ADIF does not round
        // it.
        q[Item::Freq] = i % 3 ? S("14.025") : S("14.0251234");
        q[Item::Mode] = modes[i];
        const int minutes = i;
        // Counts minutes from 08:00, so i = 75 gives 09:15:07. Each QSO gets a minute of its own,
        // and the times stay within the day for up to 960 modes.
        q[Item::QSO_Begin] = QStringLiteral("2024-03-05 %1:%2:07").arg(8 + minutes / 60, 2, 10, QLatin1Char('0'))
                                 .arg(minutes % 60, 2, 10, QLatin1Char('0'));
        q[Item::QSO_End] = q[Item::QSO_Begin];
        q[Item::QSL_Rcvd] = S(qsl[i % 9]);
        q[Item::APP_Varnoke_LotW_QSL_RCVD] = S(lotw[i % 5]);
        q[Item::WAZVerified] = S(award[i % 6]);
        q[Item::IOTAVerified] = S(award[(i + 1) % 6]);
        q[Item::WASVerified] = S(award[(i + 2) % 6]);
        const auto& place = places[i % 3];
        q[Item::GRIDSQUARE] = S(place.grid);
        q[Item::LAT] = S(place.lat);
        q[Item::LON] = S(place.lon);
        // Dividing by 3 first makes the number of grids change only after all three places have
        // had their turn. Nine successive QSOs therefore cover each place with one, two and four
        // grids.
        const int grids = (i / 3) % 3; // one, two or four grids
        if (grids >= 1)
            q[Item::APP_Varnoke_Grid2] = S(place.grid2);
        if (grids == 2) {
            q[Item::APP_Varnoke_Grid3] = S(place.grid3);
            q[Item::APP_Varnoke_Grid4] = S(place.grid4);
        }
        q[Item::Comment] = S("first line\r\nsecond");
        // Six letters but eight bytes in UTF-8, so a field length counted in the wrong unit would
        // cut or overrun the name. Each escape ends properly because r and m are not hexadecimal
        // digits.
        q[Item::Name] = S("J\xC3\xA9r\xC3\xB4me");
        out.push_back(q);
    }
    return out;
}

TEST_F(ExportDriver, ALogExportsAndImportsAgainWithEveryItemItHad) {
    for (const QSORecord& q : roundTripLog())
        add(q);
    show();
    const QString first = tmp.file(S("first.adi"));
    ASSERT_EQ(run(0, first), QString());
    const QStringList exported = records(first);
    // A QSO that failed or was skipped would shorten the list, and the comparison below would then
    // check too little.
    ASSERT_EQ(exported.size(), static_cast<int>(roundTripLog().size()));

    // Into an empty log, then out again.
    dao::Database second = makeLog(S("second.db"));
    // The display still refers to the first log and is emptied before the second one becomes
    // current.
    CorvelModule::LogDisplayRecordset() = dao::Recordset();
    CorvelModule::SetLogDatabase(second);
    {
        PlainImport importTab;
        ScopedLink<ImportTabLink> installed{importTab};
        testsupport::DialogScript dialogs;
        dialogs.answerFile(first);
        dao::Recordset log = second.openRecordset(S("QSOs"));
        ADIF::ImportQSOs(log);
        log.close();
    }
    // Sorted like the first export, so position i is the same QSO in both files.
    CorvelModule::LogDisplayRecordset() = second.openRecordset(S("QSOs"), QString(), S("QSO_Begin"));
    const QString again = tmp.file(S("again.adi"));
    ASSERT_EQ(run(0, again), QString());
    const QStringList reexported = records(again);
    // Has to stop the test when it fails, as the loop below uses the same index for both lists.
    ASSERT_EQ(reexported.size(), exported.size());
    // Field by field: every exported field comes back with its value.
    const auto fields = [](const QString& record) {
        // Splitting at " <" removes the "<" of every part but the first, so it is put back.
        // "<Band:3>20M <Call:5>K1ABC" becomes "<Band:3>20M" and "<Call:5>K1ABC".
        QStringList out;
        for (const QString& part : record.split(S(" <")))
            out << (part.startsWith(QLatin1Char('<')) ? part : QLatin1Char('<') + part);
        return out;
    };
    for (int i = 0; i < exported.size(); ++i) {
        const QStringList before = fields(exported[i]);
        const QStringList after = fields(reexported[i]);
        QStringList lost;
        // The check goes one way only: a field that the import added is accepted, one that is gone
        // or changed is listed.
        for (const QString& f : before)
            if (!after.contains(f))
                lost << f;
        EXPECT_TRUE(lost.isEmpty()) << i << ": " << lost.join(S(" ")).toStdString() << "\n  now: "
                                    << reexported[i].toStdString();
    }
    // The shared display and current log must let go of the second log before it is closed, and
    // TearDown() expects to work on the first.
    CorvelModule::LogDisplayRecordset() = dao::Recordset();
    CorvelModule::SetLogDatabase(db);
    second.close();
}

// The file holds the frequency to three decimals and the begin to the
// minute: that much comes back.
TEST_F(ExportDriver, ATabDelimitedFileImportsAgainToTheKilohertzAndTheMinute) {
    // Both values carry more than the file holds: 14.025123 comes back as 14.025, and 09:05:07 as
    // 09:05:00.
    QSORecord a = qso("K1ABC", "2024-03-05 09:05:07");
    a[Item::Freq] = S("14.025123");
    // The line break would split the row in a file with one QSO per line; after the import it is
    // the mark "|^" within the comment.
    a[Item::Comment] = S("two\r\nlines");
    add(a);
    show();
    const QString path = tmp.file(S("round.txt"));
    tab.tdfHeader = true;
    ASSERT_EQ(run(5, path), QString());

    dao::Database second = makeLog(S("tdf.db"));
    CorvelModule::LogDisplayRecordset() = dao::Recordset();
    CorvelModule::SetLogDatabase(second);
    {
        PlainImport importTab;
        importTab.style = 1;
        ScopedLink<ImportTabLink> installed{importTab};
        testsupport::DialogScript dialogs;
        dialogs.answerFile(path);
        dao::Recordset log = second.openRecordset(S("QSOs"));
        ADIF::ImportQSOs(log);
        log.close();
    }
    dao::Recordset rs = second.openRecordset(S("QSOs"));
    // Must stop the test if it fails, because the checks below read the current row.
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(CorvelModule::GetQSOField(rs, Item::Call), S("K1ABC"));
    // Compared as a number, so trailing zeros in the stored text make no difference.
    EXPECT_EQ(CorvelModule::GetQSOField(rs, Item::Freq).toDouble(), 14.025);
    EXPECT_EQ(CorvelModule::GetQSOField(rs, Item::QSO_Begin), S("2024-03-05 09:05:00"));
    // The comment, one blank and the (empty) notes box.
    EXPECT_EQ(CorvelModule::GetQSOField(rs, Item::Comment), S("two|^lines "));
    rs.close();
    CorvelModule::SetLogDatabase(db);
    second.close();
}

} // namespace exportdrivertest
