#include "ccbe_equation.h"

#include <cstring>

#include "digit_run.h"

namespace qx7391 {

void CcbeBinaryOut::Put(uint8_t byte) {
  if (count_ >= capacity_) throw ERR_OBJ(CCBE_TOO_LONG);
  data_[count_++] = byte;
}

void CcbeTextOut::Append(std::string_view text) {
  text_.Append(text);
  Check();
}

void CcbeTextOut::AppendNumber(int32_t value) {
  text_.AppendNumber(value);
  Check();
}

void CcbeTextOut::AddRightParenthesis() {
  if (text_.Last() == ' ') {
    text_.ReplaceLast(')');
    Append(" ");
  } else {
    Append(")");
  }
}

void CcbeTextOut::Check() const {
  if (text_.Overflowed()) throw ERR_OBJ(CCBE_TOO_LONG);
}

}  // namespace qx7391

using qx7391::CcbeBinaryOut;
using qx7391::CcbeTextOut;
namespace ccbe_code = qx7391::ccbe_code;

namespace {

struct Operator {
  std::string_view word;
  uint8_t code;
};
constexpr Operator kOperators[] = {{"OR(", ccbe_code::kOr}, {"AND(", ccbe_code::kAnd}, {"NOT(", ccbe_code::kNot}};

std::unique_ptr<CCBE_EQUATION> MakeOperator(uint8_t code) {
  switch (code) {
    case ccbe_code::kOr: return std::make_unique<OR_EQUATION>();
    case ccbe_code::kAnd: return std::make_unique<AND_EQUATION>();
    case ccbe_code::kNot: return std::make_unique<NOT_EQUATION>();
    default: return nullptr;
  }
}

}  // namespace

binResult CCBE_EQUATION::ParseASCIIEquation(const char* text) {
  count_ = 0;
  CcbeBinaryOut out(binary_, kBinarySize, count_);
  out.Put(ccbe_code::kStart);
  const char* cursor = text != nullptr ? text : "";
  ParseReverseASCII(cursor, out);
  return {binary_, count_};
}

const char* CCBE_EQUATION::ParseBinaryEquation(const unsigned char* binary, int32_t length) {
  text_[0] = '\0';
  CcbeTextOut out(text_, sizeof text_);
  if (binary == nullptr || length < 1 || binary[0] != ccbe_code::kStart) throw ERR_OBJ(CCBE_NO_START);
  const unsigned char* cursor = binary + 1;
  int32_t remaining = length - 1;
  ParseReverseBinary(cursor, out, remaining);
  return text_;
}

void CCBE_EQUATION::ParseReverseASCII(const char*& cursor, CcbeBinaryOut& out) {
  const char* parenthesis = std::strchr(cursor, '(');
  if (parenthesis == nullptr) throw ERR_OBJ(CCBE_BAD_OPERAND);
  std::unique_ptr<CCBE_EQUATION> group = SearchOperatorTable(cursor, static_cast<size_t>(parenthesis - cursor) + 1);
  if (!group) throw ERR_OBJ(CCBE_BAD_OPERAND);
  cursor = parenthesis + 1;
  group->ParseReverseASCII(cursor, out);
}

void CCBE_EQUATION::ParseReverseBinary(const unsigned char*& cursor, CcbeTextOut& out, int32_t& remaining) {
  if (remaining < 1) throw ERR_OBJ(CCBE_BAD_BINARY);
  std::unique_ptr<CCBE_EQUATION> group = SearchOperatorTable(*cursor);
  if (!group) throw ERR_OBJ(CCBE_BAD_OPERAND);
  group->ParseReverseBinary(cursor, out, remaining);
}

std::unique_ptr<CCBE_EQUATION> CCBE_EQUATION::SearchOperatorTable(const char* word, size_t length) {
  for (const Operator& op : kOperators) {
    if (std::string_view(word, length) == op.word) return MakeOperator(op.code);
  }
  return nullptr;
}

std::unique_ptr<CCBE_EQUATION> CCBE_EQUATION::SearchOperatorTable(unsigned char code) { return MakeOperator(code); }

void CCBE_EQUATION::NodeParse(const char*& cursor, CcbeBinaryOut& out) {
  int32_t node = NumberParse(cursor);
  CheckSpace(cursor);
  if (node < 1 || node > 249) throw ERR_OBJ(CCBE_BAD_NODE);
  out.Put(static_cast<uint8_t>(node));
  if (*cursor != 'Z') throw ERR_OBJ(CCBE_NODE_WITHOUT_ZONE);
  ++cursor;
  PanelZoneParse(cursor, out);
}

