#include "platform/dao/detail/PageMemory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>

#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace pm = dao::detail::pagememory;

// The engine took the allocator before its first connection.
TEST(PageMemoryTest, TheEngineUsesIt) { EXPECT_TRUE(pm::installed()); }

// Page buffers come from the region, other sizes from the heap; each keeps
// its bytes and reports the size asked for; a freed buffer serves the next
// one of its size; a resize across the boundary keeps the bytes it can.
TEST(PageMemoryTest, PageBuffersComeFromTheRegionAndKeepTheirBytes) {
    const struct {
        int bytes;
        bool region;
    } cases[] = {{16, false}, {4096, false}, {4097, true}, {4368, true}, {4096 + 1024, true}, {4096 + 1025, false},
                 {65536, false}};
    for (const auto& c : cases) {
        auto* p = static_cast<unsigned char*>(pm::allocate(c.bytes));
        ASSERT_NE(p, nullptr) << c.bytes;
        EXPECT_EQ(pm::inRegion(p), c.region) << c.bytes;
        EXPECT_GE(pm::sizeOf(p), c.bytes) << c.bytes;
        EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 8, 0u) << c.bytes;
        std::memset(p, 0x5a, static_cast<size_t>(c.bytes));
        EXPECT_EQ(p[c.bytes - 1], 0x5a);
        pm::release(p);
    }

    void* a = pm::allocate(4368);
    pm::release(a);
    void* b = pm::allocate(4370); // the same class
    EXPECT_EQ(a, b);
    void* other = pm::allocate(4600); // another class: another slot
    EXPECT_NE(other, b);
    pm::release(other);

    std::vector<unsigned char> pattern(4368);
    for (size_t i = 0; i < pattern.size(); ++i)
        pattern[i] = static_cast<unsigned char>(i * 7);
    std::memcpy(b, pattern.data(), pattern.size());
    void* bigger = pm::resize(b, 9000); // to the heap
    ASSERT_NE(bigger, nullptr);
    EXPECT_FALSE(pm::inRegion(bigger));
    EXPECT_EQ(std::memcmp(bigger, pattern.data(), pattern.size()), 0);
    void* back = pm::resize(bigger, 4200); // to the region again, cut
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(pm::inRegion(back));
    EXPECT_EQ(std::memcmp(back, pattern.data(), 4200), 0);
    void* small = pm::resize(back, 100); // out of it
    EXPECT_FALSE(pm::inRegion(small));
    EXPECT_EQ(std::memcmp(small, pattern.data(), 100), 0);
    pm::release(small);
    pm::release(nullptr);
    EXPECT_EQ(pm::allocate(0), nullptr);
}

// Many buffers at once: distinct, each with its own bytes.
TEST(PageMemoryTest, ManyBuffersStayApart) {
    std::vector<unsigned char*> held;
    for (int i = 0; i < 3000; ++i) {
        auto* p = static_cast<unsigned char*>(pm::allocate(4368));
        std::memset(p, i & 0xff, 4368);
        held.push_back(p);
    }
    for (int i = 0; i < 3000; ++i) {
        EXPECT_EQ(held[static_cast<size_t>(i)][0], i & 0xff);
        EXPECT_EQ(held[static_cast<size_t>(i)][4367], i & 0xff);
    }
    for (unsigned char* p : held)
        pm::release(p);
}

namespace {

// How many of the system pages the buffers lie on are resident.
size_t residentPages(const std::vector<unsigned char*>& buffers, int bytes) {
    const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    std::set<uintptr_t> pages;
    for (unsigned char* p : buffers) {
        const auto from = reinterpret_cast<uintptr_t>(p) & ~(page - 1);
        for (uintptr_t at = from; at < reinterpret_cast<uintptr_t>(p) + static_cast<uintptr_t>(bytes); at += page)
            pages.insert(at);
    }
    size_t resident = 0;
    for (const uintptr_t at : pages) {
        unsigned char in = 0;
        if (mincore(reinterpret_cast<void*>(at), page, &in) == 0 && (in & 1))
            ++resident;
    }
    return resident;
}

} // namespace

// A cache that grew and let its buffers go leaves their memory with the
// system: of 20,000 buffers freed (some 40 chunks), no more than the few
// empty chunks kept for the next buffers stay resident.
TEST(PageMemoryTest, FreedBuffersGoBackToTheSystem) {
    constexpr int kBytes = 4368;
    std::vector<unsigned char*> held;
    for (int i = 0; i < 20000; ++i) {
        auto* p = static_cast<unsigned char*>(pm::allocate(kBytes));
        ASSERT_TRUE(pm::inRegion(p));
        std::memset(p, 0x33, kBytes);
        held.push_back(p);
    }
    const size_t touched = residentPages(held, kBytes);
    EXPECT_GT(touched, 20000u);
    for (unsigned char* p : held)
        pm::release(p);
    EXPECT_LT(residentPages(held, kBytes), touched / 4);
}

