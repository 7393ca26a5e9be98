#pragma once
#include <optional>
#include <string>

enum class TransferDirection { Download, Upload };

// Whether the database chosen for a transfer can take part in it, found through one open (after
// the work files that a killed compaction or replacement of it left are removed): every page read
// through SQLite's quick check, then the version record, then, for an upload, what its save will
// need as far as it can be known without writing (the file and its folder, where the save makes
// its journal, writable), then its tables held against those of the template at `templatePath`,
// read once (its planner statistics dropped, prolarch/dao/template_tables.h), and for an upload
// every index of those tables one that this program can maintain. The text of the error box that
// refuses it, naming the file (one that is no database, in use by another program, damaged or
// that cannot be opened; of a version below 1 or without a version record that can be read; made
// by a newer release than the template, or without a template than this release; that an upload
// could not be saved into, naming what stands in the way; whose tables cannot be held against a
// template, or are not the template's, naming the first that is not), or nothing when it can be
// used: a refusal comes before anything is transferred.
std::optional<std::string> TransferDatabaseRefusal(const std::string& path, TransferDirection direction,
                                                   const std::optional<std::string>& templatePath);
