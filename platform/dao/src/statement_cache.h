#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "statement.h"

namespace prolarch::dao {

// A statement that Execute runs.
struct PreparedAction {
  Statement statement;
  bool inUse = false;
};

// The actions of one connection, each prepared once per SQL text so that a text run again is not
// parsed and planned again (SQLite prepares a kept statement afresh by itself after a schema
// change). A kept statement is lent to one user at a time: asked for while it is out, the text
// gets a statement of its own.
class StatementCache {
public:
  class Lease {
  public:
    Lease(PreparedAction* kept, std::unique_ptr<PreparedAction> own);
    ~Lease();
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    PreparedAction* operator->() const { return action_; }

  private:
    PreparedAction* action_;
    std::unique_ptr<PreparedAction> own_;
  };

  // The kept statement of `sql`, or one that `prepare` makes; only statements that write to the
  // database are kept (a text that ends a transaction or sets an option is seldom run twice).
  template <typename Prepare>
  Lease Take(std::string_view sql, Prepare&& prepare) {
    const auto kept = entries_.find(sql);
    if (kept != entries_.end() && !kept->second->inUse) return Lease(kept->second.get(), nullptr);
    auto made = std::make_unique<PreparedAction>(prepare());
    if (kept != entries_.end() || made->statement.IsReadOnly()) return Lease(nullptr, std::move(made));
    if (entries_.size() >= kMostEntries) DropUnused();
    PreparedAction* stored = made.get();
    entries_.emplace(std::string(sql), std::move(made));
    return Lease(stored, nullptr);
  }

  // Finalises every kept statement (the connection is closing).
  void Clear() { entries_.clear(); }

private:
  static constexpr size_t kMostEntries = 64;
  struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
  };
  void DropUnused();
  std::unordered_map<std::string, std::unique_ptr<PreparedAction>, TextHash, std::equal_to<>> entries_;
};

}  // namespace prolarch::dao
