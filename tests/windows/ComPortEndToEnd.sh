#!/usr/bin/env bash
# The Windows programs against the device simulator through Wine COM ports: COM33 (and COM34 for the window)
# in the prefix are links onto the simulators' pseudo-terminals, listed under HARDWARE\DEVICEMAP\SERIALCOMM.
# Usage: ComPortEndToEnd.sh WINE_RUN PREFIX PROGRAM_FOLDER REGISTER_COM_PORT_EXE HOST_DEVSIM HOST_CLI
#                           WINDOW_TEST_EXE HOLD_COM_PORT_EXE
# The frame the simulator logs for each Windows program must equal the one the Linux tool sends for the same
# settings; the clock goes into the frame by the minute, so a pair straddling a minute is sent again.
set -euo pipefail
wine_run=$1 prefix=$2 folder=$3 register=$4 devsim=$5 host_cli=$6 window_test=$7 hold=$8
work="$(mktemp -d)"
declare -A sim_pids sysfs_roots dev_roots
stop_simulator() {
    local pid="${sim_pids[$1]:-}"
    [ -z "$pid" ] || { kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; }
    sim_pids[$1]=""
}
cleanup() {
    for port in "${!sim_pids[@]}"; do stop_simulator "$port"; done
    rm -f "$work/held"
    wait
    for port in 33 34 35; do
        rm -f "$prefix/dosdevices/com$port"
        "$wine_run" "$prefix" "$register" "\\Device\\Serial$port" >/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
wine() { "$wine_run" "$prefix" "$@"; }

settings="$work/dealer.dat"
printf '[DEVICE]\r\nSettings_ORDAK=003039000000083008000050FF9C968201001930010400\r\n' >"$settings"
settings_windows="Z:${settings//\//\\}"
overrides=(--set WheelSize1=2096 --set HRUpper=150 --set SpeedUnit=1)

# start_simulator PORT REPLY: a simulator on a fresh pseudo-terminal, comPORT pointing at it.
start_simulator() {
    local port=$1 log="$work/devsim-$1.log" tree="$work/tree-$1" pty
    stop_simulator "$port"
    rm -rf "$tree" && mkdir -p "$tree"
    "$devsim" --tree "$tree" --reply "$2" >"$log" 2>&1 &
    sim_pids[$port]=$!
    for _ in $(seq 100); do grep -q '^serving ' "$log" && break; sleep 0.1; done
    pty="$(sed -n 's/^serving [^ ]* on \([^,]*\),.*/\1/p' "$log")"
    [ -c "$pty" ] || fail "the simulator did not start: $(cat "$log")"
    ln -sfn "$pty" "$prefix/dosdevices/com$port"
    sysfs_roots[$port]="$(sed -n 's/^TAVIMORO_SYSFS_ROOT=//p' "$log")"
    dev_roots[$port]="$(sed -n 's/^TAVIMORO_DEV_ROOT=//p' "$log")"
}
# frame_line PORT N: the Nth frame the simulator on comPORT logged.
frame_line() { sed -n "s/^frame $2: //p" "$work/devsim-$1.log" | head -n1; }
wait_frame() { for _ in $(seq 50); do [ -n "$(frame_line "$1" "$2")" ] && return; sleep 0.1; done; }
# linux_send ARGS...: the Linux tool sends to the simulator on COM33 (its ttyUSB0), as the Windows one did.
linux_send() {
    TAVIMORO_SYSFS_ROOT="${sysfs_roots[33]}" TAVIMORO_DEV_ROOT="${dev_roots[33]}" XDG_CONFIG_HOME="$work" \
        "$host_cli" send "$@" --port COM33 >"$work/linux.out" ||
        fail "the Linux tavimoro-cli send failed: $(cat "$work/linux.out")"
}
# same_frames WHO: whether the first two frames on COM33 (WHO's, then the Linux tool's) are equal.
same_frames() {
    wait_frame 33 2
    local windows_frame linux_frame
    windows_frame="$(frame_line 33 1)" linux_frame="$(frame_line 33 2)"
    echo "$1 frame: $windows_frame"
    echo "Linux frame: $linux_frame"
    [ -n "$windows_frame" ] || fail "the simulator logged no frame from $1: $(cat "$work/devsim-33.log")"
    [ "$windows_frame" = "$linux_frame" ]
}

wine "$register" '\Device\Serial33' COM33 >/dev/null || fail "COM33 could not be registered"
ports="$(wine "$folder/tavimoro-cli.exe" ports)"
echo "$ports"
grep -q '^COM33 ' <<<"$ports" || fail "COM33 is not listed"

# Acknowledged, and the same frame as the Linux tool's.
for attempt in 1 2; do
    start_simulator 33 ack
    out="$(cd "$folder" && wine tavimoro-cli.exe send "$settings_windows" --port COM33 "${overrides[@]}")" ||
        fail "tavimoro-cli.exe send ended with $?: $out"
    echo "$out"
    grep -q ACK_OK <<<"$out" || fail "no ACK_OK"
    wait_frame 33 1
    linux_send "$settings" "${overrides[@]}"
    same_frames tavimoro-cli.exe && break
    [ "$attempt" = 2 ] && fail "the frames differ"
done

# The window: the same file through File > Load settings, the Transfer button through COM33 (acknowledged,
# the same frame as the Linux tool's) and COM34 (a silent device), in one run of the Qt Test program.
wine "$register" '\Device\Serial34' COM34 >/dev/null || fail "COM34 could not be registered"
for attempt in 1 2; do
    start_simulator 33 ack
    start_simulator 34 silent
    rc=0
    out="$(TAVIMORO_ACK_PORT=COM33 TAVIMORO_SILENT_PORT=COM34 TAVIMORO_SETTINGS_FILE="$settings_windows" \
        TAVIMORO_WINE_REPORT="$work/window.txt" wine "$window_test" -o "Z:${work//\//\\}\\window.txt,txt")" || rc=$?
    echo "$out"
    [ "$rc" = 0 ] || fail "the window's transfers failed (exit code $rc)"
    wait_frame 34 1
    [ -n "$(frame_line 34 1)" ] || fail "the silent simulator logged no frame from the window"
    linux_send "$settings"
    same_frames tavimoro-setup && break
    [ "$attempt" = 2 ] && fail "the frames differ"
done
stop_simulator 34

# The version; show of a file named beyond ASCII (the wide command line) and of a pipe on standard input
# (read until the writer closes it) give the same lines.
version="$(wine "$folder/tavimoro-cli.exe" --version)"
grep -q '^tavimoro-cli [0-9]' <<<"$version" || fail "--version printed: $version"
cp "$settings" "$work/Jörg.dat"
shown="$(cd "$folder" && wine tavimoro-cli.exe show "Z:${work//\//\\}\\Jörg.dat")" || fail "show of Jörg.dat failed"
echo "$shown"
grep -q '^WheelSize1 ' <<<"$shown" || fail "show printed no WheelSize1"
piped="$(cd "$folder" && cat "$settings" | wine tavimoro-cli.exe show -)" || fail "show - failed: $piped"
[ "$piped" = "$shown" ] || fail "show - printed other lines: $piped"

# Two runs, the settings through a pipe, append to one log named beyond ASCII: each record its own line.
start_simulator 33 ack
log="$work/devices é.log"
for run in 1 2; do
    out="$(cd "$folder" && wine tavimoro-cli.exe send - --port COM33 --log "Z:${log//\//\\}" <"$settings")" ||
        fail "send with --log ($run) ended with $?: $out"
done
cat "$log"
[ "$(wc -l <"$log")" = 2 ] || fail "the log holds $(wc -l <"$log") lines, not 2"
[ "$(grep -c '"outcome":"ACK_OK"' "$log")" = 2 ] || fail "the log does not record two ACK_OK"

# A silent device: not acknowledged.
start_simulator 33 silent
rc=0
out="$(cd "$folder" && wine tavimoro-cli.exe send "$settings_windows" --port COM33)" || rc=$?
echo "$out"
[ "$rc" = 1 ] || fail "a silent device gave exit code $rc"
grep -q ACK_ERROR <<<"$out" || fail "no ACK_ERROR from a silent device"
stop_simulator 33

# A port another program holds is refused with the reason. Wine checks the sharing mode of regular files only,
# not of its ports on pseudo-terminals (a second opening of COM33 succeeds there), so COM35 is a link onto a
# file, which the holder opens without sharing as a program holding a port does.
: >"$work/port-file"
ln -sfn "$work/port-file" "$prefix/dosdevices/com35"
wine "$register" '\Device\Serial35' COM35 >/dev/null || fail "COM35 could not be registered"
wine "$hold" '\\.\COM35' "Z:${work//\//\\}\\held" &
holder=$!
for _ in $(seq 200); do [ -f "$work/held" ] && break; sleep 0.1; done
[ -f "$work/held" ] || fail "COM35 could not be held"
rc=0
out="$(cd "$folder" && wine tavimoro-cli.exe send "$settings_windows" --port COM35 2>&1)" || rc=$?
rm -f "$work/held"
wait "$holder" || fail "the holder failed"
echo "$out"
[ "$rc" = 3 ] || fail "a port held elsewhere gave exit code $rc"
grep -qF 'Another program is using \\.\COM35. Close that program and try again.' <<<"$out" ||
    fail "no word of the other program"
[ ! -s "$work/port-file" ] || fail "something was written to the held port"

echo "PASS"
