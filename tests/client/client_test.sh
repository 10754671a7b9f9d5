#!/usr/bin/env bash
# Runs CaravexWS3.jar as a real process, the way the console's batch files run it, and checks what it
# stores and prints byte for byte.
# usage: client_test.sh <java> <jar> <source root> upload|orders|transmitted|bad-command-lines|unreachable
set -uo pipefail

java="$1"
jar="$2"
root="$3"
group="$4"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export TORNAVEL_PLATFORM_DIR="$work/plataforma"
account=(EMP:112010001 US:admin PW:kw8053 SRV:http://caravex.local/ws)
fixtures="$root/tests/fixtures/platform"

failures=0
fail() {
    echo "FAIL [$group]: $*" >&2
    failures=$((failures + 1))
}

client() { "$java" -jar "$jar" "$@"; }
fetch() { client OP:1 "${account[@]}" "TA:$1" "FO:$2"; }
upload() { client OP:2 "AR:$1" "${account[@]:0:3}" "TA:$2" "${account[3]}"; }

# expect_bytes <file> <printf format> <what>: the file holds exactly these bytes.
expect_bytes() {
    # shellcheck disable=SC2059
    printf "$2" >"$work/expected"
    if ! cmp -s "$1" "$work/expected"; then
        fail "$3"
        echo "got:" >&2 && od -c "$1" | head -20 >&2
        echo "expected:" >&2 && od -c "$work/expected" | head -20 >&2
    fi
}

# The fetch form of a stored table: every field ended by a TAB, every line by CR LF.
fetched_form() { sed 's/\r$/\t\r/' "$1"; }

case "$group" in
upload)
    mkdir -p "$TORNAVEL_PLATFORM_DIR"
    # The console writes PRODUCTOS.txt, the batch file names productos.txt: the names must meet.
    printf 'A1\tCaf\xe9 molido\t1\r\nB2\t\t2\nC3\tx\t3' >"$work/PRODUCTOS.txt"
    upload "$work/productos.txt" PRODUCTOS || fail "upload exited non-zero"
    fetch PRODUCTOS CSV >"$work/out" || fail "fetch exited non-zero"
    expect_bytes "$work/out" 'A1\tCaf\xe9 molido\t1\t\r\nB2\t\t2\t\r\nC3\tx\t3\t\r\n' \
        "uploaded rows come back unchanged, Windows-1252, CR LF"

    printf 'Z9\tnuevo\t5\r\n' >"$work/PRODUCTOS.txt"
    upload "$work/PRODUCTOS.txt" productos || fail "second upload exited non-zero"
    fetch PRODUCTOS CSV1 >"$work/out"
    expect_bytes "$work/out" 'CAMPO1\tCAMPO2\tCAMPO3\t\r\nZ9\tnuevo\t5\t\r\n' "a second upload replaces the table"

    rm "$work/PRODUCTOS.txt"
    upload "$work/PRODUCTOS.txt" PRODUCTOS 2>/dev/null && fail "upload of a missing file succeeded"
    fetch PRODUCTOS CSV >"$work/out"
    expect_bytes "$work/out" 'Z9\tnuevo\t5\t\r\n' "a failed upload keeps the stored table"
    ;;

orders)
    # The demo's layout: the jar in the exchange folder, its platform in "plataforma" beside it, and the
    # three fetch lines of LeePedidos.cmd run by the shell with their redirections.
    unset TORNAVEL_PLATFORM_DIR
    ex="$work/CARAVEX/"
    mkdir -p "$ex"
    cp "$jar" "${ex}CaravexWS3.jar"
    "$root/scripts/seed-platform" "${ex}plataforma" || fail "seed-platform exited non-zero"
    E="${account[0]#EMP:}" U="${account[1]#US:}" P="${account[2]#PW:}" S="${account[3]#SRV:}"
    PATH="$(dirname "$java"):$PATH" sh -c "
