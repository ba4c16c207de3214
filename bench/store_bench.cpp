// SPDX-License-Identifier: GPL-3.0-or-later
// The macro store is the one large file: 100 lists in a 10,258,000-byte block
// that is checked at every start and written whole at every save.
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "store/macro_store.h"
#include "store/qt_record_file.h"

using store::MacroStore;

namespace {

// Gives the two loading benchmarks their input: the bytes of a rebuilt store, copied into a vector
// so that they outlive the store.
std::vector<std::uint8_t> ValidStoreImage() {
  const auto store = std::make_unique<MacroStore>();
  store->Rebuild();
  return {store->Bytes().begin(), store->Bytes().end()};
}

// Times Load alone on bytes already in memory; the image and the store are made once, before the
// timed loop.
void LoadAndCheck(benchmark::State& state) {
  const auto image = ValidStoreImage();
  const auto store = std::make_unique<MacroStore>();
  for (auto _ : state) {
    // Keeps the compiler from dropping a call whose result nothing else uses.
    benchmark::DoNotOptimize(store->Load(image));
    benchmark::ClobberMemory();
  }
  // Turns the time into a rate: 10,258,000 bytes in 10 ms would show as about 1.03 GB/s.
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(image.size()));
}
BENCHMARK(LoadAndCheck)->Unit(benchmark::kMillisecond);

void Rebuild(benchmark::State& state) {
  const auto store = std::make_unique<MacroStore>();
  for (auto _ : state) {
    store->Rebuild();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(Rebuild)->Unit(benchmark::kMillisecond);

// The first pass creates the file and later ones write over it; the directory goes with the file
// when the function ends.
void AtomicWrite(benchmark::State& state) {
  const QTemporaryDir dir;
  const QString path = dir.filePath("CmdConfig");
  const auto store = std::make_unique<MacroStore>();
  store->Rebuild();
  for (auto _ : state) {
    const FileStatus written = WriteRecordFile(path, store->Bytes());
    if (!written.ok) {
      state.SkipWithError(qPrintable(written.error));
      // SkipWithError doesn't leave a range-based loop by itself, so the break has to.
      break;
    }
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(MacroStore::kBytes));
}
BENCHMARK(AtomicWrite)->Unit(benchmark::kMillisecond);

// The file is written just before the loop, so reads may come from the system's cache instead of
// the disk.
void ReadLoadAndCheck(benchmark::State& state) {
  const QTemporaryDir dir;
  const QString path = dir.filePath("CmdConfig");
  if (!WriteRecordFile(path, ValidStoreImage()).ok) {
    state.SkipWithError("cannot write the store file");
    return;
  }
  const auto store = std::make_unique<MacroStore>();
  for (auto _ : state) {
    const FileBytes file = ReadRecordFile(path, static_cast<qint64>(MacroStore::kBytes));
    if (!file.status.ok || !store->Load(file.bytes)) {
      state.SkipWithError("cannot read the store file");
      break;
    }
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(MacroStore::kBytes));
}
BENCHMARK(ReadLoadAndCheck)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
