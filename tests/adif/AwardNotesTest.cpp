// The award progress notes of a file import: the status letters collapsed,
// the notes a change earns and their counts.
#include "adif/AwardNotes.h"
#include "adif/ImportModules.h"

#include <gtest/gtest.h>

namespace awardnotestest {

QString lat1(const char* text) { return QString::fromLatin1(text); }

TEST(AwardNotes, StatusLettersCollapseToWorkedConfirmedOrNothing) {
    const std::pair<const char*, const char*> cases[] = {{"W", "W"}, {"R", "W"}, {"Q", "W"}, {"Y", "F"}, {"C", "F"},
                                                         {"F", "F"}, {" ", ""},  {"", ""},   {"V", "V"}, {"X", "X"}};
    for (const auto& [letter, collapsed] : cases)
        EXPECT_EQ(ADIF::NormalizeProgress(lat1(letter)), lat1(collapsed)) << letter;
}

TEST(AwardNotes, EachChangeExtendsTheNotesItEarnsAndIsCounted) {
    struct Case {
        const char *before, *after;
        bool q, c, v;
    } const cases[] = {
        {"", "W", true, false, false},  {"", "F", true, true, false},   {"", "V", true, true, true},
        {"W", "F", false, true, false}, {"W", "V", false, true, true},  {"F", "V", false, false, true},
        {"W", "W", false, false, false}, {"F", "W", false, false, false}, {"", "X", false, false, false},
    };
    for (const Case& c : cases) {
        ADIF::ResetImportModuleState();
        ADIF::AwardNotes& n = ADIF::awardNotes();
        n.ProgressMessages = {};
        n.PreviousProgress[1] = lat1(c.before);
        n.UpdatedProgress[1] = lat1(c.after);
        ADIF::NewMessages(1, lat1("DXCC entity Japan"), lat1("20M"), lat1("CW"));
        const QString expected[] = {c.q ? lat1("first DXCC entity Japan QSO: 20M") : QString(),
                                    c.c ? lat1("first DXCC entity Japan confirmation: 20M") : QString(),
                                    c.v ? lat1("first DXCC entity Japan verification: 20M") : QString()};
        for (int note = 0; note < 3; ++note) {
            EXPECT_EQ(n.ProgressMessages[note], expected[note]) << c.before << ">" << c.after << " " << note;
            EXPECT_EQ(ADIF::importState().ImportAwardProgressCounts[note][1], expected[note].isEmpty() ? 0 : 1);
        }
    }
    // A started note takes further slots after ", ".
    ADIF::awardNotes().ProgressMessages = {};
    ADIF::AppendToMessage(0, 0, lat1("DXCC entity Japan"), lat1("20M"), lat1("CW"));
    ADIF::AppendToMessage(0, 1, lat1("DXCC entity Japan"), lat1("20M"), lat1("CW"));
    ADIF::AppendToMessage(0, 2, lat1("DXCC entity Japan"), lat1("20M"), lat1("CW"));
    EXPECT_EQ(ADIF::awardNotes().ProgressMessages[0], lat1("first DXCC entity Japan QSO: DXCC Entity, 20M, CW"));
    ADIF::ResetImportModuleState();
}

} // namespace awardnotestest
