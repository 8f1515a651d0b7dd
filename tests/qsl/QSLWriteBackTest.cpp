// The QSL address editor's write-back to a queue entry: the entry, its log
// QSO, the entries of its callsign when the operator agrees, and one entry
// marked per address.
#include "FillFixture.h"

#include "logdb/links/LogDisplayFilterLink.h"
#include "qsl/address/AddressEditor.h"
#include "qsl/address/QSLWriteBack.h"

#include <QWidget>

using namespace qsltest;

namespace {

// Runs the address editor's write-back, UpdateQSLInfo, against a test database and then compares
// the queue rows, the log's QSOs and the message boxes with what is expected. The tests seed QSOs
// with addQSO and queue rows with entry, open the display with showLog, and pass in a bookmark
// found by bookmarkOf. Answers to the boxes must be scripted before the call that raises them, in
// the order in which they come. A bookmark can be looked up only once entry has refreshed the
// queue display, because the search walks the display's recordset and not the table.
class QSLWriteBack : public FillTest {
protected:
    // A null address leaves ADDRESS out of the row and empty notes leave NOTES out, so an entry
    // that never had a value can be told from one that was given a value.
    void entry(const char* call, const char* begin, const char* address, const char* unique,
               const char* notes = "") {
        Row row{{s("CALL"), s(call)},          {s("QSO_BEGIN"), s(begin)}, {s("ENABLED"), s("Y")},
                {s("UNIQUE_ADDRESS"), s(unique)}, {s("DXCC"), s("DL")},    {s("QSL_DATE"), s("4000-01-01")}};
        if (address)
            row[s("ADDRESS")] = s(address);
        if (*notes)
            row[s("NOTES")] = s(notes);
        addRows(db, {row});
        // The row went straight into the database; without the refresh bookmarkOf would search a
        // recordset read before it was added.
        DXQSLModule::RefreshQueueDisplay(false);
    }
    // The display's bookmark of the entry of call and begin.
    static dao::Bookmark bookmarkOf(const char* call, const char* begin) {
        dao::Recordset rs = DXQSLModule::GetQSLRecordset();
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            double at = 0, wanted = 0;
            platform::ole::parse(DXQSLModule::GetQueueField(rs, DXQSLModule::QueueField::QSO_BEGIN), at);
            platform::ole::parse(s(begin), wanted);
            // The times are compared as parsed OLE dates, so the way either one is written does
            // not matter. OLE dates count days, which makes 1e-6 a tolerance of about 0.09
            // seconds.
            if (DXQSLModule::GetQueueField(rs, DXQSLModule::QueueField::CALL) == s(call) && std::abs(at - wanted) < 1e-6)
                return rs.bookmark();
        }
        // Records the failure without stopping the test; the caller goes on with a default
        // bookmark.
        ADD_FAILURE() << "no entry " << call << " " << begin;
        return {};
    }
    // Each address's entries: how many are marked as its one.
    QMap<QString, int> marksByAddress() {
        QMap<QString, int> out;
        for (const QString& row : queue({s("ADDRESS"), s("UNIQUE_ADDRESS"), s("ENABLED")})) {
            const QStringList f = row.split(u'|');
            // Disabled entries and entries without an address are passed over. Adding 0 still
            // creates the key, so an address that lost its mark shows up as 0 and one marked twice
            // as 2, rather than dropping out of the map.
            if (f[2] == u"Y" && !f[0].isEmpty())
                out[f[0]] += f[1] == u"Y" ? 1 : 0;
        }
        return out;
    }
};

