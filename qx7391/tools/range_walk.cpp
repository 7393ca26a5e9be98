// Prints the rows and blocks a transfer visits, in the order it visits them:
//   nonvol_range_walk <ten|four> <kind> <flags> <loops> [qb5512]
// loops: a list such as 1,2,5 or 1-10, or "none". qb5512: the panel has a QB 5512 installed.
#include <prolarch/qx7391/nonvol_range_mgr.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Reads the walk's position, which the range manager keeps to itself.
class RangeWalk : public NONVOL_RANGE_MGR_QX7391 {
public:
  uint16_t Row() const { return current_.range; }
  const NONVOL_RANGE_ENTRY& Entry() const { return table_[current_.range]; }
};

bool ParseLoops(const char* text, QX7391_SYSTEM_DATA& system) {
  if (std::strcmp(text, "none") == 0) return true;
  std::string list = text;
  size_t at = 0;
  while (at < list.size()) {
    size_t comma = list.find(',', at);
    std::string item = list.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
    int first = 0;
    int last = 0;
    char tail = 0;
    int fields = std::sscanf(item.c_str(), "%d-%d%c", &first, &last, &tail);
    if (fields == 1) last = first;
    if ((fields != 1 && fields != 2) || first < 1 || last > 10 || first > last) return false;
    for (int loop = first; loop <= last; ++loop) system.loopStyle[loop] = 4;
    if (comma == std::string::npos) break;
    at = comma + 1;
  }
  return true;
}

unsigned BlockAddress(uint8_t page, uint8_t half) { return page * 256u + (half == 1 ? 128u : 0u); }

int Usage() {
  std::fprintf(stderr, "usage: nonvol_range_walk <ten|four> <kind> <flags> <loops|none> [qb5512]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5 || argc > 6) return Usage();
  QX7391_SYSTEM_DATA system;
  if (std::strcmp(argv[1], "ten") == 0) {
    system.qx7391Database = 1;
  } else if (std::strcmp(argv[1], "four") == 0) {
    system.qx7391Database = 0;
  } else {
    return Usage();
  }
  const auto kind = static_cast<uint32_t>(std::strtoul(argv[2], nullptr, 0));
  const auto flags = static_cast<uint32_t>(std::strtoul(argv[3], nullptr, 0));
  if (!ParseLoops(argv[4], system)) return Usage();
  if (argc == 6) {
    if (std::strcmp(argv[5], "qb5512") != 0) return Usage();
    system.qb5512Installed = 1;
  }

  RangeWalk walk;
  XLDR_RANGE_ERR result = walk.InitRangePtrs(system, kind, flags);
  std::printf("layout %s, kind %u, flags 0x%02X, loops %s%s\n", argv[1], kind, flags, argv[4],
              system.qb5512Installed != 0 ? ", QB 5512 installed" : "");
  const uint16_t rows = walk.GetNumRangesInTable();
  uint16_t lastEnd = 0;
  walk.GetRangeStartAndEndAddress(static_cast<uint16_t>(rows - 1), nullptr, &lastEnd);
  const uint32_t countedAhead = walk.GetNumBlocksInRange(0, static_cast<uint16_t>(rows - 1), lastEnd);

  uint32_t visited = 0;
  int onLine = 0;
  while (result == XLDR_RANGE_NEW_RANGE || result == XLDR_RANGE_SAME_RANGE) {
    uint8_t type = 0, bank = 0, page = 0, half = 0, endPage = 0, endHalf = 0;
    walk.GetCurrentRangePtrs(0, type, bank, page, half, endPage, endHalf);
    if (result == XLDR_RANGE_NEW_RANGE) {
      const NONVOL_RANGE_ENTRY& row = walk.Entry();
      std::printf("%srow %u: type %u bank %u, 0x%04X-0x%04X", onLine != 0 ? "\n" : "", walk.Row(), type, bank,
                  row.start, row.end);
      if (row.perLoopBytes != 0) std::printf(", 99 entries of %u bytes per loop", row.perLoopBytes);
      std::printf(", blocks %04X-%04X\n", BlockAddress(page, half), BlockAddress(endPage, endHalf));
      onLine = 0;
    }
    std::printf(" %04X", BlockAddress(page, half));
    if (++onLine == 16) {
      std::printf("\n");
      onLine = 0;
    }
    ++visited;
    result = walk.AdvanceRangePtrs(0);
  }
  std::printf("%sblocks visited %u, counted ahead %u\n", onLine != 0 ? "\n" : "", visited, countedAhead);
  return 0;
}
