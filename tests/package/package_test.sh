#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What a packager ships, checked as a desktop and a software centre read it: the installed tree
# passes desktop-file-validate and appstreamcli (warnings count as failures), every icon is the
# size its folder claims, and the Debian package built from the same tree carries exactly those
# files, a stripped binary, the project's version and dependencies read off the libraries.
# Nothing is installed on this machine: the tree is staged and the package only read.
# Usage: package_test.sh <build dir> <application id> <version>
set -euo pipefail
BUILD=$1
APP_ID=$2
VERSION=$3
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

echo "the installed tree"
DESTDIR="$WORK/stage" cmake --install "$BUILD" --prefix /usr >/dev/null
STAGE="$WORK/stage/usr"
desktop-file-validate "$STAGE/share/applications/$APP_ID.desktop" || fail "desktop-file-validate"
# --no-net: this checks the files, not whether the project's web pages are up.
appstreamcli validate-tree --no-net --strict --pedantic --explain "$WORK/stage" || fail "appstreamcli validate-tree"
appstreamcli validate --no-net --strict --pedantic "$STAGE/share/metainfo/$APP_ID.metainfo.xml" ||
  fail "appstreamcli validate"

main_categories=$(grep '^Categories=' "$STAGE/share/applications/$APP_ID.desktop" | tr ';=' '\n\n' |
  grep -cxE 'AudioVideo|Audio|Video|Development|Education|Game|Graphics|Network|Office|Science|Settings|System|Utility' || true)
[ "$main_categories" -eq 1 ] || fail "the desktop entry has $main_categories main categories, not one"
grep -qx "Icon=$APP_ID" "$STAGE/share/applications/$APP_ID.desktop" || fail "the desktop entry names another icon"

for size in 16 24 32 48 64 128 256; do
  icon="$STAGE/share/icons/hicolor/${size}x${size}/apps/$APP_ID.png"
  [ -f "$icon" ] || fail "no ${size} px icon"
  file -b "$icon" | grep -q "PNG image data, $size x $size," || fail "the ${size} px icon is $(file -b "$icon")"
done
svg="$STAGE/share/icons/hicolor/scalable/apps/$APP_ID.svg"
file -b "$svg" | grep -q "SVG" || fail "the scalable icon is $(file -b "$svg")"

echo "the Debian package"
cpack -G DEB --config "$BUILD/CPackConfig.cmake" -B "$WORK/package" >"$WORK/cpack.log" 2>&1 ||
  { cat "$WORK/cpack.log"; fail "cpack"; }
debs=("$WORK/package"/*.deb)
[ ${#debs[@]} -eq 1 ] || fail "expected one package, got ${debs[*]}"
deb=${debs[0]}
[ "$(dpkg-deb -f "$deb" Package)" = animdemo ] || fail "package name $(dpkg-deb -f "$deb" Package)"
[ "$(dpkg-deb -f "$deb" Version)" = "$VERSION" ] || fail "package version $(dpkg-deb -f "$deb" Version), not $VERSION"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for library in libqt6widgets6 libqt6gui6 libqt6core6 libstdc++6 libc6; do
  [[ ", $depends" == *", $library "* ]] || fail "Depends does not name $library"
done
[ -n "$(dpkg-deb -f "$deb" Maintainer)" ] || fail "no maintainer"
[ -n "$(dpkg-deb -f "$deb" Description)" ] || fail "no description"

(cd "$WORK/stage" && find . -type f | sort) >"$WORK/staged"
dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sort >"$WORK/packaged"
diff -u "$WORK/staged" "$WORK/packaged" || fail "the package does not hold exactly the installed files"

mkdir "$WORK/unpacked"
dpkg-deb -x "$deb" "$WORK/unpacked"
binary="$WORK/unpacked/usr/bin/animdemo"
file -b "$binary" | grep -q ', stripped' || fail "the packaged binary is not stripped: $(file -b "$binary")"
echo "package $(stat -c %s "$deb") bytes, binary $(stat -c %s "$binary") bytes stripped"
echo "PASS"
