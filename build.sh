#!/usr/bin/env bash
# Installs what is missing (Debian 12 packages), builds, and then either
# starts the program (./build.sh run) or runs all tests (./build.sh test):
# the normal build, then the whole suite again under AddressSanitizer and
# UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
mode="${1:-run}"

packages=(cmake ninja-build g++ pkg-config qt6-base-dev libgl-dev fonts-dejavu-core
          libgtest-dev libgmock-dev libbenchmark-dev)
# The fuzz run of the tests needs clang with its fuzzer runtime.
[ "$mode" = test ] && packages+=(clang-14 libclang-rt-14-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

jobs="$(nproc)"
case "$mode" in
  run)
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
    cmake --build build -j "$jobs"
    exec ./build/tessaro
    ;;
  test)
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
    cmake --build build -j "$jobs"
    (cd build && ctest --output-on-failure -j "$jobs")
    cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTESSARO_SANITIZE=ON
    cmake --build build-sanitize -j "$jobs"
    (cd build-sanitize && ASAN_OPTIONS=detect_leaks=0 ctest --output-on-failure -j "$jobs")
    # One minute of fuzzing the fund file reader, from the files in the corpus.
    cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSARO_FUZZ=ON \
          -DTESSARO_BENCH=OFF -DCMAKE_CXX_COMPILER=clang++-14
    cmake --build build-fuzz -j "$jobs" --target fund_file_fuzz
    corpus="$(mktemp -d)"
    cp tests/fuzz/corpus/* "$corpus"/
    ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen \
      ./build-fuzz/fund_file_fuzz -max_total_time=60 -timeout=10 "$corpus" -print_final_stats=1
    rm -rf "$corpus"
    ;;
  *)
    echo "usage: ./build.sh [run|test]" >&2
    exit 2
    ;;
esac
