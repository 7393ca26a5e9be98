#pragma once
#include <string>
#include <vector>

#include <prolarch/dao/value.h>

// Every row of every table and every schema definition of the database at `path`, in a fixed
// order, so that tests can compare whole databases.
std::vector<std::vector<prolarch::dao::Value>> DatabaseContents(const std::string& path);
