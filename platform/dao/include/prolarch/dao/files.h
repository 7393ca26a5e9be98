#pragma once
#include <functional>
#include <string>

namespace prolarch::dao {

// Whole-file operations on database files. Each writes a temporary file beside the target (beside
// the file it names when the target is a symbolic link, which stays a link), syncs it and only
// then puts it in the target's place: on any failure the target is exactly as it was, and no
// temporary file stays behind. Failures raise DaoError.

// Rewrites the database at `path` without its unused space. The file must not be in use by
// another connection (3262).
void CompactDatabase(const std::string& path);

// Copies the database `source` (a template, or a finished work file) to `target`. With
// `replace` false an existing target is left alone and gives 3204.
void CopyDatabaseFile(const std::string& source, const std::string& target, bool replace);

// Replaces `target` with a file that `build` writes at the temporary path it is given (an
// empty file when `build` starts). An exception from `build` leaves the target untouched. The
// file at the temporary path must be written where it is (CopyDatabaseInto, an open, VACUUM INTO),
// never replaced by another: only the file made for it is known to be in use.
void ReplaceDatabaseFile(const std::string& target, const std::function<void(const std::string& temporaryPath)>& build);

// Copies the database `source` into `emptyFile`, an existing empty file such as the temporary
// path that ReplaceDatabaseFile gives.
void CopyDatabaseInto(const std::string& source, const std::string& emptyFile);

// Fails as a replacement of `target` would when no file can be made beside it, before anything is
// done: 3027 naming the folder when it cannot be written, 3044 when it does not exist.
void CheckCanReplace(const std::string& target);

// Removes what a compaction, copy or replacement of the database at `path` left beside it when it
// was killed (its temporary files and their journals), leaving those that a living process still
// writes. Opening a file for work calls it, so that nothing a kill left stays for long.
void RemoveLeftoverWorkFiles(const std::string& path);

}  // namespace prolarch::dao
