#include "platform/dao/detail/PageMemory.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>

#include <malloc.h>
#include <sys/mman.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define PAGE_MEMORY_POISON(p, n) ASAN_POISON_MEMORY_REGION((p), (n))
#define PAGE_MEMORY_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION((p), (n))
#else
#define PAGE_MEMORY_POISON(p, n) ((void)(p), (void)(n))
#define PAGE_MEMORY_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace dao::detail::pagememory {

namespace {

// A page buffer: a 4 KiB page with the page cache's and the B-tree's headers
// of it (together a few hundred bytes). Requests in this range go to the
// region, in slots of classes 64 bytes apart; each slot begins with a header
// that names its class and the bytes asked for.
constexpr size_t kLeast = 4096 + 1;
constexpr size_t kMost = 4096 + 1024;
constexpr size_t kStep = 64;
struct Header {
    uint32_t slotClass;
    uint32_t bytes;
};
static_assert(sizeof(Header) == 8);
constexpr size_t kClasses = (kMost + sizeof(Header) - 4096 + kStep - 1) / kStep;
constexpr size_t kHugePage = size_t(2) << 20;
constexpr size_t kRegionBytes = size_t(1) << 30; // address space, not memory
constexpr size_t kSystemPage = 4096;

// The region is cut into chunks of a large page each; a chunk in use holds
// slots of one class, and knows which of them are free (a bit each, so that
// a free slot's memory is never written and may go back to the system).
constexpr size_t kChunkBytes = kHugePage;
constexpr size_t kChunks = kRegionBytes / kChunkBytes;
constexpr size_t kMostSlots = kChunkBytes / (4096 + kStep);
constexpr size_t kFreeWords = (kMostSlots + 63) / 64;
// Chunks left empty that stay resident for the next buffers (a cache that
// takes and gives back a few pages does not make the system zero a large
// page each time); past them, an empty chunk goes back to the system at once.
constexpr int kIdleChunksKept = 4;
constexpr int kNone = -1;
// A cache that grows past a few chunks (a long operation's) has the next
// chunks it will take made resident ahead of it, on a thread of their own:
// the system zeroes each large page on its first touch (in a virtual machine
// it may first have to fetch it from the host), some milliseconds a chunk,
// which a page cache growing to hundreds of megabytes would otherwise wait
// for on every chunk it takes. At most kChunksAhead chunks stand resident
// unused so (giveBackFreed gives them back too).
constexpr size_t kWarmFrom = 8;
constexpr int kChunksAhead = 4;

struct Chunk {
    int slotClass = kNone; // kNone: empty, not resident (unless warmed ahead)
    uint32_t used = 0;
    uint32_t carved = 0; // slots handed out at least once, from the chunk's start
    std::array<uint64_t, kFreeWords> free{}; // of the carved slots, those free
    int prev = kNone, next = kNone; // in its class's list of chunks with room, or the empty chunks'
    bool listed = false;
    bool warm = false; // not taken, and asked of the warming thread or made resident by it
};

struct Region {
    std::mutex lock;
    // Set once, under the lock; read without it by the frees and size
    // queries of any thread (end is set before base is published).
    std::atomic<char*> base{nullptr};
    char* end = nullptr;
    std::array<Chunk, kChunks> chunks{};
    std::array<int, kClasses> room; // the first chunk of each class with a slot to give
    int empty = kNone;  // chunks given back to the system, for any class
    size_t fresh = 0;   // chunks never used: fresh .. kChunks
    int idle = 0;       // chunks of some class with no slot in use, resident
    size_t inUse = 0;   // bytes of the slots in use
    bool tried = false;
    // The warming thread's work: the chunks to make resident, nearest first;
    // whether it is making one resident now; false once the system refused.
    std::deque<int> toWarm;
    int warmCount = 0; // of those not taken, the chunks warm (at most kChunksAhead)
    bool warming = false;
    bool canWarm = true;
    bool warmerStarted = false;
    std::condition_variable wake, idleNow;
    Region() { room.fill(kNone); }
};

// (Never destroyed: the warming thread waits on it until the process ends.)
Region& region() {
    static Region* r = new Region;
    return *r;
}

// The class of a slot for n bytes and its header, and the slot's size.
size_t classOf(size_t n) { return (n + sizeof(Header) - 4096 + kStep - 1) / kStep - 1; }
size_t slotBytes(size_t c) { return 4096 + (c + 1) * kStep; }
uint32_t slotsOf(size_t c) { return static_cast<uint32_t>(kChunkBytes / slotBytes(c)); }

// Reserves the region on first use (under the lock).
bool reserve(Region& r) {
    if (r.tried)
        return r.base.load(std::memory_order_relaxed) != nullptr;
    r.tried = true;
    void* m = mmap(nullptr, kRegionBytes + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE,
                   -1, 0);
    if (m == MAP_FAILED)
        return false;
    const auto at = reinterpret_cast<uintptr_t>(m);
    const uintptr_t aligned = (at + kHugePage - 1) & ~(kHugePage - 1);
    char* const base = reinterpret_cast<char*>(aligned);
    r.end = base + kRegionBytes;
#ifdef MADV_HUGEPAGE
    madvise(base, kRegionBytes, MADV_HUGEPAGE); // a hint: without large pages the region serves all the same
#endif
    r.base.store(base, std::memory_order_release);
    return true;
}

char* chunkStart(const Region& r, size_t k) { return r.base.load(std::memory_order_relaxed) + k * kChunkBytes; }

// The chunk's place in a list (its class's with room, or the empty chunks').
void link(Region& r, int& head, int k) {
    Chunk& c = r.chunks[static_cast<size_t>(k)];
    c.prev = kNone;
    c.next = head;
    if (head != kNone)
        r.chunks[static_cast<size_t>(head)].prev = k;
    head = k;
    c.listed = true;
}
void unlink(Region& r, int& head, int k) {
    Chunk& c = r.chunks[static_cast<size_t>(k)];
    if (c.prev != kNone)
        r.chunks[static_cast<size_t>(c.prev)].next = c.next;
    else
        head = c.next;
    if (c.next != kNone)
        r.chunks[static_cast<size_t>(c.next)].prev = c.prev;
    c.prev = c.next = kNone;
    c.listed = false;
}

// An empty chunk's memory goes back to the system; the chunk waits among the
// empty ones for a class (under the lock).
void giveBack(Region& r, int k) {
    Chunk& c = r.chunks[static_cast<size_t>(k)];
    if (c.listed)
        unlink(r, r.room[static_cast<size_t>(c.slotClass)], k);
    madvise(chunkStart(r, static_cast<size_t>(k)), kChunkBytes, MADV_DONTNEED);
    c = Chunk{};
    link(r, r.empty, k);
}

// A chunk no longer counted among the warm ones (under the lock).
void coolChunk(Region& r, int k) {
    Chunk& c = r.chunks[static_cast<size_t>(k)];
    if (c.warm) {
        c.warm = false;
        --r.warmCount;
    }
}

// The warming thread: each chunk asked for made resident without writing it
// (MADV_POPULATE_WRITE: the system zeroes it as for a first write, and a
// chunk already resident or in use stays as it is).
void warmChunks(Region& r) {
    std::unique_lock<std::mutex> hold(r.lock);
    for (;;) {
        r.wake.wait(hold, [&r] { return !r.toWarm.empty(); });
        const int k = r.toWarm.front();
        r.toWarm.pop_front();
        // A chunk taken meanwhile is being touched by its first buffers.
        if (!r.chunks[static_cast<size_t>(k)].warm)
            continue;
        r.warming = true;
        hold.unlock();
#ifdef MADV_POPULATE_WRITE
        const bool done = madvise(chunkStart(r, static_cast<size_t>(k)), kChunkBytes, MADV_POPULATE_WRITE) == 0;
#else
        const bool done = false;
#endif
        hold.lock();
        r.warming = false;
        if (!done) {
            r.canWarm = false;
            coolChunk(r, k);
            for (const int left : r.toWarm)
                coolChunk(r, left);
            r.toWarm.clear();
        }
        r.idleNow.notify_all();
    }
}

// The chunks takeChunk would take next (the empty ones first, then the
// never used) asked of the warming thread, as far as kChunksAhead of them
// (under the lock).
void warmAhead(Region& r) {
    if (!r.canWarm || r.fresh < kWarmFrom)
        return;
    int asked = 0;
    const auto ask = [&r, &asked](int k) {
        ++asked;
        Chunk& c = r.chunks[static_cast<size_t>(k)];
        if (c.warm || r.warmCount >= kChunksAhead)
            return;
        c.warm = true;
        ++r.warmCount;
        r.toWarm.push_back(k);
    };
    for (int k = r.empty; k != kNone && asked < kChunksAhead; k = r.chunks[static_cast<size_t>(k)].next)
        ask(k);
    for (size_t k = r.fresh; k < kChunks && asked < kChunksAhead; ++k)
        ask(static_cast<int>(k));
    if (r.toWarm.empty())
        return;
    if (!r.warmerStarted) {
        r.warmerStarted = true;
        try {
            std::thread(warmChunks, std::ref(r)).detach();
        } catch (const std::exception&) {
            r.canWarm = false;
            for (const int left : r.toWarm)
                coolChunk(r, left);
            r.toWarm.clear();
            return;
        }
    }
    r.wake.notify_one();
}

// A chunk for slots of class cls: an empty one, or one never used (under the
// lock); kNone when the region is full.
int takeChunk(Region& r, size_t cls) {
    // A resident chunk of another class with no slot in use serves first, as
    // it stands (the one with the most of its memory resident): the system
    // zeroes a large page for a chunk it took back, and the sizes a B-tree's
    // balance asks for now and then (a class of its own each) would
    // otherwise take a chunk and give it back every time.
    if (r.idle > 0) {
        int best = kNone;
        size_t bestBytes = 0;
        for (size_t i = 0; i < r.fresh; ++i) {
            const Chunk& c = r.chunks[i];
            if (c.slotClass == kNone || c.used != 0)
                continue;
            const size_t bytes = c.carved * slotBytes(static_cast<size_t>(c.slotClass));
            if (best == kNone || bytes > bestBytes) {
                best = static_cast<int>(i);
                bestBytes = bytes;
            }
        }
        if (best != kNone) {
            Chunk& c = r.chunks[static_cast<size_t>(best)];
            if (c.listed)
                unlink(r, r.room[static_cast<size_t>(c.slotClass)], best);
            c = Chunk{};
            c.slotClass = static_cast<int>(cls);
            link(r, r.room[cls], best);
            return best; // (idle still: no slot in use yet)
        }
    }
    int k = r.empty;
    if (k != kNone) {
        unlink(r, r.empty, k);
    } else if (r.fresh < kChunks) {
        k = static_cast<int>(r.fresh++);
    } else {
        return kNone;
    }
    coolChunk(r, k); // (taken: resident, or soon)
    Chunk& c = r.chunks[static_cast<size_t>(k)];
    c = Chunk{};
    c.slotClass = static_cast<int>(cls);
    link(r, r.room[cls], k);
    ++r.idle; // (no slot in use yet)
    warmAhead(r);
    return k;
}

void* fromRegion(size_t n) {
    Region& r = region();
    const size_t cls = classOf(n);
    char* slot = nullptr;
    {
        std::lock_guard<std::mutex> hold(r.lock);
        if (!reserve(r))
            return nullptr;
        int k = r.room[cls];
        if (k == kNone && (k = takeChunk(r, cls)) == kNone)
            return nullptr;
        Chunk& c = r.chunks[static_cast<size_t>(k)];
        size_t index = c.carved;
        for (size_t w = 0; w < kFreeWords; ++w)
            if (c.free[w] != 0) {
                index = w * 64 + static_cast<size_t>(__builtin_ctzll(c.free[w]));
                c.free[w] &= c.free[w] - 1;
                break;
            }
        slot = chunkStart(r, static_cast<size_t>(k)) + index * slotBytes(cls);
        if (index == c.carved) {
            ++c.carved;
            PAGE_MEMORY_POISON(slot, slotBytes(cls)); // (under a memory checker: the tail past what is asked)
        }
        if (c.used++ == 0)
            --r.idle;
        r.inUse += slotBytes(cls);
        if (c.used == slotsOf(cls))
            unlink(r, r.room[cls], k);
    }
    PAGE_MEMORY_UNPOISON(slot, sizeof(Header) + n);
    auto* h = reinterpret_cast<Header*>(slot);
    h->slotClass = static_cast<uint32_t>(cls);
    h->bytes = static_cast<uint32_t>(n);
    return slot + sizeof(Header);
}

const Header* headerOf(const void* p) {
    return reinterpret_cast<const Header*>(static_cast<const char*>(p) - sizeof(Header));
}

int engineRoundup(int n) { return (n + 7) & ~7; }
int engineInit(void*) { return SQLITE_OK; }
void engineShutdown(void*) {}

bool& installedFlag() {
    static bool flag = false;
    return flag;
}

} // namespace

