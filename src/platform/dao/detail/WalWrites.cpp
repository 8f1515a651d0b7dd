#include "platform/dao/detail/WalWrites.h"

#include <sqlite3.h>

#include <cstdlib>
#include <cstring>

namespace dao::detail::walwrites {

namespace {

constexpr int kFrameHeaderBytes = 24;
// (Under 128 KiB: the system's file writes no more at once.)
constexpr int kBufferBytes = 120 << 10;

sqlite3_vfs* systemVfs = nullptr; // the one wrapped

// A write-ahead file: the layer's part, then the system's file.
struct File {
    sqlite3_file base;
    sqlite3_file* real;
    char* buffer; // (taken at the first frame)
    int used; // bytes gathered, to be written at `start`
    sqlite3_int64 start;
    bool pageFollows; // the last write gathered was a frame's header...
    bool commitFrame; // ... of a commit's last frame
};

File* of(sqlite3_file* f) { return reinterpret_cast<File*>(f); }
sqlite3_file* real(sqlite3_file* f) { return of(f)->real; }

// Writes out what was gathered. What was gathered goes also when the write
// fails: the failure is that of the write, sync, truncation or close that
// wrote it out, and SQLite, which takes its transaction as failed then (a
// write-ahead file it cannot write ends the transaction), writes those
// frames again from their start in the next one.
int flush(sqlite3_file* f) {
    File* w = of(f);
    w->pageFollows = false;
    w->commitFrame = false;
    if (w->used == 0)
        return SQLITE_OK;
    const int n = w->used;
    w->used = 0;
    return w->real->pMethods->xWrite(w->real, w->buffer, n, w->start);
}

// Appends a write that follows the gathered ones; false when there is no room.
bool gather(File* w, const void* p, int n, sqlite3_int64 at) {
    if (!w->buffer) {
        w->buffer = static_cast<char*>(std::malloc(kBufferBytes));
        if (!w->buffer)
            return false;
    }
    if (w->used == 0)
        w->start = at;
    std::memcpy(w->buffer + w->used, p, static_cast<size_t>(n));
    w->used += n;
    return true;
}

int xWrite(sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
    File* w = of(f);
    const bool follows = w->used == 0 || at == w->start + w->used;
    if (n == kFrameHeaderBytes && !w->pageFollows && follows) {
        // A frame's header: a commit's last frame names the database's size
        // in pages (bytes 4 to 7), every other frame 0.
        const auto* h = static_cast<const unsigned char*>(p);
        const bool commit = (h[4] | h[5] | h[6] | h[7]) != 0;
        if (w->used + n > kBufferBytes) {
            if (const int rc = flush(f); rc != SQLITE_OK)
                return rc;
        }
        if (gather(w, p, n, at)) {
            w->pageFollows = true;
            w->commitFrame = commit;
            return SQLITE_OK;
        }
    } else if (w->pageFollows && follows && w->used + n <= kBufferBytes) {
        // The frame's page.
        const bool commit = w->commitFrame;
        gather(w, p, n, at);
        w->pageFollows = false;
        w->commitFrame = false;
        return commit ? flush(f) : SQLITE_OK;
    }
    if (const int rc = flush(f); rc != SQLITE_OK)
        return rc;
    return real(f)->pMethods->xWrite(real(f), p, n, at);
}

int xClose(sqlite3_file* f) {
    const int rc = flush(f);
    const int closed = real(f)->pMethods->xClose(real(f));
    std::free(of(f)->buffer);
    of(f)->buffer = nullptr;
    return rc != SQLITE_OK ? rc : closed;
}

// A read of what was gathered is served from it: a read never writes (its
// failure would not be a write's). A read across its edge (SQLite reads whole
// pages and headers, which are gathered whole) writes it out first.
int xRead(sqlite3_file* f, void* p, int n, sqlite3_int64 at) {
    File* w = of(f);
    const sqlite3_int64 end = w->start + w->used;
    if (w->used > 0 && at < end && at + n > w->start) {
        if (at >= w->start && at + n <= end) {
            std::memcpy(p, w->buffer + (at - w->start), static_cast<size_t>(n));
            return SQLITE_OK;
        }
        if (const int rc = flush(f); rc != SQLITE_OK)
            return rc;
    }
    return real(f)->pMethods->xRead(real(f), p, n, at);
}
int xFileSize(sqlite3_file* f, sqlite3_int64* size) {
    File* w = of(f);
    const int rc = real(f)->pMethods->xFileSize(real(f), size);
    if (rc == SQLITE_OK && w->used > 0 && *size < w->start + w->used)
        *size = w->start + w->used;
    return rc;
}
// A sync and a truncation come after what was written.
int xTruncate(sqlite3_file* f, sqlite3_int64 size) {
    if (const int rc = flush(f); rc != SQLITE_OK)
        return rc;
    return real(f)->pMethods->xTruncate(real(f), size);
}
int xSync(sqlite3_file* f, int flags) {
    if (const int rc = flush(f); rc != SQLITE_OK)
        return rc;
    return real(f)->pMethods->xSync(real(f), flags);
}
// The rest reads or changes no data of the file. (A write-ahead file is never
// mapped into memory: a map asked for is refused, and SQLite reads instead.)
int xLock(sqlite3_file* f, int l) { return real(f)->pMethods->xLock(real(f), l); }
int xUnlock(sqlite3_file* f, int l) { return real(f)->pMethods->xUnlock(real(f), l); }
int xCheckReservedLock(sqlite3_file* f, int* out) { return real(f)->pMethods->xCheckReservedLock(real(f), out); }
int xFileControl(sqlite3_file* f, int op, void* arg) { return real(f)->pMethods->xFileControl(real(f), op, arg); }
int xShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** p) {
    return real(f)->pMethods->xShmMap(real(f), region, size, extend, p);
}
int xShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
}
void xShmBarrier(sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); }
int xShmUnmap(sqlite3_file* f, int remove) { return real(f)->pMethods->xShmUnmap(real(f), remove); }
int xFetch(sqlite3_file*, sqlite3_int64, int, void** p) {
    *p = nullptr;
    return SQLITE_OK;
}
int xUnfetch(sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; }
int xSectorSize(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
int xDeviceCharacteristics(sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }

// The methods of a wrapped file of each version the system's files may have
// (its later methods are offered only when the system's file has them).
sqlite3_io_methods methodsOfVersion[4];

int xOpen(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
    if ((flags & SQLITE_OPEN_WAL) == 0) // (the system's file in the room of the layer's)
        return systemVfs->xOpen(systemVfs, name, f, flags, outFlags);
    File* w = of(f);
    w->real = reinterpret_cast<sqlite3_file*>(w + 1);
    w->buffer = nullptr;
    w->used = 0;
    w->start = 0;
    w->pageFollows = false;
    w->commitFrame = false;
    w->real->pMethods = nullptr;
    const int rc = systemVfs->xOpen(systemVfs, name, w->real, flags, outFlags);
    const sqlite3_io_methods* m = w->real->pMethods;
    w->base.pMethods = m ? &methodsOfVersion[m->iVersion >= 3 ? 3 : m->iVersion >= 2 ? 2 : 1] : nullptr;
    return rc;
}

} // namespace

