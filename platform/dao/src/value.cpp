#include <prolarch/dao/error.h>
#include <prolarch/dao/value.h>

#include <charconv>
#include <cmath>
#include <limits>

namespace prolarch::dao {
namespace {

[[noreturn]] void ThrowNull() { throw DaoError(jet::kInvalidUseOfNull, "Invalid use of Null."); }
[[noreturn]] void ThrowOverflow() { throw DaoError(jet::kNumericOverflow, "Numeric field overflow."); }
[[noreturn]] void ThrowConversion() { throw DaoError(jet::kTypeConversion, "Data type conversion error."); }

std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The number a text stands for: an integer when it is written as one, else a real.
std::variant<int64_t, double> ParseNumber(std::string_view text) {
  const std::string_view t = Trimmed(text);
  if (t.empty()) ThrowConversion();
  const char* end = t.data() + t.size();
  int64_t integer = 0;
  auto [ip, iec] = std::from_chars(t.data(), end, integer);
  if (iec == std::errc() && ip == end) return integer;
  double real = 0;
  auto [rp, rec] = std::from_chars(t.data(), end, real);
  if (rec == std::errc::result_out_of_range) ThrowOverflow();
  if (rec != std::errc() || rp != end) ThrowConversion();
  return real;
}

int64_t RoundToInt64(double real) {
  if (std::isnan(real)) ThrowConversion();
  const double rounded = std::nearbyint(real);  // the default mode rounds half to even
  // 2^63 is exactly representable; anything at or past it does not fit.
  if (rounded < -9223372036854775808.0 || rounded >= 9223372036854775808.0) ThrowOverflow();
  return static_cast<int64_t>(rounded);
}

template <typename T>
T Narrowed(int64_t v) {
  if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max()) ThrowOverflow();
  return static_cast<T>(v);
}

}  // namespace

int64_t Value::AsInt64() const {
  switch (GetKind()) {
    case Kind::Null: ThrowNull();
    case Kind::Integer: return std::get<int64_t>(data_);
    case Kind::Real: return RoundToInt64(std::get<double>(data_));
    case Kind::Text: {
      const auto number = ParseNumber(std::get<std::string>(data_));
      if (const auto* i = std::get_if<int64_t>(&number)) return *i;
      return RoundToInt64(std::get<double>(number));
    }
  }
  ThrowConversion();
}

int32_t Value::AsInt32() const { return Narrowed<int32_t>(AsInt64()); }
int16_t Value::AsInt16() const { return Narrowed<int16_t>(AsInt64()); }
uint8_t Value::AsUInt8() const { return Narrowed<uint8_t>(AsInt64()); }

double Value::AsDouble() const {
  switch (GetKind()) {
    case Kind::Null: ThrowNull();
    case Kind::Integer: return static_cast<double>(std::get<int64_t>(data_));
    case Kind::Real: return std::get<double>(data_);
    case Kind::Text: {
      const auto number = ParseNumber(std::get<std::string>(data_));
      if (const auto* i = std::get_if<int64_t>(&number)) return static_cast<double>(*i);
      return std::get<double>(number);
    }
  }
  ThrowConversion();
}

bool Value::AsBool() const {
  if (GetKind() == Kind::Integer) return std::get<int64_t>(data_) != 0;
  return AsDouble() != 0.0;
}

std::string Value::AsText() const {
  char buffer[32];
  switch (GetKind()) {
    case Kind::Null: ThrowNull();
    case Kind::Integer: {
      auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, std::get<int64_t>(data_));
      return std::string(buffer, end);
    }
    case Kind::Real: {
      auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, std::get<double>(data_));
      return std::string(buffer, end);
    }
    case Kind::Text: return std::get<std::string>(data_);
  }
  ThrowConversion();
}

std::string Value::AsTextOr(std::string_view ifNull) const {
  return IsNull() ? std::string(ifNull) : AsText();
}

}  // namespace prolarch::dao
