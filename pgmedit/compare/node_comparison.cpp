#include "compare/node_comparison.h"

#include <stdexcept>
#include <string>

#include <prolarch/utility/entry_points.h>

#include "identity/program_identity.h"

namespace pgmedit {

using prolarch::dao::Recordset;

void MarkDifferent(Recordset& list) {
  list.Edit();
  list.SetField("CompareDiff", 1);
  list.Update();
}

void NodeComparison::ShowFailure(const char* procedure, const std::string& description) {
  ui_.Message({.title = kProgramTitle,
               .text = std::string("The following error occurred in ") + procedure + ": " + description});
}

bool NodeComparison::NumbersEqual(int32_t a, int32_t b) {
  auto* areNumbersEqual = libraries_.Entry<decltype(::AreNumbersEqual)>(Library::Utility, "AreNumbersEqual");
  if (areNumbersEqual == nullptr) throw std::runtime_error(libraries_.Problem());
  return areNumbersEqual(a, b) == 0;
}

bool NodeComparison::StringsEqual(std::string a, std::string b) {
  auto* areStringsEqual = libraries_.Entry<decltype(::AreStringsEqual)>(Library::Utility, "AreStringsEqual");
  if (areStringsEqual == nullptr) throw std::runtime_error(libraries_.Problem());
  return areStringsEqual(a.data(), b.data()) == 0;
}

}  // namespace pgmedit