bool install() {
    systemVfs = sqlite3_vfs_find(nullptr);
    if (!systemVfs)
        return false;
    const sqlite3_io_methods all = {3,           xClose,      xRead,     xWrite,     xTruncate, xSync,
                                    xFileSize,   xLock,       xUnlock,   xCheckReservedLock,    xFileControl,
                                    xSectorSize, xDeviceCharacteristics, xShmMap,    xShmLock,  xShmBarrier,
                                    xShmUnmap,   xFetch,      xUnfetch};
    for (int version = 1; version <= 3; ++version) {
        sqlite3_io_methods& m = methodsOfVersion[version];
        m = all;
        m.iVersion = version;
        if (version < 2) {
            m.xShmMap = nullptr;
            m.xShmLock = nullptr;
            m.xShmBarrier = nullptr;
            m.xShmUnmap = nullptr;
        }
        if (version < 3) {
            m.xFetch = nullptr;
            m.xUnfetch = nullptr;
        }
    }
    static sqlite3_vfs vfs = *systemVfs;
    vfs.zName = "varnoke-wal-writes";
    vfs.szOsFile = static_cast<int>(sizeof(File)) + systemVfs->szOsFile;
    vfs.xOpen = xOpen;
    vfs.pNext = nullptr;
    return sqlite3_vfs_register(&vfs, 1) == SQLITE_OK;
}

} // namespace dao::detail::walwrites
