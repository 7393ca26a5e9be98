#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

// The settings store: the machine-wide keys and values the programs keep, in one text file.
// Key paths are relative to HKEY_LOCAL_MACHINE ("SOFTWARE\QUORVANE\RURADE40"); key paths and
// value names match without regard to letter case. Every call sees the file as it is on disk:
// the process reads it once and again only when it changed. Every change rewrites it whole
// through a temporary file and a rename at once, so a reader never sees half a file and a
// failed write leaves the old file as it was.
namespace prolarch::registry {

// The Win32 error codes of the registry calls, so that callers can hand them on unchanged.
inline constexpr int32_t kSuccess = 0;
inline constexpr int32_t kNotFound = 2;            // no such key or value
inline constexpr int32_t kInvalidParameter = 87;   // a null pointer or a malformed key or name
inline constexpr int32_t kMoreData = 234;          // the caller's buffer is too small
inline constexpr int32_t kCannotRead = 1012;       // the store file could not be read
inline constexpr int32_t kCannotWrite = 1013;      // the store file could not be written
inline constexpr int32_t kCorrupt = 1015;          // the store file is damaged; it is left alone
inline constexpr int32_t kWrongType = 1630;        // the value is of another type

// The two value types the programs use, numbered as REG_SZ and REG_DWORD.
enum class ValueType : uint32_t { Text = 1, Dword = 4 };

class SettingsStore {
public:
  explicit SettingsStore(std::filesystem::path file);

  // PROLARCH_REGISTRY when set, else $XDG_CONFIG_HOME/prolarch/registry.ini (with the usual
  // ~/.config when XDG_CONFIG_HOME is unset). Read at each call, so tests can switch stores.
  static std::filesystem::path DefaultPath();
  static SettingsStore Default() { return SettingsStore(DefaultPath()); }

  const std::filesystem::path& File() const { return file_; }

  // Copies a text value into `buffer` (room for `size` bytes) and stores in `*length` the
  // number of bytes copied. The copy always ends with a zero byte: one is added when the stored
  // data lacks it and counted in `*length`. When the value does not fit, the result is
  // kMoreData, `*length` is the room it needs and the buffer is untouched; on any other
  // failure too the buffer is untouched. `length` may be null.
  int32_t ReadText(std::string_view key, std::string_view name, char* buffer, uint32_t size,
                   uint32_t* length) const;
  int32_t ReadDword(std::string_view key, std::string_view name, uint32_t* value) const;

  // Create the key when needed and store the value, replacing one of the same name (in any
  // letter case; the key and the value keep the spelling they were created with). WriteText
  // stores exactly `size` bytes from `data`, as the registry does.
  int32_t WriteText(std::string_view key, std::string_view name, const char* data, uint32_t size);
  int32_t WriteDword(std::string_view key, std::string_view name, uint32_t value);

  // What went wrong with the store file in the last call on this thread that failed with
  // kCannotRead, kCannotWrite or kCorrupt (the file's path, and the line for a damaged file).
  static std::string LastErrorText();

private:
  std::filesystem::path file_;
};

}  // namespace prolarch::registry
