#pragma once
#include <prolarch/dao/recordset.h>
#include <prolarch/dao/value.h>
#include <prolarch/panel_text.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// How record fields and column values convert, the same way for every table.
namespace ledgerio {

using prolarch::dao::Recordset;
using prolarch::dao::Value;

// An Integer column takes the low 16 bits of its 32-bit field.
inline Value Integer16(int32_t field) { return Value(static_cast<int16_t>(field)); }
inline Value Integer16(uint32_t field) { return Value(static_cast<int16_t>(field)); }
// A Yes/No column: 0 is false, anything else true.
inline Value YesNo(uint8_t flag) { return Value(flag != 0); }
// A text column takes the field's text up to its terminator, and never reads past the field.
// The field holds one byte per character of the panel's set; a byte outside it is stored as "?".
template <size_t N>
Value Text(const char (&field)[N]) {
  size_t length = 0;
  while (length < N && field[length] != '\0') ++length;
  return Value(prolarch::panel_text::ToDatabaseText(std::string_view(field, length)));
}

// An Integer column widened with its sign.
inline int32_t ReadInteger(const Value& value) { return value.AsInt16(); }
// A flag is 1 when the low byte of the column's value is not 0.
inline uint8_t ReadFlag(const Value& value) { return (value.AsInt64() & 0xFF) != 0 ? 1 : 0; }
// The low 8 bits of a number.
inline uint8_t ReadLowByte(const Value& value) { return static_cast<uint8_t>(value.AsInt64() & 0xFF); }

// Copies a column's text into a field of `size` characters, one byte each: a Null or empty text
// gives "", a longer one is cut to the field and terminated. A character outside the panel's set
// (stored by another program) becomes "?", with one debug line for the text.
void ReadText(const Value& value, char* field, size_t size);
template <size_t N>
void ReadText(const Value& value, char (&field)[N]) {
  ReadText(value, field, N);
}

// The criteria text "[A] = ? AND [B] = ? ..." over the given columns, whose values are bound.
std::string KeyCriteria(std::initializer_list<std::string_view> columns);

}  // namespace ledgerio
