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

// A name of a formula or a TEXTS list: letters, digits and "_", starting with a letter.
bool IsFormulaName(const std::string& name) {
  return !name.empty() && std::isalpha(static_cast<unsigned char>(name[0])) &&
         std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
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

  // A format word at `at`, with its value where it takes one; `at` moves past what it read.
  bool Format(const Line& line, size_t& at, ValueFormat& format) {
    static const std::map<std::string, ValueFormat::Kind> kinds = {
        {"TEXT", ValueFormat::Kind::Text}, {"NUMBER", ValueFormat::Kind::Number}, {"YESNO", ValueFormat::Kind::YesNo},
        {"DATE", ValueFormat::Kind::Date}, {"TIME", ValueFormat::Kind::Time},     {"TIMES", ValueFormat::Kind::Times},
        {"TEXTS", ValueFormat::Kind::Texts}, {"EXACT", ValueFormat::Kind::Exact}};
    const Arg& word = line.args[at];
    const auto kind = kinds.find(Upper(word.text));
    if (word.quoted || kind == kinds.end())
      return Error("a format is TEXT, NUMBER, YESNO, DATE, TIME, TIMES factor, TEXTS name or EXACT");
    format = {kind->second, 1, {}};
    ++at;
    if (format.kind == ValueFormat::Kind::Times) {
      const std::optional<double> factor = at < line.args.size() ? NumberOf(line.args[at]) : std::nullopt;
      if (!factor || *factor < 1 || *factor > 1000 || *factor != std::floor(*factor))
        return Error("TIMES takes a whole factor from 1 to 1000");
      format.factor = static_cast<int32_t>(*factor);
      ++at;
    } else if (format.kind == ValueFormat::Kind::Texts) {
      if (at == line.args.size() || line.args[at].quoted || !IsFormulaName(line.args[at].text))
        return Error("TEXTS takes the name of a TEXTS list");
      format.texts = line.args[at++].text;
      textsUsed_.push_back({line_, format.texts});
    }
    return true;
  }

  // Fields from `at` to the end of the line, each in double quotes and followed by its format
  // where it has one.
  bool Fields(const Line& line, size_t at, std::vector<FieldPart>& fields) {
    if (at == line.args.size()) return Error(line.keyword + " names no field");
    while (at < line.args.size()) {
      FieldPart part;
      if (!Name(line.args[at++], part.field)) return false;
      if (at < line.args.size() && !line.args[at].quoted && !Format(line, at, part.format)) return false;
      fields.push_back(std::move(part));
    }
    return true;
  }

  bool Header(const Line& line, std::vector<HeaderLine>& header) {
    if (line.args.empty()) return Error(line.keyword + " needs TEXT, FORMULA or FIELD");
    const std::string kind = Upper(line.args[0].text);
    HeaderLine entry;
    if (kind == "TEXT" && line.args.size() == 2 && line.args[1].quoted) {
      entry = {HeaderLine::Kind::Text, line.args[1].text, {}, {}};
    } else if (kind == "FORMULA" && line.args.size() == 2 && !line.args[1].quoted) {
      entry = {HeaderLine::Kind::Formula, {}, line.args[1].text, {}};
    } else if (kind == "FIELD" && line.args.size() >= 3 && line.args[1].quoted) {
      entry = {HeaderLine::Kind::Field, line.args[1].text, {}, {}};
      if (!Fields(line, 2, entry.fields)) return false;
    } else {
      return Error(line.keyword + " takes TEXT \"text\", FORMULA name or FIELD \"caption\" \"field\"");
    }
    header.push_back(std::move(entry));
    return true;
  }

  bool Texts(const Line& line) {
    if (line.args.size() < 3 || line.args.size() % 2 == 0 || line.args[0].quoted || !IsFormulaName(line.args[0].text))
      return Error("TEXTS takes a name, then pairs of a value and its text, each in double quotes");
    ValueTexts texts{line.args[0].text, {}};
    for (size_t at = 1; at < line.args.size(); at += 2) {
      if (!line.args[at].quoted || !line.args[at + 1].quoted)
        return Error("TEXTS takes a name, then pairs of a value and its text, each in double quotes");
      texts.entries.emplace_back(line.args[at].text, line.args[at + 1].text);
    }
    if (definition_.TextsNamed(texts.name)) return Error("the TEXTS list " + texts.name + " is defined twice");
    definition_.texts.push_back(std::move(texts));
    return true;
  }

  // LINK name n "table" "field" ... where a field may be followed by "=" and a value.
  bool LinkLine(const Line& line) {
    const auto& args = line.args;
    if (args.size() < 4 || args[0].quoted || !IsFormulaName(args[0].text) || args[1].quoted ||
        (args[1].text != "0" && args[1].text != "1"))
      return Error("LINK takes a name, the data file 0 or 1, a table or query name and the fields that match");
    Link link{args[0].text, args[1].text == "1" ? 1 : 0, {}, {}};
    if (!Name(args[2], link.table)) return false;
    for (size_t at = 3; at < args.size(); ++at) {
      LinkMatch match;
      if (!Name(args[at], match.field)) return false;
      if (at + 1 < args.size() && !args[at + 1].quoted && args[at + 1].text == "=") {
        if (at + 2 == args.size()) return Error("a number or a text in double quotes follows \"=\"");
        const Arg& value = args[at + 2];
        const std::optional<double> number = NumberOf(value);
        if (value.quoted)
          match.value = prolarch::dao::Value(value.text);
        else if (number && *number == std::floor(*number) && std::abs(*number) < 1e15)
          match.value = prolarch::dao::Value(static_cast<int64_t>(*number));
        else
          return Error("a number or a text in double quotes follows \"=\"");
        at += 2;
      }
      link.match.push_back(std::move(match));
    }
    for (const Link& other : definition_.links)
      if (SameName(other.name, link.name)) return Error("the link " + link.name + " is defined twice");
    definition_.links.push_back(std::move(link));
    return true;
  }

  bool SettingLine(const Line& line) {
    if (definition_.sections.empty()) return Error("SETTING comes after SECTION");
    if (line.args.size() < 2 || !line.args[0].quoted) return Error("SETTING takes \"caption\" \"field\" [format]...");
    Setting setting{line.args[0].text, {}};
    if (!Fields(line, 1, setting.fields)) return false;
    definition_.sections.back().settings.push_back(std::move(setting));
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
      if (!IsFormulaName(name))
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
      if (line.args.size() < 3) return Error("COLUMN takes \"heading\" \"field\" width-in-mm [format]");
      Column column;
      if (!line.args[0].quoted) return Error("a column's heading is a text in double quotes");
      column.heading = line.args[0].text;
      if (!Name(line.args[1], column.field)) return false;
      const std::optional<double> width = NumberOf(line.args[2]);
      if (!width || *width < 5 || *width > 400) return Error("a column is 5 to 400 mm wide");
      column.widthMm = *width;
      size_t at = 3;
      if (at < line.args.size() && !Format(line, at, column.format)) return false;
      if (at != line.args.size()) return Error("COLUMN takes \"heading\" \"field\" width-in-mm [format]");
      d.columns.push_back(std::move(column));
    } else if (k == "SECTION") {
      if (!Count(line, 1) || !line.args[0].quoted) return Error("SECTION takes a heading in double quotes");
      d.sections.push_back({line.args[0].text, {}});
    } else if (k == "SETTING") {
      return SettingLine(line);
    } else if (k == "TEXTS") {
      return Texts(line);
    } else if (k == "LINK") {
      return LinkLine(line);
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
    if (d.columns.empty() && d.sections.empty()) return Error("the definition has no COLUMN or SETTING");
    if (!d.columns.empty() && !d.sections.empty()) return Error("a definition has either COLUMNs or SETTINGs");
    for (const Section& section : d.sections)
      if (section.settings.empty()) return Error("the SECTION " + section.heading + " has no SETTING");
    for (const std::string& field : d.sort)
      if (d.LinkOf(field)) return Error("SORT takes a field of the SOURCE, not of a LINK");
    if (d.group && d.LinkOf(*d.group)) return Error("GROUP takes a field of the SOURCE, not of a LINK");
    for (const auto& [line, name] : textsUsed_)
      if (!d.TextsNamed(name)) {
        line_ = line;
        return Error("no TEXTS line defines " + name);
      }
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
  std::vector<std::pair<int32_t, std::string>> textsUsed_;  // the line and the list of each TEXTS format
  int32_t line_ = 0;
  DefinitionError error_;
};

}  // namespace

