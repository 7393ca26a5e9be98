// Generated equations of both forms: each text must encode to the bytes its generator
// expects, and its decoded text must encode to the same bytes again.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include <prolarch/qx7391/programming_support.h>

#include "record_bytes.h"

namespace {

struct Equation {
  std::string text;
  std::vector<uint8_t> bytes;
};

class EquationGenerator {
public:
  EquationGenerator(uint32_t seed, KELVA_NODE nodeType)
      : random_(seed), loops_(nodeType == KELVA_NODE_QZ1190 ? 4 : 10) {}

  Equation Forward() {
    Equation equation;
    equation.text = Blanks(0, 2) + "(" + Blanks(0, 2);
    int items = Between(0, 6);
    for (int i = 0; i < items && equation.bytes.size() < 13; ++i) {
      if (Chance(40) && equation.bytes.size() <= 10) {
        Device(equation);
      } else {
        Zone(equation);
      }
      equation.text += Blanks(0, 2);
    }
    equation.text += ")" + Trailer();
    return equation;
  }

  std::optional<Equation> Reverse() {
    Equation equation;
    equation.text = Blanks(0, 2);
    Group(equation, 0);
    equation.text += Trailer();
    if (equation.bytes.size() > CBE_RECORD_SIZE || equation.text.size() > 99) return std::nullopt;
    return equation;
  }

private:
  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  bool Chance(int percent) { return Between(1, 100) <= percent; }
  std::string Blanks(int low, int high) { return std::string(static_cast<size_t>(Between(low, high)), ' '); }

  // Either case, as the editor may store it.
  std::string Cased(const std::string& word) {
    std::string text = word;
    for (char& c : text) {
      if (c >= 'A' && c <= 'Z' && Chance(30)) c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
  }

  // Decimal, sometimes with leading zeros, in at most `width` digits.
  std::string Number(int value, int width) {
    std::string digits = std::to_string(value);
    while (static_cast<int>(digits.size()) < width && Chance(25)) digits = "0" + digits;
    return digits;
  }

  std::string Trailer() { return Chance(20) ? Blanks(0, 2) + Cased("Z3 JUNK") : ""; }

  void Zone(Equation& equation) {
    int zone = Between(1, 240);
    equation.text += Cased("Z") + Number(zone, 4);
    equation.bytes.push_back(static_cast<uint8_t>(zone));
  }

  void Device(Equation& equation) {
    int loop = Between(1, loops_);
    int device = Between(1, 99);
    bool module = Chance(50);
    equation.text += Cased("L") + Number(loop, 3) + Cased(module ? "M" : "D") + Number(device, 3);
    int code = 0xE5F0 + 99 * (loop - 1) + (device - 1) + (module ? 99 * loops_ : 0);
    equation.bytes.insert(equation.bytes.end(), {0xFE, static_cast<uint8_t>(code >> 8), static_cast<uint8_t>(code)});
  }

  std::string Clock(int seconds) {
    return Number(seconds / 3600, 3) + "." + Number(seconds / 60 % 60, 2) + "." + Number(seconds % 60, 2) + " ";
  }

  static void Put24(Equation& equation, int value) {
    equation.bytes.insert(equation.bytes.end(),
                          {static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)});
  }

  void Delay(Equation& equation) {
    bool soft = Chance(50);
    int start = Chance(30) ? Between(0, 100) : Between(0, 921599);
    int duration = Chance(40) ? 0 : Between(1, 921599 - start > 0 ? 921599 - start : 1);
    if (start + duration > 921599) duration = 0;
    equation.text += Cased(soft ? "SDEL(" : "DEL(") + Blanks(0, 3) + Clock(start) + Blanks(0, 3);
    if (duration > 0 || Chance(30)) equation.text += Clock(duration) + Blanks(0, 2);
    equation.bytes.push_back(soft ? 0xF6 : 0xF8);
    Put24(equation, start);
    if (duration == 0) {
      equation.bytes.insert(equation.bytes.end(), {0xF0, 0x00, 0x00});
    } else {
      Put24(equation, start + duration);
    }
  }

  // Appends start and stop times; returns the four window bytes. A window with no date part
  // is told by the point after its first two characters, so its start hour has two digits
  // at most.
  std::vector<uint8_t> Window(Equation& equation, bool dateless) {
    int start = Between(0, 24 * 60 - 1);
    int stop = Between(start + 1, 24 * 60);
    auto text = [this](int minutes, int hourWidth) {
      return Number(minutes / 60, hourWidth) + "." + Number(minutes % 60, 2);
    };
    equation.text += text(start, dateless ? 2 : 3) + Blanks(1, 3) + text(stop, 3);
    return {static_cast<uint8_t>(0xE0 + start / 60), static_cast<uint8_t>(start % 60),
            static_cast<uint8_t>(0xE0 + stop / 60), static_cast<uint8_t>(stop % 60)};
  }