java -jar ${ex}CaravexWS3.jar OP:1 EMP:$E US:$U PW:$P SRV:$S TA:PEDIDOS FO:CSV1> ${ex}PEDIDOS5.txt
java -jar ${ex}CaravexWS3.jar OP:1 EMP:$E US:$U PW:$P SRV:$S TA:PEDIDOS FO:CSV> ${ex}PEDIDOS.txt
java -jar ${ex}CaravexWS3.jar OP:1 EMP:$E US:$U PW:$P SRV:$S TA:PEDIDOSITEMS FO:CSV> ${ex}PEDIDOSITEMS.txt
" || fail "the fetch lines failed"

    fetched_form "$fixtures/PEDIDOS.txt" >"$work/headers"
    fetched_form "$fixtures/PEDIDOSITEMS.txt" >"$work/items"
    cmp -s "${ex}PEDIDOS.txt" "$work/headers" || fail "FO:CSV headers differ from the seeded orders"
    cmp -s "${ex}PEDIDOSITEMS.txt" "$work/items" || fail "FO:CSV items differ from the seeded items"
    names='NROPEDIDO\tIDDISPOSITIVO\tIDVENDEDOR\tIDCLIENTE\tIDLISTA\tIDDEPOSITO\tIDCONDVENTA\tIDTIPOVISITA\t'
    names+='IMPORTE\tFECHA\tLATITUD\tLONGITUD\tCANTITEMS\tCOMENTARIO\tFECHAENVIO\tVERSION\t\r\n'
    # shellcheck disable=SC2059
    head -n 1 "${ex}PEDIDOS5.txt" | cmp -s - <(printf "$names") || fail "FO:CSV1 does not begin with the column names"
    tail -n +2 "${ex}PEDIDOS5.txt" | cmp -s - "$work/headers" || fail "FO:CSV1 rows differ from FO:CSV"

    # What the console's line reader needs: 16 TAB-ended header fields and 8 item fields per line, no field
    # with a comma or a quote (the reader would split or strip them), CR LF ends, Windows-1252 text.
    LC_ALL=C awk -F'\t' 'NF != 17 || /[,"'"'"']/ || !/\r$/ { print FILENAME ": " FNR; bad = 1 } END { exit bad }' \
        "${ex}PEDIDOS.txt" >&2 || fail "a header line is not 16 clean TAB-ended fields"
    LC_ALL=C awk -F'\t' 'NF != 9 || /[,"'"'"']/ || !/\r$/ { print FILENAME ": " FNR; bad = 1 } END { exit bad }' \
        "${ex}PEDIDOSITEMS.txt" >&2 || fail "an item line is not 8 clean TAB-ended fields"
    LC_ALL=C grep -q $'\xd1' "${ex}PEDIDOS.txt" || fail "the Windows-1252 letter of the sample comment is missing"
    ;;

transmitted)
    "$root/scripts/seed-platform" "$TORNAVEL_PLATFORM_DIR" || fail "seed-platform exited non-zero"
    client OP:3 "${account[@]}" || fail "OP:3 exited non-zero"
    fetch PEDIDOS CSV >"$work/out"
    [ -s "$work/out" ] && fail "orders marked transmitted are fetched again"
    fetch PEDIDOSITEMS CSV >"$work/out"
    [ -s "$work/out" ] && fail "items of orders marked transmitted are fetched again"

    # An order that reaches the platform after the marking is fetched; the marked ones stay out.
    late='100300\tPDA01\t1\t0001\t0001\t1\t1\t1\t10.00\t2024-11-08 19:00:00\t0\t0\t1\t\t2024-11-08 19:03:00\t3.2'
    # shellcheck disable=SC2059
    { cat "$fixtures/PEDIDOS.txt" && printf "$late\r\n"; } >"$work/up.txt"
    upload "$work/up.txt" PEDIDOS || fail "upload of the order table exited non-zero"
    fetch PEDIDOS CSV >"$work/out"
    expect_bytes "$work/out" "$late\t\r\n" "only the order that arrived after the marking is fetched"

    "$root/scripts/seed-platform" "$TORNAVEL_PLATFORM_DIR" || fail "seed-platform exited non-zero"
    fetch PEDIDOS CSV >"$work/out"
    fetched_form "$fixtures/PEDIDOS.txt" | cmp -s - "$work/out" || fail "seeding again does not bring the orders back"
    ;;

