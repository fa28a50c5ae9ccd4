#!/usr/bin/env bash
# Checks a built Debian package of Tessaro as a fresh machine would meet it:
# unpacked with dpkg -x into an empty folder, every installed file in place,
# the desktop entry and the metainfo validated and agreeing with each other,
# every library the programs link named by the package's dependencies, and
# the installed programs started: tessaro-script runs a script to the
# program's end, tessaro starts on the offscreen platform and refuses in one
# line without a display. Nothing here can hang: the window program is
# ended by a timeout.
#   packaging/check_package.sh PACKAGE.deb
set -euo pipefail
cd "$(dirname "$0")/.."
repo="$(pwd)"

deb="$(realpath "$1")"
app_id=org.tessaro.tessaro
root="$(mktemp -d)"
work="$(mktemp -d)"
trap 'rm -rf "$root" "$work"' EXIT

fail() {
  echo "package check: $*" >&2
  exit 1
}

dpkg -x "$deb" "$root"
bin="$root/usr/bin"
tones="$root/usr/lib/tessaro/plugins/libtessaro-tones.so"
desktop="$root/usr/share/applications/$app_id.desktop"
metainfo="$root/usr/share/metainfo/$app_id.metainfo.xml"
icons="$root/usr/share/icons/hicolor"

# ---- lintian, Debian's own check of a package: no error
lintian --fail-on error --tag-display-limit 0 "$deb" 2> >(grep -v 'running with root privileges' >&2) ||
  fail "lintian found errors in $(basename "$deb")"

# ---- The files, the icon sizes
doc="$root/usr/share/doc/tessaro"
for f in "$bin/tessaro" "$bin/tessaro-script" "$tones" "$desktop" "$metainfo" "$icons/scalable/apps/$app_id.svg" \
         "$doc/copyright" "$doc/changelog.gz" "$root/usr/share/man/man1/tessaro.1.gz" \
         "$root/usr/share/man/man1/tessaro-script.1.gz" "$root/usr/share/tessaro/DAX_____.001"; do
  [ -f "$f" ] || fail "missing ${f#"$root"}"
done
for size in 16 24 32 48 64 128 256; do
  png="$icons/${size}x${size}/apps/$app_id.png"
  [ -f "$png" ] || fail "missing ${png#"$root"}"
  file -b "$png" | grep -q "^PNG image data, $size x $size," || fail "${png#"$root"} is not a $size x $size PNG: $(file -b "$png")"
done

grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$' "$doc/copyright" ||
  fail "the copyright file is not machine-readable"
maintainer="$(dpkg-deb -f "$deb" Maintainer)"
[[ "$maintainer" =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] || fail "the maintainer has no name and address: $maintainer"
# The installed sample is a fund the program loads.
printf 'file %s\nclick 150 340\ndump sample.json\n' "$root/usr/share/tessaro/DAX_____.001" >"$work/sample.txt"
(cd "$work" && "$bin/tessaro-script" sample.txt >sample.out 2>&1) || fail "tessaro-script on the sample failed"
grep -q '"lead_name": *"DAX' "$work/sample.json" || fail "the sample fund did not load: $(cat "$work/sample.out")"
# The README's first steps, walked by the installed driver on a copy of the
# installed sample: every screenshot they show is taken.
mkdir "$work/first-steps"
cp "$root/usr/share/tessaro/DAX_____.001" "$work/first-steps/"
(cd "$work/first-steps" && "$bin/tessaro-script" "$repo/packaging/first_steps.txt" >out.txt 2>&1) ||
  fail "the first steps failed: $(tail -3 "$work/first-steps/out.txt")"
for shot in load-control prices main; do
  [ -s "$work/first-steps/first-steps-$shot.png" ] || fail "the first steps took no first-steps-$shot.png"
done

# ---- The validators, and the entry and metainfo naming what is installed
desktop-file-validate "$desktop"
appstreamcli validate --no-net "$metainfo"
exec_name="$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")"
icon_name="$(sed -n 's/^Icon=//p' "$desktop")"
[ -x "$bin/$exec_name" ] || fail "the desktop entry starts '$exec_name', which is not installed"
[ "$icon_name" = "$app_id" ] || fail "the desktop entry's icon '$icon_name' is not the installed $app_id"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
  fail "the metainfo does not launch $app_id.desktop"
grep -q '<summary xml:lang="de">' "$metainfo" || fail "the metainfo has no German summary"

# ---- Dependencies: the package of every library a program links directly
# is among the package's dependencies (the libraries' own dependencies
# follow from those packages).
depends="$(dpkg-deb -f "$deb" Depends)"
# The package names alone, one a line, without versions or alternatives.
depends_names="$(tr ',|' '\n\n' <<<"$depends" | sed 's/^ *//; s/[ (].*//')"
depends_on() { grep -qxF "$1" <<<"$depends_names"; }
for dep in fonts-dejavu-core qt6-translations-l10n; do
  depends_on "$dep" || fail "Depends lacks $dep: $depends"
done
package_of() {
  local path="$1" candidate
  for candidate in "$path" "$(realpath "$path")" "${path#/usr}" "/usr$path"; do
    dpkg-query -S "$candidate" 2>/dev/null | head -1 | cut -d: -f1 && return 0
  done
  return 1
}
# The tone library, which the program loads at its first tone, counts as
# one of them: Qt Multimedia comes in with it.
for file in "$bin/tessaro" "$bin/tessaro-script" "$tones"; do
  program="$(basename "$file")"
  while read -r lib; do
    path="$(ldd "$file" | awk -v lib="$lib" '$1 == lib { print $3 }')"
    [ -n "$path" ] || fail "$program: $lib is not found"
    pkg="$(package_of "$path")" || fail "$program: no Debian package holds $path"
    depends_on "$pkg" || fail "$program links $lib of $pkg, which Depends lacks: $depends"
  done < <(readelf -d "$file" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
done
depends_on libqt6multimedia6 || fail "Depends lacks libqt6multimedia6 for the tones: $depends"

# ---- The installed programs, started
(cd "$work" && "$bin/tessaro-script" "$repo/tests/scripts/start_to_end.txt" >script.out 2>script.err) ||
  fail "installed tessaro-script failed: $(cat "$work/script.err")"
[ "$(tail -1 "$work/script.out")" = END ] || fail "installed tessaro-script did not reach the program's end: $(tail -3 "$work/script.out")"
[ -s "$work/start_screen.png" ] || fail "installed tessaro-script saved no shot"

# The window program waits for input: still running when the timeout ends it.
rc=0
(cd "$work" && QT_QPA_PLATFORM=offscreen timeout 5 "$bin/tessaro" >tessaro.out 2>&1) || rc=$?
[ "$rc" -eq 124 ] || fail "installed tessaro ended by itself ($rc) on the offscreen platform: $(cat "$work/tessaro.out")"

rc=0
(cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 20 "$bin/tessaro" >refusal.out 2>refusal.err) || rc=$?
[ "$rc" -eq 1 ] || fail "installed tessaro without a display: exit $rc instead of 1: $(cat "$work/refusal.err")"
grep -q "needs a graphical session (X11 or Wayland)" "$work/refusal.err" ||
  fail "installed tessaro without a display did not say so: $(cat "$work/refusal.err")"

echo "package check: $(basename "$deb") passed"
