#!/usr/bin/env bash
# Checks the Windows installer as a dealer meets it, under Wine in a fresh prefix: it builds from the
# windows preset, installs silently into Program Files with a Start-menu shortcut and an uninstall entry,
# the installed tavimoro-cli.exe answers --version, the installed window opens on a virtual display, and a
# silent uninstall leaves nothing behind in Program Files, the Start menu or the registry but the user's
# configuration. Builds the installer with the windows-release preset (Qt for Windows from scripts/qt-windows.sh).
# Usage: installer-check.sh [INSTALLER.exe FILE-LIST-FOLDER]   (an installer made elsewhere, and its lists)
set -euo pipefail
given=()
[ $# -lt 2 ] || given=("$(realpath "$1")" "$(realpath "$2")")
cd "$(dirname "$0")/.."
started=$(date +%s)
fail() { echo "installer-check: FAIL: $*" >&2; exit 1; }
step() { echo "installer-check: $*"; }

bash scripts/deps.sh windows installer

if [ ${#given[@]} -eq 2 ]; then
    installer=${given[0]}
    lists=${given[1]}
else
    step "building the installer"
    bash scripts/qt-windows.sh >/dev/null
    cmake --preset windows-release >/dev/null
    cmake --build --preset windows-release --target installer >/dev/null
    installer=$(find build/windows-release -maxdepth 1 -name 'tavimoro-setup-*-win64.exe' | head -n1)
    [ -n "$installer" ] || fail "no installer was made"
    installer=$(realpath "$installer")
    lists=$(realpath build/windows-release/installer)
fi
step "built $(basename "$installer") ($(du -k "$installer" | cut -f1) KB), $(wc -l <"$lists/files.txt") files"

work=$(mktemp -d "${TMPDIR:-/tmp}/tavimoro-installer.XXXXXX")
xvfb_pid=""
cleanup() {
    WINEPREFIX="$work/prefix" wineserver -k 2>/dev/null || true
    [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
# winemenubuilder would copy the Start menu into the host desktop's menus.
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d" WINEARCH=win64
unset WAYLAND_DISPLAY
# A display of its own for the window (and for Wine's desktop process); Xvfb picks a free number and
# writes it once it accepts clients, as in cmake/wine-run.sh.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" </dev/null >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(cat "$work/display")"

step "a fresh Wine prefix"
wineboot -i >/dev/null 2>&1
wineserver -w
drive="$WINEPREFIX/drive_c"
program_files="$drive/Program Files/Tavimoro Setup Tool"
start_menu="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\TavimoroSetupTool'
# A user's configuration and settings file from an earlier version, which the uninstaller must leave alone.
roaming=$(find "$drive/users" -maxdepth 3 -type d -name Roaming ! -path '*/Public/*' | head -n1)
[ -n "$roaming" ] || fail "the prefix has no application-data folder"
config_dir="$roaming/Nelvo/SetupTool"
mkdir -p "$config_dir/Settings"
printf '[MISC]\r\nCPort=-1\r\nLayout=0\r\nLanguage=Deutsch\r\n' >"$config_dir/Tavimoro_SetupTool.ini"
printf '[DEVICE]\r\nSettings_ORDAK=0000000000000000000000000000000000000000000000\r\n' >"$config_dir/Settings/Shop.dat"
registry_before=$(cat "$WINEPREFIX"/*.reg | grep -ci tavimoro || true)

step "installing silently (/S)"
wine "$installer" /S
wineserver -w
[ -x "$program_files/tavimoro-setup.exe" ] || fail "tavimoro-setup.exe is not in Program Files"
expected=$(sort "$lists/files.txt")
actual=$(cd "$program_files" && find . -type f ! -name Uninstall.exe | sed 's|^\./||' | sort)
[ "$expected" = "$actual" ] || { diff <(echo "$expected") <(echo "$actual") >&2; fail "installed files differ from the staged ones"; }
step "installed $(wc -l <<<"$actual") files and Uninstall.exe into C:\\Program Files\\Tavimoro Setup Tool"
[ -f "$start_menu/Tavimoro Setup Tool.lnk" ] || fail "no Start-menu shortcut"
step "Start-menu shortcut: Tavimoro Setup Tool.lnk"
entry=$(wine reg query "$key" 2>/dev/null | tr -d '\r') || fail "no uninstall entry"
for value in 'DisplayName +REG_SZ +Tavimoro Setup Tool$' 'DisplayVersion +REG_SZ +[0-9]+\.[0-9]+\.[0-9]+$' \
    'Publisher +REG_SZ +Nelvo$' 'EstimatedSize +REG_DWORD +0x[0-9a-f]+$' \
    'UninstallString +REG_SZ +"C:\\Program Files\\Tavimoro Setup Tool\\Uninstall\.exe"$' \
    'DisplayIcon +REG_SZ +C:\\Program Files\\Tavimoro Setup Tool\\tavimoro-setup\.exe,0$'; do
    grep -Eq "^ +$value" <<<"$entry" || { echo "$entry" >&2; fail "the uninstall entry lacks $value"; }
done
step "uninstall entry: $(grep -E 'DisplayName|DisplayVersion|Publisher|EstimatedSize' <<<"$entry" | awk '{print $1 "=" $3}' | tr '\n' ' ')"

step "running the installed tavimoro-cli.exe --version"
version=$(wine "C:\\Program Files\\Tavimoro Setup Tool\\tavimoro-cli.exe" --version 2>/dev/null | tr -d '\r') ||
    fail "tavimoro-cli.exe --version failed"
grep -Eq '[0-9]+\.[0-9]+\.[0-9]+' <<<"$version" || fail "tavimoro-cli.exe --version printed '$version'"
step "tavimoro-cli.exe --version: $version"

step "starting the installed window"
(cd "$program_files" && exec wine "C:\\Program Files\\Tavimoro Setup Tool\\tavimoro-setup.exe" >"$work/window.log" 2>&1) &
window_pid=$!
shown=""
for _ in $(seq 60); do
    if xwininfo -root -tree 2>/dev/null | grep -q '"Tavimoro Setup Tool'; then shown=yes; break; fi
    kill -0 "$window_pid" 2>/dev/null || break
    sleep 1
done
[ -n "$shown" ] || { cat "$work/window.log" >&2; fail "the installed program showed no window within 60 s"; }
step "window shown: $(xwininfo -root -tree | grep -o '"Tavimoro Setup Tool[^"]*"' | head -n1)"
# A picture of it for whoever reads the log, when ImageMagick is there.
if [ -n "${TAVIMORO_INSTALLER_SHOT:-}" ] && command -v import >/dev/null; then
    sleep 2
    import -window root "$TAVIMORO_INSTALLER_SHOT" && step "screenshot: $TAVIMORO_INSTALLER_SHOT"
fi
# Closed as a user closes it, so it stores its configuration the usual way.
wine taskkill /im tavimoro-setup.exe >/dev/null 2>&1 || true
for _ in $(seq 20); do kill -0 "$window_pid" 2>/dev/null || break; sleep 0.5; done
kill "$window_pid" 2>/dev/null || true
wineserver -w

step "uninstalling silently (/S)"
wine "C:\\Program Files\\Tavimoro Setup Tool\\Uninstall.exe" /S
wineserver -w
left=()
[ ! -e "$program_files" ] || mapfile -t left < <(find "$program_files")
[ ! -e "$start_menu/Tavimoro Setup Tool.lnk" ] || left+=("$start_menu/Tavimoro Setup Tool.lnk")
wine reg query "$key" >/dev/null 2>&1 && left+=("registry: $key")
registry_after=$(cat "$WINEPREFIX"/*.reg | grep -ci tavimoro || true)
[ "$registry_after" -le "$registry_before" ] ||
    mapfile -t -O ${#left[@]} left < <(grep -i -h tavimoro "$WINEPREFIX"/*.reg | sed 's/^/registry: /')
[ ${#left[@]} -eq 0 ] || { printf '  left behind: %s\n' "${left[@]}" >&2; fail "the uninstaller left files or keys"; }
[ -s "$config_dir/Tavimoro_SetupTool.ini" ] || fail "the user's configuration is gone"
[ -s "$config_dir/Settings/Shop.dat" ] || fail "the user's settings file is gone"
step "nothing left in Program Files, the Start menu or the registry; the user's configuration and settings file stay"
step "passed in $(($(date +%s) - started)) s"