TEST_F(QSLWriteBack, TheEntryItsQSOAndWithYesItsNamesakesTakeTheAddressAndEachAddressKeepsOneMark) {
    // Three QSOs for the three DL1ABC entries below. DL2XYZ gets none, since the write-back is not
    // expected to touch its QSO.
    for (const char* begin : {"2024-01-01 10:00:00", "2024-01-02 10:00:00", "2024-01-03 10:00:00"})
        addQSO(s(begin), {{Item::QSLMsg, s("TNX")}});
    // Old Rd 1 starts with its one mark on the entry to be edited, while DL2XYZ carries the same
    // address unmarked. Moving the first entry away therefore leaves the address without a mark
    // unless it is handed on.
    entry("DL1ABC", "2024-01-01 10:00:00", "Old Rd 1", "Y", "first");
    entry("DL1ABC", "2024-01-02 10:00:00", "Old Rd 1", "N", "second");
    entry("DL1ABC", "2024-01-03 10:00:00", nullptr, "N", "third");
    entry("DL2XYZ", "2024-01-04 10:00:00", "Old Rd 1", "N");
    showLog();

    LogDisplayFilterLink& display = Link<LogDisplayFilterLink>::current();
    // The counter runs on from earlier refreshes, so the test measures the difference: one for the
    // edited entry's QSO and one for each of the two namesakes.
    const int refreshes = display.logPositionRefreshes;
    // One answer is enough: the three QSOs are in the log, so the question about the namesakes is
    // the only box.
    dialogs.answerMsgBox(platform::vbYes);
    // The arguments after the bookmark are the address, the manager, the way of sending and the
    // notes. The blank after "Town" is there to show that the address is stored trimmed, with its
    // inner line break kept.
    ASSERT_TRUE(DXQSLModule::UpdateQSLInfo(bookmarkOf("DL1ABC", "2024-01-01 10:00:00"), s("Main St 1\r\nTown "), s(""),
                                           s("D"), s("PSE QSL")));
    EXPECT_EQ(display.logPositionRefreshes - refreshes, 3) << "the Log Page Display read again after each log update";
    EXPECT_EQ(dialogs.calls().back().text,
              s("There are 2 other QSOs with DL1ABC in the QSL queue; update their QSO information?"));
    // The namesakes take the address and the way of sending but keep their own notes, "second" and
    // "third". Among the three entries now at the new address, the edited one holds the mark.
    EXPECT_EQ(queue({s("CALL"), s("ADDRESS"), s("QSL_SENT_VIA"), s("NOTES"), s("UNIQUE_ADDRESS")}),
              (QStringList{s("DL1ABC|Main St 1\r\nTown|D|PSE QSL|Y"), s("DL1ABC|Main St 1\r\nTown|D|second|N"),
                           s("DL1ABC|Main St 1\r\nTown|D|third|N"), s("DL2XYZ|Old Rd 1|||Y")}))
        << "the address that lost its mark hands it to the entry still carrying it";
    // The edited entry's notes become the message of its own QSO; the namesakes' QSOs keep TNX.
    EXPECT_EQ(qsoItems({Item::ADDRESS, Item::QSL_SENT_VIA, Item::QSLMsg}),
              (QStringList{s("Main St 1\r\nTown|D|PSE QSL"), s("Main St 1\r\nTown|D|TNX"), s("Main St 1\r\nTown|D|TNX")}));
    const QMap<QString, int> marks = marksByAddress();
    EXPECT_EQ(marks.size(), 2);
    for (auto it = marks.cbegin(); it != marks.cend(); ++it)
        EXPECT_EQ(it.value(), 1) << it.key().toStdString();
}

// A Log Page Display that shows no QSO: the log QSO is not written and the
// operator is told; the queue entry takes the address all the same.
TEST_F(QSLWriteBack, AnEmptyDisplayLeavesTheLogQSOAndSaysSo) {
    addQSO(s("2024-01-01 10:00:00"), {{Item::QSLMsg, s("TNX")}});
    entry("DL1ABC", "2024-01-01 10:00:00", "Old Rd 1", "Y", "first");
    // The filter matches no QSO, so the display is empty although the log does hold the QSO.
    showLog(s("Call = 'NOBODY'"));
    const int refreshes = Link<LogDisplayFilterLink>::current().logPositionRefreshes;
    dialogs.answerMsgBox(platform::vbOK);
    ASSERT_TRUE(DXQSLModule::UpdateQSLInfo(bookmarkOf("DL1ABC", "2024-01-01 10:00:00"), s("Main St 1"), s(""), s("D"),
                                           s("PSE QSL")));
    EXPECT_EQ(Link<LogDisplayFilterLink>::current().logPositionRefreshes, refreshes) << "nor is the display read again";
    ASSERT_FALSE(dialogs.calls().empty());
    EXPECT_EQ(dialogs.calls().back().text,
              s("Unable to update QSO information for DL1ABC @ 01-Jan-2024 10:00 - log contains no unfiltered entries"));
    EXPECT_EQ(dialogs.calls().back().title, s("Varnoke"));
    // Neither the address nor the message reached the QSO, in contrast to the queue entry checked
    // next.
    EXPECT_EQ(qsoItems({Item::ADDRESS, Item::QSLMsg}), (QStringList{s("|TNX")}));
    EXPECT_EQ(queue({s("ADDRESS"), s("NOTES")}), (QStringList{s("Main St 1|PSE QSL")}));
}

