#pragma once
#include <cstdint>

#include <prolarch/qx7391/cbe_err.h>

#include "bounded_text.h"
#include "panel_layout.h"

// CBE equations between their text forms and the panel's 14-byte records.
namespace qx7391 {

// Longest texts the encoders read; a longer text is refused as too long.
inline constexpr size_t kForwardTextLimit = 399;
inline constexpr size_t kReverseTextLimit = 99;

// Each encoder writes the whole record: the equation, or the empty form on any non-zero code.
CBE_ERR EncodeForwardCbe(const char* text, PanelLayout layout, CbeRecord out);
CBE_ERR EncodeReverseCbe(const char* text, PanelLayout layout, CbeRecord out);

// Forward: `*flag` (when given) is 1 for a record whose count cannot be read (the text is then
// "()"), else 0. Reverse: `*flag` is 1, or 0 for a record that holds a byte outside the
// language, ends inside a term or does not close its groups (the text then stops there).
void DecodeForwardCbe(ConstCbeRecord binary, PanelLayout layout, BoundedText& out, int32_t* flag);
void DecodeReverseCbe(ConstCbeRecord binary, PanelLayout layout, BoundedText& out, int32_t* flag);

}  // namespace qx7391
