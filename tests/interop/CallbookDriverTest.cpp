// The callbook driver (secondary source, normalisation, one lookup at a
// time), the text functions, the CD-ROM libraries behind a fake backend, the
// lookup through the QSL-route sibling, and the callbook window.
#include "CallbookWebFixture.h"

#include "common/ErrorLogProbe.h"
#include "common/Link.h"
#include "common/MessageWindows.h"
#include "logdb/links/CurrentQSOLink.h"
#include "platform/core/Error.h"
#include "reports/LogReportAbort.h"
#include "interop/callbook/CallbookState.h"
#include "interop/dde/DDEClient.h"
#include "interop/dde/DDEClientLinks.h"
#include "platform/core/Clock.h"
#include "platform/forms/EventLoop.h"
#include "platform/sys/CallbookCd.h"
#include "support/FakeDdePeer.h"
#include "support/TempDir.h"

#include <QDir>
#include <QElapsedTimer>

namespace {

using CallbookAccess::CallbookRecord;

// A driver test: the sources are replaced by records the test gives.
class CallbookDriverTest : public CallbookWebTest {
protected:
    // SetCallbook takes the kind of a source, but SetSecondaryCallbook takes a position in the
    // secondary list: position 5 is the source of kind 7. That is why the tests fill records[4]
    // for the primary and records[7] for the secondary.
    void SetUp() override {
        CallbookWebTest::SetUp();
        // Stands in for the real sources and notes each request as "kind callsign", so a test can
        // check which sources were asked and in what order. A kind without a record gets a
        // default-constructed one. The lambda holds the fixture's address, so it may not be called
        // after the fixture is gone.
        CallbookAccess::SetSourceOverride([this](qint16 kind, const QString& call) {
            asked << QString::number(kind) + QLatin1Char(' ') + call;
            return records.value(kind);
        });
        Options::SetSecondaryCallbookCheck(true);
        Options::SetSecondaryCallbookCombo(QStringLiteral("HamQTH"));
        CallbookAccess::Initialize();
        CallbookAccess::SetSecondaryCallbook(5); // HamQTH
        Options::SetSecondaryCallbookCombo(QStringLiteral("HamQTH"));
        CallbookAccess::SetCallbook(4);
    }
    QMap<qint16, CallbookRecord> records;
    QStringList asked;
};

// A successful answer: the callsign is set and the error fields keep their defaults. Tests add
// just the fields they need.
CallbookRecord entry(const char* call) {
    CallbookRecord r;
    r.Callsign = QString::fromLatin1(call);
    return r;
}

// A failed answer. The number decides how the driver goes on: 1101 means not found, -5 that the
// source could not be used.
CallbookRecord failure(qint16 number, const char* text) {
    CallbookRecord r;
    r.ErrorNumber = number;
    r.ErrorText = QString::fromLatin1(text);
    return r;
}

// A library backend that answers with the test's buffers.
class FakeLibraries final : public platform::sys::CallbookCd::Backend {
public:
    // Every library counts as present, so the driver goes on to call it instead of reporting it
    // missing.
    bool present(int) override { return true; }
    // Hands back a 500-byte buffer filled up with NUL bytes, so the driver has to find the end of
    // the text itself. The path and callsign are noted as received, which lets a test see how the
    // driver changed them.
    void sGetCallInfo(const QByteArray& path, const QByteArray& call, QByteArray& buffer, qint16& code) override {
        calls << "sGetCallInfo " + path + ' ' + call;
        buffer = racText.leftJustified(500, '\0', true);
        code = racCode;
    }
    void sGetVersionNr(qint16& version) override { version = 7; }
    // Notes the capacity the driver states, so that it can be checked along with the callsign.
    qint16 LookupCallSign(const QByteArray&, const QByteArray& call, qint16 capacity, QByteArray& buffer) override {
        calls << "LookupCallSign " + call + ' ' + QByteArray::number(capacity);
        buffer = hamCallText.leftJustified(2000, '\0', true);
        return hamCallResult;
    }
    qint16 QRZInit(const QByteArray& path) override {
        calls << "QRZInit " + path;
        return 2;
    }
    // Serves two purposes by format: 2 fills the buffer with the mailing address and returns its
    // length, while other formats report a match (1) for K9QRZ alone.
    qint32 QRZSearch(qint16, const QByteArray& call, const QByteArray&, const QByteArray&, QByteArray& buffer,
                     qint16 format) override {
        calls << "QRZSearch " + call + ' ' + QByteArray::number(format);
        if (format == 2) {
            buffer = "MAIL ADDRESS";
            return buffer.size();
        }
        return call == "K9QRZ" ? 1 : 0;
    }
    qint32 QRZGetCount() override { return 1; }
    // A field number not in the table gives an empty buffer and length 0.
    void QRZField(qint16 field, QByteArray& buffer, qint16& length) override {
        static const QMap<int, QByteArray> fields = {{0, "K9QRZ"}, {1, "SMITH"}, {3, "ANN"}, {2, ".x"}, {9, "TOWN"}};
        buffer = fields.value(field);
        length = static_cast<qint16>(buffer.size());
    }
    // With emailFails set, throws the error raised for a missing DLL entry point, after the search
    // itself has already succeeded.
    qint32 QRZGetEmail(const QByteArray&, QByteArray& buffer, qint32) override {
        if (emailFails)
            throw platform::Error(453, QStringLiteral("Can't find DLL entry point QRZGetEmail in qrz32.dll"));
        buffer = "ann@example.org";
        return buffer.size();
    }
    void QRZExit() override { calls << "QRZExit"; }

