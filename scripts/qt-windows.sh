#!/usr/bin/env bash
# Installs Qt for Windows (mingw-w64, posix threads) for the windows preset and prints its folder.
# The folder lives outside the checkout and carries the Qt version and the hash of cmake/qt-windows-options.txt:
#   ${TAVIMORO_QT_CACHE:-/var/cache/tavimoro}/qt-<version>-mingw64-posix-<hash>
# Present: nothing to do. Otherwise it unpacks ../shared/qt-windows/ beside the checkout when that tarball's
# checksum verifies and cmake/qt-windows-seeds.txt lists it for these options; otherwise (or with
# TAVIMORO_QT_FROM_SOURCE=1) it builds Debian's source package qt6-base with the options, host tools from
# Debian's qt6-base-dev-tools of the same version.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
options_file="$root/cmake/qt-windows-options.txt"
cache="${TAVIMORO_QT_CACHE:-/var/cache/tavimoro}"

option_lines() { grep -v -e '^#' -e '^$' "$options_file"; }
field() { option_lines | awk -v k="$1" '$1 == k { print $2 }'; }
hash="$(option_lines | sha256sum | cut -c1-12)"
version="$(field qt-version)"
prefix="$cache/qt-$version-mingw64-posix-$hash"
log() { echo "qt-windows.sh: $*" >&2; }

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
if [ ! -f "$prefix/.complete" ]; then
    $sudo mkdir -p "$cache"
    $sudo chown "$(id -u):$(id -g)" "$cache"
fi
# A second run waits for the first instead of building alongside it.
exec 8>"$cache/.qt-$hash.lock"
flock 8

seed_tarball() {
    local dir="$root/../shared/qt-windows" tarball sum
    tarball="$dir/qt-$version-mingw64-posix.tar.xz"
    [ -f "$tarball" ] && [ -f "$dir/SHA256SUMS" ] || return 1
    if ! (cd "$dir" && sha256sum --quiet -c SHA256SUMS); then
        log "$tarball does not match its SHA256SUMS; not using it"
        return 1
    fi
    sum="$(awk -v f="$(basename "$tarball")" '$2 == f || $2 == "*" f { print $1 }' "$dir/SHA256SUMS")"
    if ! grep -qx "$hash $sum" "$root/cmake/qt-windows-seeds.txt"; then
        log "$tarball was not built with these options (not in cmake/qt-windows-seeds.txt); building instead"
        return 1
    fi
    echo "$tarball"
}

install_from_seed() {
    local stage="$prefix.stage"
    rm -rf "$stage" && mkdir -p "$stage"
    tar -xJf "$1" -C "$stage"
    mv "$stage/qt-$version-mingw64-posix" "$prefix"
    rm -rf "$stage"
}

ensure_source_entry() {
    apt-get indextargets --format '$(CREATED_BY) $(SUITE)' 2>/dev/null | grep -q '^Sources bookworm$' && return
    log "adding a deb-src entry for bookworm"
    printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: bookworm\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' |
        $sudo tee /etc/apt/sources.list.d/tavimoro-qt-source.sources >/dev/null
    $sudo apt-get update -qq
}

build_from_source() {
    local work src toolchain map opts=()
    bash "$root/scripts/deps.sh" windows
    ensure_source_entry
    work="$(mktemp -d "$cache/qt-build.XXXXXX")"
    chmod 755 "$work" # apt downloads as its own user
    trap 'rm -rf "$work"' EXIT
    cd "$work"
    # apt checks the downloaded files against the archive's signed index.
    apt-get source --download-only -qq "$(field source-package)" >/dev/null
    tar -xJf qt6-base_*.orig.tar.xz
    src="$work/qtbase-everywhere-src-$version"
    mkdir -p "$work/install$prefix/lib/cmake"
    # Kept in the tree: Qt's own qt.toolchain.cmake refers to it.
    toolchain="$work/install$prefix/lib/cmake/mingw-w64-posix-toolchain.cmake"
    cat >"$toolchain" <<'TC'
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
TC
    mapfile -t opts < <(option_lines | grep '^-D')
    # Source paths compiled into the libraries (assertions) are relative, so the tree does not depend on $work.
    map="-ffile-prefix-map=$src=qtbase -ffile-prefix-map=$work/build=build"
    cmake -G Ninja -S "$src" -B build -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_C_FLAGS="$map" -DCMAKE_CXX_FLAGS="$map" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DCMAKE_INSTALL_PREFIX="$prefix" "${opts[@]}" >build.log
    cmake --build build --parallel >>build.log
    DESTDIR="$work/install" cmake --install build >>build.log
    mv "$work/install$prefix" "$prefix"
}

if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi
rm -rf "$prefix"
start=$SECONDS
if [ "${TAVIMORO_QT_FROM_SOURCE:-0}" != 1 ] && tarball="$(seed_tarball)"; then
    log "unpacking $tarball into $prefix"
    install_from_seed "$tarball"
else
    log "building Qt $version for Windows from Debian's source package into $prefix (about 1,000 steps)"
    build_from_source
fi
option_lines >"$prefix/.complete"
log "done in $(((SECONDS - start) / 60)) min $(((SECONDS - start) % 60)) s"
echo "$prefix"
