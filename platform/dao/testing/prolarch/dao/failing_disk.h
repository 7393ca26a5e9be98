#pragma once
// For fault tests only: a disk that fails under SQLite. While a FailingDisk lives it is SQLite's
// default file system for the connections opened from then on (every library of the process
// shares the one SQLite; close them before it goes). It passes every call to the real one and
// counts the writes; armed, it fails from a chosen write on:
// - as a disk that has just become full: from that write on, a file grows only into the space
//   that removed or shortened files give back (a deleted journal's), and a write that needs more
//   fails with SQLITE_FULL; writes inside a file (a rollback's) still work;
// - as a faulty disk: that one write fails with SQLITE_IOERR_WRITE.
#include <sqlite3.h>
#include <sys/stat.h>

#include <cstdint>
#include <stdexcept>

namespace prolarch::dao::test {

enum class DiskFault { Full, IoError };

class FailingDisk {
public:
  FailingDisk() {
    real_ = sqlite3_vfs_find(nullptr);
    if (!real_) throw std::runtime_error("SQLite has no file system");
    vfs_ = *real_;
    vfs_.zName = "prolarch-failing-disk";
    vfs_.pAppData = this;
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
    vfs_.xOpen = &Open;
    vfs_.xDelete = &Delete;
    vfs_.pNext = nullptr;
    if (sqlite3_vfs_register(&vfs_, 1) != SQLITE_OK) throw std::runtime_error("the failing disk is not taken");
  }
  ~FailingDisk() {
    sqlite3_vfs_unregister(&vfs_);
    sqlite3_vfs_register(real_, 1);
  }
  FailingDisk(const FailingDisk&) = delete;
  FailingDisk& operator=(const FailingDisk&) = delete;

  // Fails from write `write` on (1: the next write), counting from now.
  void FailFrom(int64_t write, DiskFault fault) {
    writes_ = 0;
    failed_ = false;
    failFrom_ = write;
    fault_ = fault;
    free_ = 0;
  }
  // Counts from now, failing nothing.
  void CountWritesFromNow() { FailFrom(0, DiskFault::Full); }
  // Writes work again; the count goes on.
  void Heal() { failFrom_ = 0; }
  // The writes since the last FailFrom (or since the disk was made).
  int64_t Writes() const { return writes_; }
  // Whether a write has failed since the last FailFrom.
  bool HasFailed() const { return failed_; }

private:
  struct File {
    sqlite3_file base;
    FailingDisk* disk;
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
  };

  static File& Of(sqlite3_file* file) { return *reinterpret_cast<File*>(file); }
  static sqlite3_file* Real(sqlite3_file* file) { return Of(file).real(); }
  static sqlite3_int64 SizeOf(sqlite3_file* real) {
    sqlite3_int64 size = 0;
    return real->pMethods->xFileSize(real, &size) == SQLITE_OK ? size : 0;
  }

  bool Failing() const { return failFrom_ > 0 && writes_ >= failFrom_; }

  // Whether this write fails, and how.
  int Fault(sqlite3_file* real, int amount, sqlite3_int64 offset) {
    ++writes_;
    if (!Failing()) return SQLITE_OK;
    if (fault_ == DiskFault::IoError) {
      if (writes_ != failFrom_) return SQLITE_OK;
      failed_ = true;
      return SQLITE_IOERR_WRITE;
    }
    const sqlite3_int64 growth = offset + amount - SizeOf(real);
    if (growth <= 0) return SQLITE_OK;
    if (growth > free_) {
      failed_ = true;
      return SQLITE_FULL;
    }
    free_ -= growth;
    return SQLITE_OK;
  }

  void GiveBack(sqlite3_int64 bytes) {
    if (Failing() && bytes > 0) free_ += bytes;
  }

  static int Write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
    sqlite3_file* real = Real(file);
    if (const int fault = Of(file).disk->Fault(real, amount, offset); fault != SQLITE_OK) return fault;
    return real->pMethods->xWrite(real, data, amount, offset);
  }

  static int Truncate(sqlite3_file* file, sqlite3_int64 size) {
    sqlite3_file* real = Real(file);
    const sqlite3_int64 before = SizeOf(real);
    const int rc = real->pMethods->xTruncate(real, size);
    if (rc == SQLITE_OK) Of(file).disk->GiveBack(before - size);
    return rc;
  }

  static int Delete(sqlite3_vfs* vfs, const char* name, int syncFolder) {
    auto* disk = static_cast<FailingDisk*>(vfs->pAppData);
    struct stat info {};
    const sqlite3_int64 size = ::stat(name, &info) == 0 ? info.st_size : 0;
    const int rc = disk->real_->xDelete(disk->real_, name, syncFolder);
    if (rc == SQLITE_OK) disk->GiveBack(size);
    return rc;
  }

  static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    auto* disk = static_cast<FailingDisk*>(vfs->pAppData);
    File& own = Of(file);
    own.base.pMethods = nullptr;
    own.disk = disk;
    const int rc = disk->real_->xOpen(disk->real_, name, own.real(), flags, outFlags);
    if (rc != SQLITE_OK) return rc;
    own.base.pMethods = &kMethods;
    return SQLITE_OK;
  }

  static int Close(sqlite3_file* file) {
    sqlite3_file* real = Real(file);
    return real->pMethods->xClose(real);
  }

  // Every other call goes to the real file as it is. Shared memory and memory maps serve WAL
  // files, which the programs never keep.
  static constexpr sqlite3_io_methods kMethods = {
      1,
      &Close,
      [](sqlite3_file* f, void* d, int n, sqlite3_int64 o) { return Real(f)->pMethods->xRead(Real(f), d, n, o); },
      &Write,
      &Truncate,
      [](sqlite3_file* f, int s) { return Real(f)->pMethods->xSync(Real(f), s); },
      [](sqlite3_file* f, sqlite3_int64* n) { return Real(f)->pMethods->xFileSize(Real(f), n); },
      [](sqlite3_file* f, int l) { return Real(f)->pMethods->xLock(Real(f), l); },
      [](sqlite3_file* f, int l) { return Real(f)->pMethods->xUnlock(Real(f), l); },
      [](sqlite3_file* f, int* r) { return Real(f)->pMethods->xCheckReservedLock(Real(f), r); },
      [](sqlite3_file* f, int op, void* a) { return Real(f)->pMethods->xFileControl(Real(f), op, a); },
      [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); },
      [](sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); },
      nullptr,
      nullptr,
      nullptr,
      nullptr,
      nullptr,
      nullptr,
  };

  sqlite3_vfs* real_ = nullptr;
  sqlite3_vfs vfs_{};
  int64_t writes_ = 0;
  int64_t failFrom_ = 0;
  DiskFault fault_ = DiskFault::Full;
  bool failed_ = false;
  sqlite3_int64 free_ = 0;
};

}  // namespace prolarch::dao::test
