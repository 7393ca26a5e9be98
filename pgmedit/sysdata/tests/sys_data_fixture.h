#pragma once
#include <memory>
#include <string>

#include "session_fixture.h"
#include "sysdata/sys_data_rules.h"

// A system-data window's rules over site 1 node 1 of the fixture database (two loops, annunciators
// 1 "FRONT" and 2 "BACK", zone boundary 150).
class SysDataTest : public SessionTest {
protected:
  void SetUp() override;
  prolarch::dao::Database& Db() { return *session_.MainDb.db; }
  void Exec(const std::string& sql) { Db().Execute(sql); }
  // The first column of the first row of a query.
  int64_t Count(const std::string& sql);
  // A column of the node's system-data row as stored.
  prolarch::dao::Value Column(const std::string& column);
  // New rules, loaded: the window opened on the node.
  pgmedit::sysdata::SysDataForm Open();
  // The node's rows in every node table, to show that something wrote nothing.
  node_fixture::NodeRows NodeRows() { return node_fixture::Snapshot(Db(), 1, 1); }

  std::unique_ptr<pgmedit::sysdata::SysDataRules> rules_;
};
