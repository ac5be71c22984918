#!/usr/bin/env bash
# The installed program as a package lays it out: an install into a temporary
# root holds exactly the expected files (program, holiday file, desktop entry,
# metainfo, icons, manual page); the desktop entry and the metainfo pass their
# validators; the manual page renders; and the installed program finds its
# holiday file in the installed data folder, with no build folder beside it.
set -euo pipefail

bin=${MARVOLIN_BINARY:?MARVOLIN_BINARY is not set}
build=$(dirname "$bin")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
problem() { echo "FAIL: $*"; fail=1; }

DESTDIR="$work/root" cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1 ||
    { cat "$work/install.log"; exit 1; }

id=jp.dornwerk.Marvolin
expected="$work/expected.txt"
{
    echo usr/bin/marvolin
    echo usr/share/applications/$id.desktop
    echo usr/share/icons/hicolor/scalable/apps/$id.svg
    for s in 16 22 24 32 48 64 128 256; do echo usr/share/icons/hicolor/${s}x${s}/apps/$id.png; done
    echo usr/share/man/man1/marvolin.1
    echo usr/share/marvolin/MarvolinJapanCalendar.ini
    echo usr/share/metainfo/$id.metainfo.xml
} | sort >"$expected"
(cd "$work/root" && find . -type f | sed 's|^\./||' | sort) >"$work/found.txt"
diff -u "$expected" "$work/found.txt" || problem "the installed files differ from the expected layout"

desktop-file-validate "$work/root/usr/share/applications/$id.desktop" || problem "desktop-file-validate"
grep -qx "Icon=$id" "$work/root/usr/share/applications/$id.desktop" || problem "the desktop entry names another icon"
appstreamcli validate --no-net "$work/root/usr/share/metainfo/$id.metainfo.xml" >"$work/as.log" 2>&1 ||
    { cat "$work/as.log"; problem "appstreamcli validate"; }

MANWIDTH=80 man --warnings -l "$work/root/usr/share/man/man1/marvolin.1" >"$work/man.txt" 2>"$work/man.err" ||
    problem "man -l failed"
grep -q "MARVOLIN(1)" "$work/man.txt" || problem "the manual page does not render"
[ -s "$work/man.err" ] && problem "man warns: $(cat "$work/man.err")"
# Every option of --help is in the manual page.
for opt in $("$bin" --help | grep -o -- '--[a-z-]*' | sort -u); do
    grep -qF -- "$opt" "$work/man.txt" || problem "the manual page lacks $opt"
done

# Run from another folder, the installed program reads the installed holiday file.
installed="$work/root/usr/bin/marvolin"
(cd "$work" && "$installed" --profile "$work/profile" --day 2026-05-04) >"$work/day.txt" 2>&1 || true
grep -q "みどりの日" "$work/day.txt" || problem "the installed program did not find its holiday file:
$(cat "$work/day.txt")"

[ $fail -eq 0 ] && echo "install layout: ok"
exit $fail
