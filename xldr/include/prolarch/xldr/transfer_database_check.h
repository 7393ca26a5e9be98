#pragma once
#include <optional>
#include <string>

// Whether the database chosen for a transfer can take part in it, found through one open (after
// the work files that a killed compaction or replacement of it left are removed): every page read
// through SQLite's quick check, then the version record, then its tables held against those of the
// template at `templatePath`, read once (its planner statistics dropped, prolarch/dao/
// template_tables.h). The text of the error box that refuses it, naming the file (one that is no
// database, in use by another program, damaged or that cannot be opened; of a version below 1 or
// without a version record that can be read; made by a newer release than the template, or without
// a template than this release; whose tables cannot be held against a template, or are not the
// template's, naming the first that is not), or nothing when it can be used.
std::optional<std::string> TransferDatabaseRefusal(const std::string& path,
                                                   const std::optional<std::string>& templatePath);
