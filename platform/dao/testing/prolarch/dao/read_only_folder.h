#pragma once
// For tests only: a folder or a file that cannot be written. Tests may run as root, whose power to
// override file permissions would make a mode mean nothing; the guard puts that power aside for the
// calling thread while it lives.
#include <fcntl.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>

namespace prolarch::dao::test {

// A folder in which no file can be made, or a file that cannot be written, while the guard lives.
class ReadOnlyPath {
public:
  explicit ReadOnlyPath(std::filesystem::path path) : path_(std::move(path)) {
    using std::filesystem::perms;
    mode_ = std::filesystem::status(path_).permissions();
    const perms readable = perms::owner_read | perms::group_read | perms::others_read;
    const perms searchable = perms::owner_exec | perms::group_exec | perms::others_exec;
    std::filesystem::permissions(path_, std::filesystem::is_directory(path_) ? readable | searchable : readable);
    if (::syscall(SYS_capget, &header_, saved_) != 0) return;
    __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
    lowered[0].effective &= ~(Bit(CAP_DAC_OVERRIDE) | Bit(CAP_DAC_READ_SEARCH) | Bit(CAP_FOWNER));
    lowered_ = ::syscall(SYS_capset, &header_, lowered) == 0;
  }
  ~ReadOnlyPath() {
    if (lowered_) ::syscall(SYS_capset, &header_, saved_);
    std::filesystem::permissions(path_, mode_);
  }
  ReadOnlyPath(const ReadOnlyPath&) = delete;
  ReadOnlyPath& operator=(const ReadOnlyPath&) = delete;

  // Whether the calling thread indeed may not write the path: false where the process keeps a
  // power over file modes that it could not put aside.
  bool Holds() const { return ::faccessat(AT_FDCWD, path_.c_str(), W_OK, AT_EACCESS) != 0; }

private:
  static uint32_t Bit(int capability) { return 1u << capability; }

  std::filesystem::path path_;
  std::filesystem::perms mode_{};
  __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct saved_[2]{};
  bool lowered_ = false;
};

}  // namespace prolarch::dao::test