bool inRegion(const void* p) {
    const Region& r = region();
    const char* c = static_cast<const char*>(p);
    const char* const base = r.base.load(std::memory_order_acquire);
    return base != nullptr && c >= base && c < r.end;
}

void* allocate(int bytes) {
    if (bytes <= 0)
        return nullptr;
    const auto n = static_cast<size_t>(bytes);
    if (n >= kLeast && n <= kMost)
        if (void* p = fromRegion(n))
            return p;
    return std::malloc(n);
}

void release(void* p) {
    if (!p)
        return;
    if (!inRegion(p)) {
        std::free(p);
        return;
    }
    Region& r = region();
    const size_t cls = headerOf(p)->slotClass;
    char* const slot = static_cast<char*>(p) - sizeof(Header);
    PAGE_MEMORY_POISON(slot, slotBytes(cls));
    const auto offset = static_cast<size_t>(slot - r.base.load(std::memory_order_relaxed));
    const auto k = static_cast<int>(offset / kChunkBytes);
    const size_t index = offset % kChunkBytes / slotBytes(cls);
    std::lock_guard<std::mutex> hold(r.lock);
    Chunk& c = r.chunks[static_cast<size_t>(k)];
    c.free[index / 64] |= uint64_t(1) << (index % 64);
    r.inUse -= slotBytes(cls);
    if (!c.listed)
        link(r, r.room[cls], k);
    if (--c.used == 0) {
        if (r.idle >= kIdleChunksKept)
            giveBack(r, k);
        else
            ++r.idle;
    }
}

