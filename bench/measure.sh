# Shared by the build benchmarks: measure NAME PERSONS COMMAND... runs the command under
# /usr/bin/time -v (its output to $work/NAME.time) and prints its wall time, persons per second
# and peak memory. Needs $work.
measure() {
  local name=$1 persons=$2; shift 2
  /usr/bin/time -v "$@" 2> "$work/$name.time" > /dev/null || { tail -5 "$work/$name.time" >&2; exit 1; }
  local seconds memory
  seconds=$(grep "Elapsed (wall clock)" "$work/$name.time" | awk '{print $NF}' |
            awk -F: '{ s = 0; for (i = 1; i <= NF; i++) s = s * 60 + $i; print s }')
  memory=$(grep "Maximum resident set size" "$work/$name.time" | awk '{print $NF}')
  awk -v n="$name" -v s="$seconds" -v p="$persons" -v m="$memory" \
    'BEGIN { printf "%-10s %8.1f s  %10.0f persons/s  peak %7.1f MB\n", n, s, p / s, m / 1024 }'
}
