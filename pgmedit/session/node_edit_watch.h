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

  // The node as it stands now.
  struct Look {
    bool writtenByOthers = false;  // another program wrote the node since the edit began
    // A digest of its stamp and of the rows the editor has not written: whether another program
    // changed it since this look. The editor's own writes after a look (what its windows still
    // held when they closed) leave it as it was.
    uint64_t rows = 0;
    friend bool operator==(const Look&, const Look&) = default;
  };
  // Raises DaoError.
  [[nodiscard]] Look LookAt(prolarch::dao::Database& db) const;

  NodeRef Node() const { return node_; }

private:
  using RowDigests = std::unordered_map<int64_t, uint64_t>;  // by row id
  using NodeDigests = std::array<RowDigests, 5>;             // by node table (kNodeTables)
  struct Stamp {
    prolarch::dao::Value date, time;  // Null, Null: the node has no system row
    friend bool operator==(const Stamp&, const Stamp&) = default;
  };
  NodeDigests Read(prolarch::dao::Database& db, Stamp& stamp) const;

  NodeRef node_;
  Stamp stamp_;
  NodeDigests began_;
  prolarch::dao::OwnWrites own_;
};

}  // namespace pgmedit