void giveBackFreed() {
    Region& r = region();
    {
        std::unique_lock<std::mutex> hold(r.lock);
        if (r.base.load(std::memory_order_relaxed) != nullptr) {
            // The chunks warmed ahead and not taken go back too, once the
            // warming thread has let go of the one it is on.
            for (const int k : r.toWarm)
                coolChunk(r, k);
            r.toWarm.clear();
            r.idleNow.wait(hold, [&r] { return !r.warming; });
            for (size_t k = 0; k < kChunks && k < r.fresh + kChunksAhead && r.warmCount > 0; ++k) {
                if (!r.chunks[k].warm)
                    continue;
                madvise(chunkStart(r, k), kChunkBytes, MADV_DONTNEED);
                coolChunk(r, static_cast<int>(k));
            }
            for (size_t k = 0; k < r.fresh; ++k) {
                Chunk& c = r.chunks[k];
                if (c.slotClass == kNone)
                    continue;
                if (c.used == 0) {
                    giveBack(r, static_cast<int>(k));
                    --r.idle;
                    continue;
                }
                // The system pages of a chunk in use that hold only free
                // slots, or lie past those carved, go back too (they come
                // back zeroed when a slot on them serves again).
                const size_t bytes = slotBytes(static_cast<size_t>(c.slotClass));
                const auto isFree = [&c](size_t slot) {
                    return slot >= c.carved || (c.free[slot / 64] >> (slot % 64) & 1) != 0;
                };
                char* const start = chunkStart(r, k);
                size_t runFrom = 0, runPages = 0;
                const auto flush = [&] {
                    if (runPages > 0)
                        madvise(start + runFrom * kSystemPage, runPages * kSystemPage, MADV_DONTNEED);
                    runPages = 0;
                };
                for (size_t page = 0; page < kChunkBytes / kSystemPage; ++page) {
                    bool pageFree = true;
                    const size_t last = ((page + 1) * kSystemPage - 1) / bytes;
                    for (size_t slot = page * kSystemPage / bytes; slot <= last && pageFree; ++slot)
                        pageFree = isFree(slot);
                    if (!pageFree) {
                        flush();
                        continue;
                    }
                    if (runPages == 0)
                        runFrom = page;
                    ++runPages;
                }
                flush();
            }
        }
    }
    // The heap's freed blocks too (glibc keeps them for the next ones).
    malloc_trim(0);
}

