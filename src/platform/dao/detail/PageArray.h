#pragma once

// Internal: memory for the large arrays of the keysets.

#include <QtGlobal>

#include <sys/mman.h>

#include <cstddef>
#include <cstdlib>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace dao::detail {

// An array made by `zeros` starts zero-filled; its blocks of a megabyte or
// more are mapped from the system, which gives them zero-filled and takes a
// page of memory only when the page is first written, so that an array of a
// million counts that start at zero, or of rows read a part at a time, costs
// memory only where it is written. Any other array is an ordinary one from
// the heap (whose freed blocks serve again without being taken anew).
template <class T>
class PageAllocator {
public:
    using value_type = T;
    using propagate_on_container_move_assignment = std::true_type;
    using propagate_on_container_swap = std::true_type;
    using is_always_equal = std::false_type;
    static constexpr std::size_t kMapped = std::size_t{1} << 20;

    PageAllocator() = default;
    explicit PageAllocator(bool zeroed) noexcept : zeroed_(zeroed) {}
    template <class U>
    PageAllocator(const PageAllocator<U>& o) noexcept : zeroed_(o.zeroed()) {}
    bool zeroed() const noexcept { return zeroed_; }

    T* allocate(std::size_t n) {
        const std::size_t bytes = n * sizeof(T);
        void* p = nullptr;
        if (zeroed_ && bytes >= kMapped) {
            p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            if (p == MAP_FAILED)
                throw std::bad_alloc();
            return static_cast<T*>(p);
        }
        p = zeroed_ ? std::calloc(n ? n : 1, sizeof(T)) : std::malloc(bytes ? bytes : 1);
        if (!p)
            throw std::bad_alloc();
        return static_cast<T*>(p);
    }
    void deallocate(T* p, std::size_t n) noexcept {
        if (zeroed_ && n * sizeof(T) >= kMapped)
            munmap(p, n * sizeof(T));
        else
            std::free(p);
    }
    // An element made without a value: zero, left as the zeroed memory holds it.
    template <class U>
    void construct(U* p) {
        if (zeroed_)
            ::new (static_cast<void*>(p)) U;
        else
            ::new (static_cast<void*>(p)) U();
    }
    template <class U, class... A>
    void construct(U* p, A&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<A>(args)...);
    }
    // A copy is an ordinary array.
    PageAllocator select_on_container_copy_construction() const noexcept { return PageAllocator(); }
    template <class U>
    bool operator==(const PageAllocator<U>& o) const noexcept {
        return zeroed_ == o.zeroed();
    }

private:
    bool zeroed_ = false;
};

template <class T>
using PageArray = std::vector<T, PageAllocator<T>>;

// A fresh array of n zeros with room for `room`.
template <class T>
PageArray<T> zeros(std::size_t n, std::size_t room) {
    PageArray<T> a{PageAllocator<T>(true)};
    a.reserve(room > n ? room : n);
    a.resize(n); // fresh zeroed memory: not written
    return a;
}

// The rowids of a keyset.
using Rowids = PageArray<qint64>;

} // namespace dao::detail
