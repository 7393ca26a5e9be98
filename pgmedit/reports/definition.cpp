#include "definition.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <map>

#include "names.h"

namespace pgmedit::reports {

namespace {

struct Arg {
  std::string text;
  bool quoted = false;
};

struct Line {
  std::string keyword;
  std::vector<Arg> args;
};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// A line's words and quoted texts; nothing when a quoted text is not closed.
std::optional<std::vector<Arg>> Split(std::string_view line) {
  std::vector<Arg> args;
  size_t at = 0;
  while (true) {
    while (at < line.size() && IsBlank(line[at])) ++at;
    if (at == line.size()) return args;
    if (line[at] == '"') {
      std::optional<std::string> text = ReadQuotedText(line, at);
      if (!text) return std::nullopt;
      args.push_back({std::move(*text), true});
      continue;
    }
    const size_t start = at;
    while (at < line.size() && !IsBlank(line[at]) && line[at] != '"') ++at;
    args.push_back({std::string(line.substr(start, at - start)), false});
  }
}

std::optional<double> NumberOf(const Arg& arg) {
  double value = 0;
  const char* end = arg.text.data() + arg.text.size();
  const auto [stop, error] = std::from_chars(arg.text.data(), end, value);
  // "nan" and "inf" read as numbers, but no size or position is one.
  if (arg.quoted || error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

class Reader {
public:
  LoadedDefinition Read(std::string_view text) {
    size_t start = 0;
    int32_t number = 0;
    bool versionSeen = false;
    while (start <= text.size()) {
      const size_t end = std::min(text.find('\n', start), text.size());
      const std::string_view raw = text.substr(start, end - start);
      start = end + 1;
      ++number;
      line_ = number;
      // Said, not shown: a NUL would end the message that quoted it.
      if (raw.find('\0') != std::string_view::npos) return Fail("the line holds a NUL byte");
      std::optional<std::vector<Arg>> args = Split(raw);
      if (!args) return Fail("a quoted text is not closed");
      if (args->empty() || (!args->front().quoted && args->front().text.starts_with('#'))) continue;
      if (args->front().quoted) return Fail("a line starts with its keyword");
      Line line{Upper(args->front().text), {args->begin() + 1, args->end()}};
      if (!versionSeen) {
        if (line.keyword != "REPORT" || line.args.size() != 1 || line.args[0].text != "1")
          return Fail("a report definition starts with the line REPORT 1");
        versionSeen = true;
        continue;
      }
      if (!Apply(line)) return Failed();
    }
    line_ = 0;
    if (!versionSeen) return Fail("a report definition starts with the line REPORT 1");
    if (!Finish()) return Failed();
    LoadedDefinition loaded;
    loaded.definition = std::move(definition_);
    return loaded;
  }

private:
  static std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
  }

  LoadedDefinition Failed() const {
    LoadedDefinition loaded;
    loaded.error = error_;
    return loaded;
  }

  LoadedDefinition Fail(std::string reason) {
    Error(std::move(reason));
    return Failed();
  }

  bool Error(std::string reason) {
    error_ = {line_, std::move(reason)};
    return false;
  }

  // A quoted table, query or field name.
  bool Name(const Arg& arg, std::string& name) {
    if (!arg.quoted || !IsPlainName(arg.text)) return Error("a table, query or field name in double quotes is expected");
    name = arg.text;
    return true;
  }

  bool Count(const Line& line, size_t count) {
    if (line.args.size() == count) return true;
    return Error(line.keyword + " takes " + std::to_string(count) + (count == 1 ? " value" : " values"));
  }

  bool Header(const Line& line, std::vector<HeaderLine>& header) {
    if (line.args.empty()) return Error(line.keyword + " needs TEXT, FORMULA or FIELD");
    const std::string kind = Upper(line.args[0].text);
    HeaderLine entry;
    if (kind == "TEXT" && line.args.size() == 2 && line.args[1].quoted) {
      entry = {HeaderLine::Kind::Text, line.args[1].text, {}};
    } else if (kind == "FORMULA" && line.args.size() == 2 && !line.args[1].quoted) {
      entry = {HeaderLine::Kind::Formula, {}, line.args[1].text};
    } else if (kind == "FIELD" && line.args.size() == 3 && line.args[1].quoted) {
      entry = {HeaderLine::Kind::Field, line.args[1].text, {}};
      if (!Name(line.args[2], entry.name)) return false;
    } else {
      return Error(line.keyword + " takes TEXT \"text\", FORMULA name or FIELD \"caption\" \"field\"");
    }
    header.push_back(std::move(entry));
    return true;
  }

  bool Apply(const Line& line) {
    Definition& d = definition_;
    const std::string& k = line.keyword;
    if (k == "TITLE") {
      if (!Count(line, 1) || !line.args[0].quoted) return Error("TITLE takes a text in double quotes");
      d.title = line.args[0].text;
    } else if (k == "SOURCE") {
      if (!Count(line, 2)) return false;
      if (line.args[0].quoted || (line.args[0].text != "0" && line.args[0].text != "1"))
        return Error("SOURCE takes the data file 0 or 1, then a table or query name");
      d.dataFile = line.args[0].text == "1" ? 1 : 0;
      if (!Name(line.args[1], d.source)) return false;
      sourceSeen_ = true;
    } else if (k == "PAGE") {
      if (!Count(line, 2)) return false;
      const std::string paper = Upper(line.args[0].text);
      const std::string orientation = Upper(line.args[1].text);
      if ((paper != "A4" && paper != "LETTER") || (orientation != "PORTRAIT" && orientation != "LANDSCAPE"))
        return Error("PAGE takes A4 or LETTER, then PORTRAIT or LANDSCAPE");
      d.page = {paper == "A4" ? prolarch::ui::Paper::A4 : prolarch::ui::Paper::Letter, orientation == "LANDSCAPE"};
    } else if (k == "FORMULA") {
      if (!Count(line, 2) || line.args[0].quoted || !line.args[1].quoted)
        return Error("FORMULA takes a name, then its text in double quotes");
      const std::string& name = line.args[0].text;
      if (name.empty() || !std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; }) ||
          !std::isalpha(static_cast<unsigned char>(name[0])))
        return Error("a formula's name is made of letters, digits and \"_\", starting with a letter");
      for (const FormulaDefault& formula : d.formulas)
        if (SameName(formula.name, name)) return Error("the formula " + name + " is defined twice");
      d.formulas.push_back({name, line.args[1].text});
    } else if (k == "SELECTION") {
      if (!Count(line, 1) || !line.args[0].quoted) return Error("SELECTION takes a formula in double quotes");
      if (!d.selection.text.empty()) return Error("a report has one SELECTION");
      Parsed<std::optional<Selection>> parsed = ParseSelection(line.args[0].text);
      if (!parsed.Ok())
        return Error("the SELECTION formula is malformed: " + parsed.error.reason + " (at character " +
                     std::to_string(parsed.error.position) + ")");
      if (!*parsed.value) return Error("SELECTION takes a formula in double quotes");
      d.selection = {line.args[0].text, std::move(*parsed.value)};
    } else if (k == "PAGEHEADER") {
      return Header(line, d.pageHeader);
    } else if (k == "SORT") {
      if (!Count(line, 1)) return false;
      std::string field;
      if (!Name(line.args[0], field)) return false;
      d.sort.push_back(field);
    } else if (k == "GROUP") {
      if (!Count(line, 1)) return false;
      if (d.group) return Error("a report has one GROUP");
      std::string field;
      if (!Name(line.args[0], field)) return false;
      d.group = field;
    } else if (k == "GROUPHEADER") {
      if (!d.group) return Error("GROUPHEADER comes after GROUP");
      return Header(line, d.groupHeader);
    } else if (k == "COLUMN") {
      if (line.args.size() != 3 && line.args.size() != 4)
        return Error("COLUMN takes \"heading\" \"field\" width-in-mm [TEXT|NUMBER|YESNO]");
      Column column;
      if (!line.args[0].quoted) return Error("a column's heading is a text in double quotes");
      column.heading = line.args[0].text;
      if (!Name(line.args[1], column.field)) return false;
      const std::optional<double> width = NumberOf(line.args[2]);
      if (!width || *width < 5 || *width > 400) return Error("a column is 5 to 400 mm wide");
      column.widthMm = *width;
      if (line.args.size() == 4) {
        static const std::map<std::string, ColumnFormat> formats = {
            {"TEXT", ColumnFormat::Text}, {"NUMBER", ColumnFormat::Number}, {"YESNO", ColumnFormat::YesNo}};
        const auto format = formats.find(Upper(line.args[3].text));
        if (line.args[3].quoted || format == formats.end()) return Error("a column's format is TEXT, NUMBER or YESNO");
        column.format = format->second;
      }
      d.columns.push_back(std::move(column));
    } else if (k == "GROUPCOUNT" || k == "TOTALCOUNT") {
      if (!Count(line, 1) || !line.args[0].quoted) return Error(k + " takes a caption in double quotes");
      if (k == "GROUPCOUNT" && !d.group) return Error("GROUPCOUNT comes after GROUP");
      (k == "GROUPCOUNT" ? d.groupCount : d.totalCount) = line.args[0].text;
    } else {
      return Error("unknown keyword " + k);
    }
    return true;
  }

