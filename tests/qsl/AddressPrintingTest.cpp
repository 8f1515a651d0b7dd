// The queue's addresses: the address report, envelopes and address labels,
// and the self-addressed envelopes and labels of the QSL tab.
#include "FillFixture.h"

#include "common/ErrorLog.h"
#include "common/MessageWindows.h"
#include "common/Options.h"
#include "common/Settings.h"
#include "platform/print/PrintJob.h"
#include "platform/settings/SettingsStore.h"
#include "platform/print/DrawSurface.h"
#include "qsl/address/QSLAddressPrinting.h"
#include "qsl/print/QSLLabelLayout.h"
#include "qsl/print/QSLPrintOutput.h"
#include "qsl/print/QSLPrintState.h"
#include "support/UrlCatcher.h"

#include <QDir>

#include <QFile>

using namespace qsltest;

namespace {

// Gives each test known print settings and helpers to fill the queue and read the report back.
// Printed output is checked through the LastAddressPrint functions, which keep the result of the
// last run until ForgetLastAddressPrint; a test that expects nothing printed has to forget earlier
// pages first.
class AddressPrinting : public FillTest {
protected:
    // The settings file goes before and after: what the tab's boxes and
    // these tests write stays out of the other tests.
    static void removeSettings() { QFile::remove(platform::SettingsStore().applicationFile(s("Varnoke"))); }
    void SetUp() override {
        // The file goes before the base fixture starts and, in TearDown, after the base has
        // finished, so whatever the base writes is covered too.
        removeSettings();
        FillTest::SetUp();
        // With all four boxes ticked, an entry that is missing from a print is not missing because
        // its route was left unticked.
        for (int via = 0; via < 4; ++via)
            tab.IncludeViaCheck[via].setValue(1);
        DXQSLModule::ForgetLastAddressPrint();
        // The settings stay from test to test: each starts from the defaults.
        Options::SetEnvelopePrinterName(platform::print::kPdfPrinter);
        // Both printers write to a file, so the tests need no real printer and can look for the
        // result on disk.
        Options::SetLabelPrinterName(platform::print::kPdfPrinter);
        Options::SetEnvelopeSizeCombo(s("Envelope #10, 4 1/8 x 9 1/2 in"));
        Options::SetLabelSizeCombo(s("Letter, 8 1/2 x 11 in"));
        Options::SetAddressReportUnique(false);
        Options::SetAddressLabelUnits(0);
        Options::SetEnvelopeUnits(0);
        // Narrow labels stand in three columns of ten, 30 to a sheet; the wide ones below in two
        // columns of five, 10 to a sheet. The tests rely on these numbers: 29 or 9 used labels
        // leave exactly one place on the first sheet.
        Options::SetEnvelopeNarrowLabelsPerColumn(s("10"));
        Options::SetEnvelopeNarrowTopOffset(s("0.5"));
        Options::SetEnvelopeNarrowColumnOffset(0, s("0.25"));
        Options::SetEnvelopeNarrowColumnOffset(1, s("2.75"));
        Options::SetEnvelopeNarrowColumnOffset(2, s("5.5"));
        Options::SetEnvelopeNarrowRowHeight(s("1"));
        Options::SetEnvelopeNarrowLabelWidth(s("2.5"));
        Options::SetEnvelopeWideLabelsPerColumn(s("5"));
        Options::SetEnvelopeWideTopOffset(s("0.5"));
        Options::SetEnvelopeWideColumnOffset(0, s("0.25"));
        Options::SetEnvelopeWideColumnOffset(1, s("4.125"));
        Options::SetEnvelopeWideRowHeight(s("2"));
        Options::SetEnvelopeWideLabelWidth(s("3.875"));
        Options::SetEnvelopeSingleLabelHeight(s("1.1"));
        Options::SetEnvelopeSingleLabelWidth(s("3.2"));
        // Return addresses have five lines, for envelopes and labels alike. All start empty, so a
        // test sets just the lines it looks for.
        for (int i = 0; i < 5; ++i) {
            Options::SetReturnAddress(i, QString());
            Options::SetLabelReturnAddress(i, QString());
        }
    }
    void TearDown() override {
        FillTest::TearDown();
        removeSettings();
    }
    // Adds one queue entry. The given fields are laid over the defaults of an enabled entry with
    // an address of its own, so a test names only what differs: {"ENABLED", "N"} replaces the
    // default "Y". The display is refreshed after each row, so that the row is part of the queue
    // when a print starts.
    void add(const Row& fields) {
        Row row{{s("ENABLED"), s("Y")}, {s("UNIQUE_ADDRESS"), s("Y")}, {s("QSL_DATE"), s("4000-01-01")}};
        for (auto it = fields.begin(); it != fields.end(); ++it)
            row[it.key()] = it.value();
        addRows(db, {row});
        DXQSLModule::RefreshQueueDisplay(false);
    }
    static void setQSL(const char* key, const char* value) {
        Common::SaveSetting(s("Varnoke"), s("QSL"), s(key), s(value));
    }
    // A file that cannot be opened gives a text of its own, so a failed comparison shows that
    // cause and not merely an empty report.
    static QString report() {
        QFile f(DXQSLModule::AddressReportPathname());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : s("<no report>");
    }
    // Four entries: two addressed, one via the bureau, one disabled, one
    // whose address another entry stands for.
    void addFour() {
        add({{s("CALL"), s("W1AW")}, {s("ADDRESS"), s("225 Main St\r\nNewington")}, {s("DXCC_SORT"), s("K1")}});
        add({{s("CALL"), s("DL1ABC")}, {s("ADDRESS"), s("Hauptstr. 1")}, {s("DXCC_SORT"), s("DL")},
             {s("VIA"), s("DL9MGR")}});
        // "B" is the route via the bureau. The entry has an address, yet it gets neither envelope
        // nor label.
        add({{s("CALL"), s("G4XYZ")}, {s("ADDRESS"), s("1 High St")}, {s("QSL_SENT_VIA"), s("B")}, {s("DXCC_SORT"), s("G")}});
        add({{s("CALL"), s("JA1AAA")}, {s("ADDRESS"), s("Tokyo")}, {s("ENABLED"), s("N")}, {s("DXCC_SORT"), s("JA")}});
        // Call and address repeat the first row, but UNIQUE_ADDRESS is "N": the first row's
        // envelope serves both. These rows therefore make two envelopes or labels, for W1AW and
        // DL1ABC.
        add({{s("CALL"), s("W1AW")}, {s("ADDRESS"), s("225 Main St\r\nNewington")}, {s("UNIQUE_ADDRESS"), s("N")},
             {s("DXCC_SORT"), s("K1")}, {s("QSO_BEGIN"), s("2024-01-01 00:00:00")}});
    }
};


TEST_F(AddressPrinting, AnAddressIsTakenLineByLineWithTheCallsignAfterItsFirstLine) {
    // The callsign is put after the first line only when another line follows, so "A" alone stays
    // "A". An empty line becomes one blank and so keeps its place. Of the empty lines that end an
    // address the last is dropped: two line breaks after "A" give just "A", three give "A" and one
    // blank.
    struct Case {
        const char* address;
        const char* append;
        QStringList lines;
    } cases[] = {
        {"A\r\nB\r\nC", "X", {s("A, X"), s("B"), s("C")}},
        {"A\r\n\r\nB", "", {s("A"), s(" "), s("B")}},
        {"\r\nA", "", {s(" "), s("A")}},
        {"A\r\n\r\n", "", {s("A")}},
        {"A\r\n\r\n\r\n", "", {s("A"), s(" ")}},
        {"A", "X", {s("A")}},
        {"", "X", {}},
        // A lone CR or LF ends a line and takes nothing with it.
        {"A\rBC", "", {s("A"), s("BC")}},
        {"A\nB", "X", {s("A, X"), s("B")}},
        {"A\r", "", {s("A")}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DXQSLModule::AddressLines(s(c.address), s(c.append)), c.lines) << c.address;
}

TEST_F(AddressPrinting, TheReportListsEachEntrysRouteAndAddressAndCountsItsCards) {
    using DXQSLModule::AddressReportEntry;
    // A null pointer builds an entry whose address is Null, "" one whose address is there but
    // empty. The other fields keep the defaults of an enabled entry that passes the sent-via
    // filter.
    auto entry = [](const char* call, const char* address, const char* unique = "Y") {
        AddressReportEntry e;
        e.call = s(call);
        e.address = s(address);
        e.addressNull = address == nullptr;
        e.uniqueAddress = s(unique);
        return e;
    };
    AddressReportEntry nullAddress = entry("W1AW", nullptr);
    AddressReportEntry emptyAddress = entry("K1ABC", "", "N");
    AddressReportEntry bureau = entry("G4XYZ", "1 High St");
    bureau.sentVia = s("B");
    AddressReportEntry swl = entry("K2ABC", "Gent");
    swl.swl = s("ONL123");
    AddressReportEntry managed = entry("DL1ABC", "  Hauptstr. 1 \r\n\r\nBerlin");
    managed.via = s("DL9MGR");
    AddressReportEntry filtered = entry("JA1AAA", "Tokyo", "N");
    filtered.passesSentViaFilter = false;
    AddressReportEntry disabled = entry("VK2AA", "Sydney");
    disabled.enabled = false;
    // Five of the seven entries count for the heading: JA1AAA fails the sent-via filter and VK2AA
    // is disabled.
    const std::vector<AddressReportEntry> entries{nullAddress, emptyAddress, bureau, swl, managed, filtered, disabled};

    DXQSLModule::AddressReportOptions options;
    options.appendCallsign = true;
    const QString head = s("QSL Address Report: addresses for 5 callsigns\r\n\r\nAddress changes should be made using "
                           "the QSL Editor, as modifications to this file will have no impact on logged QSOs or "
                           "printed envelopes\r\n\r\n\r\n");
    // This note stands under K1ABC, the one listed entry whose address is not marked as unique.
    const QString note = s("\r\n     [a single envelope or envelope label will be printed with this address]\r\n");
    // The bureau entry and the SWL report are listed without their addresses, although both have
    // one. In DL1ABC's address the leading blanks give way to the indent of five, while the blank
    // at the end of the first line stays in front of the appended callsign.
    EXPECT_EQ(DXQSLModule::AddressReportText(entries, options),
              head + s("W1AW\r\n\r\n\r\n") + s("K1ABC\r\n\r\n") + note + s("\r\n\r\n") +
                  s("G4XYZ via QSL bureau\r\n\r\n\r\n") + s("SWL ONL123 report of QSO with K2ABC\r\n\r\n\r\n") +
                  s("DL1ABC via DL9MGR\r\n\r\n     Hauptstr. 1 , DL1ABC\r\n     \r\n     Berlin\r\n\r\n\r\n"));
    // Reply cards list what the sent-via filter leaves out, uncounted; one
    // address per callsign leaves out the entries not marked.
    options.replyCards = true;
    // Now K1ABC and JA1AAA drop out because neither is marked unique, the latter although reply
    // cards would list it. The heading still says 5: this option shortens the list, not the count
    // of cards.
    options.oneAddressPerCallsign = true;
    options.appendCallsign = false;
    const QString text = DXQSLModule::AddressReportText(entries, options);
    EXPECT_TRUE(text.startsWith(head));
    EXPECT_FALSE(text.contains(s("K1ABC")));
    EXPECT_FALSE(text.contains(s("JA1AAA")));
    EXPECT_FALSE(text.contains(s("VK2AA")));

    // Consecutive entries of one station and route share a card while it has room.
    const std::vector<AddressReportEntry> three{entry("W1AW", "x"), entry("W1AW", "x"), entry("W1AW", "x")};
    // Three alike entries make three cards by default and one card when QSOs may share it. With
    // room for two QSOs on a label the third needs a second card, so the count is 2.
    DXQSLModule::AddressReportOptions grouped;
    EXPECT_TRUE(DXQSLModule::AddressReportText(three, grouped).startsWith(s("QSL Address Report: addresses for 3 ")));
    grouped.multipleQSOsPerQSL = true;
    EXPECT_TRUE(DXQSLModule::AddressReportText(three, grouped).startsWith(s("QSL Address Report: addresses for 1 ")));
    grouped.labelCapacity = 2;
    EXPECT_TRUE(DXQSLModule::AddressReportText(three, grouped).startsWith(s("QSL Address Report: addresses for 2 ")));
}

TEST_F(AddressPrinting, TheReportIsWrittenInUTF8AndOpenedAndAFileThatCannotBeWrittenIsSaid) {
    // Takes the address of the opened report in place of a viewer, so the test can count what was
    // opened.
    UrlCatcher opened;
    dialogs.answerMsgBox(platform::vbOK);
    DXQSLModule::PrintAddressReport();
    EXPECT_EQ(dialogs.calls().back().text, s("The QSL Queue is empty"));
    EXPECT_TRUE(opened.paths().isEmpty());

    // The slash cannot stand in a file name, so the path checked below has K1ABC-P.
    Options::SetMyCallsign(s("K1ABC/P"));
    // The letters outside ASCII take two bytes each in UTF-8. report() decodes the file as UTF-8
    // and finds them again only if it was written that way.
    add({{s("CALL"), s("DL1ABC")}, {s("ADDRESS"), s("Müllerstraße 1\r\nKöln")}, {s("DXCC_SORT"), s("DL")}});
    DXQSLModule::PrintAddressReport();
    const QString path = DXQSLModule::AddressReportPathname();
    EXPECT_TRUE(path.contains(s("/K1ABC-P QSLAddressReport ")));
    EXPECT_TRUE(report().contains(s("\r\n     Müllerstraße 1\r\n     Köln\r\n")));
    ASSERT_EQ(opened.paths().size(), 1);
    // Canonical paths are compared because the same file can be reached by different names, for
    // instance through a symbolic link to the temporary folder.
    EXPECT_EQ(QFileInfo(opened.paths().first()).canonicalFilePath(), QFileInfo(path).canonicalFilePath());

    // A folder in the file's place: the write fails, is said, and nothing is opened.
    QFile::remove(path);
    ASSERT_TRUE(QDir().mkpath(path));
    dialogs.answerMsgBox(platform::vbOK);
    DXQSLModule::PrintAddressReport();
    EXPECT_TRUE(dialogs.calls().back().text.startsWith(s("Unable to write the QSL Address Report ") + path));
    // Still the one address of the successful run above.
    EXPECT_EQ(opened.paths().size(), 1);
    // The folder would stand in the way of a later report with the same name.
    QDir(path).removeRecursively();
}

TEST_F(AddressPrinting, TheReportCountsAFullQSLLabelAsACardOfItsOwn) {
    // Lets several QSOs share one card; without it the three entries below would count as three
    // cards whatever the label holds.
    Options::SetMultiQSOQSLCheck(true);
    // start[9] is the last digit of the day. The entry of 2024-01-01 is marked as the unique
    // address, and the other two days get "N".
    for (const char* start : {"2024-01-01 00:00:00", "2024-01-02 00:00:00", "2024-01-03 00:00:00"})
        add({{s("CALL"), s("W1AW")}, {s("ADDRESS"), s("225 Main St\r\nNewington")}, {s("QSO_BEGIN"), s(start)},
             {s("UNIQUE_ADDRESS"), s(start[9] == '1' ? "Y" : "N")}});
    // A 3-column label one inch high with its bottom line holds two QSO rows
    // in 8 points.
    DXQSLModule::ResetQSLPrintState();
    // The job is filled in directly, after the reset, because it is part of the state that the
    // reset clears.
    DXQSLModule::QslJobSettings& job = DXQSLModule::PrintState().job;
    job.mode = 1;
    job.narrowLabelWidth = s("2.5");
    job.narrowRowHeight = s("1");
    job.narrowBottomLine = true;
    for (auto& font : job.labelFonts)
        font = DXQSLModule::PrintFont{s("Arial"), 8, false, false};
    platform::print::RecordingSurface surface;
    DXQSLModule::PrintOutput out(surface, DXQSLModule::PrintState(), false);
    // Works out from the job's sizes and fonts how many QSO rows a label holds; the recording
    // surface takes the place of a printer. The capacity is asserted next, since the count in the
    // report rests on it.
    DXQSLModule::SetupLabelParameters(out);
    ASSERT_EQ(DXQSLModule::LabelQSOCapacity(), 2);
    UrlCatcher opened;
    DXQSLModule::PrintAddressReport();
    // Three QSOs with one station at two to a label: a full label of two and a second one with the
    // third QSO.
    EXPECT_TRUE(report().startsWith(s("QSL Address Report: addresses for 2 callsigns\r\n"))) << report().toStdString();
    // The option and the print state outlive this test. Left as they are, they would change the
    // card counts of the tests that follow.
    Options::SetMultiQSOQSLCheck(false);
    DXQSLModule::ResetQSLPrintState();
}

TEST_F(AddressPrinting, AnEnvelopeStandsItsLinesByTheMarginsAndOffsetsInEitherUnit) {
    DXQSLModule::EnvelopeSettings settings;
    settings.left = 0.5;
    settings.top = 0.25;
    settings.offsetX[0] = 3;
    settings.offsetY[0] = 1.5;
    // The flags say that the offsets are numbers. Unset, they would make the drawing use its fixed
    // positions, as the second half of this test shows. Index 0 belongs to the mailed envelope,
    // index 1 to the self-addressed one.
    settings.offsetXValid[0] = settings.offsetYValid[0] = true;
    // Font 0 is the address's, at 12 points; the return lines are set in 10 points, which is why
    // the two blocks have different line steps.
    for (int i = 0; i < 3; ++i)
        settings.fonts[i].font = QFont(s("Arial"), i == 0 ? 12 : 10);
    settings.upperCase = true;
    platform::print::RecordingSurface surface;
    DXQSLModule::DrawEnvelope(surface, settings, {s("K1ABC"), s("Box 1")}, {s("Main St 1"), s(""), s("Town")}, false);
    const QStringList& lines = surface.lines();
    // Return lines one 10-point line (1/6 in) apart; the address at 3.5, 1.75
    // in 12 points (0.2 in), upper-cased; airmail two Arial-14 lines below.
    EXPECT_TRUE(lines.contains(s("text 0.500 0.250 K1ABC")));
    EXPECT_TRUE(lines.contains(s("text 0.500 0.417 Box 1")));
    // The fifth return line, 0.25 + 4 * 1/6 = 0.917, is drawn although just two lines were given:
    // missing lines are filled up with empty ones.
    EXPECT_TRUE(lines.contains(s("text 0.500 0.917 ")));
    EXPECT_TRUE(lines.contains(s("text 3.500 1.750 MAIN ST 1")));
    // An empty address line is drawn too and moves the town down a full step, from 1.950 to 2.150.
    EXPECT_TRUE(lines.contains(s("text 3.500 1.950 ")));
    EXPECT_TRUE(lines.contains(s("text 3.500 2.150 TOWN")));
    // Counted from the last address line: 2.150 plus two lines of 0.233 inch is 2.617, and "Par
    // Avion" follows one such line lower at 2.850. Both begin at the left margin, not at the
    // address's offset.
    const int airmail = int(lines.indexOf(s("text 0.500 2.617 Airmail")));
    ASSERT_GE(airmail, 0);
    // The surface keeps the drawing calls in their order, so the entry before each text shows the
    // colour in force: red for "Airmail", blue for "Par Avion".
    EXPECT_EQ(lines.at(airmail - 1), s("color #ff0000"));
    EXPECT_EQ(lines.at(airmail + 2), s("color #0000ff"));
    EXPECT_EQ(lines.at(airmail + 3), s("text 0.500 2.850 Par Avion"));

    // Offsets that are no numbers: 1.0 and 2.0 inches without the margins.
    // Millimetres are read from the options: 6.35 mm is a quarter inch.
    Options::SetEnvelopeUnits(1);
    Options::SetEnvelopeLeftMargin(s("6.35"));
    // An empty margin is read as a quarter inch, not as 0.
    Options::SetEnvelopeTopMargin(s(""));
    Options::SetEnvelopeLeftOffset(1, s("x"));
    Options::SetEnvelopeTopOffset(1, s("25.4"));
    Options::SetAirmailCheck(1, false);
    const DXQSLModule::EnvelopeSettings read = DXQSLModule::ReadEnvelopeSettings(s("test"));
    EXPECT_DOUBLE_EQ(read.left, 0.25);
    EXPECT_DOUBLE_EQ(read.top, 0.25);
    platform::print::RecordingSurface self;
    DXQSLModule::DrawEnvelope(self, read, {s("K1ABC")}, {}, true);
    // Each direction falls back on its own. "x" is no number, so the line stands at 1.0 inch
    // without the left margin; 25.4 mm is one inch and gets the top margin: 1 + 0.25 = 1.25.
    EXPECT_TRUE(self.lines().contains(s("text 1.000 1.250 K1ABC")));
    EXPECT_EQ(self.lines().filter(s("text ")).size(), 5) << "all five own lines, and no airmail";
}

TEST_F(AddressPrinting, EnvelopesGoToEachAddressOnceANullMarkCountingAsNone) {
    addFour();
    // The mark is neither "Y" nor "N" here but Null, which must not pass for "Y": Toronto gets no
    // envelope.
    add({{s("CALL"), s("VE3AAA")}, {s("ADDRESS"), s("Toronto")}, {s("UNIQUE_ADDRESS"), QString()},
         {s("DXCC_SORT"), s("VE")}});
    add({{s("CALL"), s("ON4AAA")}, {s("ADDRESS"), s("Gent")}, {s("SWL_CALLSIGN"), s("ONL1")}, {s("DXCC_SORT"), s("ON")}});
    DXQSLModule::PrintAddressEnvelopes();
    EXPECT_EQ(DXQSLModule::LastAddressPrintPages(), 2) << "W1AW once and DL1ABC; not the bureau, disabled, SWL or Null";
    const QStringList texts = DXQSLModule::LastAddressPrintTexts();
    EXPECT_TRUE(texts.contains(s("Hauptstr. 1")));
    EXPECT_TRUE(texts.contains(s("Newington")));
    EXPECT_FALSE(texts.contains(s("Toronto")));
    EXPECT_FALSE(texts.contains(s("Gent")));
    ASSERT_TRUE(QFile::exists(DXQSLModule::LastAddressPrintFile()));

    // No size, no printer: said, nothing printed.
    DXQSLModule::ForgetLastAddressPrint();
    // The printer is still selected, so the missing size alone stops this run, and the message
    // names it.
    Options::SetEnvelopeSizeCombo(QString());
    dialogs.answerMsgBox(platform::vbOK);
    DXQSLModule::PrintAddressEnvelopes();
    EXPECT_EQ(dialogs.calls().back().text, s("Printer error while addressing envelopes: unable to configure printer: "
                                             "envelope size not selected [code 0: ]"));
    // The size is still empty, yet the message is about the printer: that is checked first.
    Options::SetEnvelopePrinterName(QString());
    dialogs.answerMsgBox(platform::vbOK);
    DXQSLModule::PrintAddressEnvelopes();
    EXPECT_EQ(dialogs.calls().back().text, s("No printer selected"));
    EXPECT_EQ(DXQSLModule::LastAddressPrintPages(), 0);
}

TEST_F(AddressPrinting, EnvelopesTakeTheCardsQualityUnderTheHourglassAndExpandEachEnvelopesLines) {
    addFour();
    // The two quality options are set to different values, so a 4 in the result can have come only
    // from the cards' option.
    Options::SetPrintQualityButton(4);
    Options::SetEnvelopePrintQualityButton(1);
    DXQSLModule::PrintAddressEnvelopes();
    EXPECT_EQ(DXQSLModule::LastAddressPrintQuality(), 4) << "the QSL cards' High, not the envelope printer's Draft";
    EXPECT_EQ(logSession().lock().mousePointer(), CommandLock::kDefaultPointer);

    // A printer error is said under the hourglass, then the pointer is back;
    // no printer selected leaves the pointer alone.
    Options::SetEnvelopeSizeCombo(QString());
    int pointerAtMessage = -1;
    // The answer is a function, which runs while the message is up. Reading the pointer after the
    // run would not do, as it is back at the default by then.
    dialogs.answerMsgBox([&](const platform::ScriptedDialogs::Call&) {
        pointerAtMessage = logSession().lock().mousePointer();
        return platform::vbOK;
    });
    DXQSLModule::PrintAddressEnvelopes();
    EXPECT_EQ(pointerAtMessage, CommandLock::kHourglass);
    EXPECT_EQ(logSession().lock().mousePointer(), CommandLock::kDefaultPointer);
    Options::SetEnvelopePrinterName(QString());
    dialogs.answerMsgBox([&](const platform::ScriptedDialogs::Call&) {
        pointerAtMessage = logSession().lock().mousePointer();
        return platform::vbOK;
    });
    DXQSLModule::PrintAddressEnvelopes();
    // The variable still held the hourglass from the message before, so the default pointer here
    // also shows that the second answer was called.
    EXPECT_EQ(pointerAtMessage, CommandLock::kDefaultPointer);

    // A faulty tag of the return address is said for every envelope.
    Options::SetEnvelopePrinterName(platform::print::kPdfPrinter);
    Options::SetEnvelopeSizeCombo(s("Envelope #10, 4 1/8 x 9 1/2 in"));
    // The tag has no closing bracket, which is the fault that the messages below report.
    Options::SetReturnAddress(1, s("QTH <xyz"));
    // Earlier messages of this test are left out of the count below.
    const size_t before = dialogs.calls().size();
    // One answer for each of the two envelopes. The return address is expanded anew for every
    // envelope; expanded once for the whole run, its fault would be said one time only.
    dialogs.answerMsgBox(platform::vbOK).answerMsgBox(platform::vbOK);
    qint16 count = 2;
    DXQSLModule::PrintSelfAddressedEnvelopes(count);
    EXPECT_EQ(DXQSLModule::LastAddressPrintPages(), 2);
    int told = 0;
    for (size_t i = before; i < dialogs.calls().size(); ++i)
        told += dialogs.calls()[i].text.startsWith(s("Error in QSL command QTH <xyz"));
    EXPECT_EQ(told, 2);
}

TEST_F(AddressPrinting, ALabelGridIsReadCheckedAndPlaced) {
    DXQSLModule::AddressLabelGrid g;
    QString message;
    // Kind 1 is narrow labels, 2 wide and 3 single ones.
    ASSERT_TRUE(DXQSLModule::ReadAddressLabelGrid(1, g, message)) << message.toStdString();
    EXPECT_EQ(g.columns, 3);
    // An offset of 0 means that there is no such column: with the third at 0 two columns remain,
    // and with the second at 0 as well, one.
    Options::SetEnvelopeNarrowColumnOffset(2, s("0"));
    ASSERT_TRUE(DXQSLModule::ReadAddressLabelGrid(1, g, message));
    EXPECT_EQ(g.columns, 2);
    Options::SetEnvelopeNarrowColumnOffset(1, s("0"));
    ASSERT_TRUE(DXQSLModule::ReadAddressLabelGrid(1, g, message));
    EXPECT_EQ(g.columns, 1);

    // Units 0 are inches and 1 millimetres; an empty message marks an accepted grid. One inch is
    // the least width: 1 and 25.4 mm pass, 0.99 and 25.39 mm do not. A height of 0 is reported as
    // invalid, not as too small, and an empty field as a setting not given.
    struct Case {
        int kind, units;
        const char *width, *height, *perColumn, *message;
    } cases[] = {
        {2, 0, "1", "0.5", "5", ""},
        {2, 0, "0.99", "0.5", "5", "specified Address label width and/or row height are too small"},
        {2, 1, "25.4", "12.7", "5", ""},
        {2, 1, "25.39", "12.7", "5", "specified Address label width and/or row height are too small"},
        {2, 0, "wide", "1", "5", "the specified Address label width is invalid"},
        {2, 0, "2", "0", "5", "the specified Address label row height is invalid"},
        {2, 0, "", "1", "5", "not all label settings have been specified on the Config window's Address Labels tab"},
        {3, 0, "3.2", "", "1", "not all label settings have been specified on the Config window's Address Labels tab"},
    };
    for (const Case& c : cases) {
        Options::SetAddressLabelUnits(c.units);
        // Wide and single labels keep their sizes in options of their own, so each kind has to be
        // written where its grid is read from. The perColumn value of the single label's row is
        // not used.
        if (c.kind == 2) {
            Options::SetEnvelopeWideLabelWidth(s(c.width));
            Options::SetEnvelopeWideRowHeight(s(c.height));
            Options::SetEnvelopeWideLabelsPerColumn(s(c.perColumn));
        } else {
            Options::SetEnvelopeSingleLabelWidth(s(c.width));
            Options::SetEnvelopeSingleLabelHeight(s(c.height));
        }
        // Cleared so that the text of an earlier case cannot be taken for this one's.
        message.clear();
        EXPECT_EQ(DXQSLModule::ReadAddressLabelGrid(c.kind, g, message), *c.message == 0) << c.width << " " << c.height;
        EXPECT_EQ(message, s(c.message));
    }
    // Labels per column are checked on their own, after the used-label count.
    Options::SetAddressLabelUnits(0);
    Options::SetEnvelopeWideLabelWidth(s("2"));
    Options::SetEnvelopeWideRowHeight(s("1"));
    // Both values pass the reading of the grid and are refused only by the second check. A print
    // run puts its question about used labels between these two steps.
    for (const char* perColumn : {"0", "-3"}) {
        Options::SetEnvelopeWideLabelsPerColumn(s(perColumn));
        message.clear();
        ASSERT_TRUE(DXQSLModule::ReadAddressLabelGrid(2, g, message)) << message.toStdString();
        EXPECT_FALSE(DXQSLModule::CheckLabelsPerColumn(g, message)) << perColumn;
        EXPECT_EQ(message, s("Invalid 'Labels per column' setting"));
    }
    Options::SetEnvelopeWideLabelsPerColumn(s("5"));

    // Used labels: 4 on three columns start at row 1, column 1; a count of a
    // sheet or more, or below 0, is refused naming the range.
    DXQSLModule::AddressLabelGrid three;
    three.columns = 3;
    three.labelsPerColumn = 10;
    int row = -1, column = -1;
    // Used labels are counted along the rows: 4 / 3 gives row 1 and the remainder 1 gives column
    // 1, both counted from 0.
    ASSERT_TRUE(DXQSLModule::FirstAddressLabel(three, 4, row, column, message));
    EXPECT_EQ(row, 1);
    EXPECT_EQ(column, 1);
    // Three columns of ten are 30 places, so 29 is the highest count that still leaves one free.
    EXPECT_FALSE(DXQSLModule::FirstAddressLabel(three, 30, row, column, message));
    EXPECT_EQ(message, s("the number of used labels must be between 0 and 29"));
    EXPECT_FALSE(DXQSLModule::FirstAddressLabel(three, -1, row, column, message));

    three.columnOffset[0] = 0.25;
    three.columnOffset[1] = 2.75;
    three.rowOneOffset = 0.5;
    three.rowHeight = 1;
    // Row 2, column 1, one and a half lines of 0.2 inch down. Across: the column's 2.75 less 0.1.
    // Down: two rows of 1 inch, 0.5 to the first row and 0.3 for the lines, less 0.05. The last
    // two arguments are thus taken off.
    const QPointF at = DXQSLModule::AddressLabelLinePosition(three, 2, 1, 1.5, 0.2, 0.1, 0.05);
    EXPECT_DOUBLE_EQ(at.x(), 2.65);
    EXPECT_DOUBLE_EQ(at.y(), 2 + 0.5 + 0.3 - 0.05);
    DXQSLModule::AddressLabelGrid single;
    single.kind = 3;
    // A single label begins at the corner of its page. The result is 0 across and 0.5 * 0.2 = 0.1
    // down, with the last two arguments not taken off.
    EXPECT_EQ(DXQSLModule::AddressLabelLinePosition(single, 0, 0, 0.5, 0.2, 0.1, 0.1), QPointF(0, 0.1));
}

TEST_F(AddressPrinting, LabelsGoToTheAddressedEntriesAfterTheUsedOnes) {
    addFour();
    // Cancel prints nothing; 29 used labels of a sheet of 30 leave its last
    // place, then a second sheet; 30 are refused before anything prints.
    tab.MissingLabels.setText(s("29"));
    // Cancel is tried first, while no pages are on record, so the 0 below shows that this run made
    // none.
    dialogs.answerMsgBox(platform::vbCancel);
    DXQSLModule::PrintAddressLabels(1);
    EXPECT_EQ(dialogs.calls().back().text, s("Skip 29 used labels on the first page?"));
    EXPECT_EQ(dialogs.calls().back().title, s("Print Address Labels"));
    EXPECT_EQ(DXQSLModule::LastAddressPrintPages(), 0);
    dialogs.answerMsgBox(platform::vbOK);
    DXQSLModule::PrintAddressLabels(1);
    // Two labels are due. W1AW's takes the last place of the first sheet and DL1ABC's opens the
    // second. Newington appears once, because the second W1AW entry has no address mark of its
    // own.
    EXPECT_EQ(DXQSLModule::LastAddressPrintPages(), 2);
    EXPECT_EQ(DXQSLModule::LastAddressPrintTexts().filter(s("Newington")).size(), 1);
    DXQSLModule::ForgetLastAddressPrint();
    tab.MissingLabels.setText(s("30"));
    // One answer for the question and one for the refusal: the range is checked only after the
    // operator has confirmed the count.
    dialogs.answerMsgBox(platform::vbOK).answerMsgBox(platform::vbOK);
    DXQSLModule::PrintAddressLabels(1);
    EXPECT_EQ(dialogs.calls().back().text, s("The number of used labels must be between 0 and 29"));
    EXPECT_EQ(DXQSLModule::LastAddressPrintPages(), 0);

    // No label per column: the used labels are asked first, then refused.
    const QString perColumn = Options::EnvelopeNarrowLabelsPerColumn();
    Options::SetEnvelopeNarrowLabelsPerColumn(s("0"));
    tab.MissingLabels.setText(s("0"));
    dialogs.answerMsgBox(platform::vbOK).answerMsgBox(platform::vbOK);
    DXQSLModule::PrintAddressLabels(1);
    ASSERT_GE(dialogs.calls().size(), 2u);
    EXPECT_EQ(dialogs.calls()[dialogs.calls().size() - 2].text, s("Skip 0 used labels on the first page?"));
    EXPECT_EQ(dialogs.calls().back().text, s("Invalid 'Labels per column' setting"));
    EXPECT_EQ(DXQSLModule::LastAddressPrintPages(), 0);
    // Put back because the next run prints narrow labels again and needs a valid sheet.
    Options::SetEnvelopeNarrowLabelsPerColumn(perColumn);

    // The run's debug lines: the kind of labels, the printer's properties,
    // and a width that is no number under the run's own name.
    QFile::remove(Common::ErrorLogPathname());
    // The old log was removed first, so the lines found below come from the two runs that follow.
    // Debug is turned off again before the file is read and does not stay on for other tests.
    Common::SetDebug(true);
    dialogs.answerMsgBox(platform::vbOK);
    DXQSLModule::PrintAddressLabels(1);
    const QString width = Options::EnvelopeWideLabelWidth();
    Options::SetEnvelopeWideLabelWidth(s("wide"));
    // One answer is enough here: a bad width ends the run with a single message, unlike a bad
    // count per column, which is noticed only after the question.
    dialogs.answerMsgBox(platform::vbOK);
    DXQSLModule::PrintAddressLabels(2);
    Options::SetEnvelopeWideLabelWidth(width);
    Common::SetDebug(false);
    QFile log(Common::ErrorLogPathname());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString lines = QString::fromUtf8(log.readAll());
    // Each entry but an SWL report has its line, each label line its text
    // and place.
    for (const char* line : {"   narrow address labels", "   Printer properties set", "   wide address labels",
                             "PrintAddressLabels: invalid label width",
                             "   Call = W1AW, SentVia = , QSL Enabled = Y, UniqueAddress = Y",
                             "   Call = G4XYZ, SentVia = B, QSL Enabled = Y, UniqueAddress = Y",
                             "      Line 0: 225 Main St", "      Line 1: Newington", "      Line 2: \r\n", "      X = 0.25, Y = "})
        EXPECT_TRUE(lines.contains(QLatin1String(line))) << line;
    DXQSLModule::ForgetLastAddressPrint();

    // Single labels ask nothing, upper-case and append as chosen.
    Options::SetLabelUpperCaseAddressCheck(true);
    Options::SetLabelAppendCallsign(true);
    DXQSLModule::PrintAddressLabels(3);
    // Each single label takes a page of its own: one for W1AW, one for DL1ABC.
    EXPECT_EQ(DXQSLModule::LastAddressPrintPages(), 2);
    // This address has a second line, so the callsign is put after its first, as AddressLines does
    // it.
    EXPECT_TRUE(DXQSLModule::LastAddressPrintTexts().contains(s("225 MAIN ST, W1AW")));

    // Labels have a printer and a paper size apart from those of the envelopes, so both failures
    // are tried again here.
    Options::SetLabelSizeCombo(QString());
    dialogs.answerMsgBox(platform::vbOK);
    DXQSLModule::PrintAddressLabels(3);
    EXPECT_EQ(dialogs.calls().back().text, s("Printer error while printing address labels: unable to configure "
                                             "printer: paper size not selected [code 0: ]"));
    // The paper size is still empty, so here too the printer is checked first. Unlike the envelope
    // run, which says just "No printer selected", this one words it as a printer error.
    Options::SetLabelPrinterName(QString());
    dialogs.answerMsgBox(platform::vbOK);
    DXQSLModule::PrintAddressLabels(3);
    EXPECT_EQ(dialogs.calls().back().text,
              s("Printer error while printing address labels: no printer selected [code 0: ]"));
}

TEST_F(AddressPrinting, SelfAddressedBatchesTakeTheTabsCounts) {
    Options::SetMyCallsign(s("K1ABC"));
    Options::SetLabelReturnAddress(0, s("K1ABC"));
    Options::SetLabelReturnAddress(2, s("Hometown"));
    Options::SetReturnAddress(0, s("K1ABC"));
    // Five two-column labels after 9 used ones: the last place of the first
    // sheet (2 x 5), then four on a second.
    tab.SelfAddressedBatch[0].setText(s("5"));
    // Box 0 holds the number of labels to print, box 1 the number already used on the first sheet.
    tab.SelfAddressedBatch[1].setText(s("9"));
    // A count of 0 makes the run take its number from the tab, here 5. The counts 3 and 2 given
    // further down are used instead of the tab's 5, as their page numbers show.
    qint16 count = 0;
    dialogs.answerMsgBox(platform::vbOK);
    DXQSLModule::PrintSelfAddressedLabels(2, count);
    EXPECT_EQ(dialogs.calls().back().text, s("Skip 9 used labels on the first page?"));
    EXPECT_EQ(count, 0) << "counted down as printed";
    EXPECT_EQ(DXQSLModule::LastAddressPrintPages(), 2);
    EXPECT_EQ(DXQSLModule::LastAddressPrintTexts().filter(s("Hometown")).size(), 5);
    // Five labels of five lines each give 25 texts, three of them empty on each label.
    EXPECT_EQ(DXQSLModule::LastAddressPrintTexts().size(), 25) << "empty lines take their place";
    count = 3;
    DXQSLModule::PrintSelfAddressedLabels(3, count);
    // Three single labels are three pages, and no question about used labels is expected, though
    // the tab still says 9.
    EXPECT_EQ(DXQSLModule::LastAddressPrintPages(), 3);
    count = 2;
    DXQSLModule::PrintSelfAddressedEnvelopes(count);
    EXPECT_EQ(DXQSLModule::LastAddressPrintPages(), 2);
    // Counts of nothing, nothing readable or more than 32767 print nothing.
    for (const char* text : {"0", "", "40000", "x7"}) {
        // Pages of the run before would otherwise still be on record and hide that nothing was
        // printed.
        DXQSLModule::ForgetLastAddressPrint();
        tab.SelfAddressedBatch[0].setText(s(text));
        // Back to 0, so that the number is taken from the box under test.
        count = 0;
        DXQSLModule::PrintSelfAddressedEnvelopes(count);
        EXPECT_EQ(DXQSLModule::LastAddressPrintPages(), 0) << text;
    }
    // The whole text must be a number: "12ab" gives 0 and not the 12 it begins with, while blanks
    // around a number do no harm.
    EXPECT_EQ(DXQSLModule::CountBoxValue(s("12ab")), 0) << "a pasted text that is no number";
    EXPECT_EQ(DXQSLModule::CountBoxValue(s(" 12 ")), 12);
}

} // namespace
