#include <gtest/gtest.h>

#include <prolarch/ledgerio/catalogues.h>

#include <array>
#include <cstring>

#include "ledgerio_fixture.h"

namespace {

// Caller-owned buffers as the panel model allocates them, with one guard entry beyond.
template <size_t Count, size_t Size>
struct TextBuffers {
  TextBuffers() {
    for (size_t i = 0; i <= Count; ++i) {
      std::memset(texts[i], '#', Size);
      pointers[i] = texts[i];
    }
  }
  char texts[Count + 1][Size];
  char* pointers[Count + 1];
};

class Catalogues : public LedgerioTest {
protected:
  void SetUp() override {
    LedgerioTest::SetUp();
    path = FreshDatabase("runtime.mdb");
    ASSERT_EQ(BindDatabaseToLedgerioMgr(path.c_str(), DATABASE_TYPE_RUN_TIME), LEDGERIO_MGR_BOUND_EXISTING);
    for (size_t i = 0; i <= LEDGERIO_DEVICE_TYPE_CAPACITY; ++i) pointers[i] = &types[i];
  }
  std::string path;
  std::array<QX7391_DEVICE, LEDGERIO_DEVICE_TYPE_CAPACITY + 1> types;
  QX7391_DEVICE* pointers[LEDGERIO_DEVICE_TYPE_CAPACITY + 1];
};

TEST_F(Catalogues, DeviceTypesAreReadWholeInTableOrder) {
  Execute(path, "UPDATE [QX7391DeviceType] SET [Description] = NULL, [Mnemonic] = NULL, [Logic] = -1, "
                "[Zone] = -1, [Disabled] = 0, [Module] = 0 WHERE [Type ID] = 3");
  uint16_t count = 0;
  ASSERT_EQ(ReadDeviceTypes(count, pointers), LEDGERIO_MGR_SUCCESS);
  EXPECT_EQ(count, RowCount(path, "QX7391DeviceType"));
  for (uint16_t i = 0; i < count; ++i) EXPECT_EQ(types[i].typeId, i);
  EXPECT_STREQ(types[3].description, "");
  EXPECT_STREQ(types[3].mnemonic, "");
  EXPECT_EQ(std::tie(types[3].logic, types[3].zone, types[3].disabled, types[3].module),
            std::make_tuple(uint8_t{1}, uint8_t{1}, uint8_t{0}, uint8_t{0}));
  EXPECT_EQ(types[LEDGERIO_DEVICE_TYPE_CAPACITY].disabled, 1);  // the guard entry is untouched
  const std::string description = QueryValue(path, "SELECT [Description] FROM [QX7391DeviceType] WHERE [Type ID] = 1").AsText();
  EXPECT_STREQ(types[1].description, description.c_str());
}

TEST_F(Catalogues, EachFlagColumnFillsItsOwnField) {
  using D = QX7391_DEVICE;
  const std::pair<const char*, uint8_t D::*> flags[] = {
      {"Logic", &D::logic},         {"CBE", &D::cbeAllowed},         {"Verify", &D::verify},
      {"Sensitivity", &D::sensitivityAllowed}, {"Tracking", &D::trackingAllowed}, {"Silence", &D::silence},
      {"Displayable", &D::displayable}, {"Disabled", &D::disabled},  {"Supervisory", &D::supervisory},
      {"Security", &D::security},   {"Detector", &D::detector},      {"Module", &D::module},
      {"Zone", &D::zone}};
  std::string allClear = "UPDATE [QX7391DeviceType] SET ";
  for (const auto& [column, field] : flags) allClear += std::string(field == flags[0].second ? "" : ", ") + "[" + column + "] = 0";
  for (const auto& [column, field] : flags) {
    Execute(path, allClear + " WHERE [Type ID] = 10");
    Execute(path, "UPDATE [QX7391DeviceType] SET [" + std::string(column) + "] = -1 WHERE [Type ID] = 10");
    uint16_t count = 0;
    ASSERT_EQ(ReadDeviceTypes(count, pointers), LEDGERIO_MGR_SUCCESS);
    for (const auto& [other, otherField] : flags)
      EXPECT_EQ(types[10].*otherField, otherField == field ? 1 : 0) << column << " read into " << other;
  }
}

TEST_F(Catalogues, TroubleTextsFillTheirBuffersInTableOrder) {
  TextBuffers<LEDGERIO_POINT_TROUBLE_CAPACITY, LEDGERIO_POINT_TROUBLE_TEXT_SIZE> point;
  TextBuffers<LEDGERIO_SYSTEM_TROUBLE_CAPACITY, LEDGERIO_SYSTEM_TROUBLE_TEXT_SIZE> system;
  TextBuffers<LEDGERIO_ANX_TROUBLE_CAPACITY, LEDGERIO_ANX_TROUBLE_TEXT_SIZE> anx;
  uint16_t count = 0;
  ASSERT_EQ(ReadQx7391PointTroubleTypes(count, point.pointers), LEDGERIO_MGR_SUCCESS);
  EXPECT_EQ(count, RowCount(path, "QX7391PointTroubleType"));
  EXPECT_STREQ(point.texts[0], "NORMAL");
  ASSERT_EQ(ReadQx7391SystemTroubleTypes(count, system.pointers), LEDGERIO_MGR_SUCCESS);
  EXPECT_EQ(count, RowCount(path, "QX7391SystemTroubleType"));
  EXPECT_STREQ(system.texts[253], "UNKNOWN SYSTEM TROUBLE");
  ASSERT_EQ(ReadQx7391AnxTroubleTypes(count, anx.pointers), LEDGERIO_MGR_SUCCESS);
  EXPECT_EQ(count, RowCount(path, "QX7391ANXTroubleType"));
  EXPECT_STREQ(anx.texts[0], "ANNUNCIATOR %d NO ANSWER");
}

TEST_F(Catalogues, AFullArrayEndsTheWalkWithThree) {
  Execute(path, "INSERT INTO [QX7391ANXTroubleType] VALUES (21, 'ONE TOO MANY')");
  TextBuffers<LEDGERIO_ANX_TROUBLE_CAPACITY, LEDGERIO_ANX_TROUBLE_TEXT_SIZE> anx;
  uint16_t count = 0;
  EXPECT_EQ(ReadQx7391AnxTroubleTypes(count, anx.pointers), LEDGERIO_MGR_DATABASE_ERROR);
  EXPECT_EQ(count, LEDGERIO_ANX_TROUBLE_CAPACITY);
  EXPECT_EQ(anx.texts[LEDGERIO_ANX_TROUBLE_CAPACITY][0], '#');
  EXPECT_EQ(lines_, std::vector<std::string>{
                        "[QX7391ANXTroubleType] has more rows than the 21 the caller holds; the rest are not read."});
}

TEST_F(Catalogues, ALongTextIsCutToItsBufferAndANullOneIsEmpty) {
  Execute(path, "DROP TABLE [QX7391PointTroubleType]");
  Execute(path, "CREATE TABLE [QX7391PointTroubleType] ([Trouble ID] SMALLINT, [Trouble Description] VARCHAR(100))");
  const std::string longText(60, 'L');
  Execute(path, "INSERT INTO [QX7391PointTroubleType] VALUES (0, ?), (1, NULL), (2, 'SHORT')", {longText});
  TextBuffers<LEDGERIO_POINT_TROUBLE_CAPACITY, LEDGERIO_POINT_TROUBLE_TEXT_SIZE> point;
  uint16_t count = 0;
  ASSERT_EQ(ReadQx7391PointTroubleTypes(count, point.pointers), LEDGERIO_MGR_SUCCESS);
  ASSERT_EQ(count, 3);
  EXPECT_EQ(std::string(point.texts[0]), longText.substr(0, LEDGERIO_POINT_TROUBLE_TEXT_SIZE - 1));
  EXPECT_STREQ(point.texts[1], "");
  EXPECT_STREQ(point.texts[2], "SHORT");
}

TEST_F(Catalogues, AnEmptyCatalogueGivesNone) {
  Execute(path, "DELETE FROM [QX7391DeviceType]");
  uint16_t count = 9;
  EXPECT_EQ(ReadDeviceTypes(count, pointers), LEDGERIO_MGR_SUCCESS);
  EXPECT_EQ(count, 0);
}

TEST_F(Catalogues, AnErrorEndsTheWalkKeepingTheRowsBefore) {
  // A Null number cannot be read: the walk ends at that row.
  Execute(path, "DROP TABLE [QX7391DeviceType]");
  Execute(path, "CREATE TABLE [QX7391DeviceType] ([Type ID] SMALLINT, [Description] VARCHAR(12), [Mnemonic] VARCHAR(7), "
                "[Logic] YESNO, [CBE] YESNO, [Verify] YESNO, [Sensitivity] YESNO, [Tracking] YESNO, [Silence] YESNO, "
                "[Displayable] YESNO, [Disabled] YESNO, [Supervisory] YESNO, [Security] YESNO, [Detector] YESNO, "
                "[Module] YESNO, [Zone] YESNO)");
  Execute(path, "INSERT INTO [QX7391DeviceType] ([Type ID], [Logic], [CBE], [Verify], [Sensitivity], [Tracking], "
                "[Silence], [Displayable], [Disabled], [Supervisory], [Security], [Detector], [Module], [Zone]) "
                "VALUES (0, 0,0,0,0,0,0,0,0,0,0,0,0,0), (NULL, 0,0,0,0,0,0,0,0,0,0,0,0,0), (2, 0,0,0,0,0,0,0,0,0,0,0,0,0)");
  uint16_t count = 0;
  EXPECT_EQ(ReadDeviceTypes(count, pointers), LEDGERIO_MGR_DATABASE_ERROR);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(lines_, std::vector<std::string>{"Database Error 94."});
}

}  // namespace
