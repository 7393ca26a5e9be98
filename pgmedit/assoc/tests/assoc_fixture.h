#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include <prolarch/dao/database.h>

#include "assoc/point_text_forms.h"

// A node for the association tree's tests, site 1 node 1, with points of every drawn class:
// forward zones 1 and 3, reverse zone 2, detectors 1 (on annunciator point 1 of panel 1), 2
// (three errors) and 10 of loop 1, module 1 (on annunciator point 2, which has an error and is
// not installed) and a low-class module 2. Test device types stand for the classes.
namespace assoc_fixture {

using pgmedit::PointAddress;
using enum pgmedit::PointType;
inline constexpr PointAddress Z1{0, 1, Zone}, Z2{0, 2, Zone}, Z3{0, 3, Zone}, D1{1, 1, Detector}, D2{1, 2, Detector},
    D10{1, 10, Detector}, M1{1, 1, Module}, M2{1, 2, Module};

void FillNode(prolarch::dao::Database& db);

// An association row as the check leaves it: own point, referenced point, [Relationship].
struct Row {
  PointAddress own;
  PointAddress referenced;
  std::optional<int16_t> relationship;
};
void AddRows(prolarch::dao::Database& db, const std::vector<Row>& rows);

}  // namespace assoc_fixture
