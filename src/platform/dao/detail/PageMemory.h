#pragma once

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
// committed, and grows as the caches do. A buffer freed is kept for the next
// one of its size (the heap keeps freed small blocks just so); when the
// region is full, buffers come from the heap.
namespace dao::detail::pagememory {

// Hands the engine its allocator; true when the engine took it (it must not
// have started yet). Done once, before the first connection.
bool install();
bool installed();

// The allocator itself, for tests.
void* allocate(int bytes);
void release(void* p);
void* resize(void* p, int bytes);
int sizeOf(void* p);
bool inRegion(const void* p);

} // namespace dao::detail::pagememory
