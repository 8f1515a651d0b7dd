// Old and variant province codes turned into the current ones.
#include "adif/import/ProvinceCorrections.h"

#include <gtest/gtest.h>

namespace {

// Runs old, variant and current province codes through the Canadian, Italian, Sardinian and
// Chinese corrections. Replaced codes must change, in small letters too ("pq" gives QC), while
// current codes and unknown ones such as "99" must come back unchanged.
TEST(ProvinceCorrections, OldCodesBecomeCurrentOthersStay) {
    const struct {
        // A pointer to the correction under test, so one loop can serve all four functions.
        QString (*correct)(const QString&);
        const char* from;
        const char* to;
    } cases[] = {
        {ADIF::CorrectCanadianProvince, "NF", "NL"},  {ADIF::CorrectCanadianProvince, "LAB", "NL"},
        {ADIF::CorrectCanadianProvince, "PQ", "QC"},  {ADIF::CorrectCanadianProvince, "PEI", "PE"},
        {ADIF::CorrectCanadianProvince, "QC", "QC"},  {ADIF::CorrectCanadianProvince, "pq", "QC"},
        {ADIF::CorrectItalianProvince, "FO", "FC"},   {ADIF::CorrectItalianProvince, "PS", "PU"},
        {ADIF::CorrectItalianProvince, "RM", "RM"},   {ADIF::CorrectSardinianProvince, "MD", "VS"},
        {ADIF::CorrectSardinianProvince, "CA", "CA"}, {ADIF::CorrectChineseProvince, "34", "AH"},
        {ADIF::CorrectChineseProvince, "11", "BJ"},   {ADIF::CorrectChineseProvince, "65", "XJ"},
        {ADIF::CorrectChineseProvince, "99", "99"},   {ADIF::CorrectChineseProvince, "AH", "AH"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.correct(QString::fromLatin1(c.from)), QString::fromLatin1(c.to)) << c.from;
}

} // namespace
