#pragma once
#include <string>

#include "session/session.h"

// A finished comparison of two nodes, as the comparison window is made from it: the window and its
// reports need nothing else, so that no other window's state or order of closing can change what
// they show.
namespace pgmedit {

// One side of a comparison: the database file as chosen and the node compared in it.
struct ComparedNode {
  std::string path;
  NodeRef node;
};

struct Comparison {
  ComparedNode a;
  ComparedNode b;
  // The closed work file: node A as node 1, node B as node 2, both cleaned of trailing blanks,
  // the differing system settings in "Temp_Nodes" and the differing points marked.
  std::string workFile;
};

}  // namespace pgmedit
