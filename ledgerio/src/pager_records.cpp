#include <prolarch/dao/recordset.h>
#include <prolarch/ledgerio/pager.h>

#include <string>
#include <vector>

#include <prolarch/platform/debug_line.h>
#include "field_values.h"
#include "worker_frame.h"

namespace ledgerio {
namespace {

// Users with a carrier: one whose name sorts after one blank (an empty or Null name is none).
const std::string kUsersWithCarrier = "SELECT * FROM [UserAccount] WHERE [CarrierName] > ' '";

template <typename Record>
Record* Entry(Record* const* records, int16_t index, const char* table) {
  Record* record = records ? records[index] : nullptr;
  if (record == nullptr) prolarch::DebugLine("No record given for row %d of [%s].", index, table);
  return record;
}

void FillCarrier(const Recordset& rs, PAGER_CARRIER& c) {
  ReadText(rs.Field("CarrierName"), c.carrierName);
  ReadText(rs.Field("CarrierPhoneNum"), c.carrierPhoneNum);
  c.baudRate = rs.Field("BaudRate").AsInt32();
  c.comPort = rs.Field("ComPort").AsInt16();
  c.dataBits = rs.Field("DataBits").AsInt16();
  c.stopBits = rs.Field("StopBits").AsInt16();
  c.maxCharPerBlock = rs.Field("MaxCharPerBlock").AsInt16();
  c.parity = rs.Field("Parity").AsInt16();
  c.dialRetryLimit = rs.Field("DialRetryLimit").AsInt16();
}

void FillUser(const Recordset& rs, PAGER_USER& u) {
  ReadText(rs.Field("LoginName"), u.loginName);
  ReadText(rs.Field("CarrierName"), u.carrierName);
  ReadText(rs.Field("PagerID"), u.pagerId);
  ReadText(rs.Field("DefaultMessage"), u.defaultMessage);
  ReadText(rs.Field("PageTimeStart"), u.pageTimeStart);
  ReadText(rs.Field("PageTimeEnd"), u.pageTimeEnd);
  u.customAdditionalLabel = ReadFlag(rs.Field("CustomAdditionalLabel"));
  u.customAddress = ReadFlag(rs.Field("CustomAddress"));
  u.customDate = ReadFlag(rs.Field("CustomDate"));
  u.customEvent = ReadFlag(rs.Field("CustomEvent"));
  u.customLabel = ReadFlag(rs.Field("CustomLabel"));
  u.customTime = ReadFlag(rs.Field("CustomTime"));
  u.customType = ReadFlag(rs.Field("CustomType"));
}

struct ClassColumn {
  const char* column;
  uint8_t PAGER_PAGE_NODE::*flag;
};
constexpr ClassColumn kClassColumns[] = {
    {"CritProcessLife", &PAGER_PAGE_NODE::critProcessLife},
    {"CritProcessProp", &PAGER_PAGE_NODE::critProcessProp},
    {"FireAlarm", &PAGER_PAGE_NODE::fireAlarm},
    {"FireDevZoneDisable", &PAGER_PAGE_NODE::fireDevZoneDisable},
    {"FireTrouble", &PAGER_PAGE_NODE::fireTrouble},
    {"MedEmergency", &PAGER_PAGE_NODE::medEmergency},
    {"NonFireActive", &PAGER_PAGE_NODE::nonFireActive},
    {"NonFireActiveNoAck", &PAGER_PAGE_NODE::nonFireActiveNoAck},
    {"NonFireDevDisable", &PAGER_PAGE_NODE::nonFireDevDisable},
    {"NonFireTrouble", &PAGER_PAGE_NODE::nonFireTrouble},
    {"PreAlarm", &PAGER_PAGE_NODE::preAlarm},
    {"SecurityAlarmLife", &PAGER_PAGE_NODE::securityAlarmLife},
    {"SecurityAlarmProp", &PAGER_PAGE_NODE::securityAlarmProp},
    {"SecurityTrouble", &PAGER_PAGE_NODE::securityTrouble},
    {"SupvEquipment", &PAGER_PAGE_NODE::supvEquipment},
    {"SupvGuardTour", &PAGER_PAGE_NODE::supvGuardTour},
};

void FillPageNode(const Recordset& rs, PAGER_PAGE_NODE& node) {
  node.nodeId = ReadInteger(rs.Field("NodeID"));
  for (const ClassColumn& c : kClassColumns) node.*c.flag = ReadFlag(rs.Field(c.column));
}

// Fills one record per row that the query gives, in table order, up to `capacity`, with
// `fill(Recordset&, index)`; false from `fill` ends the walk with 3.
template <typename Fill>
LEDGERIO_MGR_ERR ReadRows(const std::string& query, std::vector<Value> values, int16_t capacity, int16_t& count,
                          Fill&& fill) {
  return WithLockedDatabase(DatabaseSource::Bound(DATABASE_TYPE_ADMIN), kLockedAs16, [&](Database& db) {
    Recordset rs = db.OpenRecordset(query, prolarch::dao::RecordsetType::Snapshot, values);
    for (; !rs.Eof() && count < capacity; rs.MoveNext()) {
      if (!fill(rs, count)) return LEDGERIO_MGR_DATABASE_ERROR;
      ++count;
    }
    return LEDGERIO_MGR_SUCCESS;
  });
}

}  // namespace
}  // namespace ledgerio

