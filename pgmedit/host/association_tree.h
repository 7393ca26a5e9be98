#pragma once
#include <cstdint>

// What the point windows ask of the association tree window: build and show the tree of one
// point of the node being edited, forward (what it activates) or reverse (what activates it).
namespace pgmedit {

class AssociationTree {
public:
  virtual ~AssociationTree() = default;
  // `node` is the node being edited; `loop` 0 for a zone; `device` the address or zone number;
  // `type` the point's kind (1 detector, 2 module, 3 zone).
  virtual void Tree_Forward(int16_t node, int16_t loop, int16_t device, int16_t type) = 0;
  virtual void Tree_Reverse(int16_t node, int16_t loop, int16_t device, int16_t type) = 0;
};

}  // namespace pgmedit
