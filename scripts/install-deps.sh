#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need. Packages already installed are
# skipped, so a second run costs one dpkg query.
set -euo pipefail

PACKAGES=(
    build-essential cmake ninja-build pkg-config
    libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
    nlohmann-json3-dev libsqlite3-dev libicu-dev libcurl4-openssl-dev
    libonnx-dev libprotobuf-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    libhunspell-dev hunspell-ru hunspell-en-us hunspell-de-de hunspell-id hunspell-pt-br
    xvfb xauth
    # The fuzz build (make fuzz): clang with libFuzzer and its sanitizer runtimes.
    clang-14 libclang-rt-14-dev
)

missing=()
for package in "${PACKAGES[@]}"; do
    status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
    [ "$status" = "installed" ] || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
as_root=()
if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "error: not root and sudo is missing; install: ${missing[*]}" >&2; exit 1; }
    as_root=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
# An image without package lists (or with stale ones) cannot resolve anything: refresh first.
if [ -z "$(find /var/lib/apt/lists -maxdepth 1 -name '*Packages*' -print -quit 2>/dev/null)" ]; then
    "${as_root[@]}" apt-get update -qq
fi
if ! "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null; then
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
fi
