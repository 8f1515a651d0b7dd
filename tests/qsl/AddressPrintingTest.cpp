// The queue's addresses: the address report, envelopes and address labels,
// and the self-addressed envelopes and labels of the QSL tab.
#include "FillFixture.h"

#include "common/MessageWindows.h"
#include "common/Options.h"
#include "common/Settings.h"
#include "platform/print/PrintJob.h"
#include "platform/settings/SettingsStore.h"
#include "qsl/QSLAddressPrinting.h"

#include <QFile>

using namespace qsltest;

namespace {

class AddressPrinting : public FillTest {
protected:
    // The settings file goes before and after: what the tab's boxes and
    // these tests write stays out of the other tests.
    static void removeSettings() { QFile::remove(platform::SettingsStore().applicationFile(s("Varnoke"))); }
    void SetUp() override {
        removeSettings();
        FillTest::SetUp();
        for (int via = 0; via < 4; ++via)
            tab.IncludeViaCheck[via].setValue(1);
        DXQSLModule::ForgetLastAddressPrint();
        // The settings stay from test to test: each starts from the defaults.
        Options::SetEnvelopePrinterName(platform::print::kPdfPrinter);
        Options::SetLabelPrinterName(platform::print::kPdfPrinter);
        setQSL("AddressLabelWidth_3", "3.5");
        setQSL("AddressReportUnique", "0");
    }
    void TearDown() override {
        FillTest::TearDown();
        removeSettings();
    }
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
        add({{s("CALL"), s("G4XYZ")}, {s("ADDRESS"), s("1 High St")}, {s("QSL_SENT_VIA"), s("B")}, {s("DXCC_SORT"), s("G")}});
        add({{s("CALL"), s("JA1AAA")}, {s("ADDRESS"), s("Tokyo")}, {s("ENABLED"), s("N")}, {s("DXCC_SORT"), s("JA")}});
        add({{s("CALL"), s("W1AW")}, {s("ADDRESS"), s("225 Main St\r\nNewington")}, {s("UNIQUE_ADDRESS"), s("N")},
             {s("DXCC_SORT"), s("K1")}, {s("QSO_BEGIN"), s("2024-01-01 00:00:00")}});
    }
};

TEST_F(AddressPrinting, TheReportHasOneBlockPerCallsignAndAddress) {
    dialogs.answerMsgBox(platform::vbOK);
    DXQSLModule::PrintAddressReport();
    EXPECT_EQ(dialogs.calls().back().text, s("the QSL Queue is empty"));

    addFour();
    add({{s("CALL"), s("W1AW")}, {s("ADDRESS"), s("Box 2")}, {s("DXCC_SORT"), s("K1")},
         {s("QSO_BEGIN"), s("2024-02-01 00:00:00")}});
    add({{s("CALL"), s("K2ABC")}, {s("SWL_CALLSIGN"), s("ONL123")}, {s("ADDRESS"), s("Gent")}, {s("DXCC_SORT"), s("ON")}});
    DXQSLModule::PrintAddressReport();
    const QString head = s("QSL Address Report: addresses for 4 callsigns\r\n\r\nAddress changes should be made using the "
                           "QSL Editor, as modifications to this file will have no impact on logged QSOs or printed "
                           "envelopes\r\n\r\n\r\n");
    EXPECT_EQ(report(), head + s("DL1ABC via DL9MGR\r\nHauptstr. 1\r\n\r\n"
                                 "G4XYZ via QSL bureau\r\n1 High St\r\n\r\n"
                                 "W1AW\r\n225 Main St\r\nNewington\r\n\r\n"
                                 "W1AW\r\nBox 2\r\n\r\n"
                                 "SWL ONL123 report of QSO with K2ABC\r\nGent\r\n"));
    // One address per callsign; an entry the bureau filter leaves out.
    setQSL("AddressReportUnique", "1");
    tab.IncludeViaCheck[0].setValue(0);
    DXQSLModule::PrintAddressReport();
    EXPECT_EQ(report(), s("QSL Address Report: addresses for 3 callsigns") + head.mid(head.indexOf(u'\r')) +
                            s("DL1ABC via DL9MGR\r\nHauptstr. 1\r\n\r\n"
                              "W1AW\r\n225 Main St\r\nNewington\r\n\r\n"
                              "SWL ONL123 report of QSO with K2ABC\r\nGent\r\n"));
}