namespace {

// Every field that a definition names, each once, in the order it names them.
class FieldList {
public:
  void Add(const std::string& field) {
    if (std::none_of(fields_.begin(), fields_.end(), [&](const std::string& f) { return SameName(f, field); }))
      fields_.push_back(field);
  }
  void Add(const std::vector<FieldPart>& parts) {
    for (const FieldPart& part : parts) Add(part.field);
  }
  std::vector<std::string> Take() { return std::move(fields_); }

private:
  std::vector<std::string> fields_;
};

std::vector<std::string> AllFields(const Definition& d) {
  FieldList list;
  for (const HeaderLine& line : d.pageHeader) list.Add(line.fields);
  if (d.group) list.Add(*d.group);
  for (const HeaderLine& line : d.groupHeader) list.Add(line.fields);
  for (const std::string& field : d.sort) list.Add(field);
  for (const Column& column : d.columns) list.Add(column.field);
  for (const Section& section : d.sections)
    for (const Setting& setting : section.settings) list.Add(setting.fields);
  return list.Take();
}

}  // namespace

std::vector<std::string> Definition::Fields() const {
  FieldList list;
  for (const std::string& field : AllFields(*this))
    if (!LinkOf(field)) list.Add(field);
  for (const Link& link : links)
    for (const LinkMatch& match : link.match)
      if (!match.value) list.Add(match.field);
  return list.Take();
}

const Link* Definition::LinkOf(std::string_view field) const {
  for (const Link& link : links)
    if (field.size() > link.name.size() + 1 && field[link.name.size()] == '.' &&
        SameName(field.substr(0, link.name.size()), link.name))
      return &link;
  return nullptr;
}

std::vector<std::string> Definition::LinkedFields(const Link& link) const {
  std::vector<std::string> linked;
  for (const std::string& field : AllFields(*this))
    if (LinkOf(field) == &link) linked.push_back(field);
  return linked;
}

const ValueTexts* Definition::TextsNamed(std::string_view name) const {
  const auto found = std::find_if(texts.begin(), texts.end(), [&](const ValueTexts& t) { return SameName(t.name, name); });
  return found == texts.end() ? nullptr : &*found;
}

LoadedDefinition ParseDefinition(std::string_view text) { return Reader().Read(text); }

double PrintableWidthMm(const prolarch::ui::PageFormat& page) {
  return prolarch::ui::PageWidthPt(page) / kPointsPerMm - 2 * kMarginMm;
}

}  // namespace pgmedit::reports
