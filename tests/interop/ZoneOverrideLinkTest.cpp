// The zone an override gives the Marathon report's zone check: only an
// override whose entity the entity database holds answers.
#include "adif/import/Overrides.h"
#include "common/Settings.h"
#include "interop/InteropLinks.h"
#include "platform/core/OleDate.h"
#include "reference/entities/EntityDatabase.h"
#include "reports/ZoneOverrideLink.h"

#include <gtest/gtest.h>

namespace zoneoverridetest {

QString qs(const char* text) { return QString::fromLatin1(text); }

// The generated entity database, opened read-only where the build put it.
class ZoneOverrideLinkTest : public ::testing::Test {
public:
    // The entity database is opened once for the whole suite; the tests only look entities up in
    // it.
    static void SetUpTestSuite() {
        ASSERT_TRUE(CorvelModule::OpenDXCCDatabase(qEnvironmentVariable("VARNOKE_PROGRAM_DIR") +
                                                   QStringLiteral("/Databases/DXCC.mdb")));
    }
    static void TearDownTestSuite() { CorvelModule::CloseDXCCDatabase(); }

protected:
    // Call, entity and CQ zone of each override; a row's position is its number in the settings.
    // The first three rows have an entity that gives no answer (9999, 0 and a text), R1XYZ is
    // complete, and K9NOZ has a known entity but no zone.
    static constexpr const char* kRows[][3] = {
        {"K9BAD", "9999", "5"}, {"K9NUL", "0", "5"}, {"K9TXT", "x", "5"}, {"R1XYZ", "54", "16"}, {"K9NOZ", "291", ""}};
    void SetUp() override {
        int n = 0;
        for (const auto& row : kRows)
            save(n++, row[0], row[1], row[2]);
        // Loads the overrides from the settings, so it must follow the saves; a row saved later is
        // not seen until the next load.
        ADIF::UpdateQuindleOverrides();
        InstallZoneOverrideLink();
    }
    // The loop runs one past the rows, to number 5, because the second test saves an extra
    // override there. Blank values are written over the settings before the loaded overrides are
    // reset, so neither test leaves rows to the other.
    void TearDown() override {
        Link<ZoneOverrideLink>::install(previous_);
        for (int n = 0; n <= static_cast<int>(std::size(kRows)); ++n)
            save(n, "", "", "");
        ADIF::ResetOverrideState();
    }
    static void save(int n, const char* call, const char* entity, const char* cq) {
        // The number is appended to each key, as in SpecialCall3, EntityOveride3 and CQOveride3.
        // The spelling is part of the stored names and must stay as it is.
        const QString app = qs("Quindle"), section = qs("Overides"), i = QString::number(n);
        Common::SaveSetting(app, section, qs("SpecialCall") + i, qs(call));
        Common::SaveSetting(app, section, qs("EntityOveride") + i, qs(entity));
        Common::SaveSetting(app, section, qs("CQOveride") + i, qs(cq));
    }
    // Read when the fixture is constructed, which is before SetUp installs the link under test.
    ZoneOverrideLink* previous_ = Link<ZoneOverrideLink>::installed();
};

} // namespace zoneoverridetest
using namespace zoneoverridetest;

TEST_F(ZoneOverrideLinkTest, OnlyAnOverrideOfAKnownEntityGivesItsZone) {
    double begin = 0;
    ASSERT_TRUE(platform::ole::parse(qs("2026-07-07 07:07:00"), begin));
    const ZoneOverrideLink::Lookup link = Link<ZoneOverrideLink>::current().CurrentOverrides();
    const std::optional<ZoneOverrideLink::Zone> r1 = link(qs("R1XYZ"), begin);
    ASSERT_TRUE(r1);
    EXPECT_EQ(r1->entity, 54);
    EXPECT_EQ(r1->cq, qs("16"));
    const std::optional<ZoneOverrideLink::Zone> noZone = link(qs("K9NOZ"), begin);
    ASSERT_TRUE(noZone) << "an override without a zone still answers: the lookup is not asked";
    // An empty zone inside an answer differs from no answer at all, which is what the calls below
    // get.
    EXPECT_EQ(noZone->cq, QString());
    // The first three have an override whose entity is not held; W1AW has no override at all.
    for (const char* call : {"K9BAD", "K9NUL", "K9TXT", "W1AW"}) {
        SCOPED_TRACE(call);
        EXPECT_FALSE(link(qs(call), begin));
    }
}

// Overrides changed since they were loaded (the entity-lookup sibling said
// so) are loaded again as soon as they are taken for a scan, before a
// callsign is asked of them.
TEST_F(ZoneOverrideLinkTest, OverridesChangedSinceTheyWereLoadedAreLoadedAgainWhenTaken) {
    double begin = 0;
    ASSERT_TRUE(platform::ole::parse(qs("2026-07-07 07:07:00"), begin));
    ZoneOverrideLink& link = Link<ZoneOverrideLink>::current();
    // Number 5 is the first one after the five rows.
    save(static_cast<int>(std::size(kRows)), "K9NEW", "291", "4");
    EXPECT_FALSE(link.CurrentOverrides()(qs("K9NEW"), begin)) << "not loaded while unchanged";
    ADIF::SetOverridesModified();
    // Taking the lookup is what loads again and clears the mark. The mark is checked before a
    // callsign is asked, so a load put off until the first question would fail here.
    const ZoneOverrideLink::Lookup taken = link.CurrentOverrides();
    EXPECT_FALSE(ADIF::GetOverridesModified());
    const std::optional<ZoneOverrideLink::Zone> added = taken(qs("K9NEW"), begin);
    ASSERT_TRUE(added);
    EXPECT_EQ(added->cq, qs("4"));
}
