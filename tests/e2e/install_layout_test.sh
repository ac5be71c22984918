#!/usr/bin/env bash
# The installed program as a package lays it out: an install into a temporary
# root holds exactly the expected files (program, media module, holiday file,
# desktop entry, metainfo, icons, manual page, wake helper); the desktop entry and the
# metainfo pass their validators; the manual page renders; the installed
# program finds its holiday file in the installed data folder and its media
# module in the installed module folder, with no build folder beside it; and
# without the module it runs on silently and says so once.
set -euo pipefail

bin=${MARVOLIN_BINARY:?MARVOLIN_BINARY is not set}
src=${MARVOLIN_SOURCE_DIR:?MARVOLIN_SOURCE_DIR is not set}
# shellcheck source=../../tools/test_services.sh
source "$src/tools/test_services.sh"
# shellcheck source=sound_watch.sh
source "$src/tests/e2e/sound_watch.sh"
build=$(dirname "$bin")
work=$(mktemp -d)
own_services=0
clock_pid=""
cleanup() {
    stop_stream_watch
    if [ -n "$clock_pid" ]; then
        kill -9 "$clock_pid" 2>/dev/null
        wait "$clock_pid" 2>/dev/null
    fi
    stop_private_sound_server
    rm -rf "$work"
    [ "$own_services" = 1 ] && stop_test_services
    return 0
}
trap cleanup EXIT
fail=0
problem() { echo "FAIL: $*"; fail=1; }

DESTDIR="$work/root" cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1 ||
    { cat "$work/install.log"; exit 1; }

id=jp.dornwerk.Marvolin
libdir=$(sed -n 's/^CMAKE_INSTALL_LIBDIR:PATH=//p' "$build/CMakeCache.txt")
module=usr/${libdir:-lib}/marvolin/marvolin-media.so
expected="$work/expected.txt"
{
    echo usr/bin/marvolin
    echo "$module"
    echo usr/libexec/marvolin/marvolin-wake
    echo usr/share/applications/$id.desktop
    echo usr/share/dbus-1/interfaces/${id}1.xml
    echo usr/share/dbus-1/services/$id.service
    echo usr/share/icons/hicolor/scalable/apps/$id.svg
    for s in 16 22 24 32 48 64 128 256; do echo usr/share/icons/hicolor/${s}x${s}/apps/$id.png; done
    echo usr/share/man/man1/marvolin.1
    echo usr/share/man/ja/man1/marvolin.1
    echo usr/share/marvolin/MarvolinJapanCalendar.ini
    echo usr/share/metainfo/$id.metainfo.xml
} | sort >"$expected"
(cd "$work/root" && find . -type f | sed 's|^\./||' | sort) >"$work/found.txt"
diff -u "$expected" "$work/found.txt" || problem "the installed files differ from the expected layout"

desktop-file-validate "$work/root/usr/share/applications/$id.desktop" || problem "desktop-file-validate"
grep -qx "Icon=$id" "$work/root/usr/share/applications/$id.desktop" || problem "the desktop entry names another icon"
grep -qx "Exec=/usr/bin/marvolin" "$work/root/usr/share/dbus-1/services/$id.service" ||
    problem "the bus service file does not start the installed program: $(cat "$work/root/usr/share/dbus-1/services/$id.service")"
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
# The Japanese page renders too, and so does the Japanese --help; both name
# every option of the English --help.
LANG=ja_JP.UTF-8 MANWIDTH=80 man --warnings -l "$work/root/usr/share/man/ja/man1/marvolin.1" >"$work/man.ja.txt" \
    2>"$work/man.ja.err" || problem "man -l failed on the Japanese page"
grep -q "ファイル" "$work/man.ja.txt" || problem "the Japanese manual page does not render"
[ -s "$work/man.ja.err" ] && problem "man warns on the Japanese page: $(cat "$work/man.ja.err")"
LANG=ja_JP.UTF-8 LC_ALL= LC_MESSAGES= "$bin" --help >"$work/help.ja.txt"
grep -q "^使い方: marvolin" "$work/help.ja.txt" || problem "--help under ja_JP is not Japanese"
for opt in $("$bin" --help | grep -o -- '--[a-z-]*' | sort -u); do
    grep -qF -- "$opt" "$work/man.ja.txt" || problem "the Japanese manual page lacks $opt"
    grep -qF -- "$opt" "$work/help.ja.txt" || problem "the Japanese --help lacks $opt"
done

