#!/usr/bin/env bash
# Runs every libFuzzer target of a fuzz build for a number of seconds, one
# after the other, starting from the seed corpus in tests/fuzz/corpus, and
# fails when any of them finds an input that crashes or breaks the document's
# rules. libFuzzer's own lines are printed as they come; inputs it finds go
# to BUILD_DIR/corpus, crashes to BUILD_DIR/crashes.
# Usage: scripts/run-fuzzers.sh BUILD_DIR SECONDS
set -uo pipefail
cd "$(dirname "$0")/.."
build="$1"
seconds="$2"
targets=(font set sets col proj ved png bmp picture screen)
failed=()
for t in "${targets[@]}"; do
  mkdir -p "$build/corpus/$t" "$build/crashes/$t"
  echo "=== fuzz_$t for ${seconds}s"
  if ! "$build/fuzz_$t" -max_total_time="$seconds" -print_final_stats=1 \
       -artifact_prefix="$build/crashes/$t/" "$build/corpus/$t" "tests/fuzz/corpus/$t"; then
    failed+=("$t")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzzing found crashes in: ${failed[*]} (inputs in $build/crashes)" >&2
  exit 1
fi
echo "fuzzing: no crash in ${#targets[@]} targets, ${seconds}s each"
