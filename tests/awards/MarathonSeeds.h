#pragma once

// The award tracking's seeding of a new MarathonProgress table (the tracked
// year's countries, its CQ-WAE regions and the zones) for tests that make
// award tables without the program's links: installed once per test
// program, unless a link is installed already.
#include "awards/marathon/MarathonModule.h"
#include "logdb/links/AwardProgressLink.h"

namespace testsupport {

struct MarathonSeeds final : AwardProgressLink {
    void SeedMarathonProgress(dao::Database& db) override { MarathonModule::SeedMarathonProgress(db); }
};

inline void useMarathonSeeds() {
    static MarathonSeeds seeds;
    if (!Link<AwardProgressLink>::installed())
        Link<AwardProgressLink>::install(&seeds);
}

} // namespace testsupport
