#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Two package builds from different folders give the same bytes: the package of the build under
# test, and the package of a second build of the same sources copied to another folder (the build
# folder at the same place within it, with the same build type; only the programs, not the tests).
# Both take their time stamps from the same SOURCE_DATE_EPOCH, the one the first build was
# configured with (the last commit's). On a difference, says which files differ.
# Usage: reproducible_test.sh <source dir> <build dir>
set -euo pipefail
SOURCE=$(cd "$1" && pwd)
BUILD=$(cd "$2" && pwd)
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

[[ $BUILD == "$SOURCE"/* ]] || fail "the build folder $BUILD is not inside the sources $SOURCE"
relative=${BUILD#"$SOURCE"/}
cached() { sed -n "s/^$1:[A-Z]*=//p" "$BUILD/CMakeCache.txt"; }
SOURCE_DATE_EPOCH=$(sed -n 's/^set(CPACK_SOURCE_DATE_EPOCH "\(.*\)")$/\1/p' "$BUILD/CPackConfig.cmake")
[ -n "$SOURCE_DATE_EPOCH" ] || fail "$BUILD/CPackConfig.cmake sets no CPACK_SOURCE_DATE_EPOCH"
export SOURCE_DATE_EPOCH

# The sources as they are, committed or not, without what git ignores (build folders).
copy="$WORK/elsewhere/animdemo-copy"
mkdir -p "$copy"
git -C "$SOURCE" ls-files -z --cached --others --exclude-standard |
  (cd "$SOURCE" && xargs -0 cp -a --parents --target-directory="$copy" 2>/dev/null || true)
[ -f "$copy/CMakeLists.txt" ] || fail "could not copy the sources"

echo "a second build in $copy/$relative"
cmake -S "$copy" -B "$copy/$relative" -G "$(cached CMAKE_GENERATOR)" -DCMAKE_BUILD_TYPE="$(cached CMAKE_BUILD_TYPE)" \
  -DANIMDEMO_TESTS=OFF >"$WORK/configure.log" 2>&1 || { cat "$WORK/configure.log"; fail "configure"; }
cmake --build "$copy/$relative" >"$WORK/build.log" 2>&1 || { tail -50 "$WORK/build.log"; fail "build"; }

for name in first second; do
  [ $name = first ] && from=$BUILD || from="$copy/$relative"
  cpack -G DEB --config "$from/CPackConfig.cmake" -B "$WORK/$name" >"$WORK/cpack-$name.log" 2>&1 ||
    { cat "$WORK/cpack-$name.log"; fail "cpack $name"; }
done
first=$(echo "$WORK"/first/*.deb)
second=$(echo "$WORK"/second/*.deb)
sha256sum "$first" "$second" | sed "s|$WORK/||"
if ! cmp -s "$first" "$second"; then
  for name in first second; do
    mkdir "$WORK/x-$name"
    (cd "$WORK/x-$name" && ar x "$WORK/$name"/*.deb && mkdir data control && tar -xf data.tar.* -C data &&
      tar -xf control.tar.* -C control && tar -tvf data.tar.* >listing)
  done
  diff -r "$WORK/x-first" "$WORK/x-second" || true
  fail "the two packages differ"
fi
echo "PASS: $(stat -c %s "$first") bytes, the same from $SOURCE and $copy"