TEST_F(AddressPrinting, EnvelopesAndLabelsGoToTheAddressedEntries) {
    addFour();
    DXQSLModule::PrintAddressEnvelopes();
    EXPECT_EQ(DXQSLModule::LastAddressPrintPages(), 2);
    const QStringList texts = DXQSLModule::LastAddressPrintTexts();
    EXPECT_TRUE(texts.contains(s("Hauptstr. 1")));
    EXPECT_TRUE(texts.contains(s("225 Main St")));
    EXPECT_FALSE(texts.contains(s("1 High St")));
    EXPECT_FALSE(texts.contains(s("Tokyo")));

    // 3-column labels after the used labels of the first sheet; Cancel
    // prints nothing.
    tab.MissingLabels.setText(s("29"));
    DXQSLModule::ForgetLastAddressPrint();
    dialogs.answerMsgBox(platform::vbCancel);
    DXQSLModule::PrintAddressLabels(1);
    EXPECT_EQ(dialogs.calls().back().text, s("Skip 29 used labels on the first page?"));
    EXPECT_EQ(DXQSLModule::LastAddressPrintPages(), 0);
    dialogs.answerMsgBox(platform::vbOK);
    DXQSLModule::PrintAddressLabels(1);
    EXPECT_EQ(DXQSLModule::LastAddressPrintPages(), 2) << "the last label of a sheet of 30, then a new sheet";
    EXPECT_EQ(DXQSLModule::LastAddressPrintTexts().filter(s("W1AW")).size(), 1);

    // Label settings that are no numbers, and no printer chosen.
    setQSL("AddressLabelWidth_3", "wide");
    dialogs.answerMsgBox(platform::vbOK);
    DXQSLModule::PrintAddressLabels(3);
    EXPECT_EQ(dialogs.calls().back().text, s("the specified Address label width is invalid"));
    Options::SetEnvelopePrinterName(QString());
    dialogs.answerMsgBox(platform::vbOK);
    DXQSLModule::PrintAddressEnvelopes();
    EXPECT_EQ(dialogs.calls().back().text, s("no printer selected"));
}

TEST_F(AddressPrinting, NothingToAddressIsSaidAndTheWrittenFileIsNamed) {
    Message::instance().hide();
    dialogs.answerMsgBox(platform::vbOK);
    DXQSLModule::PrintAddressEnvelopes();
    EXPECT_EQ(dialogs.calls().back().text, s("no envelopes were printed: the QSL Queue is empty"));
    // Only entries that go through the bureau or have no address.
    add({{s("CALL"), s("G4XYZ")}, {s("ADDRESS"), s("1 High St")}, {s("QSL_SENT_VIA"), s("B")}});
    add({{s("CALL"), s("F5ABC")}});
    const QString why = s("no enabled entry of the QSL Queue has an address to print (entries sent via the bureau or "
                          "electronically, and entries without an address, are not addressed)");
    dialogs.answerMsgBox(platform::vbOK);
    DXQSLModule::PrintAddressLabels(1);
    EXPECT_EQ(dialogs.calls().back().text, s("no address labels were printed: ") + why) << "asked nothing first";
    dialogs.answerMsgBox(platform::vbOK);
    DXQSLModule::PrintAddressEnvelopes();
    EXPECT_EQ(dialogs.calls().back().text, s("no envelopes were printed: ") + why);
    EXPECT_EQ(DXQSLModule::LastAddressPrintPages(), 0);
    EXPECT_FALSE(Message::instance().visible());

    // The built-in printer's file is named to the operator.
    add({{s("CALL"), s("W1AW")}, {s("ADDRESS"), s("225 Main St")}});
    DXQSLModule::PrintAddressLabels(3);
    ASSERT_EQ(DXQSLModule::LastAddressPrintPages(), 1);
    EXPECT_TRUE(QFile::exists(DXQSLModule::LastAddressPrintFile()));
    EXPECT_TRUE(Message::instance().visible());
    EXPECT_EQ(Message::instance().Display.text().trimmed(),
              s("Address Labels were printed to the file ") + DXQSLModule::LastAddressPrintFile());
    Message::instance().hide();
}

TEST_F(AddressPrinting, SelfAddressedBatchesTakeTheTabsCounts) {
    Options::SetMyCallsign(s("K1ABC"));
    setQSL("LabelReturnAddress", "K1ABC\nBox 1\nHometown");
    // A batch of 5 two-column labels after 9 used ones: the last place of
    // the first sheet (2 x 5), then four on a second.
    tab.SelfAddressedBatch[0].setText(s("5"));
    tab.SelfAddressedBatch[1].setText(s("9"));
    qint16 count = 0;
    dialogs.answerMsgBox(platform::vbOK);
    DXQSLModule::PrintSelfAddressedLabels(2, count);
    EXPECT_EQ(dialogs.calls().back().text, s("Skip 9 used labels on the first page?"));
    EXPECT_EQ(dialogs.calls().back().title, s("Print Address Labels"));
    EXPECT_EQ(count, 5);
    EXPECT_EQ(DXQSLModule::LastAddressPrintPages(), 2);
    EXPECT_EQ(DXQSLModule::LastAddressPrintTexts().filter(s("Hometown")).size(), 5);
    // Single labels ask nothing: one page each. Envelopes as many as asked.
    count = 3;
    DXQSLModule::PrintSelfAddressedLabels(3, count);
    EXPECT_EQ(DXQSLModule::LastAddressPrintPages(), 3);
    count = 2;
    DXQSLModule::PrintSelfAddressedEnvelopes(count);
    EXPECT_EQ(DXQSLModule::LastAddressPrintPages(), 2);
    // Counts of nothing, nothing readable or more than 32767 print nothing.
    for (const char* text : {"0", "", "40000", "x7"}) {
        DXQSLModule::ForgetLastAddressPrint();
        tab.SelfAddressedBatch[0].setText(s(text));
        count = 0;
        DXQSLModule::PrintSelfAddressedEnvelopes(count);
        EXPECT_EQ(DXQSLModule::LastAddressPrintPages(), 0) << text;
    }
    EXPECT_EQ(DXQSLModule::CountBoxValue(s("12ab")), 12);
}

} // namespace
