#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <prolarch/kelva_net_user.h>

// The first byte of a fuzz input chooses the node type (bits 1 and up: 3, 4 or one with no
// layout) and, where a target has two, the form (bit 0).
inline KELVA_NODE FuzzNodeType(uint8_t selector) {
  static constexpr KELVA_NODE kNodeTypes[] = {KELVA_NODE_QX7391, KELVA_NODE_QZ1190, static_cast<KELVA_NODE>(5)};
  return kNodeTypes[(selector >> 1) % 3];
}

// Stops the run with a message: libFuzzer keeps the input that did it.
#define FUZZ_CHECK(condition)                                                       \
  do {                                                                              \
    if (!(condition)) {                                                             \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                 \
    }                                                                               \
  } while (0)
