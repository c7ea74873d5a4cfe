#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What a packager ships, checked as a desktop, a software centre and a distribution read it: the
# installed tree passes desktop-file-validate and appstreamcli (validate and compose; warnings
# count as failures), every icon is the size its folder claims, each manual page names every option
# its program's --help names; the Debian package built from the same tree carries exactly those
# files, the project's version and dependencies read off the libraries, binaries stripped and
# hardened (hardening-check), and lintian --pedantic finds no error or warning and no other tag than
# those the README explains.
# Nothing is installed on this machine: the tree is staged and the package only read.
# Usage: package_test.sh <build dir> <application id> <curves id> <version> <README>
set -euo pipefail
BUILD=$1
APP_ID=$2
CURVES_ID=$3
VERSION=$4
README=$5
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
# Programs are run without a display and without the developer's Qt settings.
clean_run() { env -u DISPLAY -u WAYLAND_DISPLAY $(env | sed -n 's/^\(QT_[^=]*\)=.*/-u \1/p') "$@"; }

echo "the installed tree"
DESTDIR="$WORK/stage" cmake --install "$BUILD" --prefix /usr >/dev/null
STAGE="$WORK/stage/usr"
# --no-net: this checks the files, not whether the project's web pages are up.
appstreamcli validate-tree --no-net --strict --pedantic --explain "$WORK/stage" || fail "appstreamcli validate-tree"
appstreamcli validate --no-net --strict --pedantic "$STAGE/share/metainfo/$APP_ID.metainfo.xml" ||
  fail "appstreamcli validate"

for id in "$APP_ID" "$CURVES_ID"; do
  entry="$STAGE/share/applications/$id.desktop"
  desktop-file-validate "$entry" || fail "desktop-file-validate $id"
  main_categories=$(grep '^Categories=' "$entry" | tr ';=' '\n\n' |
    grep -cxE 'AudioVideo|Audio|Video|Development|Education|Game|Graphics|Network|Office|Science|Settings|System|Utility' || true)
  [ "$main_categories" -eq 1 ] || fail "$id: the desktop entry has $main_categories main categories, not one"
  grep -qx "Icon=$id" "$entry" || fail "$id: the desktop entry names another icon"
  program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
  [ -x "$STAGE/bin/$program" ] || fail "$id: the desktop entry starts $program, which is not installed"
  grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$STAGE/share/metainfo/$APP_ID.metainfo.xml" ||
    fail "the metainfo does not name $id.desktop as a launchable"
  for size in 16 24 32 48 64 128 256; do
    icon="$STAGE/share/icons/hicolor/${size}x${size}/apps/$id.png"
    [ -f "$icon" ] || fail "$id: no ${size} px icon"
    file -b "$icon" | grep -q "PNG image data, $size x $size," || fail "$id: the ${size} px icon is $(file -b "$icon")"
  done
  svg="$STAGE/share/icons/hicolor/scalable/apps/$id.svg"
  file -b "$svg" | grep -q "SVG" || fail "$id: the scalable icon is $(file -b "$svg")"
done
cmp -s "$STAGE/share/icons/hicolor/48x48/apps/$APP_ID.png" "$STAGE/share/icons/hicolor/48x48/apps/$CURVES_ID.png" &&
  fail "both programs have the same icon"

echo "the software centre's view (appstreamcli compose)"
appstreamcli compose --no-net --no-color --origin=animdemo --result-root="$WORK/compose" \
  --hints-dir="$WORK/hints" "$WORK/stage" >"$WORK/compose.log" 2>&1 || { cat "$WORK/compose.log"; fail "appstreamcli compose"; }
cat "$WORK/compose.log"
# Its report lists every hint as "E:", "W:" or "I:" (error, warning, information); pedantic ones too.
if grep -qE '^\s*[EWIP]: ' "$WORK/compose.log"; then fail "appstreamcli compose has hints"; fi
catalog=$(find "$WORK/compose" -name animdemo.xml.gz)
zcat "$catalog" | grep -q "<id>$APP_ID</id>" || fail "appstreamcli compose left the component out"
# Its report: the hint definitions, then after "---" each unit with its hints, "Hints: []" for none.
hints=$(sed -n '/^---$/,$p' "$WORK/hints/animdemo.hints.yaml")
grep -q 'Hints: \[\]' <<<"$hints" && ! grep -E '^ *Hints:' <<<"$hints" | grep -qv 'Hints: \[\]' ||
  { echo "$hints"; fail "appstreamcli compose has hints"; }

echo "the manual pages"
for program in animdemo animdemo-curves; do
  page="$STAGE/share/man/man1/$program.1.gz"
  [ -f "$page" ] || fail "no manual page for $program"
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man warns about $program.1: $warnings"
  text=$(zcat "$page" | sed 's/\\-/-/g')
  for option in $(clean_run "$STAGE/bin/$program" --help | grep -oE -- '--[a-z][a-z-]*' | sort -u); do
    grep -qF -- "$option" <<<"$text" || fail "$program.1 does not name $option, which $program --help names"
  done
done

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
# The SVG drawing is written by our own paint device: the Qt SVG module is linked by nothing.
[[ ", $depends," != *", libqt6svg6"[\ ,]* ]] || fail "Depends names libqt6svg6, the Qt SVG module, which nothing uses"
[ -n "$(dpkg-deb -f "$deb" Maintainer)" ] || fail "no maintainer"
[ -n "$(dpkg-deb -f "$deb" Description)" ] || fail "no description"

(cd "$WORK/stage" && find . -type f | sort) >"$WORK/staged"
dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sort >"$WORK/packaged"
diff -u "$WORK/staged" "$WORK/packaged" || fail "the package does not hold exactly the installed files"

mkdir "$WORK/unpacked"
dpkg-deb -x "$deb" "$WORK/unpacked"
for program in animdemo animdemo-curves; do
  binary="$WORK/unpacked/usr/bin/$program"
  file -b "$binary" | grep -q ', stripped' || fail "the packaged $program is not stripped: $(file -b "$binary")"
  # Control flow protection (IBT/SHSTK) is not among Debian 12's flags, and its C start-up files lack
  # it, so no program there can have it.
  hardening-check --nocfprotection "$binary" || fail "hardening-check $program"
  [ "$(clean_run "$binary" --version)" = "$program $VERSION" ] || fail "$program --version: $(clean_run "$binary" --version)"
  echo "$program: $(stat -c %s "$binary") bytes stripped"
done

echo "lintian --pedantic"
lintian --pedantic --info --display-info --color never "$deb" >"$WORK/lintian.log" 2>&1 || true
cat "$WORK/lintian.log"
grep -qE '^[EW]: ' "$WORK/lintian.log" && fail "lintian reports an error or a warning"
grep -qE '^[A-Z]: ' "$WORK/lintian.log" && grep -vE '^N: ' "$WORK/lintian.log" | grep -oE '^[IPXO]: [^ ]+: [^ ]+' |
  awk '{ print $3 }' | sort -u | while read -r tag; do
    grep -qF "\`$tag\`" "$README" || fail "lintian reports $tag, which the README does not explain"
  done
echo "package $(stat -c %s "$deb") bytes, installed $(dpkg-deb -f "$deb" Installed-Size) KiB, sha256 $(sha256sum "$deb" | cut -c1-64)"
echo "PASS"
