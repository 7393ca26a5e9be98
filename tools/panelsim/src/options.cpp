#include "panelsim/options.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string_view>

namespace panelsim {

namespace {

struct ParseState {
  ProgramOptions options;
  bool loopsGiven = false;
  bool inScenario = false;
};

// Applies an option's argument; returns why it is refused, or an empty text.
using Apply = std::string (*)(ParseState&, std::string_view argument);

struct OptionSpec {
  std::string_view name;
  std::string_view argument;  // empty for a switch
  std::string_view help;
  Apply apply;
};

constexpr size_t kHelpColumn = 32;
constexpr size_t kHelpWidth = 80;
constexpr uint32_t kMaxCount = 1'000'000'000;
constexpr uint32_t kMaxDelayMs = 3'600'000;

std::string_view trim(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (;;) {
    const size_t at = text.find(separator);
    parts.push_back(text.substr(0, at));
    if (at == std::string_view::npos) return parts;
    text.remove_prefix(at + 1);
  }
}

// Decimal, or hexadecimal after "0x".
std::optional<uint32_t> parseNumber(std::string_view text, uint32_t min, uint32_t max) {
  int base = 10;
  if (text.starts_with("0x") || text.starts_with("0X")) {
    base = 16;
    text.remove_prefix(2);
  }
  uint64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value, base);
  if (text.empty() || error != std::errc{} || stop != end || value < min || value > max) {
    return std::nullopt;
  }
  return static_cast<uint32_t>(value);
}

std::string expectedNumber(std::string_view text, uint32_t min, uint32_t max) {
  return "expected a number from " + std::to_string(min) + " to " + std::to_string(max) +
         ", not \"" + std::string(text) + "\"";
}

// Parses into `target`; returns the refusal, or an empty text.
template <typename T>
std::string number(std::string_view text, uint32_t min, uint32_t max, T& target) {
  const std::optional<uint32_t> value = parseNumber(text, min, max);
  if (!value) return expectedNumber(text, min, max);
  target = static_cast<T>(*value);
  return {};
}

std::string parseLoops(std::string_view text, uint16_t& loops) {
  loops = 0;
  if (text == "none") return {};
  for (std::string_view item : split(text, ',')) {
    const std::vector<std::string_view> ends = split(item, '-');
    uint32_t first = 0;
    uint32_t last = 0;
    if (ends.size() > 2) return "expected loops such as 1-4,7, not \"" + std::string(text) + "\"";
    if (std::string e = number(ends.front(), 1, 10, first); !e.empty()) return e;
    if (std::string e = number(ends.back(), first, 10, last); !e.empty()) return e;
    for (uint32_t loop = first; loop <= last; ++loop) loops |= static_cast<uint16_t>(1u << (loop - 1));
  }
  return {};
}

// "N:MS": a count from `countMin` and a delay from `msMin` ms; returns the refusal, or an empty text.
std::string parseCountAndDelay(std::string_view text, uint32_t countMin, uint32_t msMin, uint32_t& count,
                               uint32_t& ms) {
  const std::vector<std::string_view> parts = split(text, ':');
  if (parts.size() != 2) return "expected N:MS, not \"" + std::string(text) + "\"";
  if (std::string e = number(parts[0], countMin, kMaxCount, count); !e.empty()) return e;
  return number(parts[1], msMin, kMaxDelayMs, ms);
}

// "N:COPY_MS:LATE_MS"; returns the refusal, or an empty text.
std::string parseTrap(std::string_view text, LineFaults& line) {
  const std::vector<std::string_view> parts = split(text, ':');
  if (parts.size() != 3) return "expected N:COPY_MS:LATE_MS, not \"" + std::string(text) + "\"";
  if (std::string e = number(parts[0], 1, kMaxCount, line.trapEvery); !e.empty()) return e;
  if (std::string e = number(parts[1], 0, kMaxDelayMs, line.trapCopyMs); !e.empty()) return e;
  return number(parts[2], 0, kMaxDelayMs, line.trapLateMs);
}

std::string parseSilence(std::string_view text, std::vector<Silence>& silences) {
  Silence silence;
  if (std::string e = parseCountAndDelay(text, 0, 1, silence.fromMessage, silence.milliseconds); !e.empty()) {
    return e;
  }
  silences.push_back(silence);
  return {};
}

std::string parseDownloadStatus(std::string_view text, std::vector<DownloadStatusReply>& replies) {
  const std::vector<std::string_view> parts = split(text, ':');
  if (parts.size() != 2 && parts.size() != 3) {
    return "expected N:FLAGS or N:FLAGS:TYPE,BANK,PAGE,HALF, not \"" + std::string(text) + "\"";
  }
  DownloadStatusReply reply;
  if (std::string e = number(parts[0], 1, kMaxCount, reply.afterBlock); !e.empty()) return e;
  if (std::string e = number(parts[1], 0, 0xFF, reply.flags); !e.empty()) return e;
  if (parts.size() == 3) {
    const std::vector<std::string_view> address = split(parts[2], ',');
    if (address.size() != 4) return "expected a block as TYPE,BANK,PAGE,HALF";
    BlockAddress& b = reply.block;
    uint8_t* const fields[] = {&b.memoryType, &b.bank, &b.page, &b.half};
    for (size_t i = 0; i < address.size(); ++i) {
      if (std::string e = number(address[i], 0, 0xFF, *fields[i]); !e.empty()) return e;
    }
  }
  replies.push_back(reply);
  return {};
}

std::string parseCountList(std::string_view text, std::vector<uint32_t>& list) {
  uint32_t n = 0;
  if (std::string e = number(text, 1, kMaxCount, n); !e.empty()) return e;
  list.push_back(n);
  return {};
}

std::string applyOption(ParseState& state, std::string_view name, std::string_view argument);

std::string readScenario(ParseState& state, std::string_view path) {
  if (state.inScenario) return "a scenario file cannot name another scenario file";
  std::ifstream file{std::string(path)};
  if (!file) return "cannot read \"" + std::string(path) + "\"";
  state.inScenario = true;
  std::string line;
  for (int number = 1; std::getline(file, line); ++number) {
    const std::string_view text = trim(line);
    if (text.empty() || text.starts_with('#')) continue;
    const size_t space = text.find_first_of(" \t");
    const std::string_view name = text.substr(0, space);
    const std::string_view argument =
        space == std::string_view::npos ? std::string_view{} : trim(text.substr(space));
    if (std::string e = applyOption(state, name, argument); !e.empty()) {
      state.inScenario = false;
      return std::string(path) + " line " + std::to_string(number) + ": " + e;
    }
  }
  state.inScenario = false;
  return {};
}

// A switch that turns one of the line's faults on.
template <bool LineFaults::*fault>
std::string turnOn(ParseState& s, std::string_view) {
  s.options.config.line.*fault = true;
  return {};
}

const std::array kOptions = {
    OptionSpec{"--help", "", "Show this text and exit.",
               [](ParseState& s, std::string_view) -> std::string {
                 s.options.showHelp = true;
                 return {};
               }},
    OptionSpec{"--device", "PATH",
               "Serve on this serial device (or the other side of a pseudo-terminal) instead of "
               "a new pseudo-terminal.",
               [](ParseState& s, std::string_view a) -> std::string {
                 s.options.config.device = a;
                 return {};
               }},
    OptionSpec{"--scenario", "FILE",
               "Read further options from FILE: one option and its argument per line, written "
               "as on the command line; blank lines and lines starting with # are skipped.",
               [](ParseState& s, std::string_view a) { return readScenario(s, a); }},
    OptionSpec{"--memory", "FILE",
               "Start with this memory image: exactly 0x50000 bytes in the layout of the debug "
               "archive (default: all zeros).",
               [](ParseState& s, std::string_view a) -> std::string {
                 s.options.config.memoryFile = a;
                 return {};
               }},
    OptionSpec{"--save", "FILE",
               "Write the memory image to FILE after every final system command and "
               "diagnostics reset, and when the simulator ends.",
               [](ParseState& s, std::string_view a) -> std::string {
                 s.options.config.saveFile = a;
                 return {};
               }},
    OptionSpec{"--log", "FILE",
               "Write the frame log to FILE instead of standard error.",
               [](ParseState& s, std::string_view a) -> std::string {
                 s.options.logFile = a;
                 return {};
               }},
    OptionSpec{"--node", "N", "Node number in the system reply, 0 to 240 (default 1).",
               [](ParseState& s, std::string_view a) {
                 return number(a, 0, 240, s.options.config.system.node);
               }},
    OptionSpec{"--layout", "10|4", "Ten-loop or four-loop panel (default 10).",
               [](ParseState& s, std::string_view a) -> std::string {
                 if (a == "10") s.options.config.system.layout = Layout::TenLoop;
                 else if (a == "4") s.options.config.system.layout = Layout::FourLoop;
                 else return "expected 10 or 4, not \"" + std::string(a) + "\"";
                 return {};
               }},
    OptionSpec{"--loops", "LIST",
               "Installed loops, such as 1-4,7, or none (default: every loop of the layout).",
               [](ParseState& s, std::string_view a) {
                 s.loopsGiven = true;
                 return parseLoops(a, s.options.config.system.installedLoops);
               }},
    OptionSpec{"--qb", "", "Report \"QB 5512 installed\".",
               [](ParseState& s, std::string_view) -> std::string {
                 s.options.config.system.qb5512Installed = true;
                 return {};
               }},
    OptionSpec{"--improved-diagnostics", "", "Report improved diagnostics.",
               [](ParseState& s, std::string_view) -> std::string {
                 s.options.config.system.improvedDiagnostics = true;
                 return {};
               }},
    OptionSpec{"--job-name", "TEXT",
               "Job name in the system reply, at most 40 characters (default: blanks).",
               [](ParseState& s, std::string_view a) -> std::string {
                 if (a.size() > kJobNameLength) return "a job name has at most 40 characters";
                 s.options.config.system.jobName = a;
                 return {};
               }},
    OptionSpec{"--turnaround-ms", "MS",
               "Time from the end of a master frame to the reply (default 20).",
               [](ParseState& s, std::string_view a) {
                 return number(a, 0, kMaxDelayMs, s.options.config.timing.turnaroundMs);
               }},
    OptionSpec{"--gap-ms", "MS",
               "Idle time that ends a master frame whose length its function code does not "
               "tell (default 15).",
               [](ParseState& s, std::string_view a) {
                 return number(a, 1, kMaxDelayMs, s.options.config.timing.idleGapMs);
               }},
    OptionSpec{"--wire-time", "",
               "Take as long as a 2400-baud line (10 bits a byte) to receive each master frame "
               "and to send each reply, which then leaves byte by byte.",
               [](ParseState& s, std::string_view) -> std::string {
                 s.options.config.timing.wireTime = true;
                 return {};
               }},
    OptionSpec{"--time-scale", "F",
               "Multiply every time constant (turnaround, gap, wire time, silences) by F, "
               "above 0 (default 1; 0.1 runs ten times as fast).",
               [](ParseState& s, std::string_view a) -> std::string {
                 const std::string text(a);
                 char* end = nullptr;
                 const double scale = std::strtod(text.c_str(), &end);
                 if (text.empty() || *end != '\0' || !std::isfinite(scale) || scale <= 0 ||
                     scale > 1000) {
                   return "expected a number above 0 and at most 1000, not \"" + text + "\"";
                 }
                 s.options.config.timing.timeScale = scale;
                 return {};
               }},
    OptionSpec{"--bad-checksum-every", "N",
               "Send every N-th data reply with a wrong checksum.",
               [](ParseState& s, std::string_view a) {
                 return number(a, 1, kMaxCount, s.options.config.faults.badChecksumEvery);
               }},
    OptionSpec{"--control-reply-every", "N",
               "Answer every N-th message frame with AB CD 76 instead of the acknowledge.",
               [](ParseState& s, std::string_view a) {
                 return number(a, 1, kMaxCount, s.options.config.faults.controlReplyEvery);
               }},
    OptionSpec{"--lose-lead-bytes", "K",
               "Drop the first K (1 or 2) bytes of every memory-block and download-status "
               "reply, as a line whose transmitter switches late does.",
               [](ParseState& s, std::string_view a) {
                 return number(a, 1, 2, s.options.config.faults.loseLeadBytes);
               }},
    OptionSpec{"--silence", "N:MS",
               "From the N-th message frame on (0: from the start) hear nothing and answer "
               "nothing for MS ms. May be repeated.",
               [](ParseState& s, std::string_view a) {
                 return parseSilence(a, s.options.config.faults.silences);
               }},
    OptionSpec{"--ignore-messages-from", "N",
               "From the N-th message frame on, ignore every message (no acknowledge, no "
               "reply) while still acknowledging polls.",
               [](ParseState& s, std::string_view a) {
                 return number(a, 1, kMaxCount, s.options.config.faults.ignoreMessagesFrom);
               }},
    OptionSpec{"--duplicate-block", "N",
               "Send the N-th memory block served twice in a row. May be repeated.",
               [](ParseState& s, std::string_view a) {
                 return parseCountList(a, s.options.config.faults.duplicateBlocks);
               }},
    OptionSpec{"--swap-blocks", "N",
               "Send the N-th and the next memory block served in reverse order. May be "
               "repeated.",
               [](ParseState& s, std::string_view a) {
                 return parseCountList(a, s.options.config.faults.swapBlocks);
               }},
    OptionSpec{"--line-echo", "",
               "The line gives the master every byte it sends back at once, as a two-wire "
               "converter without echo suppression does.",
               turnOn<&LineFaults::echo>},
    OptionSpec{"--line-drop-byte-every", "N",
               "The line loses one byte of every N-th answer longer than 3 bytes: alternately "
               "its first 0x00 after the function code (the checksum still holds), when it has "
               "one, and its middle byte.",
               [](ParseState& s, std::string_view a) {
                 return number(a, 1, kMaxCount, s.options.config.line.dropByteEvery);
               }},
    OptionSpec{"--line-late", "N:MS",
               "The line holds every N-th answer back until MS ms after the master's frame, "
               "even when the master speaks again meanwhile.",
               [](ParseState& s, std::string_view a) {
                 return parseCountAndDelay(a, 1, 0, s.options.config.line.lateEvery,
                                           s.options.config.line.lateMs);
               }},
    OptionSpec{"--line-noise-before-ack-every", "N",
               "Two bytes of noise come before every N-th acknowledge.",
               [](ParseState& s, std::string_view a) {
                 return number(a, 1, kMaxCount, s.options.config.line.noiseBeforeAckEvery);
               }},
    OptionSpec{"--line-lose-master-byte-every", "N",
               "The line loses a byte of every N-th frame of the master on its way to the "
               "panel, which hears the frame damaged.",
               [](ParseState& s, std::string_view a) {
                 return number(a, 1, kMaxCount, s.options.config.line.masterByteLostEvery);
               }},
    OptionSpec{"--line-repeat", "N:MS",
               "The line gives every N-th answer again MS ms after it, even when the master "
               "speaks meanwhile.",
               [](ParseState& s, std::string_view a) {
                 return parseCountAndDelay(a, 1, 0, s.options.config.line.repeatEvery,
                                           s.options.config.line.repeatMs);
               }},
    OptionSpec{"--line-repeat-acknowledges", "",
               "With --line-repeat: only acknowledges count and come again.",
               turnOn<&LineFaults::repeatOnlyAcknowledges>},
    OptionSpec{"--line-insert-noise-every", "N",
               "Four bytes of noise come inside every N-th answer.",
               [](ParseState& s, std::string_view a) {
                 return number(a, 1, kMaxCount, s.options.config.line.insertNoiseEvery);
               }},
    OptionSpec{"--line-floating-from", "N",
               "The cable is pulled at the N-th frame of the master: the panel hears nothing "
               "more, and the floating line gives two zero bytes after every frame.",
               [](ParseState& s, std::string_view a) {
                 return number(a, 1, kMaxCount, s.options.config.line.floatingFrom);
               }},
    OptionSpec{"--line-lose-last-byte", "",
               "Every answer loses its last byte, as a transmitter that switches off early does.",
               turnOn<&LineFaults::loseLastByte>},
    OptionSpec{"--line-echo-loses-first-byte", "",
               "With --line-echo: the echo of every frame lacks its first byte.",
               turnOn<&LineFaults::echoLosesFirstByte>},
    OptionSpec{"--line-echo-loses-last-byte", "",
               "With --line-echo: the echo of every frame lacks its last byte.",
               turnOn<&LineFaults::echoLosesLastByte>},
    OptionSpec{"--line-echo-tail-late", "MS",
               "With --line-echo: the last two bytes of every frame's echo come MS ms after "
               "the frame, ahead of the answer.",
               [](ParseState& s, std::string_view a) {
                 return number(a, 1, kMaxCount, s.options.config.line.echoTailLateMs);
               }},
    OptionSpec{"--line-trap", "N:COPY_MS:LATE_MS",
               "The line gives every N-th acknowledge of a message again COPY_MS after it, "
               "holds the answer to the next poll back LATE_MS, and the master frame after "
               "that poll loses a byte.",
               [](ParseState& s, std::string_view a) { return parseTrap(a, s.options.config.line); }},
    OptionSpec{"--line-hold-poll-every", "N",
               "Every N-th poll's answer is held back until just after the next message, which the "
               "panel hears with a byte lost, and three bytes of noise come in its place.",
               [](ParseState& s, std::string_view a) {
                 return number(a, 1, kMaxCount, s.options.config.line.holdPollEvery);
               }},
    OptionSpec{"--line-trap-noise", "",
               "With --line-trap: three bytes of noise come instead of the acknowledge again.",
               turnOn<&LineFaults::trapNoise>},
    OptionSpec{"--line-lose-function-byte", "F:K",
               "The first K master messages with function code F lose their last byte but one "
               "(0x61 and 1: the first final command goes unheard).",
               [](ParseState& s, std::string_view a) -> std::string {
                 const std::vector<std::string_view> parts = split(a, ':');
                 if (parts.size() != 2) return "expected F:K, not \"" + std::string(a) + "\"";
                 LineFaults& line = s.options.config.line;
                 if (std::string e = number(parts[0], 0, 0xFF, line.loseFunctionByte); !e.empty()) return e;
                 return number(parts[1], 1, kMaxCount, line.loseFunctionByteTimes);
               }},
    OptionSpec{"--line-chatter", "MIN_MS:MAX_MS",
               "The line gives one to three bytes of noise every MIN_MS to MAX_MS ms, whatever "
               "else crosses it.",
               [](ParseState& s, std::string_view a) {
                 LineFaults& line = s.options.config.line;
                 std::string e = parseCountAndDelay(a, 1, 1, line.chatterMinMs, line.chatterMaxMs);
                 if (e.empty() && line.chatterMaxMs < line.chatterMinMs) e = "the longest time is below the shortest";
                 return e;
               }},
    OptionSpec{"--line-flip-bits-every", "N",
               "Every N-th answer longer than 3 bytes has a bit flipped in each of two bytes; "
               "every other time the two cancel in its sum.",
               [](ParseState& s, std::string_view a) {
                 return number(a, 1, kMaxCount, s.options.config.line.flipBitsEvery);
               }},
    OptionSpec{"--line-flip-master-bits-every", "N",
               "The same for every N-th message of the master: a block whose sum still holds "
               "is stored with two bits wrong.",
               [](ParseState& s, std::string_view a) {
                 return number(a, 1, kMaxCount, s.options.config.line.flipMasterBitsEvery);
               }},
    OptionSpec{"--line-cancel-every", "N",
               "Every N-th answer longer than 3 bytes has a bit flipped in each of two bytes so "
               "that its sum still holds.",
               [](ParseState& s, std::string_view a) {
                 return number(a, 1, kMaxCount, s.options.config.line.cancelEvery);
               }},
    OptionSpec{"--line-cancel-system-replies", "N",
               "The first N system replies the same.",
               [](ParseState& s, std::string_view a) {
                 return number(a, 1, kMaxCount, s.options.config.line.cancelSystemReplies);
               }},
    OptionSpec{"--line-damage-one-in", "N",
               "At random, one answer in N has a byte changed, which its sum shows.",
               [](ParseState& s, std::string_view a) {
                 return number(a, 1, kMaxCount, s.options.config.line.damageOneIn);
               }},
    OptionSpec{"--line-damage-bytes", "B",
               "With --line-damage-one-in: that many bytes of the answer changed (default 1).",
               [](ParseState& s, std::string_view a) {
                 return number(a, 1, kMaxCount, s.options.config.line.damageBytes);
               }},
    OptionSpec{"--line-random-every", "N",
               "One exchange in N, at random, meets one fault: the master's frame loses a byte, "
               "or its answer is held back 100 to 2100 ms, given again 50 to 450 ms later, gets "
               "noise inside it, has a byte replaced, or is split by a pause of 80 to 130 ms.",
               [](ParseState& s, std::string_view a) {
                 return number(a, 1, kMaxCount, s.options.config.line.randomEvery);
               }},
    OptionSpec{"--line-seed", "S",
               "Starts the line's random draws (default 1).",
               [](ParseState& s, std::string_view a) {
                 return number(a, 0, 0xFFFFFFFFu, s.options.config.line.seed);
               }},
    OptionSpec{"--download-status", "N:FLAGS[:TYPE,BANK,PAGE,HALF]",
               "After the N-th downloaded block, answer the next poll with a download-status "
               "reply: FLAGS 0x01 pause, 0x02 go on from the block given, 0x04, 0x08 or 0x10 "
               "restart; the block defaults to 0,0,0,0. May be repeated.",
               [](ParseState& s, std::string_view a) {
                 return parseDownloadStatus(a, s.options.config.faults.downloadStatusReplies);
               }},
};

const OptionSpec* findOption(std::string_view name) {
  for (const OptionSpec& spec : kOptions) {
    if (spec.name == name) return &spec;
  }
  return nullptr;
}

std::string applyOption(ParseState& state, std::string_view name, std::string_view argument) {
  const OptionSpec* spec = findOption(name);
  if (!spec) return "unknown option \"" + std::string(name) + "\"";
  const std::string prefix = std::string(name) + ": ";
  if (spec->argument.empty() && !argument.empty()) return prefix + "takes no argument";
  if (!spec->argument.empty() && argument.empty()) {
    return prefix + "needs an argument " + std::string(spec->argument);
  }
  std::string error = spec->apply(state, argument);
  return error.empty() ? error : prefix + error;
}

std::string checkLoops(ParseState& state) {
  SystemRecord& system = state.options.config.system;
  const uint16_t layoutLoops = allLoopsOf(system.layout);
  if (!state.loopsGiven) {
    system.installedLoops = layoutLoops;
    return {};
  }
  if (system.installedLoops & ~layoutLoops) return "--loops: a four-loop panel has loops 1 to 4";
  return {};
}

void appendWrapped(std::string& text, std::string_view words, size_t indent) {
  size_t column = indent;
  bool first = true;
  for (std::string_view word : split(words, ' ')) {
    if (!first && column + 1 + word.size() > kHelpWidth) {
      text += '\n' + std::string(indent, ' ');
      column = indent;
      first = true;
    }
    if (!first) {
      text += ' ';
      ++column;
    }
    text += word;
    column += word.size();
    first = false;
  }
  text += '\n';
}

}  // namespace

