#include <gtest/gtest.h>

#include <prolarch/ledgerio/print_tables.h>

#include <cstring>
#include <string>

#include "ledgerio_fixture.h"

namespace {

const char* const kTables[] = {"TempDetailEventFire", "TempDetailEventNonFire", "TempDisabledDevices"};

class PrintTables : public LedgerioTest {
protected:
  void SetUp() override {
    LedgerioTest::SetUp();
    runTime_ = FreshDatabase("runtime.mdb");
    ASSERT_EQ(BindDatabaseToLedgerioMgr(runTime_.c_str(), DATABASE_TYPE_RUN_TIME), LEDGERIO_MGR_BOUND_EXISTING);
  }

  static CURRENT_EVENT Event() {
    CURRENT_EVENT e;
    std::strcpy(e.eventText, "FIRE ALARM");
    std::strcpy(e.deviceTypeText, "PHOTO");
    std::strcpy(e.label, "EAST STAIR");
    std::strcpy(e.additionalLabel, "FLOOR 2");
    std::strcpy(e.addressText, "N12L2D4");
    std::strcpy(e.timeText, "15:04:00");
    std::strcpy(e.dateText, "12/12/2026");
    return e;
  }

  std::string Rows(const std::string& table) const {
    return QueryValue(runTime_, "SELECT group_concat(ifnull([LongEvent], 'Null') || '|' || [Type] || '|' || [Label] || "
                                "'|' || ifnull([AdditionalLabel], 'Null') || '|' || [EventAddress] || '|' || [Time] "
                                "|| '|' || [Date], ';') FROM [" + table + "]")
        .AsTextOr("");
  }

  std::string runTime_;
};

TEST_F(PrintTables, EachTableIsCreatedOnceWithItsFields) {
  for (int32_t which = 0; which <= 2; ++which) {
    SCOPED_TRACE(kTables[which]);
    EXPECT_EQ(CreateTemporaryPrintTableInDatabase(static_cast<PRINTING_WINDOW>(which)), LEDGERIO_MGR_SUCCESS);
    EXPECT_EQ(CreateTemporaryPrintTableInDatabase(static_cast<PRINTING_WINDOW>(which)), LEDGERIO_MGR_DATABASE_ERROR);
    EXPECT_EQ(QueryValue(runTime_, "SELECT group_concat(name || ' ' || type, ',') FROM pragma_table_info(?)",
                         {kTables[which]})
                  .AsTextOr(""),
              "LongEvent VARCHAR(26),Type VARCHAR(20),Label VARCHAR(82),AdditionalLabel VARCHAR(46),"
              "EventAddress VARCHAR(22),Time VARCHAR(20),Date VARCHAR(20)");
  }
}

TEST_F(PrintTables, ValueOutsideTheThreeGives3WithoutOpening) {
  ResetLedgerioForTesting();  // nothing bound: an open would give 15
  EXPECT_EQ(CreateTemporaryPrintTableInDatabase(static_cast<PRINTING_WINDOW>(3)), LEDGERIO_MGR_DATABASE_ERROR);
  EXPECT_EQ(CreateTemporaryPrintTableInDatabase(static_cast<PRINTING_WINDOW>(-1)), LEDGERIO_MGR_DATABASE_ERROR);
  const CURRENT_EVENT e = Event();
  EXPECT_EQ(WriteDetailEventToTempDatabase(&e, PRINTING_WINDOW::DisabledDevices), LEDGERIO_MGR_DATABASE_ERROR);
  EXPECT_EQ(WriteDetailEventToTempDatabase(&e, static_cast<PRINTING_WINDOW>(7)), LEDGERIO_MGR_DATABASE_ERROR);
  EXPECT_EQ(WriteDetailEventToTempDatabase(nullptr, PRINTING_WINDOW::DetailFire), LEDGERIO_MGR_DATABASE_ERROR);
  EXPECT_EQ(WriteDisabledDeviceToTempDatabase(nullptr), LEDGERIO_MGR_DATABASE_ERROR);
}

// The "*" of the long event text.
struct MarkerCase {
  const char* name;
  int32_t markerState;
  int32_t markerException;
  const char* eventText;  // null: 25 letters without a terminator
  const char* longEvent;
};

void PrintTo(const MarkerCase& c, std::ostream* out) { *out << c.name; }

const MarkerCase kMarkerCases[] = {
    {"MarkedEvent", 1, 0, "FIRE ALARM", "FIRE ALARM*"},
    {"MarkExcepted", 1, 2, "FIRE ALARM", "FIRE ALARM"},
    {"OtherExceptionStillMarks", 1, 1, "FIRE ALARM", "FIRE ALARM*"},
    {"UnmarkedByDefault", 2, 0, "FIRE ALARM", "FIRE ALARM"},
    {"MarkAfterAFullText", 1, 0, nullptr, "EEEEEEEEEEEEEEEEEEEEEEEEE*"},
};

class PrintMarker : public PrintTables, public ::testing::WithParamInterface<MarkerCase> {};

TEST_P(PrintMarker, LongEventCarriesTheMarkByTheRule) {
  const MarkerCase& c = GetParam();
  ASSERT_EQ(CreateTemporaryPrintTableInDatabase(PRINTING_WINDOW::DetailNonFire), LEDGERIO_MGR_SUCCESS);
  CURRENT_EVENT e = Event();
  e.markerState = c.markerState;
  e.markerException = c.markerException;
  if (c.eventText)
    std::strcpy(e.eventText, c.eventText);
  else
    std::memset(e.eventText, 'E', sizeof e.eventText);
  EXPECT_EQ(WriteDetailEventToTempDatabase(&e, PRINTING_WINDOW::DetailNonFire), LEDGERIO_MGR_SUCCESS);
  EXPECT_EQ(QueryValue(runTime_, "SELECT [LongEvent] FROM [TempDetailEventNonFire]").AsTextOr("Null"), c.longEvent);
}

INSTANTIATE_TEST_SUITE_P(Cases, PrintMarker, ::testing::ValuesIn(kMarkerCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrintTables, RowsTakeTheirFieldsCutToTheRecord) {
  for (int32_t which = 0; which <= 2; ++which)
    ASSERT_EQ(CreateTemporaryPrintTableInDatabase(static_cast<PRINTING_WINDOW>(which)), LEDGERIO_MGR_SUCCESS);
  CURRENT_EVENT e = Event();
  std::memset(e.label, 'L', sizeof e.label);  // no terminator: the label ends with its field
  EXPECT_EQ(WriteDetailEventToTempDatabase(&e, PRINTING_WINDOW::DetailFire), LEDGERIO_MGR_SUCCESS);
  EXPECT_EQ(WriteDisabledDeviceToTempDatabase(&e), LEDGERIO_MGR_SUCCESS);
  const std::string label(82, 'L');
  EXPECT_EQ(Rows("TempDetailEventFire"), "FIRE ALARM|PHOTO|" + label + "|FLOOR 2|N12L2D4|15:04:00|12/12/2026");
  EXPECT_EQ(Rows("TempDisabledDevices"), "Null|PHOTO|" + label + "|Null|N12L2D4|15:04:00|12/12/2026");
  EXPECT_EQ(Rows("TempDetailEventNonFire"), "");

  e.addressText[0] = '\0';  // an empty address is refused, and the table keeps its rows
  EXPECT_EQ(WriteDisabledDeviceToTempDatabase(&e), LEDGERIO_MGR_DATABASE_ERROR);
  EXPECT_EQ(RowCount(runTime_, "TempDisabledDevices"), 1);
}

}  // namespace
