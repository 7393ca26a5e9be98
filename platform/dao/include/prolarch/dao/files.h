#pragma once
#include <functional>
#include <string>

namespace prolarch::dao {

// Whole-file operations on database files. Each writes a temporary file in the target's folder,
// syncs it and only then puts it in the target's place: on any failure the target is exactly
// as it was, and no temporary file stays behind. Failures raise DaoError.

// Rewrites the database at `path` without its unused space. The file must not be in use by
// another connection (3262).
void CompactDatabase(const std::string& path);

// Copies the database `source` (a template, or a finished work file) to `target`. With
// `replace` false an existing target is left alone and gives 3204.
void CopyDatabaseFile(const std::string& source, const std::string& target, bool replace);

// Replaces `target` with a file that `build` writes at the temporary path it is given (an
// empty file when `build` starts). An exception from `build` leaves the target untouched.
void ReplaceDatabaseFile(const std::string& target, const std::function<void(const std::string& temporaryPath)>& build);

}  // namespace prolarch::dao
