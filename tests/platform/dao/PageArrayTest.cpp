// The keysets' large arrays: fresh ones read zero whether mapped from the
// system or taken from the heap, and keep what is written through growth,
// moves and copies.
#include "platform/dao/detail/PageArray.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace dao::detail;

TEST(PageArray, ZerosHoldWhatIsWrittenThroughGrowthMovesAndCopies) {
    // Below and above the size that is mapped from the system.
    for (const size_t n : {size_t{1000}, PageAllocator<qint64>::kMapped / sizeof(qint64) + 5}) {
        SCOPED_TRACE(n);
        PageArray<qint64> a = zeros<qint64>(n, n + 10);
        ASSERT_EQ(a.size(), n);
        EXPECT_TRUE(std::all_of(a.begin(), a.end(), [](qint64 v) { return v == 0; }));
        a[0] = 1;
        a[n / 2] = -7;
        a[n - 1] = 9;
        // Past the room kept: the array moves to a block of its own.
        for (int i = 0; i < 20; ++i)
            a.push_back(100 + i);
        PageArray<qint64> moved = std::move(a);
        const PageArray<qint64> copy = moved;
        for (const PageArray<qint64>* v : {static_cast<const PageArray<qint64>*>(&moved), &copy}) {
            ASSERT_EQ(v->size(), n + 20);
            EXPECT_EQ((*v)[0], 1);
            EXPECT_EQ((*v)[n / 2], -7);
            EXPECT_EQ((*v)[n - 1], 9);
            EXPECT_EQ((*v)[n + 19], 119);
            EXPECT_EQ((*v)[1], 0);
        }
        // An ordinary array made to a size reads zero too.
        PageArray<int> plain;
        plain.resize(n);
        EXPECT_TRUE(std::all_of(plain.begin(), plain.end(), [](int v) { return v == 0; }));
    }
}
