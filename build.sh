#!/usr/bin/env bash
# Installs what is missing (Debian 12 packages), builds, and then either
# starts the program (./build.sh run) or runs every check (./build.sh test):
# the suite, the suite again under AddressSanitizer and
# UndefinedBehaviorSanitizer, and the fuzz runs. The test run ends with one
# summary line that says whether it passed.
set -euo pipefail
cd "$(dirname "$0")"
mode="${1:-run}"
jobs="$(nproc)"

case "$mode" in
  run|test) ;;
  *) echo "usage: ./build.sh [run|test]" >&2; exit 2 ;;
esac

# What the program needs to build and run.
packages=(cmake ninja-build g++ pkg-config qt6-base-dev libgl-dev fonts-dejavu-core
          qt6-multimedia-dev qt6-translations-l10n)
# What the checks need on top: the test and benchmark libraries, clang with
# its fuzzer runtime, QuantLib for the pricing comparison, a virtual X
# server with pointer control, screenshots and window properties, the
# package tools, the desktop-file and metainfo validators, lintian, a
# spreadsheet program that opens the exported CSV file, the German locale's
# sources for the number-format check, pdftoppm for the pictures of the
# printed page, and two sound servers with their tools for the check that a tone
# ends in silence.
test_packages=(libgtest-dev libgmock-dev libbenchmark-dev clang-14 libclang-rt-14-dev
               libquantlib0-dev xvfb xdotool x11-apps x11-utils imagemagick dpkg-dev file
               desktop-file-utils appstream libreoffice-calc-nogui locales poppler-utils lintian
               pulseaudio pulseaudio-utils pipewire pipewire-pulse wireplumber dbus-daemon)
[ "$mode" = test ] && packages+=("${test_packages[@]}")

install_missing() {
  local missing=() p
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ "${#missing[@]}" -eq 0 ] && return 0
  local sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
      echo "Missing Debian packages; as root, run: apt-get update && apt-get install -y --no-install-recommends ${missing[*]}" >&2
      exit 1
    fi
    sudo_cmd=(sudo)
  fi
  "${sudo_cmd[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
}

install_missing

if [ "$mode" = run ]; then
  # Only the program: no tests, no benchmarks.
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSARO_TESTS=OFF -DTESSARO_BENCH=OFF
  cmake --build build -j "$jobs" --target tessaro
  exec ./build/tessaro
fi

# ---- The checks of the test command, in order. Each step is one function;
# its name and what it proves go into the steps table below.

step_tests() {
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSARO_TESTS=ON -DTESSARO_BENCH=ON
  cmake --build build -j "$jobs"
  (cd build && ctest --output-on-failure -j "$jobs")
}

step_sanitizer_tests() {
  cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTESSARO_SANITIZE=ON
  cmake --build build-sanitize -j "$jobs"
  (cd build-sanitize && ASAN_OPTIONS=detect_leaks=0 ctest --output-on-failure -j "$jobs")
}

step_fuzz() {
  # A minute of fuzzing the fund file reader from the files in its corpus, in
  # two processes (over a million loads), then half a minute of the script
  # language from the test scripts and half a minute of the price file
  # reader from its own corpus. A crash leaves its input in build-fuzz/
  # for replaying: ./build-fuzz/fund_file_fuzz build-fuzz/crash-...
  cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSARO_FUZZ=ON \
        -DTESSARO_BENCH=OFF -DCMAKE_CXX_COMPILER=clang++-14
  cmake --build build-fuzz -j "$jobs" --target fund_file_fuzz script_line_fuzz price_file_fuzz
  local corpus
  corpus="$(mktemp -d)"
  mkdir "$corpus/fund" "$corpus/script" "$corpus/price"
  cp tests/fuzz/corpus/* "$corpus/fund"/
  cp tests/scripts/*.txt "$corpus/script"/
  cp tests/fuzz/price_corpus/* "$corpus/price"/
  ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen \
    ./build-fuzz/fund_file_fuzz -fork=2 -max_total_time=60 -timeout=10 -artifact_prefix=build-fuzz/ \
      -print_final_stats=1 "$corpus/fund"
  ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen \
    ./build-fuzz/script_line_fuzz -max_total_time=30 -timeout=10 -artifact_prefix=build-fuzz/ \
      -dict=tests/fuzz/script.dict -print_final_stats=1 "$corpus/script"
  ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen \
    ./build-fuzz/price_file_fuzz -max_total_time=30 -timeout=10 -artifact_prefix=build-fuzz/ \
      -print_final_stats=1 "$corpus/price"
  rm -rf "$corpus"
}

step_soak() {
  # 20,000 random events through the whole program under the sanitizers
  # (tests/soak/soak.cpp), on the sanitizer build of step_sanitizer_tests. The
  # seed changes with the day; a failure prints its seed and script.
  local seed="${TESSARO_SOAK_SEED:-$(date -u +%Y%m%d)}"
  cmake --build build-sanitize -j "$jobs" --target tessaro_soak tessaro-script
  ASAN_OPTIONS=detect_leaks=0 ./build-sanitize/tessaro_soak --driver build-sanitize/tessaro-script \
    --source . --work build-sanitize/soak --seed "$seed" --events 20000 --jobs "$(( jobs < 8 ? jobs : 8 ))"
}

step_package() {
  # The Debian package: built with CPack, unpacked into a fresh folder,
  # validated, and its installed programs started (packaging/check_package.sh).
  cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSARO_TESTS=OFF -DTESSARO_BENCH=OFF
  cmake --build build-package -j "$jobs"
  rm -f build-package/tessaro_*.deb
  (cd build-package && cpack -G DEB)
  packaging/check_package.sh build-package/tessaro_*.deb
}

# function name | what its passing says in the summary
steps=(
  "step_tests|tests passed"
  "step_sanitizer_tests|sanitizer tests passed"
  "step_fuzz|fuzz runs without a crash"
  "step_soak|soak of 20000 events without a fault"
  "step_package|package installs and starts"
)

passed=()
current=""
current_fn=""
summary() {
  local rc=$?
  local done_text
  done_text="$(IFS=','; echo "${passed[*]}" | sed 's/,/, /g')"
  if [ "$rc" -eq 0 ]; then
    echo "SUMMARY: passed: ${done_text}"
  else
    echo "SUMMARY: FAILED in ${current_fn#step_}${done_text:+ (passed before it: ${done_text})}"
  fi
}
trap summary EXIT

for entry in "${steps[@]}"; do
  fn="${entry%%|*}"
  current="${entry#*|}"
  current_fn="$fn"
  echo "==== ${fn#step_}"
  "$fn"
  passed+=("$current")
done
current=""
