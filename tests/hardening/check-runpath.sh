#!/bin/sh
# Every program and shared object built in the tree: its RPATH and RUNPATH may
# name only absolute folders or folders relative to $ORIGIN. An empty entry
# (as in "dir:" or "a::b") or a relative one is read by the loader as the
# current folder or below it, where anyone who chooses the starting folder can
# put a library of the same name.
# usage: check-runpath.sh BUILD_DIR REQUIRED_FILE...
#   each REQUIRED_FILE must be among the files checked and carry a RUNPATH,
#   so that the check cannot pass by finding nothing.
set -eu
build_dir=$1
shift
failures=0
checked=$(mktemp)
trap 'rm -f "$checked"' EXIT

find "$build_dir" -type f \( -perm -u+x -o -name '*.so' -o -name '*.so.*' \) \
    ! -path '*/CMakeFiles/*' | sort >"$checked"
while IFS= read -r file; do
    # ELF files only: the magic bytes 0x7f 'E' 'L' 'F'.
    [ "$(head -c 4 "$file" | od -An -c | tr -d ' ')" = '177ELF' ] || continue
    readelf -d "$file" 2>/dev/null | sed -n 's/.*(\(RPATH\|RUNPATH\)).*\[\(.*\)\]$/\1 \2/p' |
        while read -r kind value; do
            # Entries are separated by colons; a leading, trailing or doubled
            # colon is an empty entry.
            rest="$value:"
            while [ -n "$rest" ]; do
                entry=${rest%%:*}
                rest=${rest#*:}
                case $entry in
                /* | '$ORIGIN' | '$ORIGIN/'*) ;;
                *)
                    echo "$file: $kind [$value] has the entry '$entry', which is not absolute"
                    exit 1
                    ;;
                esac
            done
        done || failures=$((failures + 1))
done <"$checked"

for required in "$@"; do
    if ! grep -qxF "$required" "$checked"; then
        echo "$required: not found among the built files"
        failures=$((failures + 1))
    elif ! readelf -d "$required" | grep -q '(RUNPATH)'; then
        echo "$required: has no RUNPATH, so the check above did not see one"
        failures=$((failures + 1))
    fi
done
[ "$failures" -eq 0 ] && echo "every RUNPATH and RPATH under $build_dir names absolute folders only"
exit $((failures != 0))
