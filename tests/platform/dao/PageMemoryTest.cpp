#include "platform/dao/detail/PageMemory.h"

#include <gtest/gtest.h>

#include <cstring>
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
