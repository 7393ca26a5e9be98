// One full node (10 loops of 99 detectors and 99 modules, 240 zones, 32 annunciators of 64
// points, the system record) written into a fresh database and read back: through the
// library's writers and readers, against the same rows through SQLite's own API.
//
// The library opens and closes the database for every call, as its callers use it; the raw
// runs do the same calls with one connection each ("per call"), and once more with a single
// connection for the whole node, which the library's contract does not allow.
//
// Last, a site of 240 such nodes opened as the editor and the transfer program open a file for
// their work: with SQLite's quick check over the whole file, and without it for comparison.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <prolarch/ledgerio/annunciator_tables.h>
#include <prolarch/ledgerio/device_tables.h>
#include <prolarch/dao/database.h>
#include <prolarch/ledgerio/system_tables.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kLoops = 10;
constexpr int kDevices = 99;
constexpr int kZones = 240;
constexpr int kAnnunciators = 32;
constexpr int kPoints = 64;
constexpr int kNode = 7;

struct Node {
  QX7391_SYSTEM_DATA system;
  std::vector<QX7391_DEVICE_DATA> devices;  // loop by loop: 99 detectors, then 99 modules
  std::vector<QX7391_ZONE_DATA> zones;
  std::vector<QX7391_ANNUNCIATOR_DATA> panels;
  std::vector<QX7391_ANNUNCIATOR_DATA> points;  // annunciator by annunciator
};

Node MakeNode() {
  Node node;
  node.system.node = kNode;
  std::strcpy(node.system.jobName, "BENCHMARK NODE");
  for (int loop = 1; loop <= kLoops; ++loop) {
    node.system.loopStyle[loop] = 4;
    for (deviceType type : {DEVICE_DETECTOR, DEVICE_MODULE})
      for (int address = 1; address <= kDevices; ++address) {
        QX7391_DEVICE_DATA d;
        d.node = kNode;
        d.addr1 = loop;
        d.addr2 = address;
        d.pointType = type;
        d.typeId = type == DEVICE_DETECTOR ? 1 : 40;
        d.primaryEvent = address;
        std::snprintf(d.label, sizeof d.label, "L%02d DEVICE %03d", loop, address);
        std::snprintf(d.cbe, sizeof d.cbe, "(Z%d Z%d)", address, address + 1);
        d.alarmLevel = 120;
        d.forwardActivated = 1;
        node.devices.push_back(d);
      }
  }
  for (int zone = 1; zone <= kZones; ++zone) {
    QX7391_ZONE_DATA z;
    z.node = kNode;
    z.addr2 = zone;
    z.pointType = DEVICE_ZONE;
    z.typeId = zone <= 200 ? 22 : 23;
    std::snprintf(z.label, sizeof z.label, "ZONE %03d", zone);
    std::strcpy(z.cbe, "()");
    std::strcpy(z.ccbe, "OR()");
    node.zones.push_back(z);
  }
  for (int a = 1; a <= kAnnunciators; ++a) {
    node.system.annunciatorInstalled[a] = 1;
    QX7391_ANNUNCIATOR_DATA panel;
    panel.node = kNode;
    panel.addr1 = a;
    std::snprintf(panel.text, sizeof panel.text, "ANNUNCIATOR %02d", a);
    node.panels.push_back(panel);
    for (int p = 1; p <= kPoints; ++p) {
      QX7391_ANNUNCIATOR_DATA point;
      point.node = kNode;
      point.addr1 = a;
      point.addr2 = p;
      point.typeId = 28;
      point.redLed = 1;
      node.points.push_back(point);
    }
  }
  return node;
}

const Node& TheNode() {
  static const Node node = MakeNode();
  return node;
}

// A fresh copy of the template for each run.
std::string FreshDatabase() {
  const fs::path path = fs::temp_directory_path() / "ledgerio-bench.mdb";
  fs::remove(path);
  fs::copy_file(fs::path(PROLARCH_TEMPLATE_DIR) / "runtime.dat", path);
  return path.string();
}