bad-command-lines)
    # Each bad line exits non-zero with a message on standard error, prints nothing and stores nothing.
    printf 'A1\tx\r\n' >"$work/up.txt"
    bad() {
        local what="$1"
        shift
        client "$@" >"$work/out" 2>"$work/err"
        local rc=$?
        [ $rc -ne 0 ] || fail "$what: exit code 0"
        grep -q 'CaravexWS3: ' "$work/err" || fail "$what: no message on standard error"
        [ -s "$work/out" ] && fail "$what: printed on standard output"
    }
    bad "no arguments"
    bad "unknown operation" OP:9 "${account[@]}"
    bad "no operation" "${account[@]}"
    bad "OP:1 without FO:" OP:1 "${account[@]}" TA:PEDIDOS
    bad "OP:1 without TA:" OP:1 "${account[@]}" FO:CSV
    bad "OP:1 unknown table" OP:1 "${account[@]}" TA:CLIENTES FO:CSV
    bad "OP:1 unknown form" OP:1 "${account[@]}" TA:PEDIDOS FO:XML
    bad "OP:1 table name with a path" OP:1 "${account[@]}" TA:../PEDIDOS FO:CSV
    bad "OP:2 missing upload file" OP:2 "AR:$work/none.txt" "${account[@]}" TA:PRODUCTOS
    bad "OP:2 without TA:" OP:2 "AR:$work/up.txt" "${account[@]}"
    bad "OP:2 without US:" OP:2 "AR:$work/up.txt" EMP:1 PW:x TA:PRODUCTOS SRV:x
    bad "OP:3 without PW:" OP:3 EMP:1 US:admin SRV:x
    bad "OP:3 empty EMP:" OP:3 EMP: US:admin PW:x SRV:x
    bad "unknown tag" OP:3 "${account[@]}" XX:1
    bad "tag given twice" OP:3 "${account[@]}" US:other
    bad "untagged argument" OP:3 "${account[@]}" extra
    [ -e "$TORNAVEL_PLATFORM_DIR" ] && fail "a bad command line created the platform folder"
    ;;

unreachable)
    # A platform folder that is not there is a platform that cannot be reached: every operation fails with a
    # message naming it, prints nothing, and neither the folder nor anything in it is created.
    printf 'A1\tx\r\n' >"$work/up.txt"
    for operation in "OP:1 ${account[*]} TA:PEDIDOS FO:CSV" "OP:1 ${account[*]} TA:PEDIDOSITEMS FO:CSV1" \
        "OP:2 AR:$work/up.txt ${account[*]:0:3} TA:PRODUCTOS ${account[3]}" "OP:3 ${account[*]}"; do
        # shellcheck disable=SC2086
        client $operation >"$work/out" 2>"$work/err"
        rc=$?
        [ $rc -ne 0 ] || fail "$operation: exit code 0 without a platform"
        grep -q "CaravexWS3: platform not reachable: no folder $TORNAVEL_PLATFORM_DIR" "$work/err" ||
            fail "$operation: the message does not name the platform folder: $(cat "$work/err")"
        [ -s "$work/out" ] && fail "$operation: printed on standard output"
    done
    [ -e "$TORNAVEL_PLATFORM_DIR" ] && fail "an operation created the platform folder"
    ;;

*)
    fail "unknown test group"
    ;;
esac

[ "$failures" -eq 0 ]
