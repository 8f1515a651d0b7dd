// The Writelog prefix translation table of the ADIF importer, with a stand-in
// for the Import QSOs tab whose Writelog style a bad table deselects.
#include "adif/import/ImportModules.h"
#include "adif/import/ImportNotices.h"
#include "platform/sys/Paths.h"
#include "support/DialogScript.h"
#include "support/TempDir.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// The Writelog style's deselections the import tells the tab.
class RecordedImportTab {
public:
    // The connection hangs on watch, so it ends with this object and the lambda's captured this is
    // not used after that. watch is declared after the counter and is therefore destroyed before
    // it.
    RecordedImportTab() {
        QObject::connect(&importNotices(), &ImportNotices::writelogStyleDeselected, &watch, [this] { ++deselections; });
    }
    int deselections = 0;
    QObject watch;
};

class WritelogPrefixTest : public ::testing::Test {
protected:
    // The table lies in the program folder rather than a temporary one, so a copy left behind
    // would be read by whatever test runs next.
    void TearDown() override {
        QFile::remove(table());
        ADIF::ResetImportModuleState();
    }
    static QString table() {
        return platform::sys::joinPath(platform::sys::programFolder(),
                                       QStringLiteral("Databases/WritelogCrossref.txt"));
    }

    RecordedImportTab tab;
    testsupport::DialogScript dialogs;
};

TEST_F(WritelogPrefixTest, AMissingOrUnsortedTableIsToldAndDeselectsTheStyle) {
    QFile::remove(table());
    dialogs.answerMsgBox(platform::vbOK);
    ADIF::InitializeWritelogPrefixArrays();
    EXPECT_EQ(tab.deselections, 1);
    EXPECT_EQ(dialogs.calls().back().text,
              QStringLiteral("The Writelog prefix translation file is not present in ") + table());

    // Mixed case is deliberate: "4x" sorts between 3A and VP2E, and looking up "vp2e" yields
    // "VP2E" although the table spells the translation in lower case. A prefix without an entry
    // comes back exactly as given.
    testsupport::writeFile(table(), "3A,3A\n4x,4X\nVP2E,vp2e\n");
    ADIF::InitializeWritelogPrefixArrays();
    EXPECT_EQ(tab.deselections, 1) << "a sorted table keeps the style";
    EXPECT_EQ(ADIF::WritelogPrefixCount(), 3);
    EXPECT_EQ(ADIF::TranslateWritelogPrefix(QStringLiteral("vp2e")), QStringLiteral("VP2E"));
    EXPECT_EQ(ADIF::TranslateWritelogPrefix(QStringLiteral("4X")), QStringLiteral("4X"));
    EXPECT_EQ(ADIF::TranslateWritelogPrefix(QStringLiteral("zz9")), QStringLiteral("zz9")) << "no entry";

    // 3B sorts before 4X, so loading stops there with two entries. A stored third entry would turn
    // 3B into 3B8; getting 3B back shows that it was left out.
    testsupport::writeFile(table(), "3A,3A\n4X,4X\n3B,3B8\n");
    dialogs.answerMsgBox(platform::vbOK);
    ADIF::InitializeWritelogPrefixArrays();
    EXPECT_EQ(tab.deselections, 2);
    EXPECT_TRUE(dialogs.calls().back().text.endsWith(QStringLiteral(" is not properly sorted at entry 3B")));
    EXPECT_EQ(ADIF::WritelogPrefixCount(), 2) << "the entries before the unsorted one stay";
    EXPECT_EQ(ADIF::TranslateWritelogPrefix(QStringLiteral("3B")), QStringLiteral("3B"));
}

TEST_F(WritelogPrefixTest, ATableLongerThanItsRoomKeepsTheFirstEntriesOnly) {
    QByteArray text;
    // The numbers start at 1000 so that all have four digits and text order equals numeric order.
    // The 401 entries kept are P1000 to P1400, which makes P1400 with D400 the last one found. A0
    // is still checked for order and reported, though there is no room to store it.
    for (int i = 0; i < 450; ++i)
        text += "P" + QByteArray::number(1000 + i) + ",D" + QByteArray::number(i) + "\n";
    text += "A0,A0\n"; // unsorted after the room is full
    testsupport::writeFile(table(), text);
    dialogs.answerMsgBox(platform::vbOK);
    ADIF::InitializeWritelogPrefixArrays();
    EXPECT_EQ(ADIF::WritelogPrefixCount(), 401);
    EXPECT_EQ(ADIF::TranslateWritelogPrefix(QStringLiteral("p1400")), QStringLiteral("D400"));
    EXPECT_EQ(ADIF::TranslateWritelogPrefix(QStringLiteral("p1401")), QStringLiteral("p1401")) << "not stored";
    EXPECT_TRUE(dialogs.calls().back().text.endsWith(QStringLiteral("sorted at entry A0")));
}

} // namespace
