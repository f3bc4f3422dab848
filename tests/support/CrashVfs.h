/*
 * Wraps SQLite's default file layer in one that passes each call through to it, while a shared
 * counter decides at which writing call the process dies. Install has to run before the databases
 * under test are opened, since only files opened through this layer are counted. Open pairs each
 * file with one of the real layer, and the other file methods reach that one through Real. Write,
 * Truncate and Sync step the same counter, so the kill number runs across all files together.
 */
#pragma once
// A SQLite file layer that kills the process at the Nth write, sync or
// truncate of any file, optionally after writing half of that write (a torn
// page). Installed as the default layer in a forked child, it shows what a
// store holds after a crash at every point of a run, deterministically.
#include <sqlite3.h>

#include <csignal>
#include <cstring>

namespace tw::test {

class CrashVfs {
public:
    // Counts from the next file operation; 0 never kills.
    static void Install(int killAt, bool torn) {
        State& s = state();
        s.killAt = killAt;
        s.torn = torn;
        s.count = 0;
        s.syncs = 0;
        s.real = sqlite3_vfs_find(nullptr);
        // The copy keeps the real layer's entries for all that isn't replaced below, such as
        // deleting files. The lookup comes before registering because afterwards the default would
        // be this layer itself.
        s.vfs = *s.real;
        s.vfs.zName = "crash";
        // SQLite allocates this many bytes per open file: the wrapper first, then the real layer's
        // own file object.
        s.vfs.szOsFile = static_cast<int>(sizeof(File)) + s.real->szOsFile;
        s.vfs.xOpen = Open;
        sqlite3_vfs_register(&s.vfs, 1);
    }

    // Syncs asked of any file since Install.
    static int syncs() { return state().syncs; }

private:
    struct File {
        // Has to stay the first member, as SQLite's file pointer is cast straight to File.
        sqlite3_file base;
        sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };
    struct State {
        int killAt = 0;
        bool torn = false;
        // Raised before it is compared with killAt, so the first operation is 1 and a killAt of 0
        // never matches.
        int count = 0;
        int syncs = 0;
        sqlite3_vfs* real = nullptr;
        sqlite3_vfs vfs{};
    };
    // Static storage, because SQLite keeps the pointer to the registered vfs.
    static State& state() {
        static State s;
        return s;
    }
    static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real(); }
    // True when this operation is the one to die at.
    static bool Due() { return ++state().count == state().killAt; }
    // SIGKILL can't be caught, so no destructor or exit handler gets to tidy up the files.
    [[noreturn]] static void Die() {
        std::raise(SIGKILL);
        for (;;) {
        }
    }

    static int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
    static int Read(sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
        return Real(f)->pMethods->xRead(Real(f), b, n, o);
    }
    // With torn set, a dying write of 4096 bytes leaves its first 2048 at the same offset;
    // otherwise none of it is written.
    static int Write(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
        if (Due()) {
            if (state().torn) Real(f)->pMethods->xWrite(Real(f), b, n / 2, o);
            Die();
        }
        return Real(f)->pMethods->xWrite(Real(f), b, n, o);
    }
    static int Truncate(sqlite3_file* f, sqlite3_int64 size) {
        if (Due()) Die();
        return Real(f)->pMethods->xTruncate(Real(f), size);
    }
    static int Sync(sqlite3_file* f, int flags) {
        // Counted ahead of the kill check, and a sync that dies never reaches the real layer.
        ++state().syncs;
        if (Due()) Die();
        return Real(f)->pMethods->xSync(Real(f), flags);
    }
    static int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
    static int Lock(sqlite3_file* f, int l) { return Real(f)->pMethods->xLock(Real(f), l); }
    static int Unlock(sqlite3_file* f, int l) { return Real(f)->pMethods->xUnlock(Real(f), l); }
    static int CheckReservedLock(sqlite3_file* f, int* out) {
        return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
    }
    static int FileControl(sqlite3_file* f, int op, void* arg) {
        return Real(f)->pMethods->xFileControl(Real(f), op, arg);
    }
    static int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
    static int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
    // Stores made through the mapped memory bypass Write, so they don't advance the counter.
    static int ShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
        return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, out);
    }
    static int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
        return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
    }
    static void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
    static int ShmUnmap(sqlite3_file* f, int deleteFlag) { return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag); }
    static int Fetch(sqlite3_file* f, sqlite3_int64 o, int n, void** out) {
        return Real(f)->pMethods->xFetch(Real(f), o, n, out);
    }
    static int Unfetch(sqlite3_file* f, sqlite3_int64 o, void* p) { return Real(f)->pMethods->xUnfetch(Real(f), o, p); }

    static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
        static const sqlite3_io_methods kMethods = {
            3,        Close,       Read,       Write,     Truncate,          Sync,
            FileSize, Lock,        Unlock,     CheckReservedLock, FileControl, SectorSize,
            DeviceCharacteristics, ShmMap, ShmLock, ShmBarrier, ShmUnmap, Fetch, Unfetch,
        };
        std::memset(f, 0, sizeof(File));
        sqlite3_vfs* real = state().real;
        const int rc = real->xOpen(real, name, Real(f), flags, outFlags);
        // SQLite closes a file whose pMethods is set even when opening failed, so the table is set
        // exactly when the real file has one to forward to.
        if (Real(f)->pMethods) f->pMethods = &kMethods;
        return rc;
    }
};

}  // namespace tw::test