# Run from another folder, the installed program reads the installed holiday file.
installed="$work/root/usr/bin/marvolin"
(cd "$work" && "$installed" --profile "$work/profile" --day 2026-05-04) >"$work/day.txt" 2>&1 || true
grep -q "みどりの日" "$work/day.txt" || problem "the installed program did not find its holiday file:
$(cat "$work/day.txt")"

# A user's installed program finds the wake helper in the installed helper
# folder: through it the computer can be woken once the helper has its file
# capability (as the package's postinst gives it), and the reason names it
# where it has none.
chmod 755 "$work" && mkdir -p "$work/home" && chown 65534:65534 "$work/home"
helper="$work/root/usr/libexec/marvolin/marvolin-wake"
wake_way() {
    setpriv --reuid=65534 --regid=65534 --clear-groups env HOME="$work/home" \
        timeout 60 "$installed" --profile "$work/home/profile" --wake-status 2>&1 | sed -n 3p
}
way=$(wake_way)
[[ "$way" == "cannot: "*"$helper"* ]] || problem "the installed helper without its capability: '$way'"
if setcap cap_wake_alarm+ep "$helper" 2>/dev/null; then
    getcap "$helper" | grep -q "cap_wake_alarm=ep" || problem "getcap: $(getcap "$helper")"
    [ "$(wake_way)" = helper ] || problem "the installed helper is not used: '$(wake_way)'"
fi

# The installed clock plays its start-up sound through the installed media
# module, into a sound server of this test's own; with the module gone it
# starts all the same, plays nothing and says once why. The service helpers
# expect commands that fail without ending the script.
set +e
if [ -z "${DISPLAY:-}" ] || [ -z "${MARVOLIN_TEST_RUNTIME:-}" ]; then
    start_test_services
    own_services=1
fi
private_sound_server "$work/sound" || { echo "FAIL: no private sound server"; exit 1; }
timeout 30 sox -n -r 44100 -c 2 "$work/start.wav" synth 0.5 sine 660 vol 0.3 2>/dev/null || problem "sox could not make a sound"
{
    printf 'Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\Dornwerk\\Marvolin]\r\n'
    printf '"FuncWav1"="%s"\r\n' "$work/start.wav"
} >"$work/start.reg"
module_messages() { grep -c "the media module" "$1" || true; }
# start_installed_clock NAME: starts the installed clock on a profile of its
# own with the start-up sound set; its output goes to $work/NAME.log.
start_installed_clock() {
    timeout 60 "$installed" --profile "$work/$1" --import-registry "$work/start.reg" >/dev/null || problem "import failed"
    watch_streams "$work/$1.streams" || problem "the stream watch did not start"
    (cd "$work" && exec "$installed" --profile "$work/$1") >"$work/$1.log" 2>&1 &
    clock_pid=$!
}
# end_installed_clock NAME: ends it as the desktop would; it must end cleanly.
end_installed_clock() {
    local i status=timeout
    kill -0 "$clock_pid" 2>/dev/null || problem "$1: the clock ended early: $(cat "$work/$1.log")"
    kill -TERM "$clock_pid" 2>/dev/null
    for i in $(seq 300); do
        if ! kill -0 "$clock_pid" 2>/dev/null; then
            wait "$clock_pid" && status=0 || status=$?
            break
        fi
        sleep 0.1
    done
    [ "$status" = 0 ] || problem "$1: the clock ended with $status"
    clock_pid=""
    stop_stream_watch
}

start_installed_clock with_module
wait_sounds "$work/with_module.streams" 1 60 || problem "the installed clock played no start-up sound: $(cat "$work/with_module.log")"
end_installed_clock with_module
[ "$(module_messages "$work/with_module.log")" = 0 ] || problem "the installed clock did not use its module: $(cat "$work/with_module.log")"

rm "$work/root/$module"
start_installed_clock without_module
for _ in $(seq 600); do
    [ "$(module_messages "$work/without_module.log")" -gt 0 ] && break
    kill -0 "$clock_pid" 2>/dev/null || break
    sleep 0.1
done
# A moment for a second message or a late sound, which must not come.
sleep 1
end_installed_clock without_module
[ "$(module_messages "$work/without_module.log")" = 1 ] ||
    problem "without its module the clock should say so once: $(cat "$work/without_module.log")"
[ "$(sound_starts "$work/without_module.streams" | wc -l)" = 0 ] || problem "a sound played without the module"

[ $fail -eq 0 ] && echo "install layout: ok"
exit $fail
