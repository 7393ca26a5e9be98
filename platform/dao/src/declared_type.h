#pragma once
#include <cstdint>
#include <string_view>

namespace prolarch::dao {

// The engine's field type that a column's declared type name stands for.
struct DeclaredType {
  enum class Kind {
    Integer,   // SMALLINT: 16-bit
    Long,      // INTEGER: 32-bit
    Byte,      // TINYINT: 0 to 255
    YesNo,     // YESNO: -1 or 0
    Text,      // VARCHAR(n): at most n characters
    Memo,      // TEXT
    DateTime,  // DATETIME: "YYYY-MM-DD HH:MM:SS"
    Single,    // REAL
    Double,    // DOUBLE
    Other,     // anything else: no rules of ours
  };
  Kind kind = Kind::Other;
  int32_t size = 0;  // characters of a Text field

  bool IsText() const { return kind == Kind::Text || kind == Kind::Memo; }
  bool IsInteger() const { return kind == Kind::Integer || kind == Kind::Long || kind == Kind::Byte; }
  // Smallest and largest value of an integer kind.
  int64_t Min() const;
  int64_t Max() const;
};

// Reads a declared type name as SQLite reports it ("VARCHAR(50)", "varchar ( 50 )", "SMALLINT").
DeclaredType ParseDeclaredType(std::string_view declared);

}  // namespace prolarch::dao