void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "benchmark step failed: %s\n", what);
    std::abort();
  }
}

// ---- Through the library ------------------------------------------------------------------

void WriteThroughLibrary(const Node& node, const char* path) {
  Check(WriteSystemInfoToDatabase(node.system, path) == LEDGERIO_MGR_SUCCESS, "system");
  for (size_t first = 0; first < node.devices.size(); first += kDevices)
    Check(WriteDeviceToDatabase(&node.devices[first], kDevices, path) == LEDGERIO_MGR_SUCCESS, "devices");
  Check(WriteZoneToDatabase(node.zones.data(), kZones, path) == LEDGERIO_MGR_SUCCESS, "zones");
  Check(WriteAnnunPanelToDatabase(node.panels.data(), kAnnunciators, path) == LEDGERIO_MGR_SUCCESS, "panels");
  for (size_t first = 0; first < node.points.size(); first += kPoints)
    Check(WriteAnnunPointToDatabase(&node.points[first], kPoints, path) == LEDGERIO_MGR_SUCCESS, "points");
}

void ReadThroughLibrary(const char* path) {
  QX7391_SYSTEM_DATA system;
  Check(ReadSystemInfoFromDatabase(kNode, system, path) == LEDGERIO_MGR_SUCCESS, "read system");
  static QX7391_DEVICE_DATA devices[kDevices];
  uint16_t count = 0;
  for (int loop = 1; loop <= kLoops; ++loop)
    for (deviceType type : {DEVICE_DETECTOR, DEVICE_MODULE})
      Check(ReadDevicesFromDatabase(kNode, static_cast<uint8_t>(loop), type, devices, count, path) ==
                    LEDGERIO_MGR_SUCCESS && count == kDevices, "read devices");
  static QX7391_ZONE_DATA zones[kZones / 2];
  for (uint8_t half : {1, 2})
    Check(ReadZonesFromDatabase(kNode, half, zones, count, path) == LEDGERIO_MGR_SUCCESS && count == kZones / 2,
          "read zones");
  static QX7391_ANNUNCIATOR_DATA panels[kAnnunciators];
  Check(ReadAnnunPanelsFromDatabase(kNode, panels, count, path) == LEDGERIO_MGR_SUCCESS && count == kAnnunciators,
        "read panels");
  static QX7391_ANNUNCIATOR_DATA points[kPoints];
  for (int a = 1; a <= kAnnunciators; ++a)
    Check(ReadAnnunPointsFromDatabase(kNode, static_cast<uint8_t>(a), points, count, path) == LEDGERIO_MGR_SUCCESS &&
              count == kPoints, "read points");
}

// ---- Through SQLite's API -----------------------------------------------------------------

class Raw {
public:
  explicit Raw(const char* path) { Check(sqlite3_open_v2(path, &db_, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK, "open"); }
  ~Raw() {
    for (auto* s : statements_) sqlite3_finalize(s);
    sqlite3_close(db_);
  }
  void Run(const char* sql) { Check(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK, sql); }
  sqlite3_stmt* Prepare(const char* sql) {
    sqlite3_stmt* s = nullptr;
    Check(sqlite3_prepare_v2(db_, sql, -1, &s, nullptr) == SQLITE_OK, sql);
    statements_.push_back(s);
    return s;
  }
  static void Done(sqlite3_stmt* s) {
    Check(sqlite3_step(s) == SQLITE_DONE, "step");
    sqlite3_reset(s);
  }

private:
  sqlite3* db_ = nullptr;
  std::vector<sqlite3_stmt*> statements_;
};

void BindText(sqlite3_stmt* s, int i, const char* text) { sqlite3_bind_text(s, i, text, -1, SQLITE_STATIC); }

void CopyText(sqlite3_stmt* s, int column, char* field, size_t size) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
  std::snprintf(field, size, "%s", text ? text : "");
}

