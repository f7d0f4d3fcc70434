#!/usr/bin/env bash
# One whole journey through the desktop program in a real X server (tests/app/journeys.py says
# which): builds the journeys' census with tessla-db, starts its own Xvfb, session bus and
# accessibility bus, starts tessla on the database through TESSLA_INI, makes the journey with the
# keyboard and the mouse, and checks that the program ended with status 0 at its Exit button.
#
# Usage: journeys_test.sh JOURNEY TESSLA TESSLA_DB SCREENSHOT_DIR [SKIN_DIR]
set -euo pipefail
source "$(dirname "$0")/real_program.sh"

journey=$1
tessla=$2
tessla_db=$3
shots=$4
skin=${5:-}

start_work

fail() {
  echo "journey $journey: $*" >&2
  exit 1
}

# Builds the census CSV $1 into the folder $2.
build() {
  local build_args=(build --csv "$1" --out "$2")
  [ -n "$skin" ] && build_args+=(--skin "$skin")
  "$tessla_db" "${build_args[@]}" 2>"$work/build.log" || fail "the database did not build: $(cat "$work/build.log")"
}

if [ "$journey" = census ]; then
  # A collection of three censuses, named by numbered keys, the 1890 census opened at start.
  /usr/bin/python3 "$(dirname "$0")/journeys.py" collection "$work"
  mkdir -p "$work/db"
  echo "[kataloger]" >"$work/db/tessla.ini"
  echo "cdbasen=$work/1890/cd/" >>"$work/db/tessla.ini"
  echo "hdbasen=$work/1890/hd/" >>"$work/db/tessla.ini"
  k=1
  for year in 1880 1890 1900; do
    build "$work/census-$year.csv" "$work/$year"
    printf 'folkrakning%s=%s\ncdbasen%s=%s/cd/\nhdbasen%s=%s/hd/\nnamn%s=Folkräkningen %s\n' \
      $k $year $k "$work/$year" $k "$work/$year" $k $year >>"$work/db/tessla.ini"
    k=$((k + 1))
  done
else
  /usr/bin/python3 "$(dirname "$0")/journeys.py" census "$work/census.csv"
  build "$work/census.csv" "$work/db"
fi
start_xvfb
start_accessibility_bus

# A home of its own: the file dialog remembers nothing from another run.
HOME=$work TESSLA_INI="$work/db/tessla.ini" QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$tessla" \
  >"$work/tessla.log" 2>&1 &
app_pid=$!

mkdir -p "$shots"
timeout 180 /usr/bin/python3 "$(dirname "$0")/journeys.py" "$journey" "$work" "$tessla_db" "$shots" ||
  fail "the journey failed; program log: $(cat "$work/tessla.log")"

status=0
timeout 30 tail --pid="$app_pid" -f /dev/null || fail "tessla did not end after Exit was pressed"
wait "$app_pid" || status=$?
app_pid=
[ "$status" -eq 0 ] || fail "tessla ended with status $status: $(cat "$work/tessla.log")"
