// Reading values from a large settings store (10 MB, many keys): the programs read a few dozen
// values at start-up, one call each.
#include <benchmark/benchmark.h>

#include <prolarch/platform/registry.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

using prolarch::registry::SettingsStore;

namespace {

constexpr int kKeys = 80000;
constexpr size_t kStoreBytes = 10 * 1000 * 1000;

std::string KeyPath(int index) { return "SOFTWARE\\Prolarch\\Bench\\Node " + std::to_string(index); }

// Writes the store by hand, as a large installation's file would look, padded to 10 MB with
// the labels' length.
std::filesystem::path MakeStore() {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "prolarch-registry-bench.ini";
  const size_t padding = kStoreBytes / kKeys - 96;
  std::ofstream out(file, std::ios::trunc);
  out << "PROLARCH SETTINGS 1\n";
  for (int i = 0; i < kKeys; ++i) {
    out << "[HKEY_LOCAL_MACHINE\\" << KeyPath(i) << "]\n\"Label\"=\"" << std::string(padding, 'x') << "\"\n";
    char dword[32];
    std::snprintf(dword, sizeof dword, "%08x", static_cast<unsigned>(i));
    out << "\"Count\"=dword:" << dword << "\n";
  }
  out << "END\n";
  return file;
}

const std::filesystem::path& Store() {
  static const std::filesystem::path file = MakeStore();
  return file;
}

void ReadOne(const SettingsStore& store, int i, benchmark::State& state) {
  uint32_t value = 0;
  if (store.ReadDword(KeyPath(i), "count", &value) != prolarch::registry::kSuccess ||
      value != static_cast<uint32_t>(i)) {
    state.SkipWithError("the value did not read back");
  }
}

// One value read after another, the file unchanged between them: the start-up case.
void BM_ReadValue(benchmark::State& state) {
  const SettingsStore store(Store());
  int i = 0;
  for (auto _ : state) {
    ReadOne(store, i, state);
    i = (i + 7919) % kKeys;
  }
  state.counters["store_MB"] = static_cast<double>(std::filesystem::file_size(Store())) / 1e6;
}
BENCHMARK(BM_ReadValue)->Unit(benchmark::kMicrosecond);

// A value read after another program replaced the file: the whole store is read again.
void BM_ReadValueAfterTheFileChanged(benchmark::State& state) {
  const SettingsStore store(Store());
  const std::filesystem::path copy = Store().string() + ".copy";
  int i = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::copy_file(Store(), copy, std::filesystem::copy_options::overwrite_existing);
    std::filesystem::rename(copy, Store());
    state.ResumeTiming();
    ReadOne(store, i, state);
    i = (i + 7919) % kKeys;
  }
}
BENCHMARK(BM_ReadValueAfterTheFileChanged)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
