#include <prolarch/xldr/transfer_operation.h>

#include <prolarch/xldr/transfer_manager.h>

TransferOperation::~TransferOperation() {
  manager_.Forget(this);
}

MonotonicClock::Duration TransferOperation::Now() const {
  return manager_.Loop().Clock().Now();
}
