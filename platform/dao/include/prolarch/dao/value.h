#pragma once
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace prolarch::dao {

// One field or parameter value, Null included. Yes/No travels as -1 (true) or 0 (false), and
// dates as ISO text "YYYY-MM-DD HH:MM:SS" (see date_time.h). Texts are UTF-8.
class Value {
public:
  enum class Kind { Null, Integer, Real, Text };

  Value() = default;
  Value(std::nullptr_t) {}
  template <std::integral T>
  Value(T v) {
    if constexpr (std::same_as<T, bool>)
      data_ = int64_t{v ? -1 : 0};
    else
      data_ = static_cast<int64_t>(v);
  }
  template <std::floating_point T>
  Value(T v) : data_(static_cast<double>(v)) {}
  Value(const char* text) : data_(std::string(text)) {}
  Value(std::string_view text) : data_(std::string(text)) {}
  Value(std::string text) : data_(std::move(text)) {}

  Kind GetKind() const noexcept { return static_cast<Kind>(data_.index()); }
  bool IsNull() const noexcept { return GetKind() == Kind::Null; }

  // Conversions the way the engine converts a variant: a real rounds half to even into an
  // integer, a text is read as a number when it is one. A Null gives error 94, a text that is no
  // number 3421, a number outside the target's range 3349.
  int64_t AsInt64() const;
  int32_t AsInt32() const;
  int16_t AsInt16() const;
  uint8_t AsUInt8() const;
  double AsDouble() const;
  // Yes/No: any non-zero number is true.
  bool AsBool() const;
  // Numbers as their shortest text.
  std::string AsText() const;
  // A text value's characters without a copy; empty for any other kind.
  std::string_view TextView() const noexcept {
    const auto* text = std::get_if<std::string>(&data_);
    return text ? std::string_view(*text) : std::string_view();
  }
  // The same, with `ifNull` standing for a Null.
  std::string AsTextOr(std::string_view ifNull) const;

  friend bool operator==(const Value&, const Value&) = default;

private:
  std::variant<std::monostate, int64_t, double, std::string> data_;
};

}  // namespace prolarch::dao
