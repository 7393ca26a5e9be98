#include <gtest/gtest.h>

#include <prolarch/ledgerio/annunciator_tables.h>
#include <prolarch/ledgerio/device_tables.h>

#include <functional>
#include <vector>

#include "ledgerio_fixture.h"

namespace {

struct Outcome {
  LEDGERIO_MGR_ERR result;
  uint16_t count;
  bool guardUntouched;  // the element just past the capacity
};

// Reads into an array one element larger than the capacity, whose last element is a guard.
template <typename Record, typename Read>
Outcome ReadInto(uint16_t capacity, Read&& read) {
  std::vector<Record> records(capacity + 1u);
  records[capacity].addr2 = -7;
  uint16_t count = 0;
  const LEDGERIO_MGR_ERR result = read(records.data(), count);
  return {result, count, records[capacity].addr2 == -7};
}

struct CapacityCase {
  const char* name;
  const char* insert;  // the table and its columns
  const char* rows;    // the rows: one more than the capacity, numbered by i from 1
  uint16_t capacity;
  std::function<Outcome(const char* path, uint16_t capacity)> read;
};

void PrintTo(const CapacityCase& c, std::ostream* out) { *out << c.name; }

const char* kDevices = "INSERT INTO [QX7391 Device Data] ([NetworkID], [Node ID], [Loop ID], [Device ID], [Type]) ";
const char* kPoints = "INSERT INTO [QX7391 Annunciator Points] ([NetworkID], [Node ID], [Annunciator ID], [Point ID]) ";
const char* kPanels = "INSERT INTO [QX7391 Annunciators] ([NetworkID], [Node ID], [Annunciator ID], [Label]) ";

std::function<Outcome(const char*, uint16_t)> Devices(uint8_t loop, deviceType type) {
  return [=](const char* path, uint16_t capacity) {
    return ReadInto<QX7391_DEVICE_DATA>(capacity, [&](QX7391_DEVICE_DATA* devices, uint16_t& count) {
      return ReadDevicesFromDatabase(9, loop, type, devices, count, path);
    });
  };
}

std::function<Outcome(const char*, uint16_t)> Zones(uint8_t selector) {
  return [=](const char* path, uint16_t capacity) {
    return ReadInto<QX7391_ZONE_DATA>(capacity, [&](QX7391_ZONE_DATA* zones, uint16_t& count) {
      return ReadZonesFromDatabase(9, selector, zones, count, path);
    });
  };
}

std::function<Outcome(const char*, uint16_t)> Points(uint8_t annunciator) {
  return [=](const char* path, uint16_t capacity) {
    return ReadInto<QX7391_ANNUNCIATOR_DATA>(capacity, [&](QX7391_ANNUNCIATOR_DATA* points, uint16_t& count) {
      return ReadAnnunPointsFromDatabase(9, annunciator, points, count, path);
    });
  };
}

const CapacityCase kCases[] = {
    {"DetectorsOfOneLoop", kDevices, "SELECT 0, 9, 1, i, 1 FROM n WHERE i <= 100", 99, Devices(1, DEVICE_DETECTOR)},
    {"ModulesOfAllLoops", kDevices, "SELECT 0, 9, (i - 1) / 99 + 1, (i - 1) % 99 + 1, 2 FROM n WHERE i <= 991", 990,
     Devices(0, DEVICE_MODULE)},
    {"BothKindsOfOneLoop", kDevices, "SELECT 0, 9, 1, (i + 1) / 2, 1 + (i - 1) % 2 FROM n WHERE i <= 199", 198,
     Devices(1, static_cast<deviceType>(0))},
    {"LowZones", kDevices, "SELECT 0, 9, (i - 1) / 120, (i - 1) % 120 + 1, 3 FROM n WHERE i <= 121", 120, Zones(1)},
    {"AllZones", kDevices, "SELECT 0, 9, (i - 1) / 240, (i - 1) % 240 + 1, 3 FROM n WHERE i <= 241", 240, Zones(0)},
    {"PointsOfOneAnnunciator", kPoints, "SELECT 0, 9, 1, i FROM n WHERE i <= 65", 64, Points(1)},
    {"PointsOfAllAnnunciators", kPoints, "SELECT 0, 9, (i - 1) / 64 + 1, (i - 1) % 64 + 1 FROM n WHERE i <= 2049", 2048,
     Points(0)},
    {"Annunciators", kPanels, "SELECT 0, 9, i, 'A' FROM n WHERE i <= 33", 32,
     [](const char* path, uint16_t capacity) {
       return ReadInto<QX7391_ANNUNCIATOR_DATA>(capacity, [&](QX7391_ANNUNCIATOR_DATA* panels, uint16_t& count) {
         return ReadAnnunPanelsFromDatabase(9, panels, count, path);
       });
     }},
};

class ReaderCapacity : public LedgerioTest, public ::testing::WithParamInterface<CapacityCase> {};

TEST_P(ReaderCapacity, StopsAtTheCallersArrayAndSaysSo) {
  const CapacityCase& c = GetParam();
  const std::string path = FreshDatabase();
  Execute(path, std::string(c.insert) + "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2049) " +
                    c.rows);

  const Outcome outcome = c.read(path.c_str(), c.capacity);
  EXPECT_EQ(outcome.result, LEDGERIO_MGR_DATABASE_ERROR);
  EXPECT_EQ(outcome.count, c.capacity);
  EXPECT_TRUE(outcome.guardUntouched);
  ASSERT_EQ(lines_.size(), 1u);
  EXPECT_NE(lines_[0].find("than the " + std::to_string(c.capacity) + " the caller holds"), std::string::npos)
      << lines_[0];

  // One row fewer fits exactly.
  Execute(path, "DELETE FROM [QX7391 Device Data] WHERE _rowid_ = (SELECT max(_rowid_) FROM [QX7391 Device Data])");
  Execute(path, "DELETE FROM [QX7391 Annunciators] WHERE _rowid_ = (SELECT max(_rowid_) FROM [QX7391 Annunciators])");
  Execute(path, "DELETE FROM [QX7391 Annunciator Points] WHERE _rowid_ = "
                "(SELECT max(_rowid_) FROM [QX7391 Annunciator Points])");
  const Outcome exact = c.read(path.c_str(), c.capacity);
  EXPECT_EQ(exact.result, LEDGERIO_MGR_SUCCESS);
  EXPECT_EQ(exact.count, c.capacity);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReaderCapacity, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
