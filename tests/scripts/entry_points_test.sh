#!/usr/bin/env bash
# Runs the project's entry points as people run them and checks what they say and do.
# usage: entry_points_test.sh demo <source root>
#        entry_points_test.sh setup <source root>
#        entry_points_test.sh test-binary <source root> <a test binary with a browser test>
# A test never installs packages: where an entry point would reach the package tools, stand-ins take their
# place that only note the call.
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
    # scripts/demo checks for a display before it installs, builds or starts anything. It runs here from a copy
    # of the scripts folder whose setup only notes that it ran; the build goes to a folder of its own, and a
    # cmake that only notes it ran stands in for the real one: a demo that goes past the check runs the setup
    # and gets no further than the build.
    mkdir -p "$work/bin" "$work/root/scripts"
    cp "$root/scripts/demo" "$root/scripts/build" "$work/root/scripts/"
    printf '#!/bin/sh\ntouch "%s/setup-ran"\n' "$work" >"$work/root/scripts/setup"
    printf '#!/bin/sh\ntouch "%s/built"\nexit 3\n' "$work" >"$work/bin/cmake"
    for tool in dpkg-query apt-get sudo; do
        printf '#!/bin/sh\necho "%s $*" >>"%s/package-calls"\nexit 1\n' "$tool" "$work" >"$work/bin/$tool"
    done
    chmod +x "$work/bin/"* "$work/root/scripts/"*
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
        rm -f "$work/built" "$work/setup-ran" "$work/package-calls"
        extra=()
        # shellcheck disable=SC2206
        [ "$setting" != none ] && extra=($setting)
        env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM PATH="$work/bin:$PATH" \
            TORNAVEL_BUILD_DIR="$work/build" TORNAVEL_DEMO_DIR="$work/demo" "${extra[@]}" \
            "$work/root/scripts/demo" >"$work/out" 2>"$work/err" </dev/null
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
            [ ! -e "$work/setup-ran" ] || fail "$setting: went on to the setup"
            [ ! -e "$work/built" ] || fail "$setting: went on to build"
            ls "$work"/core* >/dev/null 2>&1 && fail "$setting: left a core dump"
        else
            [ -e "$work/setup-ran" ] || fail "$setting: did not run the setup: $(cat "$work/err")"
            [ -e "$work/built" ] || fail "$setting: stopped before the build: $(cat "$work/err")"
        fi
        [ ! -e "$work/package-calls" ] || fail "$setting: reached the package tools: $(cat "$work/package-calls")"
    done
    ;;
setup)
    # scripts/setup with stand-ins for the package tools: dpkg-query reports the packages of $installed (every
    # one when it is "all") as installed, id -u gives $uid, and apt-get and sudo only note their arguments.
    mkdir -p "$work/bin"
    cat >"$work/bin/dpkg-query" <<'STUB'
#!/bin/sh
for p; do :; done # the package: the last argument
if [ "$installed" = all ] || printf '%s\n' $installed | grep -qx "$p"; then
    printf 'install ok installed'
fi
STUB
    printf '#!/bin/sh\necho "$uid"\n' >"$work/bin/id"
    printf '#!/bin/sh\necho "sudo $*" >>"%s/calls"\n"$@"\n' "$work" >"$work/bin/sudo"
    printf '#!/bin/sh\necho "apt-get $*" >>"%s/calls"\n' "$work" >"$work/bin/apt-get"
    chmod +x "$work/bin/"*
    every="$(sed -n '/^packages=(/,/^)/p' "$root/scripts/setup" | sed '1d;$d' | xargs)"
    but_two="$(echo "$every" | tr ' ' '\n' | grep -vx 'cmake\|xauth' | xargs)"
    install='apt-get install -y -q --no-install-recommends cmake xauth'
    # case: installed | uid | said on standard output | the calls, one per line ("" for none)
    cases=(
        "all|1000||"
        "$but_two|0|scripts/setup: installing cmake xauth|apt-get update -q
$install"
        "$but_two|1000|scripts/setup: installing cmake xauth|sudo apt-get update -q
apt-get update -q
sudo ${install}
$install"
    )
    for c in "${cases[@]}"; do
        installed="${c%%|*}" rest="${c#*|}"
        uid="${rest%%|*}" rest="${rest#*|}"
        said="${rest%%|*}" calls="${rest#*|}"
        rm -f "$work/calls"
        PATH="$work/bin:$PATH" installed="$installed" uid="$uid" "$root/scripts/setup" >"$work/out" 2>"$work/err"
        status=$?
        name="uid $uid, $(echo "$installed" | wc -w) of $(echo "$every" | wc -w) packages installed"
        [ "$status" -eq 0 ] || fail "$name: exit status $status: $(cat "$work/err")"
        [ "$(cat "$work/out")" = "$said" ] || fail "$name: said \"$(cat "$work/out")\", not \"$said\""
        [ "$(cat "$work/calls" 2>/dev/null)" = "$calls" ] || fail "$name: ran \"$(cat "$work/calls" 2>/dev/null)\""
    done
    [ "$(echo "$every" | wc -w)" -gt 2 ] || fail "the package list was not read from scripts/setup"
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
    echo "usage: entry_points_test.sh demo|setup|test-binary <source root> [test binary]" >&2
    exit 2
    ;;
esac

[ "$failures" -eq 0 ] || exit 1
echo "entry points [$group]: all checks passed"
