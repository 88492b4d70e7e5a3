#!/bin/bash
# Runs the AFL++ harnesses of a fuzz build, a few at a time, and sums up what they did.
#   fuzz/run-fuzz.sh <build folder> [seconds per harness] [harnesses at a time] [harness ...]
# Defaults: 600 seconds, 3 at a time, every harness. Each harness starts from its seeds
# (fuzz/corpus/<harness>) and its kept reproducers, with its dictionary (fuzz/dict), and
# resumes from its earlier output when there is one (<build>/fuzz-out/<harness>). The
# exit status is 1 when a harness saved a crash or a hang; their inputs are listed, for
# fuzz/reproducers/<harness>/ once the fault is mended.
set -u

here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
seconds=${2:-}
jobs=${3:-}
shift $(( $# < 3 ? $# : 3 ))
[ -n "$seconds" ] || seconds=600
[ -n "$jobs" ] || jobs=3
harnesses=("$@")
if [ ${#harnesses[@]} -eq 0 ]; then
  for exe in "$build"/fuzz/afl_*; do
    [ -f "$exe" ] && [ -x "$exe" ] && harnesses+=("${exe##*/afl_}")
  done
fi

out="$build/fuzz-out"
mkdir -p "$out"
export AFL_NO_UI=1 AFL_SKIP_CPUFREQ=1 AFL_I_DONT_CARE_ABOUT_MISSING_CRASHES=1 AFL_NO_AFFINITY=1 \
       AFL_AUTORESUME=1 AFL_SKIP_CRASHES=1

run_one() {
  local name=$1 seeds="$out/$1.seeds"
  rm -rf "$seeds" && mkdir -p "$seeds"
  # AFL++ takes inputs up to 1 MiB.
  find "$here/corpus/$name" "$here/reproducers/$name" -maxdepth 1 -type f -size -1024k \
    -exec cp {} "$seeds"/ \; 2>/dev/null
  local dict=()
  [ -f "$here/dict/$name.dict" ] && dict=(-x "$here/dict/$name.dict")
  echo "fuzzing $name for $seconds s"
  afl-fuzz -i "$seeds" -o "$out/$name" -V "$seconds" -t 2000 "${dict[@]}" -- "$build/fuzz/afl_$name" \
    > "$out/$name.log" 2>&1
  echo "done with $name ($(tail -n 3 "$out/$name.log" | grep -o 'Statistics.*' | head -1))"
}

running=0
for name in "${harnesses[@]}"; do
  if [ ! -x "$build/fuzz/afl_$name" ]; then
    echo "no harness $name in $build/fuzz" >&2
    exit 2
  fi
  run_one "$name" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n
    running=$((running - 1))
  fi
done
wait

stat() { grep "^$2 " "$1" 2>/dev/null | sed 's/.*: *//'; }
found=0
{
  printf '%-14s %12s %10s %8s %8s %8s %6s\n' harness executions execs/s corpus crashes hangs time
  for name in "${harnesses[@]}"; do
    s="$out/$name/default/fuzzer_stats"
    printf '%-14s %12s %10s %8s %8s %8s %6s\n' "$name" "$(stat "$s" execs_done)" "$(stat "$s" execs_per_sec)" \
      "$(stat "$s" corpus_count)" "$(stat "$s" saved_crashes)" "$(stat "$s" saved_hangs)" "$(stat "$s" run_time)"
  done
} | tee "$out/summary.txt"
for name in "${harnesses[@]}"; do
  for kind in crashes hangs; do
    for f in "$out/$name/default/$kind"/id:*; do
      [ -e "$f" ] || continue
      echo "$kind: $f"
      found=1
    done
  done
done
exit $found
