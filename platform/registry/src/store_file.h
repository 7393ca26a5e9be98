#pragma once
#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <string>

namespace prolarch::registry {

// What tells one version of the file from another without reading it: a replacement is a new
// file, an edit in place changes the size or the modification time.
struct FileStamp {
  bool exists = false;
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{};
  timespec changed{};

  bool operator==(const FileStamp& other) const;
};

// The stamp of the file as it is now; false (with the reason) when it cannot be examined.
bool StampOf(const std::filesystem::path& file, FileStamp& stamp, std::string& error);

// Reads the whole store file and the stamp of what was read. A missing file is an empty store
// (`stamp.exists` false); any other failure gives false with the reason in `error`.
bool ReadStoreFile(const std::filesystem::path& file, std::string& text, FileStamp& stamp, std::string& error);

// Replaces the file with `text`: a temporary file in the same folder, synced, then renamed
// over it, so that the old contents stay whole until the new ones are. Creates the folder.
bool ReplaceStoreFile(const std::filesystem::path& file, const std::string& text, std::string& error);

// Holds an exclusive lock on a companion file beside the store while it lives, so that two
// writers (two programs, or two threads) never lose each other's changes.
class StoreWriteLock {
public:
  explicit StoreWriteLock(const std::filesystem::path& file);
  ~StoreWriteLock();
  StoreWriteLock(const StoreWriteLock&) = delete;
  StoreWriteLock& operator=(const StoreWriteLock&) = delete;

  bool Held() const { return fd_ >= 0; }
  const std::string& Error() const { return error_; }

private:
  int fd_ = -1;
  std::string error_;
};

}  // namespace prolarch::registry