// In a Like pattern # stands for a digit and [B] for the letter B, so "Apt #5 [B]" used as a
// pattern would not match its own text. The search for other entries at the address has to compare
// it literally, or K2AA would never be found and marked.
TEST_F(QSLWriteBack, AnAddressWithWildcardsMatchesItselfSoOneEntryStaysMarked) {
    addQSO(s("2024-01-01 10:00:00"), {{Item::Call, s("W1AW")}});
    addQSO(s("2024-01-02 10:00:00"), {{Item::Call, s("K2AA")}});
    showLog();
    entry("W1AW", "2024-01-01 10:00:00", "Apt #5 [B]", "Y");
    entry("K2AA", "2024-01-02 10:00:00", "Apt #5 [B]", "N");
    // No answer is scripted: W1AW has no namesake in the queue and its QSO is in the log, so no
    // box is expected.
    ASSERT_TRUE(DXQSLModule::UpdateQSLInfo(bookmarkOf("W1AW", "2024-01-01 10:00:00"), s("Box 9"), s(""), s(""), s("")));
    EXPECT_EQ(queue({s("CALL"), s("ADDRESS"), s("UNIQUE_ADDRESS")}),
              (QStringList{s("K2AA|Apt #5 [B]|Y"), s("W1AW|Box 9|Y")}));
    // Given the address another entry carries: not marked.
    ASSERT_TRUE(
        DXQSLModule::UpdateQSLInfo(bookmarkOf("W1AW", "2024-01-01 10:00:00"), s("Apt #5 [B]"), s(""), s(""), s("")));
    // K2AA took the mark in the first update and keeps it. W1AW comes back as a second entry at
    // that address and drops from Y to N.
    EXPECT_EQ(queue({s("CALL"), s("UNIQUE_ADDRESS")}), (QStringList{s("K2AA|Y"), s("W1AW|N")}));
}

// A namesake that stood for the new address gives up its mark as it takes
// the edited entry's values; the repair of the address it carried hands the
// mark to the first entry that carries it.
TEST_F(QSLWriteBack, ANamesakeThatStoodForTheNewAddressHandsItsMarkOn) {
    showLog();
    entry("DL1ABC", "2024-01-01 10:00:00", "Old Rd 1", "Y");
    entry("DL1ABC", "2024-01-05 10:00:00", "New St 2", "Y");
    // No QSO was added to the log, so both entries bring a notice: OK for the edited entry's, Yes
    // to the question, OK for the namesake's.
    dialogs.answerMsgBox(platform::vbOK).answerMsgBox(platform::vbYes).answerMsgBox(platform::vbOK);
    ASSERT_TRUE(DXQSLModule::UpdateQSLInfo(bookmarkOf("DL1ABC", "2024-01-01 10:00:00"), s("New St 2"), s(""), s(""), s("")));
    EXPECT_EQ(queue({s("ADDRESS"), s("UNIQUE_ADDRESS")}), (QStringList{s("New St 2|Y"), s("New St 2|N")}));
}

// The address editor shows the hourglass while the entries of the callsign
// are written, and the default pointer again after.
TEST_F(QSLWriteBack, TheEditorShowsTheHourglassWhileTheNamesakesAreWritten) {
    showLog();
    entry("DL1ABC", "2024-01-01 10:00:00", "Old Rd 1", "Y");
    entry("DL1ABC", "2024-01-05 10:00:00", "Old Rd 1", "N");
    QWidget* editor = addressEditor().window();
    // The answer function below reads the cursor through this pointer, so the test must stop here
    // if there is no window.
    ASSERT_NE(editor, nullptr);
    QList<bool> busyAtMessage;
    // Samples the cursor at the moment a box is raised, the one point at which the test can look
    // inside the running update. Yes is returned to the notices as well; it matters for the
    // question.
    const auto note = [&](const platform::ScriptedDialogs::Call&) {
        busyAtMessage << (editor->cursor().shape() == Qt::WaitCursor);
        return int(platform::vbYes);
    };
    // Neither QSO is in the log: the edited entry's notice, the question,
    // then the namesake's notice.
    dialogs.answerMsgBox(note).answerMsgBox(note).answerMsgBox(note);
    ASSERT_TRUE(DXQSLModule::UpdateQSLInfo(bookmarkOf("DL1ABC", "2024-01-01 10:00:00"), s("New 1"), s(""), s(""), s("")));
    // The first two boxes come before the namesakes are written, the third while they are. The
    // hourglass therefore starts after the operator has said Yes.
    EXPECT_EQ(busyAtMessage, (QList<bool>{false, false, true}));
    EXPECT_NE(editor->cursor().shape(), Qt::WaitCursor);
}

