#pragma once
#include <cstdint>
#include <functional>

#include "worker_frame.h"

namespace ledgerio {

// The developer lines that some operations write besides the frame's: one when the manager lock
// is not obtained, and one with the engine's error number before the error is mapped to its
// result. An empty function writes no line.
struct OwnLines {
  std::function<void()> lockTimeout;
  std::function<void(int32_t number)> databaseError;
};

template <typename Work>
LEDGERIO_MGR_ERR WithLockedDatabase(const DatabaseSource& source, const ErrorRule& rule, const OwnLines& lines,
                                    Work&& work) {
  const LEDGERIO_MGR_ERR result = WithLockedDatabase(source, rule, [&](Database& db) {
    try {
      return work(db);
    } catch (const DaoError& error) {
      if (lines.databaseError) lines.databaseError(error.Number() & 0xFFFF);
      throw;
    }
  });
  if (result == LEDGERIO_MGR_LOCK_TIMEOUT && lines.lockTimeout) lines.lockTimeout();
  return result;
}

}  // namespace ledgerio
