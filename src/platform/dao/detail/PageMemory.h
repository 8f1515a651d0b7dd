#pragma once

#include <cstddef>

// Internal: the engine's memory. Its page buffers (a little over a page each)
// come from one region of address space that the system may back with large
// pages; everything else comes from the C library's heap.
//
// A large log's page cache holds tens of thousands of pages read in no
// particular order: on small pages almost every one of them costs the
// processor a miss of its address translation cache, on its lookup in the
// cache's hash chains and again in the binary search of its cells. Backed by
// 2 MiB pages, the cache's buffers are a few hundred translations instead.
// Only the buffers in use are resident: the region is reserved, not
// committed, and grows as the caches do. It is cut into chunks of a large
// page, each holding buffers of one size; a buffer freed serves the next one
// of its size, and a chunk left with none in use goes back to the system
// (a few stay for the next buffers), so that a cache that grew for a long
// operation and shrank again leaves no memory behind; giveBackFreed() gives
// back the rest of what is free. A cache that keeps growing has its next
// chunks made resident ahead of it on a thread of the region's own (the
// system's zeroing of a fresh large page then overlaps the work that waits
// for it). When the region is full, buffers come from the heap.
namespace dao::detail::pagememory {

// Hands the engine its allocator; true when the engine took it (it must not
// have started yet). Done once, before the first connection.
bool install();
bool installed();

// Gives back to the system the memory of every free buffer that can go
// (every chunk with none in use, and the system pages of the others that
// hold only free buffers), and the heap's freed memory: once a long
// operation has let its caches go.
void giveBackFreed();

// The bytes of the region's buffers in use (the engine's page caches).
size_t bytesInUse();
// The bytes of the chunks made resident ahead of a growing cache and not
// taken yet (at most a few chunks; none after giveBackFreed).
size_t bytesWarmedAhead();

// The allocator itself, for tests.
void* allocate(int bytes);
void release(void* p);
void* resize(void* p, int bytes);
int sizeOf(void* p);
bool inRegion(const void* p);

} // namespace dao::detail::pagememory