ParsedOptions parseOptions(std::span<const std::string> arguments) {
  ParseState state;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& name = arguments[i];
    const OptionSpec* spec = findOption(name);
    std::string_view argument;
    if (spec && !spec->argument.empty() && i + 1 < arguments.size()) argument = arguments[++i];
    if (std::string error = applyOption(state, name, argument); !error.empty()) {
      return {{}, error};
    }
  }
  if (std::string error = checkLoops(state); !error.empty()) return {{}, error};
  return {std::move(state.options), {}};
}

std::string helpText() {
  std::string text =
      "Usage: panelsim [OPTION]...\n"
      "Plays one panel node on a serial line for tests. It acknowledges every good\n"
      "message frame (any master frame but the poll FE FE FC) and ignores frames with a\n"
      "bad checksum. Its data replies (the system information, memory blocks, download\n"
      "statuses) wait for the next polls; a poll with none waiting is acknowledged.\n"
      "Without --device it creates a pseudo-terminal. The first line on standard output\n"
      "is the path of the device that the master opens. It runs until SIGINT or\n"
      "SIGTERM, or until the line hangs up. Numbers may be written in hexadecimal after\n"
      "0x; counts start at 1 and run over the whole run.\n"
      "\nOptions:\n";
  for (const OptionSpec& spec : kOptions) {
    std::string left = "  " + std::string(spec.name);
    if (!spec.argument.empty()) left += " " + std::string(spec.argument);
    text += left;
    if (left.size() + 1 < kHelpColumn) {
      text += std::string(kHelpColumn - left.size(), ' ');
    } else {
      text += '\n' + std::string(kHelpColumn, ' ');
    }
    appendWrapped(text, spec.help, kHelpColumn);
  }
  return text;
}

std::vector<std::string> optionNames() {
  std::vector<std::string> names;
  for (const OptionSpec& spec : kOptions) names.emplace_back(spec.name);
  return names;
}

}  // namespace panelsim
