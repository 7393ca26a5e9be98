#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// The print spooler for raw line printing: a printer is known by name, takes a job of raw
// bytes under a document name, and shows the first job of its queue. Two backends: the system's
// command-line print client, and a spool folder that tests read back.
namespace prolarch::spooler {

// Why a printer call failed, numbered as the system errors the callers report.
enum class SpoolError : uint32_t {
  None = 0,
  FileNotFound = 2,            // the print client is not installed
  GenFailure = 31,             // the print client failed or did not answer in time; the folder cannot be read
  InvalidPrinterName = 1801,   // no printer of that name
};

// Bits of a job's status word, numbered as the platform's job status the callers compare with.
inline constexpr uint32_t kJobError = 0x02;     // the queue is stopped, so the job cannot print
inline constexpr uint32_t kJobPrinting = 0x10;  // the printer is printing this job

struct JobQuery {
  SpoolError error = SpoolError::None;
  std::optional<uint32_t> firstJobStatus;  // the status word of the queue's first job; none for an empty queue
};

class Spooler {
public:
  virtual ~Spooler() = default;

  // None when the printer exists and can take jobs.
  virtual SpoolError OpenPrinter(const std::string& printer) = 0;
  // Sends `data` as one raw job named `document`; gives the number of bytes the spooler took:
  // all of them, or 0 when the job was not queued.
  virtual std::size_t PrintRaw(const std::string& printer, const std::string& document, std::string_view data) = 0;
  virtual JobQuery FirstJob(const std::string& printer) = 0;
};

// The system's print client: `lpstat -p <printer>` to know the printer, `lp -d <printer>
// -t <document> -o raw` with the job on its input, and `lpstat -p <printer> -o <printer>` for
// the queue. A command that does not end within `timeLimit` is killed and counts as failed.
class PrintClient final : public Spooler {
public:
  explicit PrintClient(std::string lpCommand = "lp", std::string lpstatCommand = "lpstat",
                       std::chrono::milliseconds timeLimit = std::chrono::seconds(30));

  SpoolError OpenPrinter(const std::string& printer) override;
  std::size_t PrintRaw(const std::string& printer, const std::string& document, std::string_view data) override;
  JobQuery FirstJob(const std::string& printer) override;

private:
  std::string lp_;
  std::string lpstat_;
  std::chrono::milliseconds timeLimit_;
};

// A spool folder: each printer is a subfolder of `root`; each job is a pair of files in it,
// "<number>.name" with the document name and "<number>.raw" with the job's bytes, numbered
// from 000001 in the order queued. A job's status word is 0 (waiting).
class SpoolFolder final : public Spooler {
public:
  explicit SpoolFolder(std::filesystem::path root);

  SpoolError OpenPrinter(const std::string& printer) override;
  std::size_t PrintRaw(const std::string& printer, const std::string& document, std::string_view data) override;
  JobQuery FirstJob(const std::string& printer) override;

private:
  std::optional<std::filesystem::path> PrinterFolder(const std::string& printer) const;

  std::filesystem::path root_;
};

// The spooler the environment names, read at each call: the spool folder PROLARCH_SPOOL_FOLDER
// when it is set, else the print client found on PATH.
std::unique_ptr<Spooler> SpoolerFromEnvironment();

}  // namespace prolarch::spooler
