#include "template_copy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "debug_line.h"
#include "file_in_use.h"

namespace ledgerio {
namespace {

std::string FolderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

class FileDescriptor {
public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int Get() const { return fd_; }
  // Closes now, telling whether the close (the last chance to hear of a write error) worked.
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

private:
  int fd_;
};

bool CopyBytes(int from, int to) {
  char buffer[1 << 16];
  while (true) {
    const ssize_t got = ::read(from, buffer, sizeof buffer);
    if (got == 0) return true;
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    for (ssize_t written = 0; written < got;) {
      const ssize_t put = ::write(to, buffer + written, static_cast<size_t>(got - written));
      if (put < 0 && errno == EINTR) continue;
      if (put <= 0) return false;
      written += put;
    }
  }
}

// A synced copy of the template under a temporary name beside the target, removed again
// unless it is put in the target's place.
class TemporaryCopy {
public:
  TemporaryCopy(const std::string& templatePath, const std::string& target) : path_(target + ".tmp-XXXXXX") {
    FileDescriptor source(::open(templatePath.c_str(), O_RDONLY | O_CLOEXEC));
    if (source.Get() < 0) {
      const int error = errno;
      path_.clear();
      Fail(error, "the template " + templatePath + " cannot be read");
      return;
    }
    FileDescriptor copy(::mkostemp(path_.data(), O_CLOEXEC));
    if (copy.Get() < 0) {
      const int error = errno;
      path_.clear();
      Fail(error, "no file can be made beside " + target);
      return;
    }
    if (!CopyBytes(source.Get(), copy.Get()) || ::fsync(copy.Get()) != 0 || !copy.Close()) {
      const int error = errno;
      Fail(error, "the template " + templatePath + " could not be copied beside " + target);
      return;
    }
    made_ = true;
  }
  ~TemporaryCopy() {
    if (!path_.empty()) ::unlink(path_.c_str());
  }
  TemporaryCopy(const TemporaryCopy&) = delete;
  TemporaryCopy& operator=(const TemporaryCopy&) = delete;

  bool Made() const { return made_; }

  // Puts the copy at `target`: a link leaves a file that is already there alone, a rename
  // replaces it in one step.
  bool Publish(const std::string& target, bool replace) {
    if (replace ? ::rename(path_.c_str(), target.c_str()) != 0 : ::link(path_.c_str(), target.c_str()) != 0) {
      const int error = errno;
      Fail(error, target + " could not be written");
      return false;
    }
    if (!replace) ::unlink(path_.c_str());
    path_.clear();
    SyncFolder(target);
    return true;
  }

private:
  // The caller takes errno before it builds the message, which may change errno.
  static void Fail(int error, const std::string& why) {
    DebugLine("Template copy failed: %s (%s).", why.c_str(), std::strerror(error));
  }
  static void SyncFolder(const std::string& target) {
    FileDescriptor folder(::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.Get() >= 0) ::fsync(folder.Get());  // the rename has happened; this only hastens it to disk
  }

  std::string path_;
  bool made_ = false;
};

}  // namespace

bool CreateFromTemplate(const std::string& templatePath, const std::string& target) {
  TemporaryCopy copy(templatePath, target);
  return copy.Made() && copy.Publish(target, false);
}

bool ReplaceFromTemplate(const std::string& templatePath, const std::string& target) {
  TemporaryCopy copy(templatePath, target);
  if (!copy.Made()) return false;
  // Asked last, just before the rename, so that the moment in which a new user could appear
  // is as short as it can be.
  if (IsFileInUse(target)) {
    DebugLine("%s is in use; it is not replaced by its template.", target.c_str());
    return false;
  }
  return copy.Publish(target, true);
}

}  // namespace ledgerio
