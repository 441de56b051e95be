#!/usr/bin/env bash
# Runs every fuzz target of a build for a bounded time, starting from its seed corpus in
# fuzz/corpus/<target>/. Fails on the first crash, leak, time-out or broken invariant.
#   fuzz/run.sh <builddir> [seconds per target] [seconds for all]
# (the build needs -DLIMBFALL_FUZZ=ON with clang). Each target gets the seconds given (60 by
# default), or an even share of the total when the targets would need more than it (no total by
# default).
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:?usage: fuzz/run.sh <builddir> [seconds per target] [seconds for all]}
seconds=${2:-60}
total=${3:-0}
targets=(manipulate_xml_string plist_reader country_reply saved_settings house_advert_list saved_ad_list
         data_files script_parser preference_store date_time remote_settings)
if ! [[ $seconds =~ ^[1-9][0-9]*$ && $total =~ ^[0-9]+$ ]]; then
  echo "fuzz/run.sh: the seconds must be whole numbers above 0" >&2
  exit 2
fi
if ((total > 0 && seconds * ${#targets[@]} > total)); then
  seconds=$((total / ${#targets[@]}))
  ((seconds > 0)) || seconds=1
fi

if [[ ! -f "$build/build.ninja" && ! -f "$build/Makefile" ]]; then
  echo "fuzz/run.sh: $build is not a configured build folder" >&2
  exit 2
fi
cmake --build "$build" --target "${targets[@]/#/fuzz_}"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}

for t in "${targets[@]}"; do
  binary="$build/fuzz/fuzz_$t"
  if [[ ! -x "$binary" ]]; then
    echo "fuzz/run.sh: $binary was not built (is LIMBFALL_FUZZ on and the compiler clang?)" >&2
    exit 2
  fi
  mkdir -p "$work/$t"
  echo "== fuzz_$t: $seconds s"
  # New inputs go to the scratch corpus (first folder); the seeds in the tree stay as they are.
  if ! "$binary" -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=2048 -detect_leaks=1 \
       -print_final_stats=1 -artifact_prefix="$work/$t-" "$work/$t" "fuzz/corpus/$t" >"$work/$t.log" 2>&1; then
    tail -n 60 "$work/$t.log" >&2
    for crash in "$work/$t"-*; do
      [[ -e "$crash" ]] || continue
      mkdir -p "$build/fuzz-artifacts"
      cp "$crash" "$build/fuzz-artifacts/"
      echo "fuzz/run.sh: input kept in $build/fuzz-artifacts/$(basename "$crash")" >&2
    done
    echo "fuzz/run.sh: fuzz_$t failed" >&2
    exit 1
  fi
  grep -E "^(stat::number_of_executed_units|Done)" "$work/$t.log" || true
done
echo "fuzz runs passed"
