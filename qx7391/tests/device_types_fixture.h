#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <list>
#include <string>
#include <vector>

#include <prolarch/qx7391/device_table.h>

// Puts device types and trouble texts of a test's own into the process's device-type table,
// and takes them out again: nothing is read from a database.
class DeviceTypesFixture : public ::testing::Test {
protected:
  using Table = QX7391_DEVICE_TABLE;

  void TearDown() override {
    for (QX7391_DEVICE*& entry : Table::deviceTypeTable) entry = nullptr;
    for (char*& text : Table::troubleStrings) text = nullptr;
    for (char*& text : Table::systemTroubleStrings) text = nullptr;
    for (char*& text : Table::anxTroubleString) text = nullptr;
    Table::numberOfTypeIds = Table::numberOfDeviceTroubleStrings = 0;
    Table::numberOfSystemTroubleStrings = Table::numberOfANXTroubleStrings = 0;
  }

  // A device type with the given flags set to 1; `disabled` keeps its default of 1 unless
  // cleared.
  QX7391_DEVICE& AddType(int32_t typeId, const std::string& description, std::vector<uint8_t QX7391_DEVICE::*> flags,
                         bool disabledFlag = true) {
    QX7391_DEVICE& type = types_.emplace_back();
    type.typeId = typeId;
    std::strncpy(type.description, description.c_str(), sizeof type.description - 1);
    for (auto flag : flags) type.*flag = 1;
    type.disabled = disabledFlag ? 1 : 0;
    Table::deviceTypeTable[typeId] = &type;
    if (typeId >= Table::numberOfTypeIds) Table::numberOfTypeIds = static_cast<uint16_t>(typeId + 1);
    return type;
  }

  // Trouble texts "<kind> <index>" for every index of the three lists.
  void AddTroubleTexts(const std::string& annunciatorFormat) {
    Fill(Table::troubleStrings, pointTexts_, "POINT TROUBLE ", Table::POINT_TROUBLE_SIZE);
    Fill(Table::systemTroubleStrings, systemTexts_, "SYSTEM TROUBLE ", Table::SYSTEM_TROUBLE_SIZE);
    Fill(Table::anxTroubleString, anxTexts_, annunciatorFormat + " #", Table::ANX_TROUBLE_SIZE);
    Table::numberOfDeviceTroubleStrings = Table::POINT_TROUBLES;
    Table::numberOfSystemTroubleStrings = Table::SYSTEM_TROUBLES;
    Table::numberOfANXTroubleStrings = Table::ANX_TROUBLES;
  }

private:
  template <size_t N>
  static void Fill(char* (&texts)[N], std::vector<std::vector<char>>& store, const std::string& prefix, size_t size) {
    store.assign(N, std::vector<char>(size, '\0'));
    for (size_t i = 0; i < N; ++i) {
      std::strncpy(store[i].data(), (prefix + std::to_string(i)).c_str(), size - 1);
      texts[i] = store[i].data();
    }
  }

  // A list keeps the addresses the table holds as types are added.
  std::list<QX7391_DEVICE> types_;
  std::vector<std::vector<char>> pointTexts_, systemTexts_, anxTexts_;
};