    QByteArray racText;
    qint16 racCode = 0;
    QByteArray hamCallText;
    qint16 hamCallResult = 0;
    bool emailFails = false;
    // Calls in the order they arrived. Tests look at the last entry, count entries, or clear the
    // list to watch a single lookup.
    QList<QByteArray> calls;
};

} // namespace

TEST_F(CallbookDriverTest, SecondarySourceReplacesAFailedPrimary) {
    // The primary's "not found" sends the driver on to the secondary, whose record becomes the
    // result.
    records[4] = failure(1101, "Callsign K1ABC not found");
    records[7] = entry("K1ABC");
    records[7].Name = QStringLiteral("from secondary");
    records[7].IOTA = QStringLiteral("NA-1000");
    CallbookRecord r = CallbookAccess::Lookup(QStringLiteral("K1ABC"));
    EXPECT_EQ(asked, (QStringList{QStringLiteral("4 K1ABC"), QStringLiteral("7 K1ABC")}));
    EXPECT_EQ(r.Name, QStringLiteral("from secondary"));
    // The secondary's record is held to the IOTA form too: no invalid reference reaches the QSO.
    EXPECT_TRUE(r.IOTA.isEmpty()) << r.IOTA.toStdString();
    // The secondary is used for this lookup only; the user's choice of primary must be unchanged
    // afterwards.
    EXPECT_EQ(CallbookAccess::GetPrimaryCallbook(), 4);
    EXPECT_FALSE(callbook().visible()); // not found is no access failure

    // An access failure is shown when asked for; the secondary's codes are what the caller gets.
    asked.clear();
    // With -5 from the primary and the notify option on, the callbook window tells the user. The
    // caller still receives the secondary's 1101, not the primary's -5.
    records[4] = failure(-5, "boom");
    records[7] = failure(1101, "Callsign K1ABC not found");
    Options::SetNotifyPrimaryCallbookAccessFailureCheck(true);
    r = CallbookAccess::Lookup(QStringLiteral("K1ABC"));
    EXPECT_EQ(r.ErrorNumber, 1101);
    EXPECT_TRUE(callbook().visible());
    EXPECT_EQ(callbook().Message.caption(),
              QStringLiteral("Primary callbook lookup failed: boom; checking secondary callbook"));

    // No second attempt: an entry for another callsign, a secondary equal to the primary, a blank list.
    const struct {
        // In the first case the primary answers without an error but for W9XYZ, which is no reason
        // to ask elsewhere. In the other two the primary fails with -5, but the secondary is the
        // same source or the list text is blank. Each case therefore leaves one request in asked.
        qint16 secondary;
        const char* listText;
        CallbookRecord primary;
    } cases[] = {{7, "HamQTH", entry("W9XYZ")}, {4, "QRZ.com XML Data", failure(-5, "x")}, {7, " ", failure(-5, "x")}};
    for (const auto& c : cases) {
        asked.clear();
        records[4] = c.primary;
        // Translates the kind into the list position that SetSecondaryCallbook expects.
        for (qint16 i = 0; i < 8; ++i)
            if (CallbookAccess::SecondaryCallbookList()[static_cast<size_t>(i)].kind == c.secondary)
                CallbookAccess::SetSecondaryCallbook(i);
        // Set after the selection, so that the lookup sees this case's text whatever the selection
        // did to it.
        Options::SetSecondaryCallbookCombo(QString::fromLatin1(c.listText));
        CallbookAccess::Lookup(QStringLiteral("K1ABC"));
        EXPECT_EQ(asked.size(), 1) << c.listText;
    }
}

