#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

#include <prolarch/qx7391/ccbe_err.h>

#include "bounded_text.h"

// The CCBE language: a group "OR(", "AND(" or "NOT(" over node-zone references (N1Z5) and
// nested groups, and its panel binary (1, then the groups in prefix order). Parse errors are
// thrown as ERR_OBJ; every caller in the library catches them.

struct ERR_OBJ {
  explicit ERR_OBJ(uint32_t errorCode) : code(errorCode) {}
  uint32_t code;
};

struct binResult {
  unsigned char* data = nullptr;
  int32_t length = 0;
};

namespace qx7391 {

// Byte codes of the CCBE binary.
namespace ccbe_code {
inline constexpr uint8_t kStart = 1;
inline constexpr uint8_t kEnd = 3;
inline constexpr uint8_t kOr = 4;
inline constexpr uint8_t kAnd = 5;
inline constexpr uint8_t kNot = 6;
inline constexpr uint8_t kReference = 132;
}  // namespace ccbe_code

// The binary being written; a byte past its room throws CCBE_TOO_LONG.
class CcbeBinaryOut {
public:
  CcbeBinaryOut(unsigned char* data, int32_t capacity, int32_t& count) : data_(data), capacity_(capacity), count_(count) {}
  void Put(uint8_t byte);

private:
  unsigned char* data_;
  int32_t capacity_;
  int32_t& count_;
};

// The text being written; a text past its room throws CCBE_TOO_LONG.
class CcbeTextOut {
public:
  CcbeTextOut(char* buffer, size_t size) : text_(buffer, size) {}
  void Append(std::string_view text);
  void AppendNumber(int32_t value);
  // ")" in place of a trailing blank, then the blank again; else ")".
  void AddRightParenthesis();

private:
  void Check() const;
  BoundedText text_;
};

}  // namespace qx7391

class CCBE_EQUATION {
public:
  static constexpr int32_t kBinarySize = 252;
  static constexpr int32_t kTextSize = 256;

  CCBE_EQUATION() = default;
  CCBE_EQUATION(const CCBE_EQUATION&) = default;
  CCBE_EQUATION& operator=(const CCBE_EQUATION&) = default;
  virtual ~CCBE_EQUATION() = default;

  // The binary of `text` in this object, valid until its next parse. Throws ERR_OBJ.
  binResult ParseASCIIEquation(const char* text);
  // The text of the first `length` bytes of `binary` in this object, valid until its next
  // parse; never reads past `length`. Throws ERR_OBJ.
  const char* ParseBinaryEquation(const unsigned char* binary, int32_t length);

protected:
  // One group at the cursor: its operator word, then the operator's own parse.
  virtual void ParseReverseASCII(const char*& cursor, qx7391::CcbeBinaryOut& out);
  // One group at the cursor: its code byte, then the operator's own decoding.
  virtual void ParseReverseBinary(const unsigned char*& cursor, qx7391::CcbeTextOut& out, int32_t& remaining);

  static std::unique_ptr<CCBE_EQUATION> SearchOperatorTable(const char* word, size_t length);
  static std::unique_ptr<CCBE_EQUATION> SearchOperatorTable(unsigned char code);
  // After "N": the node number, blanks, "Z" and the zone number.
  static void NodeParse(const char*& cursor, qx7391::CcbeBinaryOut& out);
  static void PanelZoneParse(const char*& cursor, qx7391::CcbeBinaryOut& out);
  static int32_t NumberParse(const char*& cursor);
  static void CheckSpace(const char*& cursor);
  // 3 for ")", 1 for "N" not followed by "O", 2 for "Z", 0 for anything else.
  static int32_t GetOperand(const char* p);
  // One operand: a node-zone reference, or a nested group.
  void ParseOperand(const char*& cursor, qx7391::CcbeBinaryOut& out);
  void DecodeOperand(const unsigned char*& cursor, qx7391::CcbeTextOut& out, int32_t& remaining);
  // The operands of an OR or AND group up to its ")", or up to its end byte.
  void ParseOperandList(const char*& cursor, qx7391::CcbeBinaryOut& out, uint8_t code);
  void DecodeOperandList(const unsigned char*& cursor, qx7391::CcbeTextOut& out, int32_t& remaining,
                         std::string_view word);
  // A node-zone reference of the binary, as "N12Z5 ".
  static void ReferenceToText(const unsigned char*& cursor, qx7391::CcbeTextOut& out, int32_t& remaining);

private:
  char text_[kTextSize] = {};
  unsigned char binary_[kBinarySize] = {};
  int32_t count_ = 0;
};

class OR_EQUATION : public CCBE_EQUATION {
protected:
  void ParseReverseASCII(const char*& cursor, qx7391::CcbeBinaryOut& out) override;
  void ParseReverseBinary(const unsigned char*& cursor, qx7391::CcbeTextOut& out, int32_t& remaining) override;
};

class AND_EQUATION : public CCBE_EQUATION {
protected:
  void ParseReverseASCII(const char*& cursor, qx7391::CcbeBinaryOut& out) override;
  void ParseReverseBinary(const unsigned char*& cursor, qx7391::CcbeTextOut& out, int32_t& remaining) override;
};

class NOT_EQUATION : public CCBE_EQUATION {
protected:
  void ParseReverseASCII(const char*& cursor, qx7391::CcbeBinaryOut& out) override;
  void ParseReverseBinary(const unsigned char*& cursor, qx7391::CcbeTextOut& out, int32_t& remaining) override;
};
