#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need; does nothing when all are there.
# Usage: scripts/deps.sh [build|run|test|fuzz|package|windows|installer|bench]...
set -euo pipefail

build=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev libudev-dev libfontconfig-dev)
# Qt's own texts (file dialogs, message-box buttons) in the window's language; the window tests check them.
# The Wayland test runs the window under a headless weston on Qt's wayland platform; the X11 keyboard test under
# an Xvfb, typed into with xdotool; the placement test under an Xvfb with openbox as its window manager.
run=(libqt6widgets6 libqt6gui6 qt6-qpa-plugins qt6-wayland qt6-translations-l10n)
test=(libgtest-dev googletest qt6-translations-l10n weston qt6-wayland xvfb xdotool openbox)
fuzz=(clang libclang-rt-dev)
# Building the .deb (dpkg-shlibdeps computes its dependencies), checking its desktop files and the package.
package=(dpkg-dev file desktop-file-utils appstream lintian)
# Cross build for Windows, tests run under Wine on a virtual display; googletest is built from source. Qt for
# Windows takes its host tools (moc, uic, rcc) from Debian's Qt of the same version, the programs' folder Qt's
# translations from qt6-translations-l10n; the end-to-end tests build the simulator with the host compiler.
# The start-up and idle benchmarks: a display server, window polling (the start-up's map watcher is built
# against Xlib), peak memory and the program compared.
bench=(xvfb xdotool libx11-dev time cutecom)
windows=(cmake ninja-build g++ g++-mingw-w64-x86-64-posix wine wine64 googletest qt6-base-dev qt6-base-dev-tools
    qt6-translations-l10n xvfb xauth)
# The Windows installer: NSIS packs it; its check shows the installed window on a virtual display.
installer=(nsis xvfb x11-utils)

wanted=()
for group in "${@:-build}"; do
    case "$group" in
        build) wanted+=("${build[@]}") ;;
        run) wanted+=("${build[@]}" "${run[@]}") ;;
        test) wanted+=("${build[@]}" "${test[@]}") ;;
        fuzz) wanted+=("${build[@]}" "${fuzz[@]}") ;;
        package) wanted+=("${build[@]}" "${run[@]}" "${package[@]}") ;;
        windows) wanted+=("${windows[@]}") ;;
        installer) wanted+=("${windows[@]}" "${installer[@]}") ;;
        bench) wanted+=("${bench[@]}") ;;
        *) echo "deps.sh: unknown group '$group'" >&2; exit 2 ;;
    esac
done

missing=()
for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
