#pragma once
#include <cstdint>
#include <optional>
#include <string>

// The database files this process has open through its connections, and the descriptors of the
// layer's own locks on them. A process's classic record locks on a file all go when it closes any
// descriptor of that file, and SQLite holds its locks that way: so a descriptor that the layer
// opens on a database file for a lock of its own is closed only while no connection of this
// process has that file open. One given back meanwhile is kept, for the next lock on the file, and
// closed with the file's last connection.
namespace prolarch::dao::open_files {

// A file as the system knows it, whatever path leads to it.
struct FileId {
  uint64_t device = 0;
  uint64_t inode = 0;
  friend auto operator<=>(const FileId&, const FileId&) = default;
};
// The file that `path` leads to, or that `descriptor` is open on; none when there is none.
std::optional<FileId> IdOf(const std::string& path);
std::optional<FileId> IdOf(int descriptor);

// A connection of this process opened the file, or closed it.
void ConnectionOpened(const FileId& file);
void ConnectionClosed(const FileId& file);

// A descriptor of `file` kept from an earlier lock, its locks released; -1 when none is kept.
int TakeKept(const FileId& file);
// Gives back a descriptor of `file` whose locks are released: closed now when no connection of this
// process has the file open, else kept.
void GiveBack(const FileId& file, int descriptor);

}  // namespace prolarch::dao::open_files