TEST_F(CallbookDriverTest, RecordsAreNormalised) {
    // Without a secondary, each result comes from the one record the case supplies.
    Options::SetSecondaryCallbookCheck(false);
    // The state or province is appended to the QTH for entities 291 and 1, not for 230. For entity
    // 1 a code given as State moves to Province, and NF becomes NL. "qsl via " is cut from the
    // route, a bare callsign is put in capitals, and a route naming the looked-up station itself
    // ends empty. An IOTA reference needs a known continent and three digits, so XX-001 and
    // NA-1000 are cleared.
    const struct {
        const char* state;
        const char* province;
        qint16 dxcc;
        const char* qth;
        const char* via;
        const char* iota;
        const char* expectQTH;
        const char* expectProvince;
        const char* expectVia;
        const char* expectIOTA;
    } cases[] = {
        {"CT", "", 291, "Newington", "qsl via w1aw", "NA-001", "Newington, CT", "", "w1aw", "NA-001"},
        {"", "NF", 1, "St Johns", "VIA K1ABC", "XX-001", "St Johns, NL", "NL", "", ""},
        {"ON", "", 1, "Ottawa", "w1aw", "NA-1000", "Ottawa, ON", "ON", "W1AW", ""},
        {"", "", 230, "Berlin", "dl1abc", "EU-129", "Berlin", "", "DL1ABC", "EU-129"},
    };
    for (const auto& c : cases) {
        CallbookRecord r = entry("K1ABC");
        r.State = QString::fromLatin1(c.state);
        r.Province = QString::fromLatin1(c.province);
        r.DXCCID = c.dxcc;
        r.QTH = QString::fromLatin1(c.qth);
        r.QSLVia = QString::fromLatin1(c.via);
        r.IOTA = QString::fromLatin1(c.iota);
        records[4] = r;
        // Asked in lower case while the record says K1ABC: the comparison of callsigns must not
        // depend on case.
        const CallbookRecord n = CallbookAccess::Lookup(QStringLiteral("k1abc"));
        EXPECT_EQ(n.QTH, QString::fromLatin1(c.expectQTH)) << c.qth;
        EXPECT_EQ(n.Province, QString::fromLatin1(c.expectProvince)) << c.qth;
        EXPECT_EQ(n.QSLVia, QString::fromLatin1(c.expectVia)) << c.qth;
        EXPECT_EQ(n.IOTA, QString::fromLatin1(c.expectIOTA)) << c.qth;
    }
    // A county is stored with its state in front, separated by a comma without a blank.
    CallbookRecord county = entry("K1ABC");
    county.State = QStringLiteral("CT");
    county.County = QStringLiteral("Hartford");
    records[4] = county;
    EXPECT_EQ(CallbookAccess::Lookup(QStringLiteral("K1ABC")).County, QStringLiteral("CT,Hartford"));
}

TEST_F(CallbookDriverTest, ALookupStartedWhileOneWaitsIsRefused) {
    CallbookRecord nested;
    records[7] = entry("K1ABC");
    // The source itself starts a second lookup, as an event handler could while the first one
    // waits. If the driver accepted it, this lambda would call itself without end.
    CallbookAccess::SetSourceOverride([&](qint16, const QString&) {
        nested = CallbookAccess::Lookup(QStringLiteral("W1AW"));
        return entry("K1ABC");
    });
    const CallbookRecord outer = CallbookAccess::Lookup(QStringLiteral("K1ABC"));
    EXPECT_EQ(outer.ErrorNumber, 0);
    // Only the inner lookup is refused, with -8; the outer one finishes with its own record.
    EXPECT_EQ(nested.ErrorNumber, -8);
    EXPECT_EQ(nested.ErrorText, QStringLiteral("a callbook lookup is already in progress"));
    // The in-progress mark has to be cleared when a lookup ends, or later lookups would be refused
    // as well.
    EXPECT_EQ(CallbookAccess::Lookup(QStringLiteral("K1ABC")).ErrorNumber, 0);
}

