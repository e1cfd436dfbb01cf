#!/usr/bin/env bash
# The Windows programs against the device simulator through a Wine COM port: COM33 in the prefix is a link
# onto the simulator's pseudo-terminal and is listed under HARDWARE\DEVICEMAP\SERIALCOMM.
# Usage: ComPortEndToEnd.sh WINE_RUN PREFIX PROGRAM_FOLDER REGISTER_COM_PORT_EXE HOST_DEVSIM HOST_CLI
# The frame the simulator logs for the Windows tool must equal the one the Linux tool sends for the same
# settings; the clock goes into the frame by the minute, so a pair straddling a minute is sent again.
# Not here: a port held by another program. Wine does not make a second opening of a COM port fail, as
# Windows does; the refusal's message is covered by serial_hint_tests.
set -euo pipefail
wine_run=$1 prefix=$2 folder=$3 register=$4 devsim=$5 host_cli=$6
work="$(mktemp -d)"
sim_pid=""
stop_simulator() {
    [ -z "$sim_pid" ] || { kill "$sim_pid" 2>/dev/null || true; wait "$sim_pid" 2>/dev/null || true; }
    sim_pid=""
}
cleanup() {
    stop_simulator
    rm -rf "$work" "$prefix/dosdevices/com33"
    "$wine_run" "$prefix" "$register" '\Device\Serial33' >/dev/null || true
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
wine() { "$wine_run" "$prefix" "$@"; }

settings="$work/dealer.dat"
printf '[DEVICE]\r\nSettings_ORDAK=003039000000083008000050FF9C968201001930010400\r\n' >"$settings"
settings_windows="Z:${settings//\//\\}"
overrides=(--set WheelSize1=2096 --set HRUpper=150 --set SpeedUnit=1)

# start_simulator REPLY: the simulator on a fresh pseudo-terminal, COM33 pointing at it.
start_simulator() {
    stop_simulator
    rm -rf "$work/tree" && mkdir -p "$work/tree"
    "$devsim" --tree "$work/tree" --reply "$1" >"$work/devsim.log" 2>&1 &
    sim_pid=$!
    for _ in $(seq 100); do grep -q '^serving ' "$work/devsim.log" && break; sleep 0.1; done
    pty="$(sed -n 's/^serving [^ ]* on \([^,]*\),.*/\1/p' "$work/devsim.log")"
    [ -c "$pty" ] || fail "the simulator did not start: $(cat "$work/devsim.log")"
    ln -sfn "$pty" "$prefix/dosdevices/com33"
    sysfs_root="$(sed -n 's/^TAVIMORO_SYSFS_ROOT=//p' "$work/devsim.log")"
    dev_root="$(sed -n 's/^TAVIMORO_DEV_ROOT=//p' "$work/devsim.log")"
}
frame_line() { sed -n "s/^frame $1: //p" "$work/devsim.log" | head -n1; }
wait_frame() { for _ in $(seq 50); do [ -n "$(frame_line "$1")" ] && return; sleep 0.1; done; }

wine "$register" '\Device\Serial33' COM33 >/dev/null || fail "COM33 could not be registered"
ports="$(wine "$folder/tavimoro-cli.exe" ports)"
echo "$ports"
grep -q '^COM33 ' <<<"$ports" || fail "COM33 is not listed"

# Acknowledged, and the same frame as the Linux tool's.
for attempt in 1 2; do
    start_simulator ack
    out="$(cd "$folder" && wine tavimoro-cli.exe send "$settings_windows" --port COM33 "${overrides[@]}")" ||
        fail "tavimoro-cli.exe send ended with $?: $out"
    echo "$out"
    grep -q ACK_OK <<<"$out" || fail "no ACK_OK"
    wait_frame 1
    TAVIMORO_SYSFS_ROOT="$sysfs_root" TAVIMORO_DEV_ROOT="$dev_root" XDG_CONFIG_HOME="$work" \
        "$host_cli" send "$settings" --port COM33 "${overrides[@]}" >"$work/linux.out" ||
        fail "the Linux tavimoro-cli send failed: $(cat "$work/linux.out")"
    wait_frame 2
    windows_frame="$(frame_line 1)" linux_frame="$(frame_line 2)"
    echo "Windows frame: $windows_frame"
    echo "Linux frame:   $linux_frame"
    [ -n "$windows_frame" ] || fail "the simulator logged no frame: $(cat "$work/devsim.log")"
    [ "$windows_frame" = "$linux_frame" ] && break
    [ "$attempt" = 2 ] && fail "the frames differ"
done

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
start_simulator ack
log="$work/devices é.log"
for run in 1 2; do
    out="$(cd "$folder" && wine tavimoro-cli.exe send - --port COM33 --log "Z:${log//\//\\}" <"$settings")" ||
        fail "send with --log ($run) ended with $?: $out"
done
cat "$log"
[ "$(wc -l <"$log")" = 2 ] || fail "the log holds $(wc -l <"$log") lines, not 2"
[ "$(grep -c '"outcome":"ACK_OK"' "$log")" = 2 ] || fail "the log does not record two ACK_OK"

# A silent device: not acknowledged.
start_simulator silent
rc=0
out="$(cd "$folder" && wine tavimoro-cli.exe send "$settings_windows" --port COM33)" || rc=$?
echo "$out"
[ "$rc" = 1 ] || fail "a silent device gave exit code $rc"
grep -q ACK_ERROR <<<"$out" || fail "no ACK_ERROR from a silent device"

echo "PASS"
