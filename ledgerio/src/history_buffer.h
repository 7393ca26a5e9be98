#pragma once

namespace ledgerio {

// Drops every waiting history event, unwritten: the buffer as at load.
void EmptyHistoryBuffer();

}  // namespace ledgerio
