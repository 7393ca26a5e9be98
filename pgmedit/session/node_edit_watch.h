#pragma once
#include <array>
#include <cstdint>
#include <unordered_map>

#include <prolarch/dao/database.h>
#include <prolarch/dao/own_writes.h>
#include <prolarch/dao/value.h>

#include "session/session.h"

// What the edit of a node knows of it, to tell another program's write of the node from the edit's
// own: the node's rows as the edit began (each by its row id, as a digest of its values) with its
// time and date stamp, and the rows that the editor itself has written since. Every program that
// saves a node stamps it (an upload, another editor's save), and the edit writes the stamp only at
// its own save; so another program's write shows as a stamp that is not the one the edit began
// with, or as a row that the edit did not write and that is no longer as it began.
namespace pgmedit {

class NodeEditWatch {
public:
  // The node as it stands; taken in the transaction that backs it up for the edit. Raises DaoError.
  NodeEditWatch(prolarch::dao::Database& db, NodeRef node);
  NodeEditWatch(const NodeEditWatch&) = delete;
  NodeEditWatch& operator=(const NodeEditWatch&) = delete;

  using RowDigests = std::unordered_map<int64_t, uint64_t>;  // by row id
  using NodeDigests = std::array<RowDigests, 5>;             // by node table (kNodeTables)
  struct Stamp {
    prolarch::dao::Value date, time;  // Null, Null: the node has no system row
    friend bool operator==(const Stamp&, const Stamp&) = default;
  };

  // The node as it stands now.
  struct Look {
    bool writtenByOthers = false;  // another program wrote the node since the edit began
    Stamp stamp;
    NodeDigests rows;
  };
  // Raises DaoError.
  [[nodiscard]] Look LookAt(prolarch::dao::Database& db) const;
  // Whether the node is still as `seen` found it, the rows that the editor has written since left
  // aside: the editor's own writes after a look (what its windows held when they closed) are
  // never another program's. Raises DaoError.
  [[nodiscard]] bool StillAsSeen(prolarch::dao::Database& db, const Look& seen) const;

  NodeRef Node() const { return node_; }

private:
  // The stamp and rows as they stand, writtenByOthers not yet told.
  Look Read(prolarch::dao::Database& db) const;
  // Whether the rows that the editor has not written differ between `a` and `b`.
  bool OthersRowsDiffer(const NodeDigests& a, const NodeDigests& b) const;

  NodeRef node_;
  Look began_;
  prolarch::dao::OwnWrites own_;
};

}  // namespace pgmedit
