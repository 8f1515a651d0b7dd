// The mode table: fixed modes, the mode definition file, the ADIF mode map,
// the group lookups, the SQL mode lists and the two mode selectors.
#include "logdb/Items.h"
#include "reference/ModeTable.h"

#include "DatabasesFolder.h"
#include "capture/Capture.h"
#include "common/Settings.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "ProgramWindows.h"
#include "mainwindow/frame/CorvelMain.h"
#include "platform/forms/DefaultInstance.h"
#include "support/DialogScript.h"
#include "mainwindow/itempanels/QSOItemPanels.h"

#include <gtest/gtest.h>

using namespace CorvelModule;
using namespace reflisttest;

namespace {

// Table subscripts run from 1 to count() inclusive, so index 0 is not read. Names come out in
// table order, which differs from the sorted order the selectors show; tests compare this list to
// pin the order in which modes were entered.
QStringList modeNames() {
    QStringList out;
    for (int i = 1; i <= ModeTable().count(); ++i)
        out << ModeTable()[i].Name;
    return out;
}

// FindModeTableEntry gives -1 for an unknown name. The helper then records a failure and falls
// back to entry 1, so the subscript stays in range and the test can go on to report its other
// checks.
const ModeTableEntry& modeEntry(const char* name) {
    const qint16 index = FindModeTableEntry(s(name));
    EXPECT_GT(index, 0) << name;
    return ModeTable()[index > 0 ? index : 1];
}

// InitializeModes is left to each test, because the definition files have to be written and the
// message box replies queued before it runs.
class ModeTableTest : public ::testing::Test {
protected:
    DatabasesFolder db{true};
    testsupport::DialogScript dialogs;

    // The old form instances go first, so that selectors filled by an earlier test cannot show up
    // in this one. InitializeModes then fills the selectors of the windows made here.
    void SetUp() override {
        platform::forms::destroyDefaultInstances();
        reftest::makeProgramWindows();
        InitializeQSOTableDefinitions();
    }
    void TearDown() override { platform::forms::destroyDefaultInstances(); }

    // The texts of the message boxes shown.
    QStringList messages() const {
        QStringList out;
        for (const auto& call : dialogs.calls())
            out << call.text;
        return out;
    }
    // Replies are queued ahead: the boxes appear while InitializeModes runs, so a test calls this
    // first, with the exact number of refusals it expects.
    void acceptMessages(int count) {
        for (int i = 0; i < count; ++i)
            dialogs.answerMsgBox(platform::vbOK);
    }
    static QStringList mainModes() { return selectorEntries(qsoItemPanels().Fieldcombo[Item::Mode]); }
};

} // namespace

