#!/usr/bin/env bash
# Fuzzes the readers of outside input: the book reader, the scene reader, the
# run-script parser and "prefs import" (tests/fuzz). Builds them with clang
# and libFuzzer in build-fuzz/, then runs each target for SECONDS (default
# 60) from a seed corpus: the bundled content's XML files, the tests' XML
# fixtures and scripts, and tests/fuzz/seeds/prefs.
#
#   tools/fuzz.sh [SECONDS]
#
# What a target learns is kept in build-fuzz/corpus/<target>/ for the next
# run. A crash, a leak, undefined behaviour or a hang fails the run: the
# input is saved as build-fuzz/crashes/<target>/crash-* (or leak-, timeout-,
# oom-); replay it with build-fuzz/<target> FILE.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-60}"
if ! [[ "$seconds" =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: tools/fuzz.sh [SECONDS]   (a whole number of seconds per target, above 0)" >&2
  exit 2
fi

tools/install-deps.sh

echo "== build (clang, libFuzzer, AddressSanitizer + UndefinedBehaviorSanitizer)"
cmake -S tests/fuzz -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j "$(nproc)"

# Seeds are copied anew each run, flattened to one folder per target.
seed() {
  local target="$1"
  shift
  local dir="build-fuzz/seeds/$target"
  rm -rf "$dir"
  mkdir -p "$dir"
  local file
  while IFS= read -r file; do
    cp "$file" "$dir/$(echo "$file" | tr '/' '_')"
  done < <(find "$@" -type f | sort)
  [ -n "$(ls -A "$dir")" ] || { echo "fuzz: no seeds for $target" >&2; exit 1; }
}
seed fuzz_book_reader content/XML/StoryBook.xml $(find tests -path '*/XML/StoryBook.xml')
seed fuzz_scene_reader $(find content/XML tests -path '*/XML/*/_*/*.xml')
seed fuzz_script_parser $(find tests -name '*.script')
seed fuzz_prefs_import tests/fuzz/seeds/prefs

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export ASAN_SYMBOLIZER_PATH="${ASAN_SYMBOLIZER_PATH:-$(command -v llvm-symbolizer || true)}"

failed=()
for target in fuzz_book_reader fuzz_scene_reader fuzz_script_parser fuzz_prefs_import; do
  corpus="build-fuzz/corpus/$target"
  crashes="build-fuzz/crashes/$target"
  mkdir -p "$corpus" "$crashes"
  dict=()
  case "$target" in
    fuzz_book_reader | fuzz_scene_reader) dict=(-dict=tests/fuzz/story.dict) ;;
  esac
  echo "== $target for ${seconds} s"
  log="build-fuzz/$target.log"
  if "build-fuzz/$target" "${dict[@]}" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$crashes/" "$corpus" "build-fuzz/seeds/$target" >"$log" 2>&1; then
    grep -E '^stat::(number_of_executed_units|peak_rss_mb)' "$log" | tr '\n' ' '
    echo
  else
    failed+=("$target")
    echo "fuzz: $target failed; the end of its log ($log):"
    tail -n 60 "$log"
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: ${failed[*]} found a fault; the inputs are in build-fuzz/crashes/" >&2
  exit 1
fi
echo "fuzz: every target ran ${seconds} s without a fault"
