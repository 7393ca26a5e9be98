#pragma once
#include <QIcon>

#include "assoc/tree_nodes.h"

namespace pgmedit::assoc {

// ImageList1: the tree's icon for a kind of node, drawn here (a null icon for TreeIcon::None).
// Detectors are round, modules square, zones carry a Z, annunciator points are lamps; a point
// with errors is drawn red, and a point missing from the node is a grey question mark.
QIcon TreeIconImage(TreeIcon icon);

}  // namespace pgmedit::assoc
