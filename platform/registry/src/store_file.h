#pragma once
#include <filesystem>
#include <string>

namespace prolarch::registry {

// Reads the whole store file. A missing file is an empty store (`exists` false); any other
// failure gives false with the reason in `error`.
bool ReadStoreFile(const std::filesystem::path& file, std::string& text, bool& exists, std::string& error);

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
