#!/usr/bin/env bash
# Start-up benchmark: time from launch to a visible window and to the first paint, and peak memory, for
# tavimoro-setup, CuteCom (a Qt serial terminal) and a minimal Qt 6 window (the floor), interleaved, RUNS
# runs each. The program and the floor log their first paint under tavimoro.startup; CuteCom does not.
# The window is seen by an X client that waits for it to be mapped: no polling competes with the start-up.
# Usage: bench/startup.sh [RUNS]   (default 10). Prints medians and ratios.
# TAVIMORO_BENCH_PROGRAM names another build of the program to measure (an earlier one, to compare).
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-10}"
program="${TAVIMORO_BENCH_PROGRAM:-build/release/bin/tavimoro-setup}"

bash scripts/deps.sh build bench >/dev/null
cmake --preset release >/dev/null
cmake --build --preset release >/dev/null

work=$(mktemp -d)
trap 'kill "${xvfb_pid:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
g++ -O2 -fPIC -Isrc bench/floor.cpp src/ui/FirstPaintLog.cpp -o "$work/floor" $(pkg-config --cflags --libs Qt6Widgets)
gcc -O2 bench/mapwatch.c -o "$work/mapwatch" -lX11

display=:$((600 + RANDOM % 200))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=$display
for _ in $(seq 100); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.05; done

# The first paint a program logged, in ms after start_ns; "-" when it logged none within 2 s.
first_paint() { # start_ns log
    local line
    for _ in $(seq 200); do
        line=$(grep -m1 'first paint .* wall clock ' "$2" 2>/dev/null || true)
        [ -z "$line" ] || break
        sleep 0.01
    done
    [ -n "$line" ] || { echo -; return; }
    echo $(( $(sed 's/.*wall clock \([0-9]*\) ms.*/\1/' <<<"$line") - $1 / 1000000 ))
}

# Each run gets a fresh configuration, as on a first start.
measure() { # name command... -> appends "ms kb paint-ms" to $work/results-<name>
    local name=$1; shift
    local home="$work/home-$name"
    rm -rf "$home"; mkdir -p "$home"
    : >"$work/map"
    timeout 10 "$work/mapwatch" >"$work/map" &
    local watcher=$!
    until grep -q ready "$work/map" 2>/dev/null; do sleep 0.01; done
    local start
    start=$(date +%s%N)
    HOME="$home" XDG_CONFIG_HOME="$home/.config" QT_LOGGING_RULES="tavimoro.startup.info=true" \
        /usr/bin/time -f '%M' -o "$work/mem" "$@" >/dev/null 2>"$work/log" &
    local timer=$!
    if ! wait "$watcher"; then
        pkill -P "$timer" 2>/dev/null || true
        wait "$timer" 2>/dev/null || true
        echo "startup.sh: $name showed no window (it exited or took more than 10 s)" >&2
        exit 1
    fi
    local shown
    shown=$(tail -n1 "$work/map")
    # The first paint is logged with the wall clock: read once the start-up is over, not while it runs.
    sleep 0.5
    local paint
    paint=$(first_paint "$start" "$work/log")
    # Only the floor and this build must log it; CuteCom and an earlier build given to compare do not.
    [ "$name" = cutecom ] || [ "$paint" != - ] || [ -n "${TAVIMORO_BENCH_PROGRAM:-}" ] ||
        { echo "startup.sh: $name logged no first paint" >&2; exit 1; }
    pkill -P "$timer" 2>/dev/null || true
    wait "$timer" 2>/dev/null || true
    echo "$(( (shown - start) / 1000000 )) $(tail -n1 "$work/mem") $paint" >>"$work/results-$name"
}

for i in $(seq "$runs"); do
    measure tool "$program"
    measure cutecom /usr/bin/cutecom
    measure floor "$work/floor"
    echo "run $i of $runs done" >&2
done

median() { sort -n | awk '{a[NR]=$1} END {print (NR%2) ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2}'; }
declare -A ms kb paint
for n in tool cutecom floor; do
    ms[$n]=$(cut -d' ' -f1 "$work/results-$n" | median)
    kb[$n]=$(cut -d' ' -f2 "$work/results-$n" | median)
    paint[$n]=-
    grep -q ' -$' "$work/results-$n" || paint[$n]=$(cut -d' ' -f3 "$work/results-$n" | median)
done
ratio() { if [ "$1" = - ] || [ "$2" = - ]; then echo -; else awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; fi; }
printf '%-16s %14s %16s %16s %12s %12s\n' program "median ms" "median paint ms" "median peak KB" "ms / CuteCom" "KB / CuteCom"
for n in tool cutecom floor; do
    label=$n; [ "$n" = tool ] && label=tavimoro-setup; [ "$n" = cutecom ] && label=CuteCom; [ "$n" = floor ] && label="Qt floor"
    printf '%-16s %14s %16s %16s %12s %12s\n' "$label" "${ms[$n]}" "${paint[$n]}" "${kb[$n]}" "$(ratio "${ms[$n]}" "${ms[cutecom]}")" "$(ratio "${kb[$n]}" "${kb[cutecom]}")"
done
printf 'tavimoro-setup over the floor: %s x time to the window, %s x time to the first paint, %s x memory (%d runs each, interleaved)\n' \
    "$(ratio "${ms[tool]}" "${ms[floor]}")" "$(ratio "${paint[tool]}" "${paint[floor]}")" "$(ratio "${kb[tool]}" "${kb[floor]}")" "$runs"
