#pragma once
#include <string>

// Whole-file copies of a database template, through the database layer: the copy is written
// under a temporary name in the target's folder and only then put in the target's place, so a
// target is the old file or the whole copy, never a part. Failures are said in a debug line.
namespace ledgerio {

// Makes a new file at `target` from the template. False when the template is missing or no
// database, a file is at `target` already (one that appeared meanwhile is never overwritten),
// or the copy fails.
bool CreateFromTemplate(const std::string& templatePath, const std::string& target);

// Replaces the file at `target` with a copy of the template. False, with the target untouched,
// when the template cannot be copied or the target is in use: a connection that holds it open
// would go on writing into a file that is no longer there.
bool ReplaceFromTemplate(const std::string& templatePath, const std::string& target);

}  // namespace ledgerio
