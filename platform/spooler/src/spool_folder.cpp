#include <prolarch/platform/spooler.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <system_error>

namespace prolarch::spooler {
namespace fs = std::filesystem;
namespace {

// Job numbers are six digits, so that the files sort in the order queued.
constexpr unsigned kLastJobNumber = 999999;

std::string JobName(unsigned number, const char* extension) {
  char name[24];
  std::snprintf(name, sizeof name, "%06u.%s", number, extension);
  return name;
}

// The number of a job's data file ("000012.raw"), or 0 for any other file.
unsigned JobNumberOf(const fs::path& file) {
  const std::string name = file.filename().string();
  if (name.size() != 10 || !name.ends_with(".raw")) return 0;
  unsigned number = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + 6, number);
  return error == std::errc() && end == name.data() + 6 ? number : 0;
}

bool WriteWhole(const fs::path& file, std::string_view data, int flags) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | flags, 0644);
  if (fd < 0) return false;
  std::size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  const bool closed = ::close(fd) == 0;
  return done == data.size() && closed;
}

}  // namespace

SpoolFolder::SpoolFolder(fs::path root) : root_(std::move(root)) {}

std::optional<fs::path> SpoolFolder::PrinterFolder(const std::string& printer) const {
  // A printer name is one folder name: nothing that leads out of the spool folder.
  const bool oneName = !printer.empty() && printer != "." && printer != ".." &&
                       printer.find_first_of(std::string_view("/\0", 2)) == std::string::npos;
  std::error_code error;
  if (!oneName || !fs::is_directory(root_ / printer, error)) return std::nullopt;
  return root_ / printer;
}

SpoolError SpoolFolder::OpenPrinter(const std::string& printer) {
  return PrinterFolder(printer) ? SpoolError::None : SpoolError::InvalidPrinterName;
}

std::size_t SpoolFolder::PrintRaw(const std::string& printer, const std::string& document, std::string_view data) {
  const std::optional<fs::path> folder = PrinterFolder(printer);
  if (!folder) return 0;
  unsigned last = 0;
  std::error_code error;
  for (fs::directory_iterator it(*folder, error), end; !error && it != end; it.increment(error))
    last = std::max(last, JobNumberOf(it->path()));
  if (error) return 0;
  // The name file claims the number, so two printers queueing at once never share one; the
  // data appears under its own name only when whole.
  for (unsigned number = last + 1; number <= kLastJobNumber; ++number) {
    if (!WriteWhole(*folder / JobName(number, "name"), document, O_EXCL)) {
      if (errno == EEXIST) continue;
      return 0;
    }
    const fs::path partial = *folder / ("." + JobName(number, "part"));
    if (WriteWhole(partial, data, O_TRUNC) && ::rename(partial.c_str(), (*folder / JobName(number, "raw")).c_str()) == 0)
      return data.size();
    ::unlink(partial.c_str());
    ::unlink((*folder / JobName(number, "name")).c_str());
    return 0;
  }
  return 0;
}

JobQuery SpoolFolder::FirstJob(const std::string& printer) {
  const std::optional<fs::path> folder = PrinterFolder(printer);
  if (!folder) return {SpoolError::InvalidPrinterName, {}};
  unsigned first = 0;
  std::error_code error;
  for (fs::directory_iterator it(*folder, error), end; !error && it != end; it.increment(error)) {
    const unsigned number = JobNumberOf(it->path());
    if (number != 0 && (first == 0 || number < first)) first = number;
  }
  if (error) return {SpoolError::GenFailure, {}};
  JobQuery query;
  if (first != 0) query.firstJobStatus = 0u;
  return query;
}

}  // namespace prolarch::spooler
