#include "sqlite_client.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace prolarch::schema::test {
namespace {

namespace fs = std::filesystem;

std::string Quoted(const std::string& path) { return "'" + path + "'"; }

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  for (std::string::size_type start = 0;;) {
    const auto end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return parts;
    start = end + 1;
  }
}

}  // namespace

ClientRun RunClient(const std::string& database, const std::string& script) {
  const fs::path dir = fs::temp_directory_path();
  const std::string stem = "prolarch-client-" + std::to_string(::getpid()) + "-";
  const fs::path in = dir / (stem + "in.sql");
  const fs::path err = dir / (stem + "err.txt");
  std::ofstream(in, std::ios::binary) << script;
  const std::string command = std::string(PROLARCH_SQLITE3_CLIENT) + " -batch -bail " + Quoted(database) + " < " +
                              Quoted(in.string()) + " 2> " + Quoted(err.string());
  ClientRun run;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
    const int status = ::pclose(pipe);
    run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  run.errors = ReadAll(err);
  fs::remove(in);
  fs::remove(err);
  return run;
}

Rows Query(const std::string& database, const std::string& sql) {
  const ClientRun run = RunClient(database, ".mode ascii\n.nullvalue NULL\n" + sql + ";\n");
  if (run.exitStatus != 0 || !run.errors.empty()) {
    ADD_FAILURE() << "query failed: " << sql << "\n" << run.errors;
    return {};
  }
  // Every row ends with the record separator, so the last piece is empty.
  auto records = Split(run.output, '\x1e');
  records.pop_back();
  Rows rows;
  for (const auto& record : records) rows.push_back(Split(record, '\x1f'));
  return rows;
}

}  // namespace prolarch::schema::test
