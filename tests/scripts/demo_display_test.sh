# Without a display the demo says so at once, before it sets up or builds anything.
set -uo pipefail
repo=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

env -u DISPLAY -u WAYLAND_DISPLAY BRINDLE_BUILD_DIR="$work/build" "$repo/scripts/demo" \
    > "$work/out" 2> "$work/err"
code=$?
[ $code = 1 ] || { echo "demo without a display exited with $code" >&2; cat "$work/out" "$work/err" >&2; exit 1; }
grep -q 'no display' "$work/err" || { cat "$work/err" >&2; exit 1; }
[ ! -e "$work/build" ] || { echo "demo without a display configured a build first" >&2; exit 1; }
[ ! -s "$work/out" ] || { echo "demo without a display did other work first:" >&2; cat "$work/out" >&2; exit 1; }
echo "demo without a display: ok"