// Runs `work(Raw&)` as one call: a connection of its own when `shared` is null.
template <typename Work>
void Call(Raw* shared, const char* path, bool write, Work&& work) {
  std::optional<Raw> own;
  if (!shared) own.emplace(path);
  Raw& raw = shared ? *shared : *own;
  if (write) raw.Run("BEGIN IMMEDIATE");
  work(raw);
  if (write) raw.Run("COMMIT");
}

void WriteRaw(const Node& node, const char* path, Raw* shared) {
  Call(shared, path, true, [&](Raw& raw) {
    sqlite3_stmt* loop = raw.Prepare(
        "INSERT INTO [QX7391 Loop Data] ([NetworkID], [Node ID], [Loop ID], [Style4/6], [DetectorMode], [ModuleMode]) "
        "VALUES (0, ?, ?, -1, 0, 0)");
    for (int n = 1; n <= kLoops; ++n) {
      sqlite3_bind_int(loop, 1, kNode);
      sqlite3_bind_int(loop, 2, n);
      Raw::Done(loop);
    }
    sqlite3_stmt* panel = raw.Prepare(
        "INSERT INTO [QX7391 Annunciators] ([NetworkID], [Node ID], [Annunciator ID], [Label]) VALUES (0, ?, ?, ' ')");
    for (int a = 1; a <= kAnnunciators; ++a) {
      sqlite3_bind_int(panel, 1, kNode);
      sqlite3_bind_int(panel, 2, a);
      Raw::Done(panel);
    }
    sqlite3_stmt* system = raw.Prepare(
        "INSERT INTO [QX7391 System Data] ([NetworkID], [Node ID], [Job Name]) VALUES (0, ?, ?)");
    sqlite3_bind_int(system, 1, kNode);
    BindText(system, 2, node.system.jobName);
    Raw::Done(system);
  });
  for (size_t first = 0; first < node.devices.size(); first += kDevices) {
    Call(shared, path, true, [&](Raw& raw) {
      sqlite3_stmt* s = raw.Prepare(
          "INSERT INTO [QX7391 Device Data] ([NetworkID], [Node ID], [Loop ID], [Device ID], [Type], [Primary Event], "
          "[Secondary Event], [Type ID], [Device Label], [CBE], [Annunciator Panel Map], [Annunciator Point Map], "
          "[Verification Count], [Alarm Level], [Clear Air Level], [Sensitivity], [Forward Activated], "
          "[Verification or Silence], [Day/Night Setting or Walktest], [Disabled Device or Offhook], [Tracking], "
          "[ReadRequestNumber]) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
      for (size_t i = first; i < first + kDevices; ++i) {
        const QX7391_DEVICE_DATA& d = node.devices[i];
        const int values[] = {d.networkId, d.node, d.addr1, d.addr2, d.pointType, d.primaryEvent, d.secondaryEvent,
                              d.typeId};
        for (int v = 0; v < 8; ++v) sqlite3_bind_int(s, v + 1, values[v]);
        BindText(s, 9, d.label);
        BindText(s, 10, d.cbe);
        const int more[] = {d.annunciatorPanelMap, d.annunciatorPointMap, d.verificationCount, d.alarmLevel,
                            d.clearAirLevel, d.sensitivity, d.forwardActivated ? -1 : 0,
                            d.verificationOrSilence ? -1 : 0, d.dayNightOrWalktest ? -1 : 0, d.disabled ? -1 : 0,
                            d.tracking ? -1 : 0, static_cast<int>(d.readRequestNumber)};
        for (int v = 0; v < 12; ++v) sqlite3_bind_int(s, v + 11, more[v]);
        Raw::Done(s);
      }
    });
  }
  Call(shared, path, true, [&](Raw& raw) {
    sqlite3_stmt* s = raw.Prepare(
        "INSERT INTO [QX7391 Device Data] ([NetworkID], [Node ID], [Loop ID], [Device ID], [Type], [Type ID], "
        "[ReadRequestNumber], [Primary Event], [Secondary Event], [Device Label], [CBE], [CCBE], "
        "[Annunciator Panel Map], [Annunciator Point Map], [Forward Activated], [Disabled Device or Offhook]) "
        "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    for (const QX7391_ZONE_DATA& z : node.zones) {
      const int values[] = {z.networkId, z.node, z.addr1, z.addr2, z.pointType, z.typeId,
                            static_cast<int>(z.readRequestNumber), z.primaryEvent, z.secondaryEvent};
      for (int v = 0; v < 9; ++v) sqlite3_bind_int(s, v + 1, values[v]);
      BindText(s, 10, z.label);
      BindText(s, 11, z.cbe);
      BindText(s, 12, z.ccbe);
      const int more[] = {z.annunciatorPanelMap, z.annunciatorPointMap, z.forwardActivated ? -1 : 0,
                          z.disabled ? -1 : 0};
      for (int v = 0; v < 4; ++v) sqlite3_bind_int(s, v + 13, more[v]);
      Raw::Done(s);
    }
  });
  Call(shared, path, true, [&](Raw& raw) {
    sqlite3_stmt* s = raw.Prepare(
        "UPDATE [QX7391 Annunciators] SET [Label] = ?, [ReadRequestNumber] = ? WHERE [NetworkID] = ? AND "
        "[Node ID] = ? AND [Annunciator ID] = ?");
    for (const QX7391_ANNUNCIATOR_DATA& p : node.panels) {
      BindText(s, 1, p.text);
      sqlite3_bind_int(s, 2, static_cast<int>(p.readRequestNumber));
      sqlite3_bind_int(s, 3, p.networkId);
      sqlite3_bind_int(s, 4, p.node);
      sqlite3_bind_int(s, 5, p.addr1);
      Raw::Done(s);
    }
  });
  for (size_t first = 0; first < node.points.size(); first += kPoints) {
    Call(shared, path, true, [&](Raw& raw) {
      sqlite3_stmt* s = raw.Prepare(
          "INSERT INTO [QX7391 Annunciator Points] ([NetworkID], [Node ID], [Annunciator ID], [Point ID], [Type ID], "
          "[Red LED], [Yellow LED], [ReadRequestNumber]) VALUES (?,?,?,?,?,?,?,?)");
      for (size_t i = first; i < first + kPoints; ++i) {
        const QX7391_ANNUNCIATOR_DATA& p = node.points[i];
        const int values[] = {p.networkId, p.node, p.addr1, p.addr2, p.typeId, p.redLed ? -1 : 0,
                              p.yellowLed ? -1 : 0, static_cast<int>(p.readRequestNumber)};
        for (int v = 0; v < 8; ++v) sqlite3_bind_int(s, v + 1, values[v]);
        Raw::Done(s);
      }
    });
  }
}

void ReadRaw(const char* path, Raw* shared) {
  Call(shared, path, false, [&](Raw& raw) {
    QX7391_SYSTEM_DATA system;
    sqlite3_stmt* loops = raw.Prepare("SELECT [Loop ID], [Style4/6] FROM [QX7391 Loop Data] WHERE [Node ID] = ?");
    sqlite3_bind_int(loops, 1, kNode);
    while (sqlite3_step(loops) == SQLITE_ROW) system.loopStyle[sqlite3_column_int(loops, 0)] = sqlite3_column_int(loops, 1) ? 4 : 6;
    sqlite3_stmt* panels = raw.Prepare("SELECT [Annunciator ID] FROM [QX7391 Annunciators] WHERE [Node ID] = ?");
    sqlite3_bind_int(panels, 1, kNode);
    while (sqlite3_step(panels) == SQLITE_ROW) system.annunciatorInstalled[sqlite3_column_int(panels, 0)] = 1;
    sqlite3_stmt* row = raw.Prepare("SELECT * FROM [QX7391 System Data] WHERE [Node ID] = ?");
    sqlite3_bind_int(row, 1, kNode);
    Check(sqlite3_step(row) == SQLITE_ROW, "system row");
    CopyText(row, 2, system.jobName, sizeof system.jobName);
    for (int c = 3; c < 20; ++c) benchmark::DoNotOptimize(sqlite3_column_int(row, c));
  });
  static QX7391_DEVICE_DATA devices[kDevices];
  for (int loop = 1; loop <= kLoops; ++loop)
    for (int type : {1, 2})
      Call(shared, path, false, [&](Raw& raw) {
        sqlite3_stmt* s = raw.Prepare("SELECT * FROM [QX7391 Device Data] WHERE [Node ID] = ? AND [Loop ID] = ? AND [Type] = ?");
        sqlite3_bind_int(s, 1, kNode);
        sqlite3_bind_int(s, 2, loop);
        sqlite3_bind_int(s, 3, type);
        int count = 0;
        for (; sqlite3_step(s) == SQLITE_ROW; ++count) {
          QX7391_DEVICE_DATA& d = devices[count];
          d.node = sqlite3_column_int(s, 1);
          d.addr1 = sqlite3_column_int(s, 2);
          d.addr2 = sqlite3_column_int(s, 3);
          d.pointType = static_cast<deviceType>(sqlite3_column_int(s, 4));
          d.primaryEvent = sqlite3_column_int(s, 5);
          d.secondaryEvent = sqlite3_column_int(s, 6);
          d.typeId = sqlite3_column_int(s, 7);
          CopyText(s, 9, d.label, sizeof d.label);
          CopyText(s, 10, d.cbe, sizeof d.cbe);
          d.annunciatorPanelMap = sqlite3_column_int(s, 12);
          d.annunciatorPointMap = sqlite3_column_int(s, 13);
          d.verificationCount = sqlite3_column_int(s, 14);
          d.alarmLevel = sqlite3_column_int(s, 15);
          d.clearAirLevel = sqlite3_column_int(s, 16);
          d.sensitivity = sqlite3_column_int(s, 17);
          d.forwardActivated = sqlite3_column_int(s, 18) != 0;
          d.verificationOrSilence = sqlite3_column_int(s, 19) != 0;
          d.dayNightOrWalktest = sqlite3_column_int(s, 20) != 0;
          d.disabled = sqlite3_column_int(s, 21) != 0;
          d.tracking = sqlite3_column_int(s, 22) != 0;
        }
        Check(count == kDevices, "raw devices");
      });
  static QX7391_ZONE_DATA zones[kZones / 2];
  for (const char* half : {"<= 120", "> 120"})
    Call(shared, path, false, [&](Raw& raw) {
      const std::string sql =
          std::string("SELECT * FROM [QX7391 Device Data] WHERE [Node ID] = ? AND [Type] = 3 AND [Device ID] ") + half;
      sqlite3_stmt* s = raw.Prepare(sql.c_str());
      sqlite3_bind_int(s, 1, kNode);
      int count = 0;
      for (; sqlite3_step(s) == SQLITE_ROW; ++count) {
        QX7391_ZONE_DATA& z = zones[count];
        z.node = sqlite3_column_int(s, 1);
        z.addr2 = sqlite3_column_int(s, 3);
        z.typeId = sqlite3_column_int(s, 7);
        CopyText(s, 9, z.label, sizeof z.label);
        CopyText(s, 10, z.cbe, sizeof z.cbe);
        CopyText(s, 11, z.ccbe, sizeof z.ccbe);
        z.forwardActivated = sqlite3_column_int(s, 18) != 0;
      }
      Check(count == kZones / 2, "raw zones");
    });
  static QX7391_ANNUNCIATOR_DATA panels[kAnnunciators];
  Call(shared, path, false, [&](Raw& raw) {
    sqlite3_stmt* s = raw.Prepare("SELECT * FROM [QX7391 Annunciators] WHERE [Node ID] = ?");
    sqlite3_bind_int(s, 1, kNode);
    for (int count = 0; sqlite3_step(s) == SQLITE_ROW; ++count) {
      panels[count].addr1 = sqlite3_column_int(s, 2);
      CopyText(s, 3, panels[count].text, sizeof panels[count].text);
    }
  });
  static QX7391_ANNUNCIATOR_DATA points[kPoints];
  for (int a = 1; a <= kAnnunciators; ++a)
    Call(shared, path, false, [&](Raw& raw) {
      sqlite3_stmt* s = raw.Prepare("SELECT * FROM [QX7391 Annunciator Points] WHERE [Node ID] = ? AND [Annunciator ID] = ?");
      sqlite3_bind_int(s, 1, kNode);
      sqlite3_bind_int(s, 2, a);
      int count = 0;
      for (; sqlite3_step(s) == SQLITE_ROW; ++count) {
        QX7391_ANNUNCIATOR_DATA& p = points[count];
        p.addr1 = sqlite3_column_int(s, 2);
        p.addr2 = sqlite3_column_int(s, 3);
        p.typeId = sqlite3_column_int(s, 4);
        p.redLed = sqlite3_column_int(s, 5) != 0;
        p.yellowLed = sqlite3_column_int(s, 6) != 0;
      }
      Check(count == kPoints, "raw points");
    });
}

void ThroughLibrary(benchmark::State& state) {
  const Node& node = TheNode();
  for (auto _ : state) {
    state.PauseTiming();
    const std::string path = FreshDatabase();
    state.ResumeTiming();
    WriteThroughLibrary(node, path.c_str());
    ReadThroughLibrary(path.c_str());
  }
}

void RawPerCall(benchmark::State& state) {
  const Node& node = TheNode();
  for (auto _ : state) {
    state.PauseTiming();
    const std::string path = FreshDatabase();
    state.ResumeTiming();
    WriteRaw(node, path.c_str(), nullptr);
    ReadRaw(path.c_str(), nullptr);
  }
}

void RawOneConnection(benchmark::State& state) {
  const Node& node = TheNode();
  for (auto _ : state) {
    state.PauseTiming();
    const std::string path = FreshDatabase();
    state.ResumeTiming();
    Raw raw(path.c_str());
    WriteRaw(node, path.c_str(), &raw);
    ReadRaw(path.c_str(), &raw);
  }
}

// The full node written through the library, then copied in SQL to every other node number.
const std::string& SiteOf240Nodes() {
  static const std::string path = [] {
    const fs::path file = fs::temp_directory_path() / "ledgerio-bench-240-nodes.mdb";
    fs::remove(file);
    fs::copy_file(fs::path(PROLARCH_TEMPLATE_DIR) / "runtime.dat", file);
    WriteThroughLibrary(TheNode(), file.c_str());
    Raw raw(file.c_str());
    raw.Run("BEGIN");
    for (const char* table : {"QX7391 System Data", "QX7391 Loop Data", "QX7391 Device Data", "QX7391 Annunciators",
                              "QX7391 Annunciator Points"}) {
      const std::string name = std::string("[") + table + "]";
      raw.Run(("CREATE TEMP TABLE node_rows AS SELECT * FROM " + name + " WHERE [Node ID] = " + std::to_string(kNode)).c_str());
      for (int node = 1; node <= 240; ++node) {
        if (node == kNode) continue;
        raw.Run(("UPDATE node_rows SET [Node ID] = " + std::to_string(node)).c_str());
        raw.Run(("INSERT INTO " + name + " SELECT * FROM node_rows").c_str());
      }
      raw.Run("DROP TABLE node_rows");
    }
    raw.Run("COMMIT");
    return file.string();
  }();
  return path;
}

void OpenSiteOf240Nodes(benchmark::State& state) {
  const std::string& path = SiteOf240Nodes();
  const bool check = state.range(0) != 0;
  for (auto _ : state) {
    prolarch::dao::Database db = prolarch::dao::Database::Open(path, {.checkIntegrity = check});
    benchmark::DoNotOptimize(db.IsOpen());
  }
  state.counters["file_MB"] = static_cast<double>(fs::file_size(path)) / 1e6;
}

}  // namespace

BENCHMARK(OpenSiteOf240Nodes)->ArgName("quick_check")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(ThroughLibrary)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(RawPerCall)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(RawOneConnection)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_MAIN();