TEST_F(QSLWriteBack, AToolongManagerAGoneEntryAndAQSONotInTheLogAreSaid) {
    addQSO(s("2024-01-01 10:00:00"));
    showLog();
    entry("DL1ABC", "2024-01-01 10:00:00", "Old Rd 1", "Y");
    entry("DL1ABC", "2024-01-05 10:00:00", "Old Rd 1", "N");
    // Taken once and used for both the refused and the accepted update, so the refusal must leave
    // the entry where the bookmark finds it.
    const dao::Bookmark first = bookmarkOf("DL1ABC", "2024-01-01 10:00:00");

    dialogs.answerMsgBox(platform::vbOK);
    // A manager of 1025 characters is refused as a whole: the call returns false, and the new
    // address "x" is not stored either.
    EXPECT_FALSE(DXQSLModule::UpdateQSLInfo(first, s("x"), QString(1025, u'M'), s(""), s("")));
    EXPECT_EQ(dialogs.calls().back().title, s("Varnoke QSL Update"));
    EXPECT_TRUE(dialogs.calls().back().text.startsWith(s("Manager callsign is too long: MMM")));
    EXPECT_EQ(queue({s("ADDRESS")}), (QStringList{s("Old Rd 1"), s("Old Rd 1")}));

    // No: the namesake keeps its values; its QSO, not in the log, is not asked for.
    dialogs.answerMsgBox(platform::vbNo);
    ASSERT_TRUE(DXQSLModule::UpdateQSLInfo(first, s("New 2"), s("dl9mgr"), s(""), s("")));
    EXPECT_EQ(dialogs.calls().back().text,
              s("There is one other QSO with DL1ABC in the QSL queue; update its QSO information?"));
    // The answer No holds back the edited values but not the repair of the marks: the second entry
    // is now the one left at Old Rd 1 and becomes marked.
    EXPECT_EQ(queue({s("ADDRESS"), s("VIA"), s("UNIQUE_ADDRESS")}),
              (QStringList{s("New 2|dl9mgr|Y"), s("Old Rd 1||Y")}));
    // The QSO of 5 January was never added to the log, so its notice comes before the question.
    // That is why the notice is looked up as the last but one call.
    dialogs.answerMsgBox(platform::vbOK).answerMsgBox(platform::vbNo);
    ASSERT_TRUE(DXQSLModule::UpdateQSLInfo(bookmarkOf("DL1ABC", "2024-01-05 10:00:00"), s("New 3"), s(""), s(""), s("")));
    EXPECT_EQ(dialogs.calls().at(dialogs.calls().size() - 2).text,
              s("Unable to update QSO information for DL1ABC @ 05-Jan-2024 10:00 - can't find QSO in log"));

    // The entry gone meanwhile.
    const dao::Bookmark second = bookmarkOf("DL1ABC", "2024-01-05 10:00:00");
    // Deletes the row through a recordset of its own, behind the queue display. The bookmark had
    // to be taken first, as bookmarkOf could not find the entry afterwards.
    dao::Recordset rs = db.openRecordset(s("PrintQueue"));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        if (rs.bookmark().rowid == second.rowid) {
            rs.deleteRow();
            break;
        }
    rs.close();
    dialogs.answerMsgBox(platform::vbOK);
    // The missing entry ends the update with false after a single box; the question about
    // namesakes is not reached.
    EXPECT_FALSE(DXQSLModule::UpdateQSLInfo(second, s("x"), s(""), s(""), s("")));
    EXPECT_EQ(dialogs.calls().back().text,
              s("Unable to update QSL information -- the QSL queue entry no longer exists"));
}

} // namespace
