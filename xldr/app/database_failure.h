#pragma once
#include <string>

#include <prolarch/ledgerio/ledgerio_mgr.h>

// The text that says why the version of the database at `path` could not be read, given what
// reading it gave: the version missing or unsupported, a file that is no database, a database
// another program holds, or any other failure.
uint32_t DatabaseVersionErrorText(LEDGERIO_MGR_ERR result, const std::string& path);
