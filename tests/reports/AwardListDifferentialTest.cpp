// The award list reports against a literal award report frame over a random
// log of 5,000 QSOs: the frame's work table kept in a database file through
// the database layer, each QSO's row found by a FindFirst on its code, the
// listing read back sorted by the layer. Both files must agree byte for byte.
#include "AwardListReportsLog.h"

#include "awards/ConfirmedStatus.h"
#include "awards/dxcc/DXCCProgressUpdate.h"
#include "awards/marathon/RegionModule.h"
#include "awards/QSLConfirmationLetters.h"
#include "common/ReportFiles.h"
#include "common/TextHelpers.h"
#include "common/Utc.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/QSORecord.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "platform/core/OleDate.h"
#include "platform/dao/Database.h"
#include "reference/BandTable.h"
#include "reference/entities/CallsignLookup.h"
#include "reference/entities/EntityDatabase.h"
#include "reference/ReferenceFiles.h"
#include "reference/entities/MobileCallsigns.h"
#include "reference/subdivisions/SubdivisionDatabases.h"
#include "reports/national/NationalReports.h"
#include "support/DialogScript.h"
#include "support/UrlCatcher.h"

#include <QRandomGenerator>
#include <QTextStream>

#include <functional>

#include <gtest/gtest.h>

namespace {

using CorvelModule::GetQSOField;

// One member as the literal frame runs it.
struct LiteralMember {
    // Set as the filter on a clone of the display's recordset before the QSOs are read. A member
    // that leaves it empty narrows the log through its selector alone.
    QString sourceFilter;
    // addUnlisted decides what happens to a code that finds no row: false drops the QSO, true
    // gives the code a row of its own. lotw and eqsl switch those two sources on in letterOf, and
    // mobileTests leaves out maritime and aeronautical QSOs.
    bool addUnlisted = false, lotw = true, eqsl = true, mobileTests = true;
    // Optional; without it each QSO that passes the callsign tests goes on to the code step.
    std::function<bool(const dao::Recordset&)> selector;
    // Must be set, since literalTable calls it without a test. An empty result means the QSO
    // counts for nothing in this award.
    std::function<QString(const dao::Recordset&)> code;
    // eqslLetter and eqslDetail may stay unset and then give an empty text. eqslRequest must be
    // set whenever eqsl is true, because letterOf calls it unguarded then and an empty
    // std::function throws.
    std::function<QString(const dao::Recordset&)> eqslLetter, eqslRequest, eqslDetail;
    // The find of a QSO's entry when more than its code decides it.
    std::function<QString(const dao::Recordset&, const QString& code)> criteria;
    // Code, prefix and name of each listed code.
    std::vector<std::array<QString, 3>> list;
};

// Gives a QSO's standing: C confirmed, R requested, W worked, or an empty text when it cannot
// count. The tests run in that order of strength, so a card "Y" beside a LoTW "I" is still C,
// while a card "R" beside a LoTW "I" is decided by the request test before the "I" is looked at.
QString letterOf(const dao::Recordset& q, const LiteralMember& m) {
    using namespace CorvelModule;
    // The log holds small letters too, such as card "m" and LoTW "v"; raised to capitals they
    // confirm like "M" and "V".
    const QString card = GetQSOField(q, Item::QSL_Rcvd).toUpper();
    const QString lotw = GetQSOField(q, Item::APP_Varnoke_LotW_QSL_RCVD).toUpper();
    // Without an eqslLetter the text stays empty and matches none of the letters tested below.
    const QString eqsl = m.eqslLetter ? m.eqslLetter(q) : QString();
    const QStringList cardYes = {"Y", "S", "E", "B", "M", "V"};
    // The three sources accept different letters: "S" confirms on a card or in LoTW but not in
    // eQSL, and "E", "B" and "M" confirm on a card alone. LoTW and eQSL count only when the member
    // switches them on.
    if (cardYes.contains(card) || (m.lotw && QStringList{"Y", "S", "V"}.contains(lotw)) ||
        (m.eqsl && (eqsl == "Y" || eqsl == "V")))
        return "C";
    // The eqsl flag is tested before eqslRequest is called, which is what lets a cards-only member
    // leave that function unset.
    if (QSLStatus(q) == "R" || (m.lotw && LotWStatus(q) == "R") || (m.eqsl && m.eqslRequest(q) == "R"))
        return "R";
    // The LoTW letter is read here even when m.lotw is false, so a LoTW "I" rules out an
    // unconfirmed QSO in a cards-only award as well. "X" needs both sides: card "X" with an empty
    // LoTW falls through to W, card "X" with LoTW "X" gives the empty text.
    if (card == "I" || lotw == "I" || (card == "X" && lotw == "X") || (m.eqsl && (eqsl == "I" || eqsl == "X")))
        return QString();
    // What is left is worked but neither confirmed nor asked for, which includes QSOs with no QSL
    // letters at all.
    return "W";
}

// Orders the letters so that they can be compared: C 3, R 2, W 1, empty 0. Callers replace a row
// only for a strictly higher rank, so among equals the QSO met first stays.
int rankOf(const QString& s) { return s == "C" ? 3 : s == "R" ? 2 : s == "W" ? 1 : 0; }

// Runs the literal frame's work table on the display's QSOs; the table is
// left in the database for the body.
void literalTable(dao::Database& work, const LiteralMember& m) {
    // The definition gets all its fields before it is appended to the database, and only then can
    // the table be opened. Each database passed in must not hold a Work table yet.
    dao::TableDef def = work.createTableDef("Work");
    // Tag keeps the entity of the QSO that created a row; the listings use it later to look up
    // names. Listed rows have none.
    for (const char* f : {"Code", "Prefix", "Name", "Call", "Band", "Mode", "Tag"})
        def.appendField(dao::FieldInfo::make(QLatin1String(f), dao::FieldType::Memo));
    // These fields hold one letter or nothing, hence the length of 1.
    for (const char* f : {"Status", "QSLStatus", "LotWStatus", "eQSLstatus"})
        def.appendField(dao::FieldInfo::make(QLatin1String(f), dao::FieldType::Text, 1));
    def.appendField(dao::FieldInfo::make("Begin", dao::FieldType::Date));
    work.appendTableDef(def);
    dao::Recordset table = work.openRecordset("Work");
    // Listed codes go in before any QSO is read, so that the find below can meet them. A code
    // listed twice gets two rows; the find stops at one of them and the other keeps its empty
    // Status.
    for (const auto& [code, prefix, name] : m.list) {
        table.addNew();
        table.setValue("Code", code);
        table.setValue("Prefix", prefix);
        table.setValue("Name", name);
        // An empty Status has rank 0, so the first QSO with any letter takes the row, and countOf
        // passes over the row until then.
        table.setValue("Status", QString());
        table.update();
    }
    // The filter and sort are put on a clone so that the display's own recordset, which the report
    // reads too, keeps its state. They take effect in the recordset opened from the clone, not in
    // the clone itself.
    dao::Recordset shown = CorvelModule::LogDisplayRecordset().clone();
    shown.setFilter(m.sourceFilter);
    // Newest first, together with the strict rank test below, makes a row end with the newest QSO
    // of its best letter. With W in 2020, C in 2015 and C in 2010 the row shows 2015.
    shown.setSort("QSO_Begin DESC");
    dao::Recordset q = shown.openRecordset();
    for (; !q.eof(); q.moveNext()) {
        const QString call = GetQSOField(q, Item::Call);
        // The callsign tests come before the selector and the code, so a QSO left out here can
        // neither add a row nor change one.
        if (CorvelModule::IgnoreQSO(call) ||
            (m.mobileTests && (CorvelModule::MaritimeQSO(call) || CorvelModule::AeronauticalQSO(call))))
            continue;
        if (m.selector && !m.selector(q))
            continue;
        const QString code = m.code(q);
        // An empty code means not eligible. A code made only of blanks is not empty and goes on,
        // unless the member's own function has turned it into an empty text.
        if (code.isEmpty())
            continue;
        // The log draws codes with an apostrophe, such as O'1, so the find's text is built by
        // CriteriaEquals and not by pasting the code between quotes.
        table.findFirst(m.criteria ? m.criteria(q, code) : CorvelModule::CriteriaEquals("Code", code));
        // C is the highest rank, so no later QSO can improve the row. noMatch is asked first
        // because the row's values mean something only after a find that succeeded.
        if (!table.noMatch() && table.value("Status").toString() == "C")
            continue;
        if (table.noMatch() && !m.addUnlisted)
            continue;
        const QString letter = letterOf(q, m);
        // A new row is made whatever the letter is. A first QSO with card "I" leaves a row with an
        // empty Status: countOf ignores it, but the listings that print each row still show it,
        // and any later QSO with a letter takes it over.
        if (table.noMatch()) {
            table.addNew();
            table.setValue("Code", code);
            // Written only when the row is made. If a better QSO from another entity takes the row
            // later, the Tag stays with the first one, and so does the name looked up from it.
            table.setValue("Tag", GetQSOField(q, Item::DXCCID));
        } else if (rankOf(letter) > rankOf(table.value("Status").toString())) {
            // Opens the found row for change; the setValue calls below need either this or the
            // addNew above, and the shared update ends both.
            table.edit();
        } else {
            // An equal or lower letter leaves the row alone, the newer QSO having been met first.
            continue;
        }
        table.setValue("Status", letter);
        // From here on the whole row is rewritten, so callsign, date, band and the status letters
        // all come from one QSO and are never mixed.
        table.setValue("Call", call);
        table.setValue("Begin", q.value("QSO_Begin"));
        table.setValue("Band", GetQSOField(q, Item::Band));
        table.setValue("Mode", GetQSOField(q, Item::Mode));
        table.setValue("QSLStatus", CorvelModule::QSLStatus(q));
        table.setValue("LotWStatus", CorvelModule::LotWStatus(q));
        // A member without eqslDetail leaves this column empty; its listing then has no eQSL
        // column to fill.
        table.setValue("eQSLstatus", m.eqslDetail ? m.eqslDetail(q) : QString());
        table.update();
    }
}

// The listing: the work table's rows in the layer's order of the field.
struct Listing {
    // Declared before the stream, which takes its address on construction; members are initialised
    // in the order of declaration. The listings also assign their head straight to this text
    // before the first column is written.
    QString text;
    QTextStream out{&text};
    // Padding and the treatment of overlong values are left to PrintLeftField.
    void column(const QString& value, int width) { Common::PrintLeftField(out, value, width); }
    void end() {
        // The line end is appended to the text directly and not through the stream, so the stream
        // is emptied first; otherwise column text still held there could land behind the line end.
        out.flush();
        text += "\r\n";
    }
    // Writes a value without padding and ends the line. With an empty value it gives a blank line,
    // or closes a line that columns have begun.
    void line(const QString& value) {
        out << value;
        end();
    }
    // The five columns most listings share, 60 characters in all: 16 + 20 + 8 + 8 + 8. LoTW, eQSL
    // and further columns are left to the caller since the reports differ there. A listed row that
    // no QSO has reached has no Begin to format, so callers with such rows test Status first.
    void qsoColumns(const dao::Recordset& row) {
        column(row.value("Call").toString(), 16);
        column(CorvelModule::ReportDateFormat(row.value("Begin").toDouble(), " hh:nn"), 20);
        column(row.value("Band").toString(), 8);
        column(row.value("Mode").toString(), 8);
        // The card column shows the status letter stored from QSLStatus, not the row's overall
        // Status, so a row confirmed through LoTW alone need not show a confirmed card.
        column(row.value("QSLStatus").toString(), 8);
    }
};

// With confirmed set it counts the rows with C, otherwise the rows with any letter, confirmed ones
// included. Rows with C, W and an empty Status give 1 and 2.
int countOf(dao::Database& work, bool confirmed) {
    dao::Recordset rs = work.openRecordset("Work");
    int n = 0;
    for (; !rs.eof(); rs.moveNext()) {
        const QString s = rs.value("Status").toString();
        // The comparison's bool adds 0 or 1. The conditional covers the whole right side, so each
        // call applies just one of the two tests.
        n += confirmed ? s == "C" : !s.isEmpty();
    }
    return n;
}

// Opens Work again and returns its rows in the order of the field, which may also be a list such
// as "Prefix, Index, Ord".
dao::Recordset sortedRows(dao::Database& work, const char* field) {
    dao::Recordset all = work.openRecordset("Work");
    // A sort set on a recordset orders the one opened from it, so the second openRecordset is what
    // returns sorted rows.
    all.setSort(QLatin1String(field));
    return all.openRecordset();
}

// Gives each test a small table of entities and the same random log. A test may add QSOs of its
// own, then it builds the expected text from a work table, runs the real generator and compares
// the two.
class AwardListDifferential : public awardlists::AwardListLogTest {
protected:
    // The base class is set up first, because the steps below write into its database. The
    // progress cells must be in place before the recordset on them is handed over.
    void SetUp() override {
        AwardListLogTest::SetUp();
        // The only entities with a prefix and a Valid mark here. The log also draws entities
        // outside this list, which find no row in the tests that list entities without adding any.
        const std::pair<const char*, const char*> entities[] = {
            {"230", "DL"}, {"54", "UA"}, {"15", "UA9"}, {"126", "UA2"}, {"206", "OE"}, {"81", "DL-D"}};
        for (const auto& [code, prefix] : entities) {
            testsupport::setProgressCell(db, "Progress", "CountryCode", code, "Prefix", prefix);
            // Entity 81 is marked not valid: the entity and CQ listings leave it out, while the
            // DOK test still accepts its QSOs.
            testsupport::setProgressCell(db, "Progress", "CountryCode", code, "Valid",
                                         QLatin1String(code) == QLatin1String("81") ? "0" : "1");
        }
        CorvelModule::SetProgressRecordset(db.openRecordset("Progress"));
        randomLog();
    }
    // 5,000 QSOs drawn from small sets, so that codes repeat and every
    // rule meets many cases.
    void randomLog() {
        // The fixed seed gives the same log on each run, so a difference can be repeated. Each
        // draw moves the generator on: adding, removing or reordering one changes all values after
        // it, and with them the counts the tests expect to exceed.
        QRandomGenerator random(2812);
        // A value written twice in a list is drawn twice as often: the card list has ten entries,
        // two of them empty, so about a fifth of the QSOs have no card letter.
        const auto pick = [&random](const QStringList& from) { return from.at(random.bounded(from.size())); };
        const QStringList entity = {"230", "81", "54", "15", "126", "291", "206", "61", ""};
        // "a01" and "A01" must fall together once raised to capitals, "10" and "9" show whether
        // codes sort as text, O'1 puts an apostrophe into the find, and q77 is not in the DOK
        // test's list.
        const QStringList doks = {"A01", "a01", "B01", "10", "9", "O'1", "q77", "Z99", "", "X1", "x1"};
        // "M" and "MOS" have the wrong length for an oblast code, and "ZK" is the code the oblast
        // test turns into "CT".
        const QStringList states = {"MA", "ma", "ZK", "CT", "KA", "AR", "M", "MOS", "", "kl"};
        const QStringList card = {"", "", "Y", "N", "R", "I", "X", "S", "V", "m"};
        const QStringList lotw = {"", "", "Y", "R", "I", "X", "S", "v"};
        const QStringList eqsl = {"", "Y", "R", "I", "X", "S", "V"};
        const QStringList member = {"", "A", "a", "N"};
        const QStringList sent = {"", "Y", "N", "R"};
        const QStringList calls = {"DL1AA", "DL2BB", "UA3CC", "W1AW", "DL3DD/MM", "!DL4EE", "OE5FF/am", "UA9GG"};
        const QStringList bands = {"20M", "40M", "80M", "15M", "160M", "10M", "17M"};
        // "-SLD" on its own is exactly four characters and so fails the size() > 4 test of the
        // region rule, while "Unst-SLD" passes it and becomes "GM/S".
        const QStringList regions = {"", "", "IT9", "yu8", "4U1V", "Unst-SLD", "-SLD", "GM/S", "JW/B", "TA1"};
        const QStringList waeEntity = {"230", "248", "296", "206", "279", "259", "390", "522", "1"};
        dao::Recordset rs = db.openRecordset("QSOs");
        for (int i = 0; i < 5000; ++i) {
            rs.addNew();
            rs.setValue("Call", pick(calls));
            // Odd rows draw from the general list and even rows from the one for the WAE rules, so
            // both groups are well filled. Entities 230 and 206 are in both lists.
            rs.setValue("DXCCID", i % 2 ? pick(entity) : pick(waeEntity));
            rs.setValue("APP_Varnoke_REGION", pick(regions));
            rs.setValue("APP_Varnoke_ClubLog_QSL_Rcvd", pick(lotw));
            rs.setValue("Band", pick(bands));
            rs.setValue("Mode", random.bounded(2) ? QStringLiteral("CW") : QStringLiteral("SSB"));
            // Dates are counted in days with the time as a fraction. The day offset runs from 0 to
            // 14,599, from 1985 into December 2024, and the fraction is a whole number of minutes
            // out of 1,440.
            rs.setValue("QSO_Begin", platform::ole::fromParts(1985, 1, 1) + random.bounded(40 * 365) +
                                         random.bounded(24 * 60) / (24.0 * 60));
            rs.setValue("APP_Varnoke_DOK", pick(doks));
            rs.setValue("State", pick(states));
            rs.setValue("QSL_Rcvd", pick(card));
            rs.setValue("QSL_Sent", pick(sent));
            rs.setValue("APP_Varnoke_LotW_QSL_RCVD", pick(lotw));
            rs.setValue("APP_Varnoke_LotW_QSL_SENT", pick(sent));
            rs.setValue("APP_Varnoke_EQSL_QSL_RCVD", pick(eqsl));
            rs.setValue("APP_Varnoke_EQSL_QSL_SENT", pick(sent));
            rs.setValue("APP_Varnoke_EQSL_MEMBER", pick(member));
            rs.update();
        }
        rs.close();
        // Comes after the recordset is closed, so that the display is built on the complete log.
        showLog();
    }
    // The same draw for code outside randomLog, whose local lambda hides this one. The list must
    // not be empty, as there would be no position to draw.
    static QString pick(QRandomGenerator& random, const QStringList& from) {
        return from.at(random.bounded(from.size()));
    }
    // count QSOs of the calls, on 20M or 40M CW, each with random card, LoTW
    // and eQSL letters and sent marks, over which `more` sets the member's
    // own items; then the display shows the log.
    void addRandomQSOs(quint32 seed, int count, const QStringList& calls,
                       const std::function<void(dao::Recordset&, QRandomGenerator&)>& more) {
        // A generator of its own, seeded by the caller, keeps these rows independent of the draws
        // made for the base log.
        QRandomGenerator random(seed);
        const QStringList card = {"", "", "Y", "N", "R", "I", "X", "S", "V"};
        const QStringList lotw = {"", "", "Y", "R", "I", "X", "S"};
        const QStringList eqsl = {"", "Y", "R", "I", "X", "V"};
        const QStringList sent = {"", "Y", "N", "R"};
        dao::Recordset rs = db.openRecordset("QSOs");
        for (int i = 0; i < count; ++i) {
            rs.addNew();
            rs.setValue("Call", pick(random, calls));
            rs.setValue("Band", random.bounded(2) ? QStringLiteral("20M") : QStringLiteral("40M"));
            rs.setValue("Mode", QStringLiteral("CW"));
            rs.setValue("QSL_Rcvd", pick(random, card));
            rs.setValue("QSL_Sent", pick(random, sent));
            rs.setValue("APP_Varnoke_LotW_QSL_RCVD", pick(random, lotw));
            rs.setValue("APP_Varnoke_LotW_QSL_SENT", pick(random, sent));
            rs.setValue("APP_Varnoke_EQSL_QSL_RCVD", pick(random, eqsl));
            rs.setValue("APP_Varnoke_EQSL_QSL_SENT", pick(random, sent));
            // Runs between addNew and update, so it can set fields of the open row and override
            // those above. It shares the generator, so its draws shift the rows that follow.
            // Entity and QSO_Begin are not set here; each caller supplies them.
            more(rs, random);
            rs.update();
        }
        rs.close();
        // The display has shown the base log since SetUp; it is renewed so that both the literal
        // walk and the report see the added rows.
        showLog();
    }
    // Creates the file in the test's directory. Tests that run several forms give each its own
    // name, because each form appends a new Work table.
    dao::Database workDatabase(const char* name) {
        return dao::Engine::instance().createDatabase(dir.file(QLatin1String(name)));
    }
    // The head the reports share: a title with the local date, the filter line and a blank line.
    // The ARRL report has a different head, and the Japanese area reports insert a line into this
    // one.
    QString header(const QString& name) {
        const double now = CorvelModule::ReportLocalNow();
        return QStringLiteral("DL/W1AW ") + name + " Report " + CorvelModule::ReportDateFormat(now, QString()) +
               "\r\nLog Filter: None\r\n\r\n";
    }
    UrlCatcher desktop;
};

TEST_F(AwardListDifferential, DOKs) {
    LiteralMember m;
    // The filter narrows the recordset by the same two entities the selector tests again for each
    // QSO.
    m.sourceFilter = "(DXCCID='230') OR (DXCCID='81')";
    m.addUnlisted = true;
    m.selector = [](const dao::Recordset& q) {
        return GetQSOField(q, Item::DXCCID) == "230" || GetQSOField(q, Item::DXCCID) == "81";
    };
    m.code = [](const dao::Recordset& q) { return GetQSOField(q, Item::APP_Varnoke_DOK).toUpper(); };
    // One function serves as letter, request and shown detail. letterOf looks for "Y" or "V" in
    // its result as a confirmation and for "R" as a request.
    m.eqslLetter = m.eqslRequest = m.eqslDetail = [](const dao::Recordset& q) { return CorvelModule::eQSLAGStatus(q); };
    // "A01" is listed twice to see what a repeated code does: one of its rows stays empty and is
    // not printed. "X" is in no QSO's DOK and stays empty too.
    const QStringList codes = {"A01", "B01", "10", "9", "O'1", "Z99", "A01", "X"};
    for (const QString& c : codes)
        m.list.push_back({c, QString(), QStringLiteral("Name of ") + c});
    {
        // The same codes and names are written out as the file the report reads, one "code, name"
        // pair on each line, so both sides start from one list.
        QByteArray list;
        for (const QString& c : codes)
            list += c.toUtf8() + ", Name of " + c.toUtf8() + "\r\n";
        writeFile(databases("Award230.txt"), list);
    }
    dao::Database work = workDatabase("dok-work.mdb");
    literalTable(work, m);
    Listing l;
    l.text = header("Worked All DOKs");
    // Both labels are padded to the same length, so that the two numbers stand below each other.
    l.line(QStringLiteral("DOKs worked or confirmed: ") + QString::number(countOf(work, false)));
    l.line(QStringLiteral("DOKs confirmed:           ") + QString::number(countOf(work, true)));
    l.line(QString());
    l.line(QString());
    for (const auto& [h, w] : std::initializer_list<std::pair<const char*, int>>{
             {"DOK", 16}, {"Name", 50}, {"Callsign", 16}, {"Date & Time", 20}, {"Band", 8}, {"Mode", 8},
             {"Card", 8}, {"LotW", 8}, {"eQSL", 8}})
        l.column(QLatin1String(h), w);
    l.end();
    for (dao::Recordset row = sortedRows(work, "Code"); !row.eof(); row.moveNext()) {
        // Leaves out the listed codes without a QSO as well as added rows whose QSOs gave no
        // letter. The text order of the rest puts "10" before "9".
        if (row.value("Status").toString().isEmpty())
            continue;
        l.column(row.value("Code").toString(), 16);
        // A DOK that was not in the list, such as Q77, has no name and prints an empty column of
        // 50.
        l.column(row.value("Name").toString(), 50);
        l.qsoColumns(row);
        l.column(row.value("LotWStatus").toString(), 8);
        l.column(row.value("eQSLstatus").toString(), 8);
        l.end();
    }
    const QString runner = report(CorvelModule::GenerateDOKReport, "dok.txt");
    // Two nearly empty reports would agree easily, so the test also demands that the random log
    // confirms more than five DOKs.
    EXPECT_GT(countOf(work, true), 5);
    EXPECT_EQ(runner, l.text);
}

TEST_F(AwardListDifferential, ARRLEntitiesInBothForms) {
    // Runs the report four times: with and without unconfirmed entities, and with eQSL counted or
    // not.
    for (const bool progress : {true, false}) {
        for (const bool counteQSL : {false, true}) {
            // The option steers the report, and m.eqsl below repeats it for the literal side. The
            // two must change together.
            Options::SetCounteQSLCheck(counteQSL);
            LiteralMember m;
            m.eqsl = counteQSL;
            // addUnlisted stays false, so a QSO of an entity outside the list, such as 291 or the
            // invalid 81, finds no row and is dropped.
            m.code = [](const dao::Recordset& q) { return GetQSOField(q, Item::DXCCID); };
            m.eqslLetter = [](const dao::Recordset& q) { return GetQSOField(q, Item::APP_Varnoke_EQSL_QSL_RCVD).toUpper(); };
            m.eqslRequest = m.eqslDetail = [](const dao::Recordset& q) { return CorvelModule::eQSLStatus(q); };
            // A recordset opened from the shared one has its own position, so this walk does not
            // move the one the report uses.
            dao::Recordset entities = CorvelModule::GetProgressRecordset().openRecordset();
            for (; !entities.eof(); entities.moveNext())
                if (entities.value("Valid").toBool())
                    m.list.push_back({entities.value("CountryCode").toString(), entities.value("Prefix").toString(),
                                      CorvelModule::GetDXCCName(entities.value("Prefix").toString())});
            // The base name stands for the database and the output file, and the expected text
            // also begins with it: this report's head takes its title from the output file's name.
            const QString file = QStringLiteral("arrl-%1-%2").arg(progress).arg(counteQSL);
            dao::Database work = workDatabase(qPrintable(file + ".mdb"));
            literalTable(work, m);
            Listing l;
            l.text = file + "\r\nDate: " + CorvelModule::ReportDateFormat(CorvelModule::ReportLocalNow(), QString()) +
                     "\r\nLog Filter: None\r\n\r\n";
            l.line(QStringLiteral("ARRL Entities worked or confirmed: ") + QString::number(countOf(work, false)));
            l.line(QStringLiteral("ARRL Entities confirmed:           ") + QString::number(countOf(work, true)));
            l.line(QString());
            l.line(QString());
            for (const auto& [h, w] : std::initializer_list<std::pair<const char*, int>>{
                     {"Prefix", 16}, {"Name", 50}, {"Callsign", 16}, {"Date & Time", 20}, {"Band", 8}, {"Mode", 8},
                     {"Card", 8}, {"LotW", 8}})
                l.column(QLatin1String(h), w);
            // Without eQSL counting the column is missing altogether, both here and in the rows
            // below.
            if (counteQSL)
                l.column("eQSL", 8);
            l.end();
            for (dao::Recordset row = sortedRows(work, "Prefix"); !row.eof(); row.moveNext()) {
                const QString status = row.value("Status").toString();
                // The form without progress lists confirmed entities only, though both counts
                // above are printed in either form.
                if (status != "C" && !progress)
                    continue;
                l.column(row.value("Prefix").toString(), 16);
                l.column(row.value("Name").toString(), 50);
                // An entity without a letter shows prefix and name only. Calling qsoColumns for it
                // would format a date that was never stored.
                if (!status.isEmpty()) {
                    l.qsoColumns(row);
                    l.column(row.value("LotWStatus").toString(), 8);
                    if (counteQSL)
                        l.column(row.value("eQSLstatus").toString(), 8);
                }
                l.end();
            }
            QString path = dir.file(file + ".txt");
            CorvelModule::GenerateARRLEntitiesReport(progress, path);
            // The file is read back through path after the call and compared as a whole; the trace
            // names which of the four runs failed.
            EXPECT_EQ(QString::fromUtf8(wazreports::readAll(path)), l.text) << qPrintable(file);
        }
    }
}

TEST_F(AwardListDifferential, SRROblastsInBothForms) {
    for (const bool submission : {false, true}) {
        LiteralMember m;
        m.addUnlisted = true;
        // Only cards confirm or request here, so the eQSL functions can stay unset. A LoTW "I"
        // still takes the W from an unconfirmed QSO.
        m.lotw = m.eqsl = false;
        // Maritime and aeronautical QSOs count for this award, unlike in most of the tests here.
        m.mobileTests = false;
        m.selector = [](const dao::Recordset& q) {
            if (!QStringList{"15", "54", "61", "126", "151"}.contains(GetQSOField(q, Item::DXCCID)))
                return false;
            // The period includes its first moment, 12 June 1991 at 0:00, and excludes the start
            // of the year 4000.
            const double begin = q.value("QSO_Begin").toDouble();
            return begin >= platform::ole::fromParts(1991, 6, 12) && begin < platform::ole::fromParts(4000, 1, 1);
        };
        m.code = [](const dao::Recordset& q) {
            // The length is judged on the whole text, so "M" and "MOS" are dropped. "ZK" becomes
            // "CT" before the find, and the QSOs of both codes compete for one row.
            const QString state = GetQSOField(q, Item::State).toUpper();
            return state.size() != 2 ? QString() : state == "ZK" ? QStringLiteral("CT") : state;
        };
        const QString name = submission ? QStringLiteral("SRR Russia Submission") : QStringLiteral("SRR Russia");
        dao::Database work = workDatabase(submission ? "srr-s.mdb" : "srr-p.mdb");
        literalTable(work, m);
        Listing l;
        l.text = header(name);
        // The submission has no line for worked oblasts; the confirmed count is printed in both
        // forms.
        if (!submission)
            l.line(QStringLiteral("Russian Oblasts worked or confirmed: ") + QString::number(countOf(work, false)));
        l.line(QStringLiteral("Russian Oblasts confirmed:           ") + QString::number(countOf(work, true)));
        l.line(QString());
        l.line(QString());
        if (submission) {
            l.column("Code", 16);
            l.column("Callsign", 16);
            l.column("Date & Time", 20);
        } else {
            for (const auto& [h, w] : std::initializer_list<std::pair<const char*, int>>{
                     {"Code", 16}, {"Oblast (Subyekt)", 64}, {"Callsign", 16}, {"Date & Time", 20}, {"Band", 8},
                     {"Mode", 8}, {"Card", 8}})
                l.column(QLatin1String(h), w);
        }
        l.end();
        l.line(QString());
        for (dao::Recordset row = sortedRows(work, "Code"); !row.eof(); row.moveNext()) {
            const QString status = row.value("Status").toString();
            // The submission prints confirmed rows with three columns. The progress form prints
            // each row, even one whose QSOs gave no letter, since such a row was added with
            // callsign and date.
            if (submission && status == "C") {
                l.column(row.value("Code").toString(), 16);
                l.column(row.value("Call").toString(), 16);
                l.column(CorvelModule::ReportDateFormat(row.value("Begin").toDouble(), " hh:nn"), 20);
                l.end();
            } else if (!submission) {
                l.column(row.value("Code").toString(), 16);
                // The oblast name is expected empty for each code here, which still takes up its
                // 64 characters.
                l.column(QString(), 64);
                l.qsoColumns(row);
                l.end();
            }
        }
        QString path = dir.file(submission ? "srr-s.txt" : "srr-p.txt");
        CorvelModule::GenerateOblastReport(submission, path);
        EXPECT_EQ(QString::fromUtf8(wazreports::readAll(path)), l.text) << submission;
    }
}

// The name of a code in its entity's Primary_<nnn>, found with the literal
// criteria (and in the "#" form the generated tables give a code of digits).
QString literalPrimaryName(const QString& entity, const QString& code) {
    dao::Database db = CorvelModule::GetPrimarySubdivisionDB();
    // The entity's number selects the table. A text that is not a number becomes 0, and the
    // hasTable test below then decides.
    const QString table = SubdivisionDatabaseModule::GetPrimaryTableName(static_cast<qint16>(entity.toInt()));
    // A blank code, a blank entity or an entity without a table gives an empty name rather than an
    // error on opening.
    if (code.trimmed().isEmpty() || entity.trimmed().isEmpty() || !db.hasTable(table))
        return QString();
    dao::Recordset rs = db.openRecordset(table);
    rs.findFirst(CorvelModule::CriteriaEquals("Code", code));
    // Only a code made of digits alone gets the second search. For "01" the finds are "01" and
    // then "#01"; for "AN" only the first is made.
    bool digits = !code.isEmpty();
    for (const QChar c : code)
        digits = digits && c.isDigit();
    // The plain code wins if it exists; the "#" form is tried only after the first find has
    // failed.
    if (rs.noMatch() && digits)
        rs.findFirst(CorvelModule::CriteriaEquals("Code", QLatin1Char('#') + code));
    // The name is copied out before the recordset is closed.
    const QString name = rs.noMatch() ? QString() : rs.value("Name").toString();
    rs.close();
    return name;
}

// The Belgian provinces in both forms and the Japanese prefectures, on the
// random log with Belgian and Japanese QSOs added.
TEST_F(AwardListDifferential, SubdivisionReports) {
    {
        QRandomGenerator random(2913);
        const auto pick = [&random](const QStringList& from) { return from.at(random.bounded(from.size())); };
        const QStringList entity = {"209", "339", "177", "192", "209", "339"};
        // "an" falls together with "AN", while " AN" with its blank stays a code of its own. "01"
        // and "#01" are one prefecture for Japan but two codes for Belgium.
        const QStringList states = {"AN", "an", "LG", "ZZ", "", " AN", "01", "#01", "13", "O'1", "10", "9", "  "};
        const QStringList card = {"", "", "Y", "N", "R", "I", "X", "S", "V"};
        const QStringList lotw = {"", "", "Y", "R", "I", "X", "S"};
        const QStringList eqsl = {"", "Y", "R", "I", "X", "V"};
        const QStringList sent = {"", "Y", "N", "R"};
        const QStringList calls = {"ON4AA", "JA1AA", "JA2BB/MM", "!ON5CC", "JD1DD"};
        dao::Recordset rs = db.openRecordset("QSOs");
        for (int i = 0; i < 2000; ++i) {
            rs.addNew();
            rs.setValue("Call", pick(calls));
            rs.setValue("DXCCID", pick(entity));
            rs.setValue("Band", random.bounded(2) ? QStringLiteral("20M") : QStringLiteral("40M"));
            rs.setValue("Mode", QStringLiteral("CW"));
            // Whole days from 1950 on without a time of day, so each of these QSOs begins at
            // midnight.
            rs.setValue("QSO_Begin", platform::ole::fromParts(1950, 1, 1) + random.bounded(75 * 365));
            rs.setValue("State", pick(states));
            rs.setValue("QSL_Rcvd", pick(card));
            rs.setValue("QSL_Sent", pick(sent));
            rs.setValue("APP_Varnoke_LotW_QSL_RCVD", pick(lotw));
            rs.setValue("APP_Varnoke_LotW_QSL_SENT", pick(sent));
            rs.setValue("APP_Varnoke_EQSL_QSL_RCVD", pick(eqsl));
            rs.setValue("APP_Varnoke_EQSL_QSL_SENT", pick(sent));
            rs.update();
        }
        rs.close();
        showLog();
    }
    // submission and japan are never both set in the list below: the prefectures have only the one
    // form.
    struct Form {
        const char* name;
        bool submission, japan;
    };
    for (const Form& f : {Form{"Worked All Belgian Provinces Award Progress", false, false},
                          Form{"Worked All Belgian Provinces Award Submission", true, false},
                          Form{"Worked All Japanese Prefectures", false, true}}) {
        SCOPED_TRACE(f.name);
        LiteralMember m;
        m.addUnlisted = true;
        // The Belgian forms take cards alone, the Japanese one cards, LoTW and eQSL. mobileTests
        // follows the same flag, so maritime QSOs count for Belgium only.
        m.lotw = m.eqsl = f.japan;
        m.mobileTests = f.japan;
        // Set for all three forms, but letterOf ignores letter and request while eqsl is false.
        // For Belgium they only fill a column of the work table that is not printed.
        m.eqslLetter = [](const dao::Recordset& q) { return GetQSOField(q, Item::APP_Varnoke_EQSL_QSL_RCVD).toUpper(); };
        m.eqslRequest = [](const dao::Recordset& q) { return CorvelModule::eQSLStatus(q); };
        m.eqslDetail = m.eqslRequest;
        const bool japan = f.japan;
        m.selector = [japan](const dao::Recordset& q) {
            // Japan takes three entities without any date limit; Belgium takes one entity from
            // 1900 up to, but not including, the year 4000.
            const QString entity = GetQSOField(q, Item::DXCCID);
            if (japan)
                return QStringList{"339", "177", "192"}.contains(entity);
            const double begin = q.value("QSO_Begin").toDouble();
            return entity == "209" && begin >= platform::ole::fromParts(1900, 1, 1) &&
                   begin < platform::ole::fromParts(4000, 1, 1);
        };
        m.code = [japan](const dao::Recordset& q) {
            // A Belgian code is kept as it is, so two blanks are not an empty text and get a row.
            // For Japan blanks are dropped, and a leading "#" is removed if something follows it:
            // "#01" joins "01", a lone "#" stays.
            QString state = GetQSOField(q, Item::State).toUpper();
            if (!japan)
                return state;
            if (state.trimmed().isEmpty())
                return QString();
            if (state.startsWith('#') && !state.mid(1).trimmed().isEmpty())
                state.remove(0, 1);
            return state;
        };
        dao::Database work = workDatabase(f.japan ? "waja.mdb" : f.submission ? "wabp-s.mdb" : "wabp-p.mdb");
        literalTable(work, m);
        Listing l;
        l.text = header(QLatin1String(f.name));
        const QString kind = f.japan ? QStringLiteral("Japanese Prefectures") : QStringLiteral("Belgian Provinces");
        if (!f.submission)
            l.line(kind + " worked or confirmed: " + QString::number(countOf(work, false)));
        l.line(kind + " confirmed:           " + QString::number(countOf(work, true)));
        l.line(QString());
        l.line(QString());
        l.column("Code", 16);
        if (!f.submission)
            l.column(f.japan ? "Prefecture" : "Province", f.japan ? 16 : 32);
        l.column("Callsign", 16);
        l.column("Date & Time", 20);
        if (!f.submission) {
            for (const char* h : {"Band", "Mode", "Card"})
                l.column(QLatin1String(h), 8);
            if (f.japan) {
                l.column("LotW", 8);
                l.column("eQSL", 8);
            }
        }
        l.end();
        // The Belgian forms have a blank line below the headings and the Japanese one has none.
        if (!f.japan)
            l.line(QString());
        for (dao::Recordset row = sortedRows(work, "Code"); !row.eof(); row.moveNext()) {
            const QString code = row.value("Code").toString();
            if (f.submission && row.value("Status").toString() == "C") {
                l.column(code, 16);
                l.column(row.value("Call").toString(), 16);
                l.column(CorvelModule::ReportDateFormat(row.value("Begin").toDouble(), " hh:nn"), 20);
                l.end();
            } else if (!f.submission) {
                l.column(code, 16);
                // The entity is the one of the QSO that made the row. Japan's three entities share
                // a row for an equal code, so the first of them met decides which table is
                // searched for the name.
                l.column(literalPrimaryName(row.value("Tag").toString(), code), f.japan ? 16 : 32);
                l.qsoColumns(row);
                if (f.japan) {
                    l.column(row.value("LotWStatus").toString(), 8);
                    l.column(row.value("eQSLstatus").toString(), 8);
                }
                l.end();
            }
        }
        QString path = dir.file(QLatin1String(f.japan ? "waja.txt" : f.submission ? "wabp-s.txt" : "wabp-p.txt"));
        if (f.japan)
            CorvelModule::GenerateWAJAReport(path);
        else
            CorvelModule::GenerateWABPReport(f.submission, path);
        EXPECT_EQ(QString::fromUtf8(wazreports::readAll(path)), l.text);
    }
}

TEST_F(AwardListDifferential, WAECountries) {
    // literalTable has one row for a code; this award needs one for each entry and band, as well
    // as regions and Club Log letters. The work table and the walk over the QSOs are therefore
    // written out here.
    dao::Database work = workDatabase("wae-work.mdb");
    dao::TableDef def = work.createTableDef("Work");
    for (const char* f : {"Code", "Region", "Prefix", "Name", "Band", "Call", "Mode"})
        def.appendField(dao::FieldInfo::make(QLatin1String(f), dao::FieldType::Memo));
    for (const char* f : {"Status", "QSLStatus", "LotWStatus", "eQSLstatus", "ClubLogstatus"})
        def.appendField(dao::FieldInfo::make(QLatin1String(f), dao::FieldType::Text, 1));
    // Index is the entry's place in the driver file, counted from 1, and Ord the band's place in
    // the band table. Together they restore the order of entries and bands after the sort by
    // prefix.
    def.appendField(dao::FieldInfo::make("Index", dao::FieldType::Integer));
    def.appendField(dao::FieldInfo::make("Ord", dao::FieldType::Integer));
    def.appendField(dao::FieldInfo::make("Begin", dao::FieldType::Date));
    work.appendTableDef(def);
    dao::Recordset table = work.openRecordset("Work");
    int entries = 0;
    for (const QString& line : CorvelModule::ReadTextLines(databases("WAE Report Driver.csv"))) {
        const QStringList f = line.split(QLatin1Char(','));
        // The text after the second comma is joined again, since a name may hold commas itself.
        // Its first word is the prefix and the remainder the name: "GM/S Shetland Islands" gives
        // "GM/S" and "Shetland Islands".
        const QString rest = f.mid(2).join(QLatin1Char(',')).trimmed();
        // Counted before use, so no entry has the number 0, which the listing below uses for "no
        // entry yet".
        ++entries;
        for (int b = 0; b < CorvelModule::BandTable().count(); ++b) {
            table.addNew();
            table.setValue("Index", entries);
            table.setValue("Ord", b);
            table.setValue("Code", f[0].trimmed());
            table.setValue("Region", f[1].trimmed());
            table.setValue("Prefix", rest.section(QLatin1Char(' '), 0, 0));
            table.setValue("Name", rest.section(QLatin1Char(' '), 1).trimmed());
            table.setValue("Band", CorvelModule::BandTable().rows[static_cast<size_t>(b)].BandName);
            table.setValue("Status", QString());
            table.update();
        }
    }
    // A clone is opened, sorted and opened again, so the sort applies to source and the display's
    // recordset stays as it was.
    dao::Recordset q = CorvelModule::LogDisplayRecordset().clone().openRecordset();
    q.setSort("QSO_Begin DESC");
    dao::Recordset source = q.openRecordset();
    for (; !source.eof(); source.moveNext()) {
        const QString call = GetQSOField(source, Item::Call);
        if (CorvelModule::IgnoreQSO(call) || CorvelModule::MaritimeQSO(call) || CorvelModule::AeronauticalQSO(call))
            continue;
        // The region is read for six entities only and stays empty for the others. A QSO of entity
        // 230 with region "IT9" thus still finds the row of 230, whose region is empty.
        QString code = GetQSOField(source, Item::DXCCID), region;
        if (QStringList{"296", "206", "248", "259", "390", "279"}.contains(code))
            region = GetQSOField(source, Item::APP_Varnoke_REGION).toUpper();
        if (code == "296" && region == "YU8") {
            // Region YU8 of entity 296 counts as entity 522 with no region. The region was raised
            // to capitals before, so the log's "yu8" comes here too.
            code = "522";
            region.clear();
        } else if (code == "279" && region.size() > 4 && region.endsWith("-SLD")) {
            // Any longer text ending in "-SLD" means the same entry: "Unst-SLD" becomes "GM/S". A
            // bare "-SLD" is left as it is.
            region = "GM/S";
        }
        // Code, region and band must all fit, so a QSO on a band without a row finds nothing and
        // is passed over.
        table.findFirst(CorvelModule::CriteriaEquals("Code", code) + " AND " + CorvelModule::CriteriaEquals("Region", region) +
                        " AND " + CorvelModule::CriteriaEquals("Band", GetQSOField(source, Item::Band)));
        if (table.noMatch() || table.value("Status").toString() == "C")
            continue;
        const QString card = GetQSOField(source, Item::QSL_Rcvd).toUpper();
        const QString lotw = GetQSOField(source, Item::APP_Varnoke_LotW_QSL_RCVD).toUpper();
        const QString eqsl = GetQSOField(source, Item::APP_Varnoke_EQSL_QSL_RCVD).toUpper();
        const QString club = GetQSOField(source, Item::APP_Varnoke_ClubLog_QSL_Rcvd).toUpper();
        const bool ag = GetQSOField(source, Item::APP_Varnoke_EQSL_MEMBER).toUpper() == "A";
        // An eQSL confirms only for a member marked "A", and Club Log only with "Y". A request
        // counts from the card alone. An "I" from any of the four rules out an unconfirmed QSO;
        // "X" does so only when card, LoTW and Club Log all have it, and eQSL too if the member is
        // "A".
        QString letter;
        if (QStringList{"Y", "S", "E", "B", "M", "V"}.contains(card) || QStringList{"Y", "S", "V"}.contains(lotw) ||
            (ag && QStringList{"Y", "S", "V"}.contains(eqsl)) || club == "Y")
            letter = "C";
        else if (CorvelModule::QSLStatus(source) == "R")
            letter = "R";
        else if (card != "I" && lotw != "I" && eqsl != "I" && club != "I" &&
                 !(card == "X" && lotw == "X" && (eqsl == "X" || !ag) && club == "X"))
            letter = "W";
        // An empty letter has rank 0 and never passes this test, so no row is opened for a QSO
        // that cannot count.
        if (rankOf(letter) <= rankOf(table.value("Status").toString()))
            continue;
        table.edit();
        table.setValue("Status", letter);
        table.setValue("Call", call);
        table.setValue("Begin", source.value("QSO_Begin"));
        table.setValue("Mode", GetQSOField(source, Item::Mode));
        table.setValue("QSLStatus", CorvelModule::QSLStatus(source));
        table.setValue("LotWStatus", CorvelModule::LotWStatus(source));
        table.setValue("eQSLstatus", CorvelModule::eQSLStatus(source));
        table.setValue("ClubLogstatus", CorvelModule::ClubLogStatus(source));
        table.update();
    }
    // One place for each entry, with place 0 unused because Index starts at 1.
    std::vector<int> state(static_cast<size_t>(entries) + 1, 0);
    for (dao::Recordset row = work.openRecordset("Work"); !row.eof(); row.moveNext()) {
        const QString status = row.value("Status").toString();
        int& s = state[static_cast<size_t>(static_cast<int>(row.value("Index").toDouble()))];
        // Reduces an entry's bands to its best: 2 if any band is confirmed, 1 if one is only
        // worked, 0 if none. A value never drops, so W after C leaves 2 and W, C, W ends at 2 as
        // well.
        s = status == "C" ? 2 : !status.isEmpty() && s == 0 ? 1 : s;
    }
    Listing l;
    l.text = header("Worked All WAE Countries");
    l.line(QStringLiteral("WAE Countries                      ") + QString::number(entries));
    l.line(QStringLiteral("WAE Countries worked or confirmed: ") +
           QString::number(std::count_if(state.begin(), state.end(), [](int s) { return s > 0; })));
    l.line(QStringLiteral("WAE Countries confirmed:           ") + QString::number(std::count(state.begin(), state.end(), 2)));
    l.line(QString());
    l.line(QString());
    for (const auto& [h, w] : std::initializer_list<std::pair<const char*, int>>{
             {"Prefix", 16}, {"Name", 50}, {"Callsign", 16}, {"Date & Time", 20}, {"Band", 8}, {"Mode", 8}, {"Card", 8},
             {"LotW", 8}, {"eQSL", 8}, {"Club Log", 10}, {"Cfmd", 8}, {"Band Points", 16}})
        l.column(QLatin1String(h), w);
    l.end();
    // Index 0 belongs to no entry, so the first row starts a new one. printed begins as true so
    // that this first change does not print an entry before it.
    int index = 0, bands = 0, points = 0;
    bool printed = true;
    QString prefix, name;
    // Sorting by Index after Prefix keeps the bands of one entry together even when two entries
    // have the same prefix.
    for (dao::Recordset row = sortedRows(work, "Prefix, Index, Ord"); !row.eof(); row.moveNext()) {
        if (static_cast<int>(row.value("Index").toDouble()) != index) {
            // The entry just left had no worked band, so it gets its line with prefix and name
            // now. Whether that is so is known only when the next entry begins.
            if (!printed) {
                l.column(prefix, 16);
                l.column(name, 50);
                l.end();
            }
            l.line(QString());
            index = static_cast<int>(row.value("Index").toDouble());
            prefix = row.value("Prefix").toString().toUpper();
            name = row.value("Name").toString();
            printed = false;
            bands = 0;
        }
        const QString status = row.value("Status").toString();
        // A band without a letter prints nothing and leaves printed as it was.
        if (status.isEmpty())
            continue;
        printed = true;
        l.column(prefix, 16);
        l.column(name, 50);
        l.qsoColumns(row);
        l.column(row.value("LotWStatus").toString(), 8);
        l.column(row.value("eQSLstatus").toString(), 8);
        l.column(row.value("ClubLogstatus").toString(), 10);
        // Each confirmed band gets a "Y", but only an entry's first five score. With seven
        // confirmed bands the entry shows seven times "Y" and adds 5 points.
        if (status == "C") {
            l.column("Y", 8);
            if (++bands <= 5) {
                l.column("1", 16);
                ++points;
            }
        }
        l.end();
    }
    // No further row follows the last entry to trigger the change above, so an unworked last entry
    // is printed here.
    if (!printed) {
        l.column(prefix, 16);
        l.column(name, 50);
        l.end();
    }
    l.line(QString());
    l.line(QString());
    l.line(QStringLiteral("WAE Band Points: ") + QString::number(points));
    l.line(QString());
    l.line(QString());
    EXPECT_GT(points, 20);
    EXPECT_EQ(report(CorvelModule::GenerateWAEReport, "wae.txt"), l.text);
}

TEST_F(AwardListDifferential, CQCountries) {
    dao::Database work = workDatabase("cq-work.mdb");
    dao::TableDef def = work.createTableDef("Work");
    for (const char* f : {"Code", "Region", "Prefix", "Name", "Call", "Band", "Mode"})
        def.appendField(dao::FieldInfo::make(QLatin1String(f), dao::FieldType::Memo));
    // WillQSL is specific to this award: it records whether a QSL may be expected for a QSO that
    // is merely worked, and the walk uses it to choose between such QSOs.
    for (const char* f : {"Status", "QSLStatus", "LotWStatus", "eQSLstatus", "WillQSL"})
        def.appendField(dao::FieldInfo::make(QLatin1String(f), dao::FieldType::Text, 1));
    def.appendField(dao::FieldInfo::make("Begin", dao::FieldType::Date));
    work.appendTableDef(def);
    dao::Recordset table = work.openRecordset("Work");
    // Both kinds of rows go through this one function. Status and WillQSL are set to an empty
    // text, which the rules below take as "nothing worked yet".
    const auto addRow = [&table](const QString& code, const QString& region, const QString& prefix, const QString& name) {
        table.addNew();
        table.setValue("Code", code);
        table.setValue("Region", region);
        table.setValue("Prefix", prefix);
        table.setValue("Name", name);
        table.setValue("Status", QString());
        table.setValue("WillQSL", QString());
        table.update();
    };
    // Regions that are in use and count for CQ get a row with the number of their entity and their
    // own code, which also serves as the prefix.
    for (qint16 i = 0; i <= 99; ++i) {
        const RegionModule::RegionInfo r = RegionModule::GetRegionInfo(i);
        if (r.InUse && r.CQ)
            addRow(QString::number(r.DXCCID), r.Code, r.Code, r.Name);
    }
    // Valid entities follow with an empty region, so a QSO without a region finds the entity's row
    // and one with a region does not.
    for (dao::Recordset e = CorvelModule::GetProgressRecordset().openRecordset(); !e.eof(); e.moveNext())
        if (e.value("Valid").toBool())
            addRow(e.value("CountryCode").toString(), QString(), e.value("Prefix").toString(),
                   CorvelModule::GetDXCCName(e.value("Prefix").toString()));
    dao::Recordset shown = CorvelModule::LogDisplayRecordset().clone();
    shown.setSort("QSO_Begin DESC");
    for (dao::Recordset q = shown.openRecordset(); !q.eof(); q.moveNext()) {
        const QString call = GetQSOField(q, Item::Call);
        if (CorvelModule::IgnoreQSO(call) || CorvelModule::MaritimeQSO(call) || CorvelModule::AeronauticalQSO(call))
            continue;
        // The region is kept for each entity here, unlike in the WAE test. A QSO of entity 230
        // with region "TA1" looks for just that pair and is dropped if no row has it.
        QString region = GetQSOField(q, Item::APP_Varnoke_REGION).toUpper();
        if (region.size() > 4 && region.endsWith("-SLD"))
            region = "GM/S";
        table.findFirst(CorvelModule::CriteriaEquals("Code", GetQSOField(q, Item::DXCCID)) + " AND " +
                        CorvelModule::CriteriaEquals("Region", region));
        if (table.noMatch())
            continue;
        // The row's standing before this QSO; the rules below compare with it until the row is
        // rewritten.
        const QString status = table.value("Status").toString();
        if (status == "C")
            continue;
        const QString card = GetQSOField(q, Item::QSL_Rcvd).toUpper();
        const QString eqsl = GetQSOField(q, Item::APP_Varnoke_EQSL_QSL_RCVD).toUpper();
        const bool ag = GetQSOField(q, Item::APP_Varnoke_EQSL_MEMBER).toUpper() == "A";
        // Anything but "N" in QSL_Sent, an empty text included, counts as willing to send a QSL.
        const bool send = GetQSOField(q, Item::QSL_Sent).toUpper() != "N";
        // An "I" on card or eQSL drops the QSO before its confirmations are looked at: card "Y"
        // with eQSL "I" is no confirmation here, whereas letterOf would give C.
        if (card == "I" || eqsl == "I")
            continue;
        // The letter starts as W and rises to C through a card, through an eQSL "Y" of a member
        // marked "A", or through an eQSL "V" from anyone. LoTW has no part in it. A row already at
        // R can be replaced by a C only.
        QString letter = "W", willQSL = table.value("WillQSL").toString();
        if (QStringList{"Y", "S", "E", "B", "M", "V"}.contains(card) || (eqsl == "Y" && ag) || eqsl == "V")
            letter = "C";
        else if (status == "R")
            continue;
        else if (CorvelModule::QSLStatus(q) == "R" || (ag && CorvelModule::eQSLStatus(q) == "R"))
            letter = "R";
        // A worked QSO may replace another worked one only if the row has no WillQSL and this QSO
        // has a QSL to come. If the newest W was marked "N" for sending and the next is not, the
        // second takes the row with "Y", and after that no further W does.
        if (letter == "W") {
            if (status == "W" && willQSL.isEmpty() && send)
                willQSL = "Y";
            else if (status.isEmpty())
                willQSL = send ? "Y" : "";
            else
                continue;
        }
        table.edit();
        table.setValue("Status", letter);
        table.setValue("WillQSL", willQSL);
        table.setValue("Call", call);
        table.setValue("Begin", q.value("QSO_Begin"));
        table.setValue("Band", GetQSOField(q, Item::Band));
        table.setValue("Mode", GetQSOField(q, Item::Mode));
        table.setValue("QSLStatus", CorvelModule::QSLStatus(q));
        table.setValue("LotWStatus", CorvelModule::LotWStatus(q));
        // The eQSL status is kept for confirmed rows and for members marked "A"; otherwise the
        // column stays empty.
        table.setValue("eQSLstatus", letter == "C" || ag ? CorvelModule::eQSLStatus(q) : QString());
        table.update();
    }
    Listing l;
    l.text = header("Worked All CQ Countries");
    l.line(QStringLiteral("CQ Countries worked or confirmed: ") + QString::number(countOf(work, false)));
    l.line(QStringLiteral("CQ Countries confirmed:           ") + QString::number(countOf(work, true)));
    l.line(QString());
    l.line(QString());
    for (const auto& [h, w] : std::initializer_list<std::pair<const char*, int>>{
             {"Prefix", 16}, {"Name", 50}, {"Callsign", 16}, {"Date & Time", 20}, {"Band", 8}, {"Mode", 8}, {"Card", 8}})
        l.column(QLatin1String(h), w);
    // Completes the heading line, since line() adds its text behind the columns already written
    // and then ends the line.
    l.line("   eQSL-AG");
    for (dao::Recordset row = sortedRows(work, "Prefix"); !row.eof(); row.moveNext()) {
        l.column(row.value("Prefix").toString(), 16);
        l.column(row.value("Name").toString(), 50);
        // All rows are listed, those without a QSO as prefix and name alone.
        if (!row.value("Status").toString().isEmpty()) {
            l.column(row.value("Call").toString(), 16);
            l.column(CorvelModule::ReportDateFormat(row.value("Begin").toDouble(), " hh:nn"), 20);
            l.column(row.value("Band").toString(), 8);
            l.column(row.value("Mode").toString(), 8);
            // Card and eQSL are shown through ConfirmedStatus and not as the raw letter, which is
            // why qsoColumns cannot be used in this report.
            l.column(CorvelModule::ConfirmedStatus(row.value("QSLStatus").toString()), 8);
            // Nine blanks and then the status without padding, so the line ends right behind it.
            l.out << QString(9, QLatin1Char(' ')) << CorvelModule::ConfirmedStatus(row.value("eQSLstatus").toString());
        }
        l.end();
    }
    EXPECT_GT(countOf(work, true), 5);
    EXPECT_EQ(report(CorvelModule::GenerateCQDXReport, "cq.txt"), l.text);
}

// Worked All Britain, Holyland and the French departments, on the random
// log with British, Israeli, French and Corsican QSOs added: cards only, a
// LoTW "I" still unusable, codes with blanks and apostrophes.
TEST_F(AwardListDifferential, AreaReports) {
    addRandomQSOs(3016, 3000, {"G4AA", "4X4BB", "F5CC", "TK5DD", "!G4EE", "F5FF/MM", "GM4GG/AM"},
                  [](dao::Recordset& rs, QRandomGenerator& random) {
                      // Entity 336 is drawn twice as often as the others, which gives Holyland's
                      // period test enough cases. Entities 291 and 22 belong to none of the three
                      // awards.
                      const QStringList entity = {"223", "294", "265", "279", "106", "122",
                                                  "336", "336", "227", "214", "291", "22"};
                      // "sk01" joins "SK01" once raised to capitals, while " SK01" keeps its blank
                      // and stays apart. The list also has a text of blanks only and one that is
                      // empty.
                      const QStringList regions = {"SK01", "sk01", " SK01", "NT22", "GM/S", "O'1",
                                                   "  ",   "",     "TA",    "ha",   "HA",   "TA "};
                      const QStringList states = {"75", "13", "2A", "2a", "99", "", "  ", "O'1", "#01", "01"};
                      rs.setValue("DXCCID", pick(random, entity));
                      // Around Holyland's first day, to the minute.
                      rs.setValue("QSO_Begin", platform::ole::fromParts(1991, 12, 31) +
                                                   random.bounded(3 * 24 * 60) / (24.0 * 60) +
                                                   (random.bounded(3) == 0 ? 0 : random.bounded(30 * 365) - 10 * 365));
                      rs.setValue("APP_Varnoke_REGION", pick(random, regions));
                      rs.setValue("State", pick(random, states));
                  });
    // The numeric values also go into the names of the work databases and the output files,
    // keeping the three runs apart.
    enum Kind { WAB, Holyland, DDFM };
    struct Form {
        Kind kind;
        const char* name;
        const char* label;
        // The length of the longer label, to which the shorter is padded: "Holyland Areas" has 14
        // characters and " worked or confirmed: " has 22, which makes 36.
        int labelWidth;
        void (*generate)(QString&);
    };
    for (const Form& f : {Form{WAB, "Worked All Britain", "Worked All Britain Areas", 46, CorvelModule::GenerateWABReport},
                          Form{Holyland, "Holyland", "Holyland Areas", 36, CorvelModule::GenerateHolylandReport},
                          Form{DDFM, "Worked All French Departments", "French Departments", 40,
                               CorvelModule::GenerateDDFMReport}}) {
        SCOPED_TRACE(f.name);
        LiteralMember m;
        m.addUnlisted = true;
        // With both off, the defaults for the eQSL functions can stay empty, since letterOf never
        // reaches them.
        m.lotw = m.eqsl = false;
        // A local copy that the lambdas can capture by value.
        const Kind kind = f.kind;
        m.selector = [kind](const dao::Recordset& q) {
            // Britain takes seven entities and France two, neither with a date limit. Holyland
            // takes one entity from 1 January 1992 at 0:00, with no upper limit.
            const QString entity = GetQSOField(q, Item::DXCCID);
            if (kind == WAB)
                return QStringList{"223", "294", "265", "122", "106", "114", "279"}.contains(entity);
            if (kind == DDFM)
                return entity == "227" || entity == "214";
            return entity == "336" && q.value("QSO_Begin").toDouble() >= platform::ole::fromParts(1992, 1, 1);
        };
        m.code = [kind](const dao::Recordset& q) {
            // The French code comes from State and the other two from the region. Only a text of
            // nothing but blanks is dropped; others keep their blanks.
            const QString code = GetQSOField(q, kind == DDFM ? Item::State : Item::APP_Varnoke_REGION).toUpper();
            return code.trimmed().isEmpty() ? QString() : code;
        };
        // A British area counts once for each entity, so the find asks for Tag as well: SK01
        // worked in 223 and in 294 gives two rows. This works because the Tag is stored when the
        // row is made and not changed afterwards.
        if (kind == WAB)
            m.criteria = [](const dao::Recordset& q, const QString& code) {
                return CorvelModule::CriteriaEquals("Tag", GetQSOField(q, Item::DXCCID)) + " AND " +
                       CorvelModule::CriteriaEquals("Code", code);
            };
        dao::Database work = workDatabase(qPrintable(QStringLiteral("area-%1.mdb").arg(int(kind))));
        literalTable(work, m);
        Listing l;
        l.text = header(QLatin1String(f.name));
        l.line(QString(QLatin1String(f.label) + " worked or confirmed: ").leftJustified(f.labelWidth) +
               QString::number(countOf(work, false)));
        l.line(QString(QLatin1String(f.label) + " confirmed: ").leftJustified(f.labelWidth) +
               QString::number(countOf(work, true)));
        l.line(QString());
        l.line(QString());
        if (kind == WAB)
            l.column("Country", 32);
        l.column(kind == DDFM ? "Code" : "Area", 16);
        if (kind == DDFM)
            l.column("Department", 64);
        for (const auto& [h, w] : std::initializer_list<std::pair<const char*, int>>{
                 {"Callsign", 16}, {"Date & Time", 20}, {"Band", 8}, {"Mode", 8}, {"Card", 8}})
            l.column(QLatin1String(h), w);
        l.end();
        // Britain can hold the same code several times, so the Tag settles the order of those
        // rows.
        for (dao::Recordset row = sortedRows(work, kind == WAB ? "Code, Tag" : "Code"); !row.eof(); row.moveNext()) {
            const QString code = row.value("Code").toString();
            if (kind == WAB)
                l.column(CorvelModule::GetDXCCEntity(row.value("Tag").toString()), 32);
            l.column(code, 16);
            if (kind == DDFM)
                l.column(literalPrimaryName(row.value("Tag").toString(), code), 64);
            // Each row was added by a QSO, as this member lists no codes beforehand. Callsign and
            // date are therefore present even where the Status is empty.
            l.qsoColumns(row);
            l.end();
        }
        EXPECT_GT(countOf(work, true), 3);
        QString path = dir.file(QStringLiteral("area-%1.txt").arg(int(kind)));
        f.generate(path);
        EXPECT_EQ(QString::fromUtf8(wazreports::readAll(path)), l.text);
    }
}

// The name of "#" and the code in the entity's Secondary_<nnn>, letter case
// counting: each row the find meets is tested in turn.
QString literalSecondaryName(const QString& entity, const QString& code) {
    dao::Database db = CorvelModule::GetSecondarySubdivisionDB();
    const QString table = SubdivisionDatabaseModule::GetSecondaryTableName(static_cast<qint16>(entity.toInt()));
    // Only the entity and its table are tested. A blank code is not refused, it simply has to be
    // found behind the "#".
    if (entity.trimmed().isEmpty() || !db.hasTable(table))
        return QString();
    dao::Recordset rs = db.openRecordset(table);
    // The "#" is put before each code here, not just after a failed first find as in
    // literalPrimaryName.
    const QString wanted = QLatin1Char('#') + code;
    QString name;
    // The layer's find may stop at a row that differs only in letter case, which the QString
    // comparison rejects. The search then goes on with findNext until a row fits exactly or none
    // is left, in which case the name stays empty.
    for (rs.findFirst(CorvelModule::CriteriaEquals("Code", wanted)); !rs.noMatch();
         rs.findNext(CorvelModule::CriteriaEquals("Code", wanted)))
        if (rs.value("Code").toString() == wanted) {
            name = rs.value("Name").toString();
            break;
        }
    rs.close();
    return name;
}

// The Japanese city, gun and All Japan reports on the random log with
// Japanese, Ogasawara and Minami Torishima QSOs added, and the operator's
// table of deleted areas: a work table through the layer, each QSO's
// validity asked of the table, the invalid-entry rule, the three counts.
TEST_F(AwardListDifferential, JapaneseAreaReports) {
    // The order matters: the state is reset, the table of deleted areas is written through a
    // separate handle and closed, and only then are the databases opened again for the lookups and
    // the reports.
    CorvelModule::ResetSubdivisionDatabasesState();
    {
        dao::Database secondary = dao::Engine::instance().openDatabase(databases("SecondarySubdivisionDatabase.mdb"));
        dao::TableDef t = secondary.createTableDef("DeletedSecondary_339");
        t.appendField(dao::FieldInfo::make("Code", dao::FieldType::Memo));
        t.appendField(dao::FieldInfo::make("Date", dao::FieldType::Memo));
        secondary.appendTableDef(t);
        dao::Recordset rs = secondary.openRecordset("DeletedSecondary_339");
        // "0101" is entered with two dates, so the validity test also meets a code that occurs
        // more than once.
        for (const auto& [code, date] : {std::pair<const char*, const char*>{"0101", "2001-01-01"}, {"0101", "2005-03-01"},
                                         {"0102", "1980-06-30"}, {"01001", "1984-01-01"}, {"100101", "2010-10-10"}}) {
            rs.addNew();
            rs.setValue("Code", QString::fromLatin1(code));
            rs.setValue("Date", QString::fromLatin1(date));
            rs.update();
        }
        rs.close();
        secondary.close();
    }
    CorvelModule::OpenSubdivisionDatabases(databases("PrimarySubdivisionDatabase.mdb"),
                                           databases("SecondarySubdivisionDatabase.mdb"));
    addRandomQSOs(4120, 3000, {"JA1AA", "JA8BB", "JD1CC", "!JA1DD", "JA2EE/MM"},
                  [](dao::Recordset& rs, QRandomGenerator& random) {
                      const QStringList entity = {"339", "339", "339", "177", "192", "291"};
                      // "100101" and "100123" are the ends of the range the city rule leaves
                      // whole, "100124" lies just above it, "12345A" is no number, and "010" is
                      // too short for all three awards.
                      const QStringList counties = {"0101",  " 0101 ", "0102", "010101", "100101", "100123",
                                                    "100124", "12345A", "01001", "01001 ", "1001",  "010",
                                                    "0100101", "O'01",  "",      "  ",     "0102a"};
                      rs.setValue("DXCCID", pick(random, entity));
                      rs.setValue("QSO_Begin", platform::ole::fromParts(1985, 1, 1) + random.bounded(35 * 365) +
                                                   random.bounded(24 * 60) / (24.0 * 60));
                      rs.setValue("CNTY", pick(random, counties));
                  });
    enum Kind { Cities, Guns, AllJapan };
    // areas goes into the labels of the counts and heading names the third column; for All Japan
    // the two differ.
    struct Form {
        Kind kind;
        const char* name;
        const char* areas;
        const char* heading;
        void (*generate)(QString&);
    };
    for (const Form& f : {Form{Cities, "Japan Century Cities", "Cities", "City", CorvelModule::GenerateJCCReport},
                          Form{Guns, "Japan Century Guns", "Guns", "Gun", CorvelModule::GenerateJCGReport},
                          Form{AllJapan, "All Japan", "Cities, Guns, and Ku", "City, Gun, Ku",
                               CorvelModule::GenerateAJAReport}}) {
        SCOPED_TRACE(f.name);
        LiteralMember m;
        // letterOf needs these two because eqsl keeps its default of true. eqslDetail stays unset,
        // as this test fills its work table itself.
        m.eqslLetter = [](const dao::Recordset& q) { return GetQSOField(q, Item::APP_Varnoke_EQSL_QSL_RCVD).toUpper(); };
        m.eqslRequest = [](const dao::Recordset& q) { return CorvelModule::eQSLStatus(q); };
        dao::Database work = workDatabase(qPrintable(QStringLiteral("japan-%1.mdb").arg(int(f.kind))));
        dao::TableDef def = work.createTableDef("Work");
        for (const char* field : {"Code", "Tag", "Call", "Band", "Mode"})
            def.appendField(dao::FieldInfo::make(QLatin1String(field), dao::FieldType::Memo));
        for (const char* field : {"Status", "Invalid", "QSLStatus", "LotWStatus", "eQSLstatus"})
            def.appendField(dao::FieldInfo::make(QLatin1String(field), dao::FieldType::Text, 1));
        def.appendField(dao::FieldInfo::make("Begin", dao::FieldType::Date));
        work.appendTableDef(def);
        dao::Recordset table = work.openRecordset("Work");
        dao::Recordset shown = CorvelModule::LogDisplayRecordset().clone();
        shown.setSort("QSO_Begin DESC");
        for (dao::Recordset q = shown.openRecordset(); !q.eof(); q.moveNext()) {
            const QString call = GetQSOField(q, Item::Call);
            if (CorvelModule::IgnoreQSO(call) || CorvelModule::MaritimeQSO(call) || CorvelModule::AeronauticalQSO(call))
                continue;
            if (!QStringList{"339", "177", "192"}.contains(GetQSOField(q, Item::DXCCID)))
                continue;
            QString code = GetQSOField(q, Item::CNTY).toUpper();
            // Cities are trimmed first. Six characters outside 100101 to 100123 are cut to the
            // first four: "010101" becomes "0101", "100124" becomes "1001" and "12345A", which
            // reads as 0, becomes "1234". "100101" stays whole, and other lengths than four and
            // six are dropped.
            if (f.kind == Cities) {
                code = code.trimmed();
                if (code.size() == 6 && (code.toInt() < 100101 || code.toInt() > 100123))
                    code = code.left(4);
                if (code.size() != 4 && code.size() != 6)
                    continue;
            } else if (f.kind == Guns ? code.trimmed().size() != 5 : code.trimmed().size() <= 3) {
                // Guns need five characters without the outer blanks and All Japan more than
                // three. Only the length is judged on the trimmed text; the code keeps its blanks.
                continue;
            }
            // Validity is asked of entity 339's table even for QSOs of 177 and 192. Only a result
            // of exactly 1 counts as invalid.
            const bool invalid =
                CorvelModule::IsInvalidSecondarySubdivision(339, code, GetQSOField(q, Item::QSO_Begin)) == 1;
            const QString letter = letterOf(q, m);
            table.findFirst(CorvelModule::CriteriaEquals("Code", code));
            // The first QSO of a code makes the row whatever its letter or validity, so a row may
            // begin as invalid and be put right by an older QSO.
            if (table.noMatch()) {
                table.addNew();
                table.setValue("Code", code);
                table.setValue("Tag", GetQSOField(q, Item::DXCCID));
            } else if (table.value("Invalid").toString().isEmpty()) {
                // A valid row never gives way to an invalid QSO, not even to a confirmed one. A
                // valid QSO must have a higher letter.
                if (invalid || rankOf(letter) <= rankOf(table.value("Status").toString()))
                    continue;
                table.edit();
            } else {
                // An invalid row is replaced by the next QSO that has any letter, whatever its
                // rank. A valid W thus displaces an invalid C, and an invalid W does so too.
                if (letter.isEmpty())
                    continue;
                table.edit();
            }
            table.setValue("Status", letter);
            // Written on each change, so a valid QSO that takes over an invalid row also clears
            // its mark.
            table.setValue("Invalid", invalid ? QStringLiteral("Y") : QString());
            table.setValue("Call", call);
            table.setValue("Begin", q.value("QSO_Begin"));
            table.setValue("Band", GetQSOField(q, Item::Band));
            table.setValue("Mode", GetQSOField(q, Item::Mode));
            table.setValue("QSLStatus", CorvelModule::QSLStatus(q));
            table.setValue("LotWStatus", CorvelModule::LotWStatus(q));
            table.setValue("eQSLstatus", CorvelModule::eQSLStatus(q));
            table.update();
        }
        int valid = 0, confirmed = 0, invalidAreas = 0;
        for (dao::Recordset row = work.openRecordset("Work"); !row.eof(); row.moveNext()) {
            const bool y = row.value("Invalid").toString() == "Y";
            // Here each row that is not invalid counts as worked, even with an empty Status, which
            // is why countOf is not used. Confirmed areas are counted among the valid rows only.
            valid += !y;
            invalidAreas += y;
            confirmed += !y && row.value("Status").toString() == "C";
        }
        const QString areas = QLatin1String(f.areas);
        // The longest label sets the width: "Invalid Japanese " has 17 characters and " worked or
        // confirmed: " has 22, together 39, plus the name of the areas. "Cities" makes it 45.
        const int width = 39 + static_cast<int>(areas.size());
        Listing l;
        // Takes off the head's final blank line so that the database version follows the filter
        // line directly, and then puts a blank line behind it.
        l.text = header(QLatin1String(f.name)).chopped(2) + "Secondary Subdivision Database version " +
                 CorvelModule::GetSecondarySubdivisionDatabaseVersion() + "\r\n\r\n";
        l.line(QString("Valid Japanese " + areas + " worked or confirmed: ").leftJustified(width) + QString::number(valid));
        l.line(QString("Valid Japanese " + areas + " confirmed: ").leftJustified(width) + QString::number(confirmed));
        l.line(QString("Invalid Japanese " + areas + " worked or confirmed: ").leftJustified(width) +
               QString::number(invalidAreas));
        l.line(QString());
        l.line(QString());
        for (const auto& [h, w] : std::initializer_list<std::pair<QString, int>>{
                 {"Code", 16}, {"Prefecture", 16}, {QLatin1String(f.heading), 32}, {"Callsign", 16}, {"Date & Time", 20},
                 {"Band", 8}, {"Mode", 8}, {"Invalid", 9}, {"Card", 8}, {"LotW", 8}, {"eQSL", 8}})
            l.column(h, w);
        l.end();
        for (dao::Recordset row = sortedRows(work, "Code"); !row.eof(); row.moveNext()) {
            const QString code = row.value("Code").toString(), entity = row.value("Tag").toString();
            l.column(code, 16);
            // The first two characters of an area code are its prefecture, so "0101" asks for "01"
            // and then "#01". A code kept with a leading blank asks with that blank.
            l.column(literalPrimaryName(entity, code.left(2)), 16);
            l.column(literalSecondaryName(entity, code), 32);
            l.column(row.value("Call").toString(), 16);
            l.column(CorvelModule::ReportDateFormat(row.value("Begin").toDouble(), " hh:nn"), 20);
            l.column(row.value("Band").toString(), 8);
            l.column(row.value("Mode").toString(), 8);
            l.column(row.value("Invalid").toString(), 9);
            l.column(row.value("QSLStatus").toString(), 8);
            l.column(row.value("LotWStatus").toString(), 8);
            l.column(row.value("eQSLstatus").toString(), 8);
            l.end();
        }
        // Without an invalid area the replacement rules above would go untested, so the log must
        // yield at least one.
        EXPECT_GT(invalidAreas, 0);
        EXPECT_GT(confirmed, 0);
        QString path = dir.file(QStringLiteral("japan-%1.txt").arg(int(f.kind)));
        f.generate(path);
        EXPECT_EQ(QString::fromUtf8(wazreports::readAll(path)), l.text);
    }
}

// The YASME operations report against its literal walk: the log sorted by
// callsign, each QSO's operations found among every row of the operator's
// table in stored order, dates read as yyyy-mm-dd with PRESENT (today, UTC)
// and empty bounds, and the entries listed in the order they were made.
TEST_F(AwardListDifferential, YASMEOperations) {
    // Covers repeated callsigns in either letter case, empty bounds, PRESENT on each side, a start
    // and an end that are no dates, and a period of a single day.
    const std::tuple<const char*, const char*, const char*> operations[] = {
        {"VP2VAA", "2010-01-01", "2010-12-31"}, {"vp2vaa", "2015-06-01", "2016-06-01"}, {"VP2VBB", "", ""},
        {"3D2CC", "2020-01-01", "present"},     {"T30DD", "PRESENT", ""},               {"ZZ1EE", "2019-13-45", "2020-01-01"},
        {"W1AW", "2000-01-01", "not a date"},   {"3D2CC", "1990-01-01", "1999-12-31"},  {"A35FF", "2026-12-28", "2026-12-28"}};
    {
        dao::Database yasme = dao::Engine::instance().createDatabase(databases("YASME.mdb"));
        // Dates are stored as text, so that PRESENT, an empty bound or a malformed date can stand
        // in the table at all.
        for (const auto& [name, fields] :
             {std::pair<const char*, QStringList>{"Settings", {"Name", "Value"}}, {"Callsigns", {"Callsign", "StartDate", "EndDate"}}}) {
            dao::TableDef t = yasme.createTableDef(QLatin1String(name));
            for (const QString& field : fields)
                t.appendField(dao::FieldInfo::make(field, dao::FieldType::Memo));
            yasme.appendTableDef(t);
        }
        dao::Recordset settings = yasme.openRecordset("Settings");
        settings.addNew();
        settings.setValue("Name", QStringLiteral("LastUpdate"));
        // The same text is expected in the listing's line for the YASME database.
        settings.setValue("Value", QStringLiteral("2026-11-30"));
        settings.update();
        settings.close();
        dao::Recordset rows = yasme.openRecordset("Callsigns");
        for (const auto& [call, start, end] : operations) {
            rows.addNew();
            rows.setValue("Callsign", QString::fromLatin1(call));
            rows.setValue("StartDate", QString::fromLatin1(start));
            rows.setValue("EndDate", QString::fromLatin1(end));
            rows.update();
        }
        rows.close();
        yasme.close();
    }
    {
        // On the first and last days of periods.
        dao::Recordset rs = db.openRecordset("QSOs");
        // The first two lie inside the period of 2010, at its first midnight and its last minute.
        // The third falls on the day after a period that ends on 1 June 2016. These rows reach the
        // display through the addRandomQSOs call below.
        for (const auto& [call, begin] : {std::pair<const char*, double>{"VP2VAA", platform::ole::fromDate(2010, 1, 1)},
                                          {"VP2VAA", platform::ole::fromParts(2010, 12, 31, 23, 59)},
                                          {"vp2vaa", platform::ole::fromDate(2016, 6, 2)}}) {
            rs.addNew();
            rs.setValue("Call", QString::fromLatin1(call));
            rs.setValue("DXCCID", QStringLiteral("96"));
            rs.setValue("Band", QStringLiteral("80M"));
            rs.setValue("Mode", QStringLiteral("SSB"));
            rs.setValue("QSO_Begin", begin);
            rs.update();
        }
        rs.close();
    }
    addRandomQSOs(4210, 3000,
                  {"VP2VAA", "vp2vaa", "VP2VBB", "3D2CC", "T30DD", "ZZ1EE", "W1AW", "!VP2VBB", "A35FF", "VP2VBB/MM",
                   "3d2cc"},
                  [](dao::Recordset& rs, QRandomGenerator& random) {
                      // One entity for all callsigns, W1AW included: the walk below matches by
                      // callsign and date and never looks at the entity.
                      rs.setValue("DXCCID", QStringLiteral("96"));
                      // Mostly the operations' years; some QSOs on the clock's last days.
                      const double day = random.bounded(4) == 0
                                             ? platform::ole::fromDate(2026, 12, 26) + random.bounded(4)
                                             : platform::ole::fromDate(1988, 1, 1) + random.bounded(40 * 365);
                      rs.setValue("QSO_Begin", day + random.bounded(24 * 60) / (24.0 * 60));
                  });
    LiteralMember m;
    m.eqslLetter = [](const dao::Recordset& q) { return GetQSOField(q, Item::APP_Varnoke_EQSL_QSL_RCVD).toUpper(); };
    m.eqslRequest = [](const dao::Recordset& q) { return CorvelModule::eQSLStatus(q); };
    // The fraction is cut off, so PRESENT means the whole of the current UTC day.
    const double today = std::floor(UTC::CurrentTime());
    // A bound of an operation: its date, 0 for a text that is no date.
    const auto bound = [today](const QString& text, double empty) {
        // The caller passes what an empty bound means: 1900 for a start and 4001 for an end, which
        // leaves that side open.
        if (text.isEmpty())
            return empty;
        if (text.toUpper() == "PRESENT")
            return today;
        // "2019-13-45" fails to parse and gives 0. No valid bound in this table has that value, so
        // 0 can serve as the mark of a bad date.
        const QDate d = QDate::fromString(text, "yyyy-MM-dd");
        return d.isValid() ? platform::ole::fromDate(d.year(), d.month(), d.day()) : 0.0;
    };
    dao::Database work = workDatabase("yasme-work.mdb");
    dao::TableDef def = work.createTableDef("Work");
    for (const char* field : {"Call", "Band", "Mode"})
        def.appendField(dao::FieldInfo::make(QLatin1String(field), dao::FieldType::Memo));
    for (const char* field : {"Status", "QSLStatus", "LotWStatus", "eQSLstatus"})
        def.appendField(dao::FieldInfo::make(QLatin1String(field), dao::FieldType::Text, 1));
    def.appendField(dao::FieldInfo::make("Begin", dao::FieldType::Date));
    work.appendTableDef(def);
    dao::Recordset table = work.openRecordset("Work");
    dao::Database yasme = dao::Engine::instance().openDatabase(databases("YASME.mdb"), dao::Access::ReadOnly);
    dao::Recordset callsigns = yasme.openRecordset("Callsigns");
    // A bound that is not a date, told for each QSO whose search reaches it.
    QStringList told;
    dao::Recordset shown = CorvelModule::LogDisplayRecordset().clone();
    // Sorted by callsign only, so the entries arise in that order, and among equal letters the QSO
    // met first stays, whichever date it has.
    shown.setSort("Call");
    for (dao::Recordset q = shown.openRecordset(); !q.eof(); q.moveNext()) {
        const QString call = GetQSOField(q, Item::Call);
        const double begin = q.value("QSO_Begin").toDouble();
        bool matched = false;
        // The walk starts at the first row for each QSO and ends with the first period that fits.
        for (callsigns.moveFirst(); !callsigns.eof() && !matched; callsigns.moveNext()) {
            if (callsigns.value("Callsign").toString().compare(call, Qt::CaseInsensitive) != 0)
                continue;
            const double start = bound(callsigns.value("StartDate").toString(), platform::ole::fromDate(1900, 1, 1));
            // A bad start ends the search for this QSO: the message is noted, later rows of the
            // callsign are not tried, and matched stays false.
            if (start == 0.0) {
                told << "Invalid start date in YASME database for " + call + " : " +
                            callsigns.value("StartDate").toString();
                break;
            }
            // Too early for this period, but a later row may fit: a 3D2CC QSO of 1995 passes over
            // the period from 2020 and matches the one from 1990. A bad end date is also not
            // reached in this case, so W1AW QSOs before 2000 cause no message.
            if (begin < start)
                continue;
            const double end = bound(callsigns.value("EndDate").toString(), platform::ole::fromDate(4001, 1, 1));
            if (end == 0.0) {
                told << "Invalid end date in YASME database for " + call + " : " + callsigns.value("EndDate").toString();
                break;
            }
            // The end date counts as a whole day: with an end of 31 December 2010, a QSO at 23:59
            // that day is still below 1 January 2011 and matches.
            matched = begin < end + 1;
        }
        // The ignore test follows the search, so a message about a bad date is noted first.
        // Maritime and aeronautical QSOs get no test of their own here.
        if (!matched || CorvelModule::IgnoreQSO(call))
            continue;
        const QString letter = letterOf(q, m);
        bool found = false;
        // Moving to the first row needs a row to move to, so an empty table is passed over here
        // and in the loop.
        if (table.recordCount() > 0)
            table.moveFirst();
        // Compares callsigns without regard to letter case, so "vp2vaa" and "VP2VAA" share one
        // entry, as do the several periods of one callsign.
        for (; table.recordCount() > 0 && !table.eof(); table.moveNext())
            if (table.value("Call").toString().compare(call, Qt::CaseInsensitive) == 0) {
                found = true;
                break;
            }
        if (!found) {
            table.addNew();
        } else {
            if (rankOf(letter) <= rankOf(table.value("Status").toString()))
                continue;
            table.edit();
        }
        table.setValue("Status", letter);
        // An improved entry also takes over the spelling of the callsign from the QSO that
        // improved it.
        table.setValue("Call", call);
        table.setValue("Begin", q.value("QSO_Begin"));
        table.setValue("Band", GetQSOField(q, Item::Band));
        table.setValue("Mode", GetQSOField(q, Item::Mode));
        table.setValue("QSLStatus", CorvelModule::QSLStatus(q));
        table.setValue("LotWStatus", CorvelModule::LotWStatus(q));
        table.setValue("eQSLstatus", CorvelModule::eQSLStatus(q));
        table.update();
    }
    // Both handles are closed before the report opens the same database.
    callsigns.close();
    yasme.close();
    Listing l;
    l.text = header("Worked All YASME Operations");
    l.line("YASME Database:                       2026-11-30");
    l.line("YASME Operations worked or confirmed: " + QString::number(countOf(work, false)));
    l.line("YASME Operations confirmed:           " + QString::number(countOf(work, true)));
    l.line(QString());
    l.line(QString());
    for (const auto& [h, w] : std::initializer_list<std::pair<const char*, int>>{
             {"#", 8}, {"Callsign", 16}, {"Date & Time", 20}, {"Band", 8}, {"Mode", 8}, {"Card", 8}, {"LotW", 8}, {"eQSL", 8}})
        l.column(QLatin1String(h), w);
    l.end();
    int number = 0;
    // Opened without a sort, unlike in the other listings, because the entries are numbered in the
    // order they were added. Entries without a letter are numbered too, so the last number can
    // exceed the worked count.
    for (dao::Recordset row = work.openRecordset("Work"); !row.eof(); row.moveNext()) {
        l.column(QString::number(++number), 8);
        l.qsoColumns(row);
        l.column(row.value("LotWStatus").toString(), 8);
        l.column(row.value("eQSLstatus").toString(), 8);
        l.end();
    }
    EXPECT_GE(number, 4);
    EXPECT_GT(countOf(work, true), 2);
    testsupport::DialogScript dialogs;
    // One OK is queued for each message the literal walk noted. This has to happen before the
    // report runs, since it shows its boxes while it works.
    for (qsizetype i = 0; i < told.size(); ++i)
        dialogs.answerMsgBox(platform::vbOK);
    EXPECT_EQ(report(CorvelModule::GenerateYASMEReport, "yasme.txt"), l.text);
    QStringList shownBoxes;
    for (const auto& call : dialogs.calls()) {
        EXPECT_EQ(call.title, QStringLiteral("Generate YASME Progress Report"));
        shownBoxes << call.text;
    }
    // Both lists are sorted, so the comparison covers the texts and how often each occurs but not
    // the order in which they appeared.
    told.sort();
    shownBoxes.sort();
    EXPECT_GE(told.size(), 2);
    EXPECT_EQ(shownBoxes, told);
}

// A Russian district's names as the literal lookups find them: the
// subyekt's "Name (Oblast)" by the code's first two characters (empty
// without either value), the district's Name by the whole code; empty when
// the entity has no table of that level.
std::pair<QString, QString> literalDistrictNames(const QString& entity, const QString& code) {
    // A district code is two characters, a separator and two more: "MA-01" splits into "MA" and
    // "01". If either part is blank, as in "MA-  " or "  -01", both names stay empty.
    if (code.left(2).trimmed().isEmpty() || code.mid(3, 2).trimmed().isEmpty() || entity.trimmed().isEmpty())
        return {};
    const auto qsoEntity = static_cast<qint16>(entity.toInt());
    std::pair<QString, QString> names;
    dao::Database primary = CorvelModule::GetPrimarySubdivisionDB();
    const QString primaryTable = SubdivisionDatabaseModule::GetPrimaryTableName(qsoEntity);
    if (primary.hasTable(primaryTable)) {
        dao::Recordset rs = primary.openRecordset(primaryTable);
        rs.findFirst(CorvelModule::CriteriaEquals("Code", code.left(2)));
        // The Oblast field need not exist in each entity's table, so it is asked for by index
        // first. Without it, or with a null in either field, there is no partial name.
        if (!rs.noMatch() && rs.fieldIndex("Oblast") >= 0 && !rs.value("Name").isNull() && !rs.value("Oblast").isNull())
            names.first = rs.value("Name").toString() + " (" + rs.value("Oblast").toString() + ")";
        rs.close();
    }
    dao::Database secondary = CorvelModule::GetSecondarySubdivisionDB();
    const QString secondaryTable = SubdivisionDatabaseModule::GetSecondaryTableName(qsoEntity);
    // Independent of the lookup above, so a district can have its name even when the subyekt has
    // none.
    if (secondary.hasTable(secondaryTable)) {
        dao::Recordset rs = secondary.openRecordset(secondaryTable);
        // The whole code is searched for as it stands, without the "#" that literalSecondaryName
        // adds.
        rs.findFirst(CorvelModule::CriteriaEquals("Code", code));
        if (!rs.noMatch())
            names.second = rs.value("Name").toString();
        rs.close();
    }
    return names;
}

// The Russian districts in both forms, on the random log with Russian QSOs
// added: codes of exactly five characters (blanks and small letters
// included), the award's first day, LoTW confirmations counted.
TEST_F(AwardListDifferential, RussianDistrictsInBothForms) {
    addRandomQSOs(5030, 3000, {"UA3AA", "UA9BB", "UA2CC", "!UA3DD", "R1ANEE", "UA3FF/MM"},
                  [](dao::Recordset& rs, QRandomGenerator& random) {
                      const QStringList entity = {"54", "54", "15", "126", "61", "151", "291", "5"};
                      // Only codes of exactly five characters count: "MA-1", "MA-011" and " MA-01"
                      // with its leading blank fall out, while "MA 01" and "O'-01" stay in. "MA-
                      // " and "  -01" get rows too, but no names.
                      const QStringList counties = {"MA-01", "ma-01", "MA-02", " MA-01", "MO-10", "SP-05", "MA 01",
                                                    "MA-1",  "MA-011", "O'-01", "MA-  ", "  -01", ""};
                      rs.setValue("DXCCID", pick(random, entity));
                      // Around the award's first day, to the minute.
                      rs.setValue("QSO_Begin", platform::ole::fromParts(1991, 6, 11) +
                                                   random.bounded(3 * 24 * 60) / (24.0 * 60) +
                                                   (random.bounded(3) == 0 ? 0 : random.bounded(30 * 365) - 10 * 365));
                      rs.setValue("CNTY", pick(random, counties));
                  });
    for (const bool submission : {false, true}) {
        SCOPED_TRACE(submission ? "submission" : "progress");
        LiteralMember m;
        m.addUnlisted = true;
        // lotw keeps its default of true, so cards and LoTW count and eQSL does not; the LoTW
        // column of the progress form follows from that.
        m.eqsl = false;
        m.mobileTests = false;
        m.selector = [](const dao::Recordset& q) {
            if (!QStringList{"15", "54", "61", "126", "151"}.contains(GetQSOField(q, Item::DXCCID)))
                return false;
            const double begin = q.value("QSO_Begin").toDouble();
            return begin >= platform::ole::fromParts(1991, 6, 12) && begin < platform::ole::fromParts(4000, 1, 1);
        };
        m.code = [](const dao::Recordset& q) {
            const QString code = GetQSOField(q, Item::CNTY).toUpper();
            // The length is measured without trimming, so blanks count towards the five
            // characters.
            return code.size() == 5 ? code : QString();
        };
        dao::Database work = workDatabase(submission ? "rda-s.mdb" : "rda-p.mdb");
        literalTable(work, m);
        Listing l;
        l.text = header(submission ? QStringLiteral("Worked All Russian Districts Submission")
                                   : QStringLiteral("Worked All Russian Districts"));
        // As in the oblast report, the worked count appears in the progress form only.
        if (!submission)
            l.line("Russian Districts worked or confirmed: " + QString::number(countOf(work, false)));
        l.line("Russian Districts confirmed:           " + QString::number(countOf(work, true)));
        l.line(QString());
        l.line(QString());
        l.column("Code", 16);
        if (!submission) {
            l.column("Subyekt (Oblast)", 64);
            l.column("Distrikt", 64);
        }
        l.column("Callsign", 16);
        l.column("Date & Time", 20);
        if (!submission)
            for (const char* h : {"Band", "Mode", "Card", "LotW"})
                l.column(QLatin1String(h), 8);
        l.end();
        l.line(QString());
        for (dao::Recordset row = sortedRows(work, "Code"); !row.eof(); row.moveNext()) {
            const QString code = row.value("Code").toString();
            // A submission lists confirmed districts without names, band or mode. The progress
            // form prints each row, including those with an empty Status.
            if (submission && row.value("Status").toString() == "C") {
                l.column(code, 16);
                l.column(row.value("Call").toString(), 16);
                l.column(CorvelModule::ReportDateFormat(row.value("Begin").toDouble(), " hh:nn"), 20);
                l.end();
            } else if (!submission) {
                // The Tag, the entity of the QSO that made the row, selects the tables for both
                // names.
                const auto [subyekt, district] = literalDistrictNames(row.value("Tag").toString(), code);
                l.column(code, 16);
                l.column(subyekt, 64);
                l.column(district, 64);
                l.qsoColumns(row);
                l.column(row.value("LotWStatus").toString(), 8);
                l.end();
            }
        }
        EXPECT_GT(countOf(work, true), 3);
        QString path = dir.file(submission ? "rda-s.txt" : "rda-p.txt");
        CorvelModule::GenerateRDAReport(submission, path);
        EXPECT_EQ(QString::fromUtf8(wazreports::readAll(path)), l.text);
    }
}

// The Italian provinces on the random log with Italian and Sardinian QSOs
// added: codes kept untrimmed, the award's first day, LoTW confirmations
// counted, maritime and aeronautical QSOs left out.
TEST_F(AwardListDifferential, ItalianProvinces) {
    addRandomQSOs(5140, 3000, {"I1AA", "IS0BB", "IT9CC", "!I1DD", "I2EE/MM", "I3FF/AM"},
                  [](dao::Recordset& rs, QRandomGenerator& random) {
                      // Entity 248 makes up half of the added QSOs; 291 is there to be rejected by
                      // the selector.
                      const QStringList entity = {"248", "248", "225", "291"};
                      const QStringList states = {"RM", "rm", " RM", "MI", "CA", "SS", "O'", "", "  ", "ZZ"};
                      rs.setValue("DXCCID", pick(random, entity));
                      // A third of the QSOs stay within the three days from 31 March 1990, around
                      // the first day that counts. The others are moved by -3,650 to +7,299 days.
                      rs.setValue("QSO_Begin", platform::ole::fromParts(1990, 3, 31) +
                                                   random.bounded(3 * 24 * 60) / (24.0 * 60) +
                                                   (random.bounded(3) == 0 ? 0 : random.bounded(30 * 365) - 10 * 365));
                      rs.setValue("State", pick(random, states));
                  });
    LiteralMember m;
    m.addUnlisted = true;
    m.eqsl = false;
    m.selector = [](const dao::Recordset& q) {
        // Two entities from 1 April 1990 at 0:00, with no upper limit.
        const QString entity = GetQSOField(q, Item::DXCCID);
        return (entity == "248" || entity == "225") &&
               q.value("QSO_Begin").toDouble() >= platform::ole::fromParts(1990, 4, 1);
    };
    m.code = [](const dao::Recordset& q) {
        // Only a text of nothing but blanks is dropped. "rm" joins "RM", while " RM" keeps its
        // blank and stays a province of its own.
        const QString code = GetQSOField(q, Item::State).toUpper();
        return code.trimmed().isEmpty() ? QString() : code;
    };
    dao::Database work = workDatabase("waip.mdb");
    literalTable(work, m);
    Listing l;
    l.text = header("Worked All Italian Provinces");
    l.line("Italian Provinces worked or confirmed: " + QString::number(countOf(work, false)));
    l.line("Italian Provinces confirmed:           " + QString::number(countOf(work, true)));
    l.line(QString());
    l.line(QString());
    for (const auto& [h, w] : std::initializer_list<std::pair<const char*, int>>{
             {"Code", 16}, {"Province", 64}, {"Callsign", 16}, {"Date & Time", 20}, {"Band", 8}, {"Mode", 8},
             {"Card", 8}, {"LotW", 8}})
        l.column(QLatin1String(h), w);
    l.end();
    for (dao::Recordset row = sortedRows(work, "Code"); !row.eof(); row.moveNext()) {
        l.column(row.value("Code").toString(), 16);
        // The name is searched with the code as stored, leading blank included.
        l.column(literalPrimaryName(row.value("Tag").toString(), row.value("Code").toString()), 64);
        l.qsoColumns(row);
        l.column(row.value("LotWStatus").toString(), 8);
        l.end();
    }
    EXPECT_GT(countOf(work, true), 3);
    EXPECT_EQ(report(CorvelModule::GenerateWAIPReport, "waip.txt"), l.text);
}

} // namespace