  // What only the whole file can tell.
  bool Finish() {
    const Definition& d = definition_;
    if (!sourceSeen_) return Error("the definition names no SOURCE");
    if (d.columns.empty()) return Error("the definition has no COLUMN");
    double width = 0;
    for (const Column& column : d.columns) width += column.widthMm;
    if (width > PrintableWidthMm(d.page) + 0.01)
      return Error("the columns are " + std::to_string(static_cast<int>(width)) + " mm wide, more than the page's " +
                   std::to_string(static_cast<int>(PrintableWidthMm(d.page))) + " mm");
    for (const auto* header : {&d.pageHeader, &d.groupHeader})
      for (const HeaderLine& line : *header) {
        if (line.kind != HeaderLine::Kind::Formula) continue;
        const bool known = std::any_of(d.formulas.begin(), d.formulas.end(),
                                       [&](const FormulaDefault& f) { return SameName(f.name, line.name); });
        if (!known) return Error("the header names the formula " + line.name + ", which no FORMULA line defines");
      }
    return true;
  }

  Definition definition_;
  bool sourceSeen_ = false;
  int32_t line_ = 0;
  DefinitionError error_;
};

}  // namespace

std::vector<std::string> Definition::Fields() const {
  std::vector<std::string> fields;
  const auto add = [&](const std::string& field) {
    if (std::none_of(fields.begin(), fields.end(), [&](const std::string& f) { return SameName(f, field); }))
      fields.push_back(field);
  };
  for (const HeaderLine& line : pageHeader)
    if (line.kind == HeaderLine::Kind::Field) add(line.name);
  if (group) add(*group);
  for (const HeaderLine& line : groupHeader)
    if (line.kind == HeaderLine::Kind::Field) add(line.name);
  for (const std::string& field : sort) add(field);
  for (const Column& column : columns) add(column.field);
  return fields;
}

LoadedDefinition ParseDefinition(std::string_view text) { return Reader().Read(text); }

double PrintableWidthMm(const prolarch::ui::PageFormat& page) {
  return prolarch::ui::PageWidthPt(page) / kPointsPerMm - 2 * kMarginMm;
}

}  // namespace pgmedit::reports
