#pragma once
#include "session/comparison.h"

namespace pgmedit {

// The comparison window (frmComp): it shows and reports on the comparison it is given, and reads
// nothing of the comparison from elsewhere.
class ComparisonViewer {
public:
  virtual ~ComparisonViewer() = default;
  virtual void Show(Comparison comparison) = 0;
};

}  // namespace pgmedit
