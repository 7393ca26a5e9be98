#pragma once
#include <cstdint>

#include <prolarch/export.h>
#include <prolarch/ledgerio/ledgerio_mgr.h>

// The paging records of the administration database (kind 1): the carriers ("PagerCarrier"),
// the users that receive pages ("UserAccount", by "LoginName") and, per user and node, the
// event classes paged ("UserPageNode"). The readers fill the caller's records; texts are cut to
// their fields and terminated, a Null text reads as "", and a flag is 1 for a true column.
// Another connection that holds the database gives 16; any other database error 3, with the
// records read before it kept and counted.

inline constexpr int16_t LEDGERIO_PAGER_CARRIERS = 200;
inline constexpr int16_t LEDGERIO_PAGER_USERS = 200;
inline constexpr int16_t LEDGERIO_PAGE_NODES = 240;

// One paging carrier.
struct PAGER_CARRIER {
  int32_t baudRate = 0;
  char carrierName[36] = {};
  int16_t comPort = 0;
  int16_t dataBits = 0;
  int16_t maxCharPerBlock = 0;
  int16_t parity = 0;
  char carrierPhoneNum[32] = {};
  int16_t dialRetryLimit = 0;
  int16_t stopBits = 0;
};

// The event classes paged to a user for one node: 1 paged, 0 not.
struct PAGER_PAGE_NODE {
  int32_t nodeId = 0;
  uint8_t critProcessLife = 0;
  uint8_t critProcessProp = 0;
  uint8_t fireAlarm = 0;
  uint8_t fireDevZoneDisable = 0;
  uint8_t fireTrouble = 0;
  uint8_t medEmergency = 0;
  uint8_t nonFireActive = 0;
  uint8_t nonFireActiveNoAck = 0;
  uint8_t nonFireDevDisable = 0;
  uint8_t nonFireTrouble = 0;
  uint8_t preAlarm = 0;
  uint8_t securityAlarmLife = 0;
  uint8_t securityAlarmProp = 0;
  uint8_t securityTrouble = 0;
  uint8_t supvEquipment = 0;
  uint8_t supvGuardTour = 0;
};

// One user account that receives pages.
struct PAGER_USER {
  char carrierName[36] = {};
  uint8_t customAdditionalLabel = 0;
  uint8_t customAddress = 0;
  uint8_t customDate = 0;
  uint8_t customEvent = 0;
  uint8_t customLabel = 0;
  uint8_t customTime = 0;
  uint8_t customType = 0;
  char defaultMessage[251] = {};
  char loginName[18] = {};
  PAGER_PAGE_NODE pageNodes[LEDGERIO_PAGE_NODES] = {};
  char pagerId[31] = {};
  char pageTimeEnd[21] = {};
  char pageTimeStart[21] = {};
};

// Fills the records that `carriers` points to, first to last, from the rows of "PagerCarrier"
// in table order, at most 200; `count` is set to 0 before the wait for the lock.
PROLARCH_EXPORT LEDGERIO_MGR_ERR ReadPagerCarriers(int16_t& count, PAGER_CARRIER** const carriers);

// Fills the records that `users` points to from the users that have a carrier (a "CarrierName"
// after one blank), at most 200; the page nodes are left alone.
PROLARCH_EXPORT LEDGERIO_MGR_ERR ReadPagerUsers(int16_t& count, PAGER_USER** const users);

// Fills `user` from the user of that login name, if it has a carrier; 7, with the record as
// it was, when there is none. The page nodes are left alone.
PROLARCH_EXPORT LEDGERIO_MGR_ERR ReadUniquePagerUser(const char* loginName, PAGER_USER* user);

// Fills the page nodes of `user` from the rows of "UserPageNode" of its login name, at most 240.
PROLARCH_EXPORT LEDGERIO_MGR_ERR ReadUserPageNodes(int16_t& count, PAGER_USER* user);
