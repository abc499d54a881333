#!/usr/bin/env bash
# Installs what is missing, builds the game, and runs the whole test suite:
# the normal build, the sanitizer build (ASan + UBSan), and each fuzz target briefly.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh
jobs=$(nproc)

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHV_WERROR=ON >/dev/null
cmake --build build -j"$jobs"
tools/check_walls.sh build
# A throwaway PostgreSQL cluster for the ranking server's tests on that store; it is dropped
# when the tests end.
pg_virtualenv env HV_TEST_POSTGRES=postgresql:///postgres \
  ctest --test-dir build --output-on-failure -j"$jobs"

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DHV_SANITIZE=ON -DHV_WERROR=ON -DHV_RESOURCES=OFF \
  -DHV_RESOURCE_DIR="$PWD/build/resources/out" >/dev/null
cmake --build build-asan -j"$jobs"
ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$PWD/tools/lsan.supp:print_suppressions=0 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j"$jobs"

# The other compiler, benchmarks included, warning-free as well; the walls hold there too.
CC=clang-14 CXX=clang++-14 cmake -S . -B build-clang -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHV_WERROR=ON \
  -DHV_RESOURCES=OFF -DHV_RESOURCE_DIR="$PWD/build/resources/out" >/dev/null
cmake --build build-clang -j"$jobs"
tools/check_walls.sh build-clang

if ls fuzz/*.cpp >/dev/null 2>&1; then
  CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -DHV_FUZZ=ON -DHV_WERROR=ON -DHV_RESOURCES=OFF -DHV_BENCH=OFF \
    -DHV_RESOURCE_DIR="$PWD/build/resources/out" >/dev/null
  cmake --build build-fuzz -j"$jobs"
  for src in fuzz/*.cpp; do
    name=$(basename "$src" .cpp)
    corpus=fuzz/corpus/$name
    mkdir -p "build-fuzz/corpus/$name"
    echo "fuzzing $name"
    # The fuzz build keeps going after an undefined-behaviour report; halting on it makes any
    # report fail the run, as any other sanitizer report does.
    LSAN_OPTIONS=suppressions=$PWD/tools/lsan.supp:print_suppressions=0 \
      UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1:suppressions=$PWD/tools/ubsan.supp \
      build-fuzz/fuzz/"$name" -max_total_time=20 -rss_limit_mb=2048 "build-fuzz/corpus/$name" \
      $( [ -d "$corpus" ] && echo "$corpus" ) >/dev/null 2>"build-fuzz/$name.log" ||
      { tail -n 40 "build-fuzz/$name.log"; exit 1; }
  done
fi
echo "all tests passed"
