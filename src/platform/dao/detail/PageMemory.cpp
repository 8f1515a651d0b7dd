#include "platform/dao/detail/PageMemory.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>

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

struct FreeSlot {
    FreeSlot* next;
};

struct Region {
    std::mutex lock;
    // Set once, under the lock; read without it by the frees and size
    // queries of any thread (end is set before base is published).
    std::atomic<char*> base{nullptr};
    char* end = nullptr;
    char* next = nullptr; // the first byte never handed out
    std::array<FreeSlot*, kClasses> free{};
    bool tried = false;
};

Region& region() {
    static Region r;
    return r;
}

// The class of a slot for n bytes and its header, and the slot's size.
size_t classOf(size_t n) { return (n + sizeof(Header) - 4096 + kStep - 1) / kStep - 1; }
size_t slotBytes(size_t c) { return 4096 + (c + 1) * kStep; }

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
    r.next = base;
#ifdef MADV_HUGEPAGE
    madvise(base, kRegionBytes, MADV_HUGEPAGE); // a hint: without large pages the region serves all the same
#endif
    r.base.store(base, std::memory_order_release);
    return true;
}

void* fromRegion(size_t n) {
    Region& r = region();
    const size_t c = classOf(n);
    char* slot = nullptr;
    {
        std::lock_guard<std::mutex> hold(r.lock);
        if (FreeSlot* s = r.free[c]) {
            PAGE_MEMORY_UNPOISON(s, sizeof(FreeSlot));
            r.free[c] = s->next;
            slot = reinterpret_cast<char*>(s);
        } else {
            const size_t bytes = slotBytes(c);
            if (!reserve(r) || static_cast<size_t>(r.end - r.next) < bytes)
                return nullptr;
            slot = r.next;
            r.next += bytes;
            PAGE_MEMORY_POISON(slot, bytes); // (under a memory checker: the tail past what is asked)
        }
    }
    PAGE_MEMORY_UNPOISON(slot, sizeof(Header) + n);
    auto* h = reinterpret_cast<Header*>(slot);
    h->slotClass = static_cast<uint32_t>(c);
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
    const size_t c = headerOf(p)->slotClass;
    auto* slot = reinterpret_cast<FreeSlot*>(static_cast<char*>(p) - sizeof(Header));
    PAGE_MEMORY_POISON(slot, slotBytes(c));
    std::lock_guard<std::mutex> hold(r.lock);
    PAGE_MEMORY_UNPOISON(slot, sizeof(FreeSlot));
    slot->next = r.free[c];
    r.free[c] = slot;
    PAGE_MEMORY_POISON(slot, sizeof(FreeSlot));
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
