#!/usr/bin/env bash
# Runs the project's entry points as people run them and checks what they say and do.
# usage: entry_points_test.sh demo <source root>
#        entry_points_test.sh test-binary <source root> <a test binary with a browser test>
set -uo pipefail

group="$1"
root="$2"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL [$group]: $*" >&2
    failures=$((failures + 1))
}

case "$group" in
demo)
    # scripts/demo checks for a display before it installs, builds or starts anything. The build here goes to a
    # folder of its own, and a cmake that only notes it ran stands in for the real one: a demo that goes past
    # the check gets no further than the build.
    mkdir -p "$work/bin"
    printf '#!/bin/sh\ntouch "%s/built"\nexit 3\n' "$work" >"$work/bin/cmake"
    chmod +x "$work/bin/cmake"
    # case: environment | the console needs a display and says so
    cases=(
        "none|yes"
        "DISPLAY=:7|no"
        "WAYLAND_DISPLAY=wayland-0|no"
        "QT_QPA_PLATFORM=offscreen|no"
        "QT_QPA_PLATFORM=xcb|yes"
        "QT_QPA_PLATFORM=xcb WAYLAND_DISPLAY=wayland-0|yes"
        "QT_QPA_PLATFORM=wayland DISPLAY=:7|yes"
    )
    for c in "${cases[@]}"; do
        setting="${c%%|*}"
        refused="${c##*|}"
        rm -f "$work/built"
        extra=()
        # shellcheck disable=SC2206
        [ "$setting" != none ] && extra=($setting)
        env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM PATH="$work/bin:$PATH" \
            TORNAVEL_BUILD_DIR="$work/build" TORNAVEL_DEMO_DIR="$work/demo" "${extra[@]}" \
            "$root/scripts/demo" >"$work/out" 2>"$work/err" </dev/null
        status=$?
        if [ "$refused" = yes ]; then
            [ "$status" -eq 1 ] || fail "$setting: exit status $status, not 1"
            [ ! -s "$work/out" ] || fail "$setting: printed on standard output: $(cat "$work/out")"
            [ "$(wc -l <"$work/err")" -eq 1 ] || fail "$setting: not one line: $(cat "$work/err")"
            grep -q 'needs a display' "$work/err" || fail "$setting: does not say a display is needed: $(cat "$work/err")"
            grep -qF 'xvfb-run -a -s "-screen 0 1280x1024x24" scripts/demo' "$work/err" ||
                fail "$setting: does not give the README's xvfb-run command: $(cat "$work/err")"
            grep -qF 'xvfb-run -a -s "-screen 0 1280x1024x24" scripts/demo' "$root/README.md" ||
                fail "the README no longer gives that command"
            [ ! -e "$work/built" ] || fail "$setting: went on to build"
            ls "$work"/core* >/dev/null 2>&1 && fail "$setting: left a core dump"
        else
            [ -e "$work/built" ] || fail "$setting: stopped before the build: $(cat "$work/err")"
        fi
    done
    ;;
test-binary)
    # A test binary started on its own (as an IDE or a person does): no QT_QPA_PLATFORM, no sandbox setting, no
    # TORNAVEL_TEST. Its browser tests pass, as root too, and listing its tests (CTest's discovery step) needs
    # no window system, even one that cannot be reached.
    binary="$3"
    cd "$work" || exit 1
    if ! env -u QT_QPA_PLATFORM -u QTWEBENGINE_DISABLE_SANDBOX -u TORNAVEL_TEST \
        "$binary" --gtest_filter='WebBrowser.ShowsAWindows1252PageAndAsksBeforeItsOwnLoad' >"$work/out" 2>&1; then
        fail "a browser test run on its own failed:"
        tail -20 "$work/out" >&2
    fi
    grep -q '\[  PASSED  \] 1 test' "$work/out" || fail "the browser test did not run"
    if ! env -u DISPLAY -u WAYLAND_DISPLAY -u QTWEBENGINE_DISABLE_SANDBOX -u TORNAVEL_TEST QT_QPA_PLATFORM=xcb \
        "$binary" --gtest_list_tests >"$work/list" 2>"$work/err"; then
        fail "listing the tests failed without a window system: $(tail -3 "$work/err")"
    fi
    grep -q '^WebBrowser\.$' "$work/list" || fail "the list lacks the WebBrowser tests: $(head -5 "$work/list")"
    ;;
*)
    echo "usage: entry_points_test.sh demo|test-binary <source root> [test binary]" >&2
    exit 2
    ;;
esac

[ "$failures" -eq 0 ] || exit 1
echo "entry points [$group]: all checks passed"