size_t bytesWarmedAhead() {
    Region& r = region();
    std::lock_guard<std::mutex> hold(r.lock);
    size_t bytes = 0;
    for (size_t k = 0; k < kChunks && k < r.fresh + kChunksAhead; ++k) {
        const Chunk& c = r.chunks[k];
        if (c.warm &&
            std::find(r.toWarm.begin(), r.toWarm.end(), static_cast<int>(k)) == r.toWarm.end())
            bytes += kChunkBytes;
    }
    return bytes;
}

size_t bytesInUse() {
    Region& r = region();
    std::lock_guard<std::mutex> hold(r.lock);
    return r.inUse;
}

int sizeOf(void* p) {
    if (!p)
        return 0;
    if (inRegion(p))
        return static_cast<int>(headerOf(p)->bytes);
    return static_cast<int>(malloc_usable_size(p));
}

void* resize(void* p, int bytes) {
    if (!p)
        return allocate(bytes);
    if (bytes <= 0) {
        release(p);
        return nullptr;
    }
    const auto n = static_cast<size_t>(bytes);
    if (!inRegion(p) && (n < kLeast || n > kMost))
        return std::realloc(p, n);
    const int had = sizeOf(p);
    void* q = allocate(bytes);
    if (!q)
        return nullptr;
    std::memcpy(q, p, static_cast<size_t>(std::min(had, bytes)));
    release(p);
    return q;
}

bool install() {
    static const sqlite3_mem_methods methods = {allocate, release, resize, sizeOf, engineRoundup,
                                                engineInit, engineShutdown, nullptr};
    installedFlag() = sqlite3_config(SQLITE_CONFIG_MALLOC, &methods) == SQLITE_OK;
    return installedFlag();
}

bool installed() { return installedFlag(); }

} // namespace dao::detail::pagememory
