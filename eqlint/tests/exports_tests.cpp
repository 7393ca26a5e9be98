// libeqlint.so as a caller sees it: loaded by name, exactly its four entry points exported,
// each bound by name and called.
#include <dlfcn.h>
#include <elf.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

template <typename T>
bool ReadAt(const std::vector<char>& file, size_t offset, T& out) {
  if (offset > file.size() || file.size() - offset < sizeof(T)) return false;
  std::memcpy(&out, file.data() + offset, sizeof(T));
  return true;
}

// The names of the symbols that the library defines in its dynamic symbol table.
std::set<std::string> DefinedDynamicSymbols(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Elf64_Ehdr header{};
  if (!ReadAt(file, 0, header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0) return {};
  std::vector<Elf64_Shdr> sections(header.e_shnum);
  for (size_t i = 0; i < sections.size(); ++i) {
    if (!ReadAt(file, header.e_shoff + i * header.e_shentsize, sections[i])) return {};
  }
  std::set<std::string> names;
  for (const Elf64_Shdr& table : sections) {
    if (table.sh_type != SHT_DYNSYM || table.sh_link >= sections.size()) continue;
    const Elf64_Shdr& strings = sections[table.sh_link];
    for (size_t offset = 0; offset + sizeof(Elf64_Sym) <= table.sh_size; offset += sizeof(Elf64_Sym)) {
      Elf64_Sym symbol{};
      if (!ReadAt(file, table.sh_offset + offset, symbol)) return {};
      if (symbol.st_shndx == SHN_UNDEF || ELF64_ST_BIND(symbol.st_info) == STB_LOCAL) continue;
      if (symbol.st_name >= strings.sh_size) return {};
      const char* name = file.data() + strings.sh_offset + symbol.st_name;
      names.insert(std::string(name, strnlen(name, strings.sh_size - symbol.st_name)));
    }
  }
  return names;
}

class Library : public ::testing::Test {
protected:
  void SetUp() override {
    handle_ = dlopen(EQLINT_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle_, nullptr) << dlerror();
  }
  void TearDown() override {
    if (handle_ != nullptr) dlclose(handle_);
  }

  template <typename Function>
  Function* Bind(const char* name) {
    return reinterpret_cast<Function*>(dlsym(handle_, name));
  }

  void* handle_ = nullptr;
};

TEST_F(Library, ExportsExactlyTheFourEntryPoints) {
  std::set<std::string> expected = {"ParseAsciiCBE", "CheckForwardCBE", "CheckReverseCBE", "CheckCCBE"};
  EXPECT_EQ(DefinedDynamicSymbols(EQLINT_LIBRARY), expected);
}

TEST_F(Library, EachEntryPointAnswersByName) {
  using Parse = int32_t(const char*, int16_t*);
  using Check = int32_t(char*);
  auto* parse = Bind<Parse>("ParseAsciiCBE");
  ASSERT_NE(parse, nullptr);
  std::vector<int16_t> values(129, 0);
  EXPECT_EQ(parse("(Z5 L2D7)", values.data()), 4);
  EXPECT_EQ(std::vector<int16_t>(values.begin(), values.begin() + 5), (std::vector<int16_t>{0, 5, 2, 7, -1}));

  struct CheckCall {
    const char* name;
    const char* valid;
    const char* invalid;
    int32_t code;
  };
  for (const CheckCall& call : {CheckCall{"CheckForwardCBE", "(Z1 L1M1)", "(Z241)", 63},
                                CheckCall{"CheckReverseCBE", "AND(Z1 NOT(L1D1))", "(L1X1)", 71},
                                CheckCall{"CheckCCBE", "AND(N1Z5 OR(N2Z3 N2Z4))", "OR(N1Z241)", 3}}) {
    auto* check = Bind<Check>(call.name);
    ASSERT_NE(check, nullptr) << call.name;
    std::string valid = call.valid;
    std::string invalid = call.invalid;
    EXPECT_EQ(check(valid.data()), 0) << call.name;
    EXPECT_EQ(check(invalid.data()), call.code) << call.name;
    EXPECT_EQ(valid[0], '\0') << call.name;
    EXPECT_EQ(invalid[0], '\0') << call.name;
  }
}

}  // namespace
