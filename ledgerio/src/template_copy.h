#pragma once
#include <string>

// Whole-file copies of a database template. The copy is written under a temporary name in the
// target's folder, synced, and only then put in the target's place, so a target is never left
// half written: it is the old file or the whole copy. Failures are said in a debug line.
namespace ledgerio {

// Makes a new file at `target` from the template. False when the template cannot be read, a
// file is at `target` already (one that appeared meanwhile is never overwritten), or the copy
// fails.
bool CreateFromTemplate(const std::string& templatePath, const std::string& target);

// Replaces the file at `target` with a copy of the template. False, with the target untouched,
// when the template cannot be read, the copy fails, or the target is in use: a connection that
// holds it open would go on writing into a file that is no longer there.
bool ReplaceFromTemplate(const std::string& templatePath, const std::string& target);

}  // namespace ledgerio
