#include "sys_data_fixture.h"

#include <prolarch/dao/recordset.h>

using prolarch::dao::Value;

void SysDataTest::SetUp() {
  OpenDatabase();
  session_.Edit.Current = {1, 1};
}

int64_t SysDataTest::Count(const std::string& sql) { return Db().OpenRecordset(sql).Field(0).AsInt64(); }

Value SysDataTest::Column(const std::string& column) {
  prolarch::dao::Recordset rs = Db().OpenRecordset(
      "SELECT [" + column + "] FROM [QX7391 System Data] WHERE [NetworkID] = 1 AND [Node ID] = 1",
      prolarch::dao::RecordsetType::Snapshot);
  return rs.Field(0);
}

pgmedit::sysdata::SysDataForm SysDataTest::Open() {
  rules_ = std::make_unique<pgmedit::sysdata::SysDataRules>(session_.Databases, session_.Edit, session_.ProgramCheck,
                                                            host_, main_, script_);
  auto form = rules_->Load();
  EXPECT_TRUE(form.has_value());
  return form.value_or(pgmedit::sysdata::SysDataForm{});
}