TEST(CallbookText, AddressAndNameFunctions) {
    using namespace CallbookAccess;
    // Each comma becomes a line break. Blanks after a comma and at the end go, but the blank
    // before a comma stays.
    EXPECT_EQ(ReformatQTH(QStringLiteral("A , B,C ")), QStringLiteral("A \r\nB\r\nC"));
    EXPECT_EQ(RemoveCommas(QStringLiteral(",a,,b,")), QStringLiteral("ab"));
    // The city is what follows the comma, so text without a comma gives nothing. Words made of
    // digits are left out: "MONT 12 ROYAL" becomes "MONT ROYAL".
    const struct {
        const char* in;
        const char* out;
    } rac[] = {{"X, Y", "Y"}, {"X,", ""}, {"X", ""}, {"X, MONT 12 ROYAL", "MONT ROYAL"}};
    for (const auto& c : rac)
        EXPECT_EQ(ExtractRACCity(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
    // The comma separates the city from the state. Without it the state code is taken for a part
    // of the name and comes out as "Ct". Postal codes are dropped, and in the third case the blank
    // after the comma remains in front of the name.
    EXPECT_EQ(ExtractCity(QStringLiteral("NEWINGTON, CT 06111")), QStringLiteral("Newington"));
    EXPECT_EQ(ExtractCity(QStringLiteral("NEWINGTON CT 06111")), QStringLiteral("Newington Ct"));
    EXPECT_EQ(ExtractCity(QStringLiteral("06111, NEWINGTON")), QStringLiteral(" Newington"));
    EXPECT_EQ(ExtractProvince(QStringLiteral("OTTAWA, ON K1A 0A6")), QStringLiteral("ON"));
    // A province is recognised only when more text, such as a postal code, follows it.
    EXPECT_EQ(ExtractProvince(QStringLiteral("OTTAWA, ON")), QString());
    QString name = QStringLiteral("  J.R. SMITH ");
    // The name ends at the dot. The function also changes its argument: the caller's string loses
    // its leading blanks but keeps the trailing one.
    EXPECT_EQ(ExtractFirstName(name), QStringLiteral("J"));
    EXPECT_EQ(name, QStringLiteral("J.R. SMITH "));
    // Words before the comma get an initial capital and the part after it is put in capitals. Text
    // without a comma is returned as it came.
    EXPECT_EQ(FormatAddress2(QStringLiteral("12345 musterstadt, bayern")), QStringLiteral("12345 Musterstadt, BAYERN"));
    EXPECT_EQ(FormatAddress2(QStringLiteral("no comma")), QStringLiteral("no comma"));
}

TEST(CallbookPosition, PositionsAndGrids) {
    // The outermost values, 90 and 180 degrees, are still accepted.
    const LatLonModule::Location corner = CallbookAccess::CBPosition(QStringLiteral("90"), QStringLiteral("-180"));
    EXPECT_EQ(corner.Latitude.Degrees, 90);
    EXPECT_EQ(corner.Latitude.Sign, -1);
    EXPECT_EQ(corner.Longitude.Degrees, 180);
    EXPECT_EQ(corner.Longitude.Sign, -1);
    // A latitude that is out of range, blank or no number leaves the degrees at 0 instead of
    // raising an error.
    for (const char* bad : {"90.5", "1000", "   ", "abc"})
        EXPECT_EQ(CallbookAccess::CBPosition(QString::fromLatin1(bad), QStringLiteral("10")).Latitude.Degrees, 0) << bad;
    EXPECT_EQ(CallbookAccess::CBGrid(QStringLiteral("41.714775"), QStringLiteral("-72.72726")).left(4),
              QStringLiteral("FN31"));
    // A position that cannot be used gives no grid. Otherwise a blank latitude would pass for the
    // equator and put a wrong grid into the QSO.
    EXPECT_EQ(CallbookAccess::CBGrid(QStringLiteral("   "), QStringLiteral("10")), QString());
    EXPECT_EQ(CallbookAccess::CBGrid(QStringLiteral("91"), QStringLiteral("10")), QString());
}

// With no backend installed, the CD-ROM sources report version -1 and not installed, and a lookup
// ends with -5 and a text instead of an exception.
TEST_F(CallbookWebTest, CdLibrariesAbsentByDefault) {
    CallbookAccess::SetCallbook(1);
    EXPECT_EQ(CallbookAccess::GetVersion(), -1);
    EXPECT_FALSE(CallbookAccess::Installed());
    CallbookAccess::SetCallbook(2);
    EXPECT_FALSE(CallbookAccess::Installed());
    const CallbookRecord r = CallbookAccess::Lookup(QStringLiteral("K1ABC"));
    EXPECT_EQ(r.ErrorNumber, -5);
    EXPECT_FALSE(r.ErrorText.isEmpty());
}

TEST_F(CallbookWebTest, RacCallInformationAndQslManagers) {
    FakeLibraries libraries;
    platform::sys::CallbookCd::install(&libraries);
    testsupport::TempDir folder;
    QDir(folder.path()).mkpath(QStringLiteral("data"));
    {
        // Three records; record 2 (the last) names W1MGR.
        QByteArray file(3 * 53, ' ');
        // Records are 53 bytes long and numbered from 0, so record 1 starts at 53 and record 2 at
        // 106. Byte 14 of a record holds the length of the manager's callsign, and the text starts
        // at byte 15.
        file[53 + 14] = 5;
        file.replace(53 + 15, 5, "K2MGR");
        file[106 + 14] = 5;
        file.replace(106 + 15, 5, "W1MGR");
        // The enclosing block closes the file, which writes out its buffer before the first lookup
        // reads it.
        QFile out(folder.path() + QStringLiteral("/data/qslmgr.dat"));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(file);
    }
    // The path ends in a slash. The library receives it unchanged, and the manager file is found
    // in the data folder below it.
    CallbookAccess::SetCallbookPathname(1, folder.path() + QLatin1Char('/'));
    CallbookAccess::SetCallbook(1);
    EXPECT_TRUE(CallbookAccess::Installed());

    // A control byte opens each field: 1 the callsign, 10 the longitude, 11 the latitude, 18 the
    // number of the manager record. The literals are split because a hex escape would otherwise
    // swallow the digits that follow.
    libraries.racText = "\x01K1ABC\x0a" "72.5\x0b" "42.25\x12" "2";
    CallbookRecord r = CallbookAccess::Lookup(QStringLiteral("K1ABC/4"));
    // The library is asked for the callsign in lower case and without "/4".
    EXPECT_EQ(libraries.calls.last(), "sGetCallInfo " + (folder.path() + QLatin1Char('/')).toUtf8() + " k1abc");
    EXPECT_EQ(r.ErrorNumber, 0) << r.ErrorText.toStdString();
    EXPECT_EQ(r.Callsign, QStringLiteral("K1ABC"));
    // The library counts west as positive, so 72.5 changes its sign. With latitude 42.25 this
    // leads to grid FN32.
    EXPECT_EQ(r.Longitude, QStringLiteral("-72.5"));
    EXPECT_EQ(r.Latitude, QStringLiteral("42.25"));
    EXPECT_EQ(r.Grid.left(4), QStringLiteral("FN32"));
    EXPECT_EQ(r.QSLVia, QStringLiteral("W1MGR"));

    // Record 1 names K2MGR. Number 0, text that is no number, and 3, which lies past the last
    // record, each give no manager instead of an error.
    const struct {
        QByteArray manager;
        const char* expected;
    } managers[] = {{"1", "K2MGR"}, {"0", ""}, {"x", ""}, {"3", ""}};
    for (const auto& m : managers) {
        libraries.racText = "\x01K1ABC\x12" + m.manager;
        EXPECT_EQ(CallbookAccess::Lookup(QStringLiteral("K1ABC")).QSLVia, QString::fromLatin1(m.expected)) << m.manager.data();
    }

    // One field holds name and address together. The commas become line breaks, the first name
    // comes from the first part, and the country is added in capitals as the last line.
    libraries.racText = "\x02J SMITH, 12 MAIN ST, TORONTO ON M5V 2T6\x11" "canada";
    r = CallbookAccess::Lookup(QStringLiteral("VE3ABC"));
    EXPECT_EQ(r.FirstName, QStringLiteral("J"));
    EXPECT_EQ(r.Address, QStringLiteral("J SMITH\r\n12 MAIN ST\r\nTORONTO ON M5V 2T6\r\nCANADA"));
    EXPECT_TRUE(r.QTH.startsWith(QStringLiteral("TORONTO ON")));

    // The buffer starts with "A", code 65, where a field byte should stand. The lookup fails as a
    // whole and names the code.
    libraries.racText = "AK1ABC";
    r = CallbookAccess::Lookup(QStringLiteral("K1ABC"));
    EXPECT_EQ(r.ErrorNumber, -5);
    EXPECT_EQ(r.ErrorText, QStringLiteral("Callbook field index error: 65"));
    // The malformed buffer is still in place, so "not found" here shows that the library's code is
    // looked at before its text.
    libraries.racCode = 1101;
    EXPECT_EQ(CallbookAccess::Lookup(QStringLiteral("K1ABC")).ErrorText, QStringLiteral("Callsign K1ABC not found"));
    libraries.racCode = 0;
    // A callsign of 16 characters has its own error, -6, distinct from "not found".
    EXPECT_EQ(CallbookAccess::Lookup(QStringLiteral("K1ABCDEFGHIJKLMN")).ErrorNumber, -6);
    // The backend is a local object known to the driver only by its address, so it must be
    // withdrawn before the test returns.
    platform::sys::CallbookCd::install(nullptr);
}

TEST_F(CallbookWebTest, HamCallAndQrzLibraries) {
    FakeLibraries libraries;
    platform::sys::CallbookCd::install(&libraries);
    CallbookAccess::SetCallbook(2);
    // Here bytes from 0xB7 up open the fields. The literals are split wherever the next letter
    // could be read as another hex digit.
    libraries.hamCallText = "K1ABC\xB7" "A\xB8JOE\xBA" "DOE\xC0" "CT\xC6" "Hartford\xCA" "fn42AB";
    CallbookRecord r = CallbookAccess::Lookup(QStringLiteral("K1ABC/M"));
    // Unlike the library in the previous test, this one gets the callsign with its suffix and in
    // capitals. The stated capacity is one less than the 2000 bytes the fake fills in.
    EXPECT_EQ(libraries.calls.last(), "LookupCallSign K1ABC/M 1999");
    EXPECT_EQ(r.Callsign, QStringLiteral("K1ABC"));
    EXPECT_TRUE(r.State.isEmpty() && r.County.isEmpty()); // record type A
    // The first four characters of a grid are put in capitals and the last two in lower case. The
    // answer holds no position, so the latitude checked next was worked out from the grid.
    EXPECT_EQ(r.Grid, QStringLiteral("FN42ab"));
    EXPECT_FALSE(r.Latitude.isEmpty());
    // A negative result from the library means not found.
    libraries.hamCallResult = -1;
    EXPECT_EQ(CallbookAccess::Lookup(QStringLiteral("K1ABC")).ErrorNumber, 1101);

    CallbookAccess::SetCallbook(3);
    // Callsigns with a prefix or suffix are answered "not found" without asking this library: the
    // last noted call still belongs to the previous one.
    for (const char* call : {"K1ABC/4", "K1ABC/M", "VE3/K1ABC"})
        EXPECT_EQ(CallbookAccess::Lookup(QString::fromLatin1(call)).ErrorNumber, 1101);
    EXPECT_FALSE(libraries.calls.last().startsWith("QRZ"));
    // The fields come one by one by number, the address from a second search with format 2, and
    // the e-mail from a call of its own. QRZExit must be the last call of a successful lookup.
    r = CallbookAccess::Lookup(QStringLiteral("K9QRZ"));
    EXPECT_EQ(r.ErrorNumber, 0);
    EXPECT_EQ(r.Name, QStringLiteral("SMITH"));
    EXPECT_EQ(r.FirstName, QStringLiteral("Ann"));
    EXPECT_EQ(r.Email, QStringLiteral("ann@example.org"));
    EXPECT_EQ(r.Address, QStringLiteral("MAIL ADDRESS"));
    EXPECT_EQ(libraries.calls.last(), "QRZExit");
    EXPECT_EQ(CallbookAccess::Lookup(QStringLiteral("W0NONE")).ErrorNumber, 1101);
    // The library is initialised once for both lookups that reach it, although the first one ended
    // with QRZExit.
    EXPECT_EQ(libraries.calls.count("QRZInit "), 1);
    // A library call that fails is the library's failure, not a program
    // error, and the library is not closed for it.
    libraries.emailFails = true;
    // Cleared so that the check for QRZExit covers the failing lookup alone.
    libraries.calls.clear();
    r = CallbookAccess::Lookup(QStringLiteral("K9QRZ"));
    EXPECT_EQ(r.ErrorNumber, -5);
    EXPECT_EQ(r.ErrorText, QStringLiteral("Can't find DLL entry point QRZGetEmail in qrz32.dll"));
    EXPECT_FALSE(libraries.calls.contains("QRZExit"));
    platform::sys::CallbookCd::install(nullptr);
}

TEST_F(CallbookWebTest, RouteFinderAnswersThroughItsItem) {
    FakeDdePeer wickmere(QStringLiteral("Wickmere"));
    // The item starts empty; the result appears in it only after a request has been sent.
    wickmere.setItem(QStringLiteral("DDEServer"), QStringLiteral("CallbookResult"), QString());
    ASSERT_TRUE(wickmere.serve({QStringLiteral("DDEServer")}));
    QString answer;
    QStringList sent;
    DDEClientModule::SetConnector([](int index) { return index == DDEClientModule::kWickmere; });
    // Plays the sibling's part: it notes the command and at once puts the current answer into the
    // item the driver watches. answer is captured by reference, so changing it prepares the next
    // lookup.
    DDEClientModule::SetSender([&](int index, const QString& command, const QString& argument) {
        sent << QString::number(index) + QLatin1Char(' ') + command + QLatin1Char(' ') + argument;
        wickmere.setItem(QStringLiteral("DDEServer"), QStringLiteral("CallbookResult"), answer);
    });
    DDEClientModule::Initialize();
    ASSERT_TRUE(DDEClientModule::ServerConnected(DDEClientModule::kWickmere));
    CallbookAccess::SetCallbook(0);
    Options::SetQRZTimeout(QStringLiteral("3"));

    // The fields have no closing tags; a value runs up to the next "<". The state arrives by its
    // full name and has to come out as CT.
    answer = QStringLiteral("<callsign>K1ABC<name>JOHN DOE<addr1>12 Main St<addr2>Newington, CT 06111"
                            "<country>United States<state>Connecticut<lat>41.7<lon>-72.7<geoloc>user<cq>5");
    CallbookRecord r = CallbookAccess::Lookup(QStringLiteral("K1ABC/3"));
    // The request leaves out the suffix "/3", and the length in its field, 5, matches the
    // shortened callsign.
    EXPECT_EQ(sent.last(), QStringLiteral("2 getcallbookinfo <CALLBOOKNAME:3>QRZ<CALLBOOKCALLSIGN:5>K1ABC"));
    EXPECT_EQ(r.ErrorNumber, 0) << r.ErrorText.toStdString();
    EXPECT_EQ(r.Callsign, QStringLiteral("K1ABC"));
    EXPECT_EQ(r.State, QStringLiteral("CT"));
    EXPECT_EQ(r.QTH, QStringLiteral("Newington, CT"));
    EXPECT_EQ(r.FirstName, QStringLiteral("John"));
    EXPECT_EQ(r.Grid.left(4), QStringLiteral("FN31"));
    EXPECT_EQ(r.Address, QStringLiteral("JOHN DOE \r\n12 Main St\r\nNewington, CT 06111\r\nUnited States\r\n"));

    // A status is recognised in capitals or lower case. An answer for another callsign is an
    // access failure (-5), while one with the right callsign and nothing else counts as not found
    // (1101).
    const struct {
        const char* answer;
        qint16 number;
    } failures[] = {{"<wkstatus>qrznotloggedin", -9}, {"<wkstatus>CALLBOOKLOOKUPINPROGRESS", -8},
                    {"<callsign>W9XYZ", -5},          {"<callsign>K1ABC", 1101}};
    for (const auto& f : failures) {
        answer = QString::fromLatin1(f.answer);
        r = CallbookAccess::Lookup(QStringLiteral("K1ABC"));
        EXPECT_EQ(r.ErrorNumber, f.number) << f.answer;
        EXPECT_FALSE(r.ErrorText.isEmpty()) << f.answer;
    }

    // No answer: the countdown ends the wait with a failure.
    CallbookAccess::SetWaitTimings(10, 20);
    // The sender now stores an empty text, which the driver takes as no answer yet. With the
    // shortened timings the countdown ends in less than 3 real seconds, though the message still
    // names the configured 3.
    answer.clear();
    dialogs.answerMsgBox(platform::vbOK);
    QElapsedTimer clock;
    clock.start();
    r = CallbookAccess::Lookup(QStringLiteral("K1ABC"));
    EXPECT_LT(clock.elapsed(), 3000);
    EXPECT_EQ(r.ErrorNumber, 21);
    EXPECT_EQ(r.ErrorText, QStringLiteral("timeout"));
    EXPECT_TRUE(dialogs.calls().back().text.contains(QStringLiteral("did not respond within the 3 seconds")));

    // During a log report the box offers to stop the report.
    struct ReportRunning final : CurrentQSOLink {
        bool LogReportInProgress() override { return true; }
    } reportRunning;
    ScopedLink<CurrentQSOLink> report(reportRunning);
    // Cleared first, so that a set flag can only come from the Cancel answered below.
    CorvelModule::ClearAbortLogReport();
    dialogs.answerMsgBox(platform::vbCancel);
    r = CallbookAccess::Lookup(QStringLiteral("K1ABC"));
    EXPECT_EQ(r.ErrorNumber, 21);
    EXPECT_TRUE(dialogs.calls().back().text.startsWith(QStringLiteral("The 'QRZ.com via Wickmere' lookup did not respond")));
    EXPECT_TRUE(CorvelModule::GetAbortLogReport());
    // Taken back so that the abort request does not reach a later log report.
    CorvelModule::ClearAbortLogReport();

    // A request that cannot be sent reads as no connection; the sibling
    // stays linked and the failed send is not logged.
    {
        ErrorLogProbe log{true};
        // The link still counts as up, yet sending throws. The caller gets the same text as for a
        // missing connection, and the log holds that text instead of the thrown one.
        DDEClientModule::SetSender(
            [](int, const QString&, const QString&) { throw platform::Error(282, QStringLiteral("gone")); });
        EXPECT_EQ(CallbookAccess::Lookup(QStringLiteral("K1ABC")).ErrorText, QStringLiteral("Not connected to Wickmere"));
        EXPECT_TRUE(DDEClientModule::ServerConnected(DDEClientModule::kWickmere));
        EXPECT_FALSE(log.contains(QStringLiteral("gone"))) << log.text().toStdString();
        EXPECT_TRUE(log.contains(QStringLiteral("CallbookAccess.InternetLookup: Not connected to Wickmere")));
    }

    // Now the link itself is down, and the user reads the same message.
    DDEClientModule::SetServerConnected(DDEClientModule::kWickmere, false);
    EXPECT_EQ(CallbookAccess::Lookup(QStringLiteral("K1ABC")).ErrorText, QStringLiteral("Not connected to Wickmere"));
    DDEClientModule::ResetSiblingLinksState();
}

TEST_F(CallbookWebTest, RouteFinderCountdownRunsTheConfiguredSeconds) {
    // The client window's countdown abandons the wait on its N-th one-second
    // tick; a time-out of 0 on the first, one that is no number after 30.
    platform::ManualClock clock;
    platform::Clock::install(&clock);
    DDEClient& client = ddeClient();
    // Zero and negative values run for one tick. Empty text, text that is no number and the
    // overlarge 99999 fall back to 30.
    const struct {
        const char* timeout;
        int seconds;
    } cases[] = {{"30", 30}, {"5", 5}, {"0", 1}, {"-4", 1}, {"", 30}, {"abc", 30}, {"99999", 30}};
    for (const auto& c : cases) {
        Options::SetQRZTimeout(QString::fromLatin1(c.timeout));
        // The previous case left the flag set; without this the first check would fail before the
        // countdown had run.
        CallbookAccess::detail::state().internetLookupAborted = false;
        client.StartInternetCallbookTimer();
        // Stops one second short of the end, then takes the last step alone, so that a countdown
        // one tick too short or too long is caught.
        clock.advance(1000 * (c.seconds - 1));
        EXPECT_FALSE(CallbookAccess::detail::state().internetLookupAborted) << c.timeout;
        clock.advance(1000);
        EXPECT_TRUE(CallbookAccess::detail::state().internetLookupAborted) << c.timeout;
        // The timer has to switch itself off, or it would go on ticking after the wait was
        // abandoned.
        EXPECT_FALSE(client.InternetCallbookTimer.enabled()) << c.timeout;
    }
    // A new start runs the full time-out again.
    Options::SetQRZTimeout(QStringLiteral("3"));
    client.StartInternetCallbookTimer();
    clock.advance(2000);
    CallbookAccess::detail::state().internetLookupAborted = false;
    // Restarted 2 seconds into a 3-second time-out. After 2 more seconds 4 have passed in all, yet
    // the flag stays clear, since the count began anew; the third second sets it.
    client.StartInternetCallbookTimer();
    clock.advance(2000);
    EXPECT_FALSE(CallbookAccess::detail::state().internetLookupAborted);
    clock.advance(1000);
    EXPECT_TRUE(CallbookAccess::detail::state().internetLookupAborted);
    // The clock is a local object, so it is taken out before it is destroyed.
    platform::Clock::install(nullptr);
}

TEST_F(CallbookWebTest, CallbookWindowShowsMessagesForTenSecondsAndHidesOnClose) {
    Callbook& window = callbook();
    window.load();
    // Shortens the ten seconds to 50 ms so that the test need not wait them out.
    window.MessageDisplayTimer.setInterval(50);
    // Starts out minimised, because a message must bring the window back to its normal state to be
    // seen.
    window.setWindowState(1);
    window.DisplayMessage(QStringLiteral("first"));
    EXPECT_TRUE(window.visible());
    EXPECT_TRUE(window.topmost());
    EXPECT_EQ(window.windowState(), 0);
    // The first letter of a message is put in capitals for display.
    EXPECT_EQ(window.Message.caption(), QStringLiteral("First"));
    QElapsedTimer clock;
    clock.start();
    // The timer fires only while events are processed. The limit of 3 seconds keeps the test from
    // hanging if the window never hides.
    while (window.visible() && clock.elapsed() < 3000)
        platform::forms::doEventsWait(10);
    EXPECT_FALSE(window.visible());

    window.DisplayMessage(QStringLiteral("second"));
    int cancel = 0;
    window.Form_QueryUnload(cancel, 0);
    // Closing is refused and the window is hidden instead. It stays loaded, ready for the next
    // message.
    EXPECT_EQ(cancel, 1);
    EXPECT_FALSE(window.visible());
    EXPECT_TRUE(window.isLoaded());
}

TEST_F(CallbookWebTest, PlainHttpToAnotherHostIsToldOncePerRun) {
    EXPECT_TRUE(CallbookAccess::MayCarryCredentials(QStringLiteral("https://xmldata.example.org")));
    EXPECT_TRUE(CallbookAccess::MayCarryCredentials(service->baseURL()));
    EXPECT_FALSE(Message::instance().visible()) << "https and this machine need no notice";
    // Plain http to another host is still allowed, but the user is told that the credentials
    // travel unencrypted.
    EXPECT_TRUE(CallbookAccess::MayCarryCredentials(QStringLiteral("http://callbook.example.org")));
    EXPECT_TRUE(Message::instance().visible());
    EXPECT_TRUE(Message::instance().Display.text().contains(QStringLiteral("unencrypted")));
    // Hidden by hand, so that a second notice would show up as the window becoming visible again.
    Message::instance().hide();
    CallbookAccess::MayCarryCredentials(QStringLiteral("http://callbook.example.org"));
    EXPECT_FALSE(Message::instance().visible());
    // A scheme other than http or https is refused outright, not merely reported.
    EXPECT_FALSE(CallbookAccess::MayCarryCredentials(QStringLiteral("ftp://callbook.example.org")));
}
