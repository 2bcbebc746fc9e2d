#!/bin/sh
# Builds the Debian package from the build into a temporary folder and checks it.
# Usage: package_test.sh BUILD_DIR SOURCE_DIR
set -eu
build=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cpack --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" || {
  cat "$work/cpack.log" >&2
  exit 1
}
"$source/scripts/check-package" "$work"/udderfall_*.deb
