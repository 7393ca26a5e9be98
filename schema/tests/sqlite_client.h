#pragma once
#include <string>
#include <vector>

namespace prolarch::schema::test {

// The stock sqlite3 client, run on a database file. The templates must open in any SQLite
// client; the tests also read rows through it.
struct ClientRun {
  int exitStatus = -1;
  std::string output;  // what the client printed
  std::string errors;  // what it reported on its error stream
};
ClientRun RunClient(const std::string& database, const std::string& script);

// The rows of a query, each as its column texts ("NULL" for Null). A failing query fails the
// calling test and gives no rows.
using Rows = std::vector<std::vector<std::string>>;
Rows Query(const std::string& database, const std::string& sql);

}  // namespace prolarch::schema::test
