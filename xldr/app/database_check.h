#pragma once
#include <optional>
#include <string>

// Whether the database chosen for a transfer can take part in it, found through one open (after
// the work files that a killed compaction or replacement of it left are removed): every page read
// through SQLite's quick check, then the version record. The text of the error box that refuses it
// (a file that is no database, in use by another program or damaged, each named; of a version
// below 1 or unreadable; or made by a newer release than the template at `templatePath`, or without
// a template than this release), or nothing when it can be used.
std::optional<std::string> TransferDatabaseRefusal(const std::string& path,
                                                   const std::optional<std::string>& templatePath);