  // Returns false when the group may take no operands (a date with no times reads on to ")").
  bool Tim(Equation& equation) {
    static const char* kDays[] = {"SU", "MO", "TU", "WE", "TR", "FR", "SA"};
    equation.text += Cased("TIM(") + Blanks(0, 3);
    std::vector<uint8_t> dateBytes;
    bool times = Chance(70);
    bool operandsAllowed = true;
    int form = Between(0, 2);
    if (form == 0) {
      uint8_t days = 0;
      for (int day = 0; day < 7; ++day) {
        if (Chance(35) || (day == 6 && days == 0)) {
          equation.text += Cased(kDays[day]) + Blanks(1, 3);
          days |= static_cast<uint8_t>(0x80 >> day);
        }
      }
      dateBytes = {0xFF, days};
    } else if (form == 1) {
      int month = Chance(30) ? 0 : Between(1, 12);
      int day = Chance(30) ? 0 : Between(1, 31);
      int year = Chance(30) ? 0x7F : Between(0, 99);
      equation.text += (month ? Number(month, 2) : "") + "-" + (day ? Number(day, 2) : "") + "-" +
                       (year != 0x7F ? Number(year, 2) : "") + Blanks(1, 3);
      dateBytes = {static_cast<uint8_t>(month * 16 + day / 2), static_cast<uint8_t>(128 * (day % 2) + year)};
      operandsAllowed = times;
    } else {
      times = true;
      dateBytes = {0x00, 0x7F};
    }
    std::vector<uint8_t> window = times ? Window(equation, form == 2) : std::vector<uint8_t>{0xE0, 0x00, 0xF8, 0x00};
    equation.bytes.push_back(0xF7);
    equation.bytes.insert(equation.bytes.end(), dateBytes.begin(), dateBytes.end());
    equation.bytes.insert(equation.bytes.end(), window.begin(), window.end());
    return operandsAllowed;
  }

  void Group(Equation& equation, int depth) {
    int kind = Between(0, 7);
    int most = 3;
    bool operandsAllowed = true;
    switch (kind) {
      case 0: equation.text += Cased("OR("); equation.bytes.push_back(0xFC); break;
      case 1: equation.text += "("; equation.bytes.push_back(0xFC); break;
      case 2: equation.text += Cased("AND("); equation.bytes.push_back(0xFD); break;
      case 3: equation.text += Cased("NOT("); equation.bytes.push_back(0xFB); most = 1; break;
      case 4: equation.text += Cased("XZONE("); equation.bytes.push_back(0xFA); break;
      case 5: Delay(equation); break;
      default: operandsAllowed = Tim(equation); break;
    }
    int operands = operandsAllowed ? Between(0, most) : 0;
    for (int i = 0; i < operands; ++i) {
      equation.text += Blanks(0, 2);
      int what = Between(0, depth < 3 ? 2 : 1);
      if (what == 0) {
        Zone(equation);
      } else if (what == 1) {
        Device(equation);
      } else {
        Group(equation, depth + 1);
      }
    }
    equation.text += Blanks(0, 2) + ")";
    equation.bytes.push_back(0xF9);
  }

  std::mt19937 random_;
  int loops_;
};

Record Expected(const std::vector<uint8_t>& bytes, bool forward) {
  Record record{};
  if (forward) {
    if (bytes.empty()) return kEmptyForward;
    record[0] = static_cast<uint8_t>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), record.begin() + 1);
  } else {
    std::copy(bytes.begin(), bytes.end(), record.begin());
  }
  return record;
}

void CheckRoundTrip(QX7391_PROGRAMMING_SUPPORT& support, const Equation& equation, bool forward) {
  Record first{};
  int32_t code = forward ? support.AsciiToForwardCBE(equation.text.c_str(), first)
                         : support.AsciiToReverseCBE(equation.text.c_str(), first);
  ASSERT_EQ(code, CBE_VALID) << equation.text;
  ASSERT_EQ(HexOf(first), HexOf(Expected(equation.bytes, forward))) << equation.text;
  int32_t flag = -1;
  std::string decoded = forward ? support.ForwardCBEToAscii(first, &flag) : support.ReverseCBEToAscii(first, &flag);
  ASSERT_EQ(flag, forward ? 0 : 1) << equation.text;
  Record second{};
  code = forward ? support.AsciiToForwardCBE(decoded.c_str(), second) : support.AsciiToReverseCBE(decoded.c_str(), second);
  ASSERT_EQ(code, CBE_VALID) << equation.text << " -> " << decoded;
  ASSERT_EQ(HexOf(second), HexOf(first)) << equation.text << " -> " << decoded;
}

constexpr int kEquationsPerCase = 5000;

TEST(CbeRoundTrip, ForwardEquationsOfBothLayouts) {
  for (KELVA_NODE nodeType : {KELVA_NODE_QX7391, KELVA_NODE_QZ1190}) {
    EquationGenerator generator(11 + nodeType, nodeType);
    QX7391_PROGRAMMING_SUPPORT support(nodeType);
    for (int i = 0; i < kEquationsPerCase; ++i) {
      ASSERT_NO_FATAL_FAILURE(CheckRoundTrip(support, generator.Forward(), true));
    }
  }
}

TEST(CbeRoundTrip, ReverseEquationsOfBothLayouts) {
  for (KELVA_NODE nodeType : {KELVA_NODE_QX7391, KELVA_NODE_QZ1190}) {
    EquationGenerator generator(23 + nodeType, nodeType);
    QX7391_PROGRAMMING_SUPPORT support(nodeType);
    int checked = 0;
    while (checked < kEquationsPerCase) {
      std::optional<Equation> equation = generator.Reverse();
      if (!equation) continue;
      ASSERT_NO_FATAL_FAILURE(CheckRoundTrip(support, *equation, false));
      ++checked;
    }
  }
}

}  // namespace