void CCBE_EQUATION::PanelZoneParse(const char*& cursor, CcbeBinaryOut& out) {
  int32_t zone = NumberParse(cursor);
  if (*cursor != ' ' && *cursor != ')') throw ERR_OBJ(CCBE_NO_BLANK_AFTER_ZONE);
  CheckSpace(cursor);
  if (zone < 1 || zone > 240) throw ERR_OBJ(CCBE_BAD_ZONE);
  out.Put(static_cast<uint8_t>(zone));
}

int32_t CCBE_EQUATION::NumberParse(const char*& cursor) { return qx7391::ReadDigitRun(cursor).value; }

void CCBE_EQUATION::CheckSpace(const char*& cursor) {
  while (*cursor == ' ') ++cursor;
}

int32_t CCBE_EQUATION::GetOperand(const char* p) {
  if (p[0] == ')') return 3;
  if (p[0] == 'N' && p[1] != 'O') return 1;
  if (p[0] == 'Z') return 2;
  return 0;
}

void CCBE_EQUATION::ParseOperand(const char*& cursor, CcbeBinaryOut& out) {
  if (GetOperand(cursor) == 1) {
    out.Put(ccbe_code::kReference);
    ++cursor;
    NodeParse(cursor, out);
  } else {
    CCBE_EQUATION::ParseReverseASCII(cursor, out);
  }
}

void CCBE_EQUATION::ParseOperandList(const char*& cursor, CcbeBinaryOut& out, uint8_t code) {
  out.Put(code);
  while (true) {
    if (GetOperand(cursor) == 3) {
      out.Put(ccbe_code::kEnd);
      ++cursor;
      return;
    }
    ParseOperand(cursor, out);
    CheckSpace(cursor);
  }
}

void CCBE_EQUATION::DecodeOperand(const unsigned char*& cursor, CcbeTextOut& out, int32_t& remaining) {
  if (remaining < 1) throw ERR_OBJ(CCBE_BAD_BINARY);
  if (*cursor == ccbe_code::kReference) {
    ReferenceToText(cursor, out, remaining);
  } else {
    CCBE_EQUATION::ParseReverseBinary(cursor, out, remaining);
  }
}

void CCBE_EQUATION::DecodeOperandList(const unsigned char*& cursor, CcbeTextOut& out, int32_t& remaining,
                                      std::string_view word) {
  out.Append(word);
  ++cursor;
  --remaining;
  // A group must end with its end byte within the binary's length.
  while (true) {
    if (remaining < 1) throw ERR_OBJ(CCBE_BAD_BINARY);
    if (*cursor == ccbe_code::kEnd) break;
    DecodeOperand(cursor, out, remaining);
  }
  out.AddRightParenthesis();
  ++cursor;
  --remaining;
}

void CCBE_EQUATION::ReferenceToText(const unsigned char*& cursor, CcbeTextOut& out, int32_t& remaining) {
  if (remaining < 3) throw ERR_OBJ(CCBE_BAD_BINARY);
  out.Append("N");
  out.AppendNumber(cursor[1]);
  out.Append("Z");
  out.AppendNumber(cursor[2]);
  out.Append(" ");
  cursor += 3;
  remaining -= 3;
}

void OR_EQUATION::ParseReverseASCII(const char*& cursor, CcbeBinaryOut& out) {
  ParseOperandList(cursor, out, ccbe_code::kOr);
}

void OR_EQUATION::ParseReverseBinary(const unsigned char*& cursor, CcbeTextOut& out, int32_t& remaining) {
  DecodeOperandList(cursor, out, remaining, "OR(");
}

void AND_EQUATION::ParseReverseASCII(const char*& cursor, CcbeBinaryOut& out) {
  ParseOperandList(cursor, out, ccbe_code::kAnd);
}

void AND_EQUATION::ParseReverseBinary(const unsigned char*& cursor, CcbeTextOut& out, int32_t& remaining) {
  DecodeOperandList(cursor, out, remaining, "AND(");
}

void NOT_EQUATION::ParseReverseASCII(const char*& cursor, CcbeBinaryOut& out) {
  out.Put(ccbe_code::kNot);
  ParseOperand(cursor, out);
  CheckSpace(cursor);
  if (*cursor != ')') throw ERR_OBJ(CCBE_BAD_NOT);
  out.Put(ccbe_code::kEnd);
  ++cursor;
  CheckSpace(cursor);
}

void NOT_EQUATION::ParseReverseBinary(const unsigned char*& cursor, CcbeTextOut& out, int32_t& remaining) {
  out.Append("NOT(");
  ++cursor;
  --remaining;
  DecodeOperand(cursor, out, remaining);
  if (remaining < 1 || *cursor != ccbe_code::kEnd) throw ERR_OBJ(CCBE_BAD_BINARY);
  out.AddRightParenthesis();
  ++cursor;
  --remaining;
}
