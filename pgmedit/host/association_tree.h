#pragma once
#include "session/point_address.h"

// What the point windows ask of the association tree window: build and show the tree of one
// point of the node being edited, forward (what it activates) or reverse (what activates it).
namespace pgmedit {

class AssociationTree {
public:
  virtual ~AssociationTree() = default;
  // `point` is a point of the node being edited.
  virtual void Tree_Forward(const PointAddress& point) = 0;
  virtual void Tree_Reverse(const PointAddress& point) = 0;
};

}  // namespace pgmedit
