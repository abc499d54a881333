// The stored settings' end-of-frame commit of a frame's few writes, with the file free and while
// another connection holds its write lock: the locked commit must cost no more than a free one,
// so that a backup tool or a second copy of the game never slows the frame loop.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/platform/SettingsStore.h"

namespace {

std::string freshFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "hvbench-XXXXXX").string();
  char* made = ::mkdtemp(pattern.data());
  return made ? made : pattern;
}

void frameCommit(benchmark::State& state) {
  const bool locked = state.range(0) != 0;
  const std::string folder = freshFolder();
  const std::string path = folder + "/settings.sqlite3";
  {
    eng::SettingsStore store(path);
    sqlite3* other = nullptr;
    sqlite3_open(path.c_str(), &other);
    if (locked) sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
    int frame = 0;
    for (auto _ : state) {
      // What a busy frame writes: a counter and a flag.
      store.setInt("totalPlay", ++frame);
      store.setBool("s7910.txt_advShow", frame % 2 == 0);
      benchmark::DoNotOptimize(store.commitFrame());
    }
    state.counters["pending"] = static_cast<double>(store.pendingWrites());
    if (locked) sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(frameCommit)->ArgName("locked")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