using namespace ledgerio;

LEDGERIO_MGR_ERR ReadPagerCarriers(int16_t& count, PAGER_CARRIER** const carriers) {
  count = 0;
  return ReadRows("SELECT * FROM [PagerCarrier]", {}, LEDGERIO_PAGER_CARRIERS, count, [&](Recordset& rs, int16_t index) {
    PAGER_CARRIER* carrier = Entry(carriers, index, "PagerCarrier");
    if (carrier) FillCarrier(rs, *carrier);
    return carrier != nullptr;
  });
}

LEDGERIO_MGR_ERR ReadPagerUsers(int16_t& count, PAGER_USER** const users) {
  count = 0;
  return ReadRows(kUsersWithCarrier, {}, LEDGERIO_PAGER_USERS, count, [&](Recordset& rs, int16_t index) {
    PAGER_USER* user = Entry(users, index, "UserAccount");
    if (user) FillUser(rs, *user);
    return user != nullptr;
  });
}

LEDGERIO_MGR_ERR ReadUniquePagerUser(const char* loginName, PAGER_USER* user) {
  if (user == nullptr) {
    prolarch::DebugLine("No record given for the pager user %s.", loginName ? loginName : "");
    return LEDGERIO_MGR_DATABASE_ERROR;
  }
  int16_t count = 0;
  const LEDGERIO_MGR_ERR result = ReadRows(kUsersWithCarrier + " AND [LoginName] = ?",
                                           {Value(loginName ? loginName : "")}, 1, count, [&](Recordset& rs, int16_t) {
                                             FillUser(rs, *user);
                                             return true;
                                           });
  return result == LEDGERIO_MGR_SUCCESS && count == 0 ? LEDGERIO_MGR_ROW_MISSING : result;
}

LEDGERIO_MGR_ERR ReadUserPageNodes(int16_t& count, PAGER_USER* user) {
  count = 0;
  if (user == nullptr) {
    prolarch::DebugLine("No record given for the page nodes of a pager user.");
    return LEDGERIO_MGR_DATABASE_ERROR;
  }
  return ReadRows("SELECT * FROM [UserPageNode] WHERE [LoginName] = ?", {Text(user->loginName)}, LEDGERIO_PAGE_NODES,
                  count, [&](Recordset& rs, int16_t index) {
                    FillPageNode(rs, user->pageNodes[index]);
                    return true;
                  });
}