TEST_F(ModeTableTest, WithoutAnyFileTheSevenFixedModesAndTheirListsAreBuilt) {
    InitializeModes();
    // The selectors open with a fixed head of blank, SSB, CW and RTTY; the remaining modes follow
    // in alphabetical order.
    const QStringList shown = {"", "SSB", "CW", "RTTY", "AM", "FM", "PSK31"};
    EXPECT_EQ(mainModes(), shown);
    EXPECT_EQ(selectorEntries(capture().Mode), shown);
    // The table has its own order: AM, FM and PSK31 are entered before the definition file is
    // read, and RTTY, CW, SSB and the blank mode after it.
    EXPECT_EQ(modeNames(), QStringList({"AM", "FM", "PSK31", "RTTY", "CW", "SSB", ""}));

    // The SQL lists follow table order, so SSB comes last here although it leads the selectors.
    EXPECT_EQ(DXCCPhoneModeList(), s("('AM','FM','SSB')"));
    EXPECT_EQ(DXCCDigiModeList(), s("('PSK31','RTTY')"));
    EXPECT_EQ(PSKModeList(), s("('PSK31')"));
    EXPECT_EQ(GetWAZDigiModeList(), s("('PSK31')"));
    EXPECT_EQ(GetWPXDigiModeList(), s("('PSK31','RTTY')"));
    EXPECT_EQ(GetWASDigiModeList(), s("('PSK31','RTTY')"));

    const ModeTableEntry& rtty = modeEntry("RTTY");
    EXPECT_TRUE(rtty.DXCCDigital && rtty.WASDigital && rtty.WAZRTTY && rtty.WPXDigital);
    // RTTY counts as digital for DXCC, WAS and WPX but has a flag of its own for WAZ, which is why
    // GetWAZDigiModeList above holds PSK31 alone.
    EXPECT_FALSE(rtty.WASRTTY || rtty.WAZDigital || rtty.PSKMode);
    EXPECT_TRUE(modeEntry("CW").DXCCCW && modeEntry("CW").WPXCW);

    // With no definition file present, the path of DefaultModes.txt is still stored as the setting
    // and shown in both tool tips.
    const QString defaultFile = DatabasesFolder::path(s("DefaultModes.txt"));
    EXPECT_EQ(Common::GetStringSetting(s("Varnoke"), s("Configuration"), s("ModeFilename"), s("")), defaultFile);
    EXPECT_EQ(qsoItemPanels().Fieldcombo[Item::Mode].toolTipText(),
              s("this QSO's mode (choices specified in ") + defaultFile + s(")"));
    EXPECT_EQ(capture().Mode.toolTipText(), qsoItemPanels().Fieldcombo[Item::Mode].toolTipText());
    // A missing Config.xml is worth a log line but no message box; the fixed modes work without
    // it.
    EXPECT_TRUE(db.errorLog().contains(s("CorvelModule.AddARRLWASModes: ") + DatabasesFolder::path(s("Config.xml")) +
                                       s(" does not exist")));
    // The table listing in the log starts with the one-based index, here 2 for FM. Its ARRL value
    // mirrors the ADIFOnly flag, as the ADIF map test shows with True.
    EXPECT_TRUE(db.errorLog().contains(s("2 FM; ARRL = False; parent = ; ; children = ")));
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(ModeTableTest, FileLinesDefineModesWithTagsBySubstring) {
    // The name is the text before the first comma, trimmed. Tags are searched for in the rest
    // without regard to case or separators, so a comma or a blank between them does equally well.
    // Blank lines and a line with an empty name are dropped without a message, and an unknown tag
    // such as X has no effect.
    DatabasesFolder::write(s("DefaultModes.txt"),
                           "  Olivia , DXCC_DIGITAL,WAZ_Digital wpx_digital\n"
                           "\n"
                           "   \n"
                           ",DXCC_PHONE\n"
                           "Hell\n"
                           "Z1,X\n"
                           "C4FM, DXCC_PHONE WPX_PHONE\n"
                           "ExactlyTwelv\n");
    InitializeModes();
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(mainModes(), QStringList({"", "SSB", "CW", "RTTY", "AM", "C4FM", "ExactlyTwelv", "FM", "Hell", "Olivia",
                                        "PSK31", "Z1"}));
    EXPECT_EQ(selectorEntries(capture().Mode), mainModes());
    // Skipping the three leading fixed modes, mid(3, 5) leaves the five file modes in the order of
    // their lines.
    EXPECT_EQ(modeNames().mid(3, 5), QStringList({"Olivia", "Hell", "Z1", "C4FM", "ExactlyTwelv"}));

    const ModeTableEntry& olivia = modeEntry("OLIVIA");
    EXPECT_TRUE(olivia.DXCCDigital && olivia.WAZDigital && olivia.WPXDigital);
    EXPECT_FALSE(olivia.WASDigital || olivia.PSKMode || olivia.DXCCPhone);
    // A mode without a known tag is still a full table entry, just with every flag off.
    // ExactlyTwelv has 7 + 5 = 12 characters, the longest name accepted.
    for (const char* plain : {"Hell", "Z1", "ExactlyTwelv"}) {
        const ModeTableEntry& e = modeEntry(plain);
        EXPECT_FALSE(e.DXCCPhone || e.DXCCCW || e.DXCCDigital || e.WAZRTTY || e.WAZDigital || e.PSKMode ||
                     e.WPXPhone || e.WPXCW || e.WPXDigital || e.WASDigital || e.WASRTTY || e.ADIFOnly)
            << plain;
    }
    // File modes sit between PSK31 and RTTY in the table, so C4FM lands after FM and before SSB,
    // and Olivia between PSK31 and RTTY.
    EXPECT_EQ(DXCCPhoneModeList(), s("('AM','FM','C4FM','SSB')"));
    EXPECT_EQ(DXCCDigiModeList(), s("('PSK31','Olivia','RTTY')"));
    EXPECT_EQ(GetWAZDigiModeList(), s("('PSK31','Olivia')"));
}

TEST_F(ModeTableTest, RefusedDefinitionsAreToldAndSkipped) {
    acceptMessages(4);
    // Names are compared ignoring case, and the fixed names are reserved even though CW and SSB
    // enter the table after the file: "cw" and "ssb" are refused here, not the later fixed
    // entries. FOO collides with the Foo one line above, and ThirteenChars is one character over
    // the limit of 12.
    DatabasesFolder::write(s("Modes.txt"), "cw\nFoo\nFOO\nThirteenChars\nssb, DXCC_CW\nBar\n");
    // When both files exist, Modes.txt wins and DefaultModes.txt is not read at all; the two are
    // not merged.
    DatabasesFolder::write(s("DefaultModes.txt"), "NotRead\n");
    InitializeModes();
    EXPECT_EQ(messages(), QStringList({"Ignoring attempted duplicate mode definition for cw",
                                       "Ignoring attempted duplicate mode definition for FOO",
                                       "Attempting to define mode having more than 12 characters; ThirteenChars ignored",
                                       "Ignoring attempted duplicate mode definition for ssb"}));
    // A refusal costs just its own line, since Bar, which follows three refused lines in a row, is
    // still entered.
    EXPECT_EQ(modeNames(), QStringList({"AM", "FM", "PSK31", "Foo", "Bar", "RTTY", "CW", "SSB", ""}));
    EXPECT_EQ(FindModeTableEntry(s("NotRead")), -1);
    EXPECT_EQ(Common::GetStringSetting(s("Varnoke"), s("Configuration"), s("ModeFilename"), s("")),
              DatabasesFolder::path(s("Modes.txt")));
}

TEST_F(ModeTableTest, TheTableStopsAt256ModesAndTheLaterFixedModesAreRefused) {
    acceptMessages(5);
    QByteArray file;
    // AM, FM and PSK31 take the first three places, so M0 to M252 fill the table: 3 + 253 = 256.
    // M253 is refused, and so are the four fixed modes entered after the file, which makes the
    // five messages.
    for (int i = 0; i < 254; ++i)
        file += "M" + QByteArray::number(i) + "\n";
    DatabasesFolder::write(s("DefaultModes.txt"), file);
    InitializeModes();
    EXPECT_EQ(ModeTable().count(), 256);
    EXPECT_EQ(messages(), QStringList({"Attempting to define more than 256 modes; M253 ignored",
                                       "Attempting to define more than 256 modes; RTTY ignored",
                                       "Attempting to define more than 256 modes; CW ignored",
                                       "Attempting to define more than 256 modes; SSB ignored",
                                       "Attempting to define more than 256 modes;  ignored"}));
    EXPECT_EQ(mainModes().size(), 256);
    EXPECT_FALSE(mainModes().contains(s("CW")));
    // SSB was refused for lack of room, so the phone list is shorter too; the lists are built from
    // what the table really holds.
    EXPECT_EQ(DXCCPhoneModeList(), s("('AM','FM')"));
}

TEST_F(ModeTableTest, AnApostropheInAModeNameStaysInsideItsSQLLiteral) {
    // The name ends at the comma and so contains two apostrophes and a closing parenthesis, enough
    // to end the literal and the list early if it were copied into SQL unchanged.
    DatabasesFolder::write(s("DefaultModes.txt"), "O'K') OR 1, DXCC_PHONE\n");
    InitializeModes();
    // Each apostrophe is doubled in the SQL text only. The table keeps the plain name, so the
    // lookup below finds it with single apostrophes.
    EXPECT_EQ(DXCCPhoneModeList(), s("('AM','FM','O''K'') OR 1','SSB')"));
    EXPECT_TRUE(CountsForDXCCPhone(s("o'k') or 1")));
}

TEST_F(ModeTableTest, LookupsAnswerByNameIgnoringCase) {
    // The shorter DXCC_DIGI is enough to set the digital flag, as the digital column for jt65
    // shows.
    DatabasesFolder::write(s("DefaultModes.txt"), "JT65, DXCC_DIGI\nDIGVOICE\nNOGROUP\nVOX, DXCC_CW\n");
    InitializeModes();
    // The three CountsFor functions answer from the table's flags, while DXCCGroup also knows some
    // names by itself: usb and psk are not in this table, and DIGVOICE is there without a tag, yet
    // each has a group. Names are not trimmed, so " SSB" matches nothing.
    struct Case {
        const char* mode;
        bool phone, cw, digital;
        const char* group;
    } cases[] = {
        {"ssb", true, false, false, "PHONE"},    {"SSB", true, false, false, "PHONE"},
        {"", false, false, false, ""},           {"XYZ", false, false, false, ""},
        {"usb", false, false, false, "PHONE"},   {"DigVoice", false, false, false, "PHONE"},
        {"psk", false, false, false, "DIGITAL"}, {"jt65", false, false, true, "DIGITAL"},
        {"cw", false, true, false, "CW"},        {"vox", false, true, false, "CW"},
        {"NOGROUP", false, false, false, ""},    {" SSB", false, false, false, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CountsForDXCCPhone(s(c.mode)), c.phone) << c.mode;
        EXPECT_EQ(CountsForDXCCCW(s(c.mode)), c.cw) << c.mode;
        EXPECT_EQ(CountsForDXCCDIGI(s(c.mode)), c.digital) << c.mode;
        EXPECT_EQ(DXCCGroup(s(c.mode)), s(c.group)) << c.mode;
    }
    // The blank mode is a real entry and, with no ADIF-only modes appended, the last one. An empty
    // name therefore yields a valid index, not -1.
    EXPECT_EQ(FindModeTableEntry(s("")), ModeTable().count());
    EXPECT_EQ(FindModeTableEntry(s("am")), 1);
    EXPECT_EQ(FindModeTableEntry(s("MISSING")), -1);
    // The list builders leave a comma after each literal; CompleteModeList replaces a trailing one
    // with the closing parenthesis. With no literal there is no comma to drop, and "(" becomes
    // "()".
    EXPECT_EQ(CompleteModeList(s("(")), s("()"));
    EXPECT_EQ(CompleteModeList(s("('A','B',")), s("('A','B')"));
}

TEST_F(ModeTableTest, TheADIFModeMapSetsParentsAndSubmodes) {
    // QRA64A is defined here but its parent QRA64 is not, which forces the map to create the
    // parent.
    DatabasesFolder::write(s("DefaultModes.txt"), "PCW\nUSB, DXCC_PHONE\nLSB, DXCC_PHONE\nQRA64A\n");
    // Just the lines between the map's opening and closing tags count, so NOTBEFOREMAP and the AM
    // line are outside. Tags match in either case, and text after the closing tag of a line is
    // ignored.
    DatabasesFolder::write(s("Config.xml"),
                           "<tqslconfig>\n"
                           "<ADIFMODE MODE=\"SSB\">NOTBEFOREMAP</ADIFMODE>\n"
                           "  <ADIFmap>\n"
                           "    <ADIFMODE MODE=\"CW\">PCW</ADIFMODE>\n"
                           "    <adifmode mode=\"ssb\">usb</adifmode> trailing text\n"
                           "    <ADIFMODE MODE=\"SSB\">LSB</ADIFMODE>\n"
                           "    <ADIFMODE MODE=\"SSB\">LSB</ADIFMODE>\n"
                           "    <ADIFMODE MODE=\"QRA64\">QRA64A</ADIFMODE>\n"
                           "    <ADIFMODE MODE=\"CW\">NOTAMODE</ADIFMODE>\n"
                           "    <adifmode adif-mode=\"MFSK\" mode=\"FT4\">FT4</adifmode>\n"
                           "  </adifmap>\n"
                           "    <ADIFMODE MODE=\"SSB\">AM</ADIFMODE>\n"
                           "</tqslconfig>\n");
    InitializeModes();
    EXPECT_EQ(modeEntry("PCW").ParentMode, s("CW"));
    EXPECT_EQ(modeEntry("CW").Submodes, s("'PCW'"));
    EXPECT_EQ(modeEntry("USB").ParentMode, s("SSB"));
    // Submodes are collected as quoted names joined by commas, in file order. The repeated LSB
    // line is added a second time; entries are not compared with those already there.
    EXPECT_EQ(modeEntry("SSB").Submodes, s("'USB','LSB','LSB'"));
    EXPECT_FALSE(modeEntry("SSB").ADIFOnly);
    // The line that would make AM a submode of SSB comes after the closing map tag, so AM keeps an
    // empty parent.
    EXPECT_EQ(modeEntry("AM").ParentMode, s(""));

    // An ADIF mode no other source defines becomes an ADIF-only entry at the end.
    ASSERT_EQ(modeNames().back(), s("QRA64"));
    const ModeTableEntry& qra = ModeTable()[ModeTable().count()];
    EXPECT_TRUE(qra.ADIFOnly);
    EXPECT_EQ(qra.Submodes, s("'QRA64A'"));
    EXPECT_FALSE(qra.DXCCPhone || qra.DXCCCW || qra.DXCCDigital);
    EXPECT_EQ(modeEntry("QRA64A").ParentMode, s("QRA64"));
    // ADIF-only entries carry parent and submode data but are kept out of both selectors, so an
    // operator is not offered them.
    EXPECT_FALSE(mainModes().contains(s("QRA64")));
    EXPECT_FALSE(selectorEntries(capture().Mode).contains(s("QRA64")));
    // The apostrophe after the name ties the search to the whole literal; without it a longer name
    // such as QRA64A would match as well.
    EXPECT_FALSE(DXCCDigiModeList().contains(s("QRA64'")));

    // Unknown submodes are passed over silently; lines without the markers are logged.
    EXPECT_FALSE(db.errorLog().contains(s("NOTAMODE")));
    // In this line another attribute stands between the element name and mode, so it is not taken
    // as a mapping. It is logged as read, leading blanks included.
    EXPECT_TRUE(db.errorLog().contains(s("CorvelModule.AddARRLWASModes ignoring unexpected line: ") +
                                       s("    <adifmode adif-mode=\"MFSK\" mode=\"FT4\">FT4</adifmode>")));
    EXPECT_TRUE(db.errorLog().contains(s("ARRL = True; parent = ; ; children = 'QRA64A'")));
}

TEST_F(ModeTableTest, AMapWithoutItsEndOrWithMarkersOutOfOrderKeepsWhatWasRead) {
    DatabasesFolder::write(s("DefaultModes.txt"), "PCW\nUSB\n");
    // Each mapping is applied as its line is read, so the PCW line takes effect even though the
    // file ends before the closing tag; the missing tag is merely logged.
    DatabasesFolder::write(s("Config.xml"), "<adifmap>\n<ADIFMODE MODE=\"CW\">PCW</ADIFMODE>\n");
    InitializeModes();
    EXPECT_EQ(modeEntry("PCW").ParentMode, s("CW"));
    EXPECT_TRUE(db.errorLog().contains(s(" does not contain </adifmap>")));

    // InitializeModes runs three times in this test. Fresh windows before each further run repeat
    // what SetUp does, so no selector is filled twice.
    platform::forms::destroyDefaultInstances();
    reftest::makeProgramWindows();
    // In the third line the characters that close the mode attribute also appear before the
    // opening tag, so the markers are found in the wrong order.
    DatabasesFolder::write(s("Config.xml"), "<adifmap>\n"
                                            "<ADIFMODE MODE=\"CW\">PCW</ADIFMODE>\n"
                                            "\"> <ADIFMODE MODE=\"SSB\">USB</ADIFMODE>\n"
                                            "<ADIFMODE MODE=\"SSB\">USB</ADIFMODE>\n"
                                            "</adifmap>\n");
    InitializeModes();
    EXPECT_EQ(modeEntry("PCW").ParentMode, s("CW"));
    // Reading ends at the faulty line: the well-formed USB line after it is not reached, while
    // PCW, read earlier, keeps its parent. That is also why the error is logged once.
    EXPECT_EQ(modeEntry("USB").ParentMode, s(""));
    EXPECT_EQ(db.logCount(s("program error 5 in module CorvelModule.AddARRLWASModes")), 1);

    platform::forms::destroyDefaultInstances();
    reftest::makeProgramWindows();
    DatabasesFolder::write(s("Config.xml"), "<config>\n</config>\n");
    InitializeModes();
    EXPECT_TRUE(db.errorLog().contains(s(" does not contain <adifmap>")));
}

TEST_F(ModeTableTest, TheGeneratedFilesLoadWithoutComplaint) {
    // Both copies are asserted, since without the files the table would fall back to the fixed
    // modes and the later checks would say nothing about them.
    ASSERT_TRUE(DatabasesFolder::copyGenerated(s("DefaultModes.txt")));
    ASSERT_TRUE(DatabasesFolder::copyGenerated(s("Config.xml")));
    Common::SetDebug(false);
    InitializeModes();
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(db.logCount(s("program error")), 0);
    EXPECT_GT(ModeTable().count(), 100);
    // The selector's fixed head holds however many modes the file defines, so just the first four
    // entries are compared.
    EXPECT_EQ(mainModes().mid(0, 4), QStringList({"", "SSB", "CW", "RTTY"}));
    EXPECT_EQ(DXCCGroup(s("FT8")), s("DIGITAL"));
    EXPECT_EQ(modeEntry("USB").ParentMode, s("SSB"));
    EXPECT_TRUE(modeEntry("SSB").Submodes.contains(s("'USB'")));
    // The quotes make this a match on the whole name, not on a longer one beginning with PSK63.
    EXPECT_TRUE(PSKModeList().contains(s("'PSK63'")));
}