// A size whose class has no chunk with room takes a resident empty chunk of
// another class as it stands, not one the system took back (which comes
// back zeroed, a large page at a time): a buffer of a rare size taken and
// freed for each row written costs no fault, and a page cache that gave its
// buffers back keeps no more resident than before.
TEST(PageMemoryTest, ARareSizeTakesAnEmptyResidentChunk) {
    constexpr int kBytes = 4368;
    constexpr uintptr_t kChunk = uintptr_t(2) << 20;
    std::vector<unsigned char*> held;
    for (int i = 0; i < 2400; ++i) { // (some five chunks)
        auto* p = static_cast<unsigned char*>(pm::allocate(kBytes));
        std::memset(p, 0x44, kBytes);
        held.push_back(p);
    }
    for (unsigned char* p : held)
        pm::release(p);
    const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto residentAt = [page](uintptr_t at) {
        unsigned char in = 0;
        return mincore(reinterpret_cast<void*>(at & ~(page - 1)), page, &in) == 0 && (in & 1) != 0;
    };
    for (int round = 0; round < 3; ++round) {
        void* rare = pm::allocate(5100);
        ASSERT_TRUE(pm::inRegion(rare));
        // (Its header is on the chunk's first page; the middle of the chunk
        // was written only by the buffers before.)
        const uintptr_t middle = (reinterpret_cast<uintptr_t>(rare) & ~(kChunk - 1)) + kChunk / 2;
        EXPECT_TRUE(residentAt(middle)) << "round " << round;
        pm::release(rare);
    }
}

// What is freed among buffers still in use goes back on giveBackFreed: the
// pages that hold only free buffers, while the buffers kept keep their
// bytes (and serve on); a buffer taken again from a page given back works
// as any other.
TEST(PageMemoryTest, GiveBackFreedKeepsTheBuffersInUse) {
    constexpr int kBytes = 4368;
    std::vector<unsigned char*> all, kept, freed;
    for (int i = 0; i < 8000; ++i) {
        auto* p = static_cast<unsigned char*>(pm::allocate(kBytes));
        std::memset(p, i & 0xff, kBytes);
        all.push_back(p);
    }
    for (size_t i = 0; i < all.size(); ++i)
        (i % 100 == 0 ? kept : freed).push_back(all[i]);
    for (unsigned char* p : freed)
        pm::release(p);
    const size_t before = residentPages(freed, kBytes);
    pm::giveBackFreed();
    EXPECT_LT(residentPages(freed, kBytes), before / 4 + 1);
    for (size_t i = 0; i < kept.size(); ++i) {
        EXPECT_EQ(kept[i][0], (i * 100) & 0xff);
        EXPECT_EQ(kept[i][kBytes - 1], (i * 100) & 0xff);
    }
    auto* again = static_cast<unsigned char*>(pm::allocate(kBytes));
    std::memset(again, 0x77, kBytes);
    EXPECT_EQ(again[kBytes - 1], 0x77);
    pm::release(again);
    for (unsigned char* p : kept)
        pm::release(p);
}

// A cache that keeps growing has the next chunks it will take made resident
// ahead of it (a few at most), its buffers there working as any other; once
// the cache let them go, giveBackFreed leaves none of them resident.
TEST(PageMemoryTest, AGrowingCacheHasItsNextChunksWarmedUntilGiveBackFreed) {
    constexpr int kBytes = 4368;
    pm::giveBackFreed();
    EXPECT_EQ(pm::bytesWarmedAhead(), 0u);
    std::vector<unsigned char*> held;
    for (int i = 0; i < 6000; ++i) // (some thirteen chunks)
        held.push_back(static_cast<unsigned char*>(pm::allocate(kBytes)));
    for (int wait = 0; wait < 500 && pm::bytesWarmedAhead() == 0; ++wait)
        usleep(10000);
    const size_t warmed = pm::bytesWarmedAhead();
    EXPECT_GT(warmed, 0u);
    EXPECT_LE(warmed, size_t(8) << 20);
    for (int i = 0; i < 3000; ++i) {
        auto* p = static_cast<unsigned char*>(pm::allocate(kBytes));
        ASSERT_TRUE(pm::inRegion(p));
        std::memset(p, i & 0xff, kBytes);
        held.push_back(p);
    }
    for (size_t i = 6000; i < held.size(); ++i)
        ASSERT_EQ(held[i][kBytes - 1], (i - 6000) & 0xff);
    for (unsigned char* p : held)
        pm::release(p);
    pm::giveBackFreed();
    EXPECT_EQ(pm::bytesWarmedAhead(), 0u);
}
