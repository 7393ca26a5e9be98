#include <gtest/gtest.h>

#include <prolarch/audio_records.h>
#include <prolarch/command_center.h>
#include <prolarch/kelva_net_user.h>
#include <prolarch/network_config_records.h>
#include <prolarch/network_event.h>
#include <prolarch/network_statistics.h>
#include <prolarch/nextgen_records.h>
#include <prolarch/software_versions.h>

#include <cstring>
#include <memory>

namespace {

template <typename Record>
void ExpectFreshBase() {
  const Record record;
  const READ_STATUS_DATA& base = record;
  EXPECT_EQ(base.pointType, DEVICE_INVALID);
  EXPECT_EQ(base.networkId, 0);
  EXPECT_EQ(base.node, 0);
  EXPECT_EQ(base.addr1, 0);
  EXPECT_EQ(base.addr2, 0);
  EXPECT_EQ(base.nodeType, KELVA_NODE_NONE);
}

TEST(PanelRecords, FreshRecordsHaveNoPointAndNoAddress) {
  ExpectFreshBase<NEXT_GEN_LOOP_DATA>();
  ExpectFreshBase<NEXT_GEN_DEVICE_DATA>();
  ExpectFreshBase<NEXT_GEN_SYSTEM_DATA>();
  ExpectFreshBase<AMPX_SPEAKER_DATA>();
  ExpectFreshBase<SPKC_DATA>();
  ExpectFreshBase<SPKC_PAM_POINT_DATA>();
}

TEST(PanelRecords, CopiesKeepTheBaseFieldsAndTheirOwnDispatch) {
  NEXT_GEN_LOOP_DATA source;
  source.networkId = 7;
  source.node = 12;
  source.addr1 = 3;
  source.addr2 = 45;
  source.readRequestNumber = 900;
  source.pointType = DEVICE_MODULE;
  source.nodeType = KELVA_NODE_QX7391;
  source.reason = 2;
  source.style = 6;
  const NEXT_GEN_LOOP_DATA copy(source);
  NEXT_GEN_LOOP_DATA assigned;
  assigned = source;
  for (const NEXT_GEN_LOOP_DATA* record : {&copy, const_cast<const NEXT_GEN_LOOP_DATA*>(&assigned)}) {
    EXPECT_EQ(record->networkId, 7);
    EXPECT_EQ(record->node, 12);
    EXPECT_EQ(record->addr1, 3);
    EXPECT_EQ(record->addr2, 45);
    EXPECT_EQ(record->readRequestNumber, 900u);
    EXPECT_EQ(record->pointType, DEVICE_MODULE);
    EXPECT_EQ(record->nodeType, KELVA_NODE_QX7391);
    EXPECT_EQ(record->reason, 2u);
    EXPECT_EQ(record->style, 6);
    const READ_STATUS_DATA* base = record;
    EXPECT_NE(dynamic_cast<const NEXT_GEN_LOOP_DATA*>(base), nullptr);
  }
}

// Records that own arrays: a copy must own its own, or the two destructors free one array twice.
template <typename Record, typename Member>
void ExpectDeepCopies(Member member) {
  auto source = std::make_unique<Record>();
  (*source.*member)[0] = 1;
  Record copy(*source);
  Record assigned;
  assigned = *source;
  (*source.*member)[0] = 2;
  EXPECT_EQ((copy.*member)[0], 1);
  EXPECT_EQ((assigned.*member)[0], 1);
  source.reset();
  (copy.*member)[1] = 3;  // still its own memory after the source is gone
  EXPECT_EQ((copy.*member)[1], 3);
}

TEST(PanelRecords, RecordsWithArraysCopyDeeply) {
  ExpectDeepCopies<NEXT_GEN_DEVICE_DATA>(&NEXT_GEN_DEVICE_DATA::equation);
  ExpectDeepCopies<NEXT_GEN_SYSTEM_DATA>(&NEXT_GEN_SYSTEM_DATA::loopStyle);
  ExpectDeepCopies<SPKC_DATA>(&SPKC_DATA::channelTone);
  ExpectDeepCopies<SPKC_PAM_POINT_DATA>(&SPKC_PAM_POINT_DATA::zoneMap);
}

TEST(CommandCenter, NoneInControlUntilAnAddressIsSet) {
  COMMAND_CENTER center;
  const unsigned char address[3] = {1, 2, 3};
  const unsigned char other[3] = {1, 2, 4};
  const unsigned char none[3] = {0xFF, 0xFF, 0xFF};
  EXPECT_TRUE(center.IsUpForGrabs());
  EXPECT_TRUE(center.IsInControl(none));

  center.SetAddress(address);
  EXPECT_FALSE(center.IsUpForGrabs());
  EXPECT_TRUE(center.IsInControl(address));
  EXPECT_FALSE(center.IsInControl(other));
  unsigned char read[3] = {};
  center.GetAddress(read);
  EXPECT_EQ(std::memcmp(read, address, 3), 0);
  EXPECT_EQ(center.GetNetNo(), 1);
  EXPECT_EQ(center.GetDropNo(), 2);
  EXPECT_EQ(center.GetPortNo(), 3);

  center.ResetAddress();
  EXPECT_TRUE(center.IsUpForGrabs());
}

struct TestNetUser : KELVA_NET_USER {
  using KELVA_NET_USER::KELVA_NET_USER;
  bool Open() override { return true; }
  void Close() override {}
  bool IsOpen() const override { return false; }
};

TEST(NetUser, KeepsWhatItWasBuiltWithAndCopiesIt) {
  const TestNetUser user(240, KELVA_NODE_QZ1190, -5);
  const TestNetUser copy(user);
  for (const KELVA_NET_USER* u : {static_cast<const KELVA_NET_USER*>(&user), static_cast<const KELVA_NET_USER*>(&copy)}) {
    EXPECT_EQ(u->GetNodeId(), 240);
    EXPECT_EQ(u->GetNodeType(), KELVA_NODE_QZ1190);
    EXPECT_EQ(u->GetNetworkId(), -5);
    EXPECT_EQ(u->GetPortId(), 0);
  }
}

TEST(SharedRecords, PresetsThatDifferFromZero) {
  const NETWORK_EVENT event;
  EXPECT_EQ(event.displayable, 1);
  EXPECT_EQ(event.flag, 1);
  EXPECT_EQ(event.eventLevel, 5);
  EXPECT_EQ(event.pointType, 0);
  const DATABASE_VERSION_DATA database;
  EXPECT_EQ(database.date.wYear, 2000);
  EXPECT_EQ(database.date.wMonth, 1);
  EXPECT_EQ(database.date.wDay, 1);
  EXPECT_EQ(AUDIO_DB_VERSION_DATA().hourFormat, 12);
  EXPECT_EQ(DPA_ANNUN_POINT().enabled + DPA_ANNUN_POINT().supervised, 2);
  EXPECT_EQ(NETWORK_STATISTICS().buffersFull, 0u);
  EXPECT_EQ(TMX_232_STATISTICS().furtherValues[4], 0u);
}

}  // namespace
