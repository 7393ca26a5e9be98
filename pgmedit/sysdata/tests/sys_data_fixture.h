#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include <prolarch/dao/refused_writes.h>

#include "host/main_window.h"
#include "session_fixture.h"
#include "sysdata/sys_data_rules.h"

// The main window as the system-data rules see it: the View items of each loop as last offered.
struct LoopItemsMain final : pgmedit::MainWindow, pgmedit::MenuOffers {
  void SetNote(const std::string&) override {}
  void ResetToolbar() override {}
  void SetPanelCaption(int16_t, int16_t) override {}
  bool EditNodeLoad() override { return true; }
  pgmedit::MenuOffers& Offers() override { return *this; }
  void SetPointCommands(const pgmedit::PointCommandStates&) override {}
  void ShowLoopItems(int16_t loop, bool installed) override {
    offered[loop] = installed;
    if (onOffer) onOffer(loop, installed);
  }

  std::map<int16_t, bool> offered;
  std::function<void(int16_t loop, bool installed)> onOffer;
};

// A system-data window's rules over site 1 node 1 of the fixture database (two loops, annunciators
// 1 "FRONT" and 2 "BACK", zone boundary 150).
class SysDataTest : public SessionTest {
protected:
  void SetUp() override;
  prolarch::dao::Database& Db() { return *session_.Databases.MainDb.db; }
  void Exec(const std::string& sql) { Db().Execute(sql); }
  // Every row of a table of the database that is written is refused (refused_writes.h).
  void RefuseEveryRow(const std::string& table) { prolarch::dao::test::RefuseEveryRow(session_.Databases.MainDb.path, table); }
  void AllowWrites(const std::string& table) { prolarch::dao::test::AllowWrites(session_.Databases.MainDb.path, table); }
  // The first column of the first row of a query.
  int64_t Count(const std::string& sql);
  // A column of the node's system-data row as stored.
  prolarch::dao::Value Column(const std::string& column);
  // New rules, loaded: the window opened on the node.
  pgmedit::sysdata::SysDataForm Open();
  // The node's rows in every node table, to show that something wrote nothing.
  node_fixture::NodeRows NodeRows() { return node_fixture::Snapshot(Db(), 1, 1); }

  LoopItemsMain main_;
  std::unique_ptr<pgmedit::sysdata::SysDataRules> rules_;
};
