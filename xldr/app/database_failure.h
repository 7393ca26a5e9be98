#pragma once
#include <string>

#include <prolarch/ledgerio/ledgerio_mgr.h>

// The text that says why the version of the database at `path` could not be read, given what
// reading it gave: the version missing or unsupported, a file that is no database, a database
// another program holds, or any other failure.
uint32_t DatabaseVersionErrorText(LEDGERIO_MGR_ERR result, const std::string& path);

// True when the file at `path` is a database with damaged pages (its whole contents are read
// through SQLite's quick check). Any other failure to open it is left to the version check.
bool DatabaseIsDamaged(const std::string& path);
