#include "statement_cache.h"

namespace prolarch::dao {

StatementCache::Lease::Lease(PreparedAction* kept, std::unique_ptr<PreparedAction> own)
    : action_(kept ? kept : own.get()), own_(std::move(own)) {
  action_->inUse = true;
}

StatementCache::Lease::~Lease() {
  // A statement given back holds no lock and is ready for its next run.
  action_->statement.Reset();
  action_->inUse = false;
}

void StatementCache::DropUnused() {
  std::erase_if(entries_, [](const auto& entry) { return !entry.second->inUse; });
}

}  // namespace prolarch::dao
