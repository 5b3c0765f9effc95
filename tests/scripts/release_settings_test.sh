# A release build talks to the web API over HTTPS only and trusts no extra CA unless
# one is given.
set -euo pipefail
repo=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

configure() {
    local dir=$1
    shift
    cmake -S "$repo" -B "$work/$dir" -G Ninja -DBRINDLE_BUILD_TESTS=OFF "$@" > "$work/$dir.log" 2>&1
}

index=0
for base in http://api.brindle.test ftp://api.brindle.test api.brindle.test https://; do
    index=$((index + 1))
    if configure "refused-$index" -DCMAKE_BUILD_TYPE=Release "-DBRINDLE_API_BASE_URL=$base"; then
        echo "a release build accepted the API base $base" >&2
        exit 1
    fi
    grep -q 'BRINDLE_API_BASE_URL must be an https:// address' "$work/refused-$index.log" \
        || { cat "$work/refused-$index.log" >&2; exit 1; }
done

configure release -DCMAKE_BUILD_TYPE=Release -DBRINDLE_API_BASE_URL=HTTPS://api.brindle.test \
    || { cat "$work/release.log" >&2; exit 1; }
grep -qxF 'inline constexpr char kExtraCaFile[] = "";' "$work/release/generated/build_config.h" \
    || { echo "a release build trusts an extra CA by default" >&2; exit 1; }
grep -qxF '#define BRINDLE_TEST_BUILD 0' "$work/release/generated/build_config.h"

# A build for development and tests may point anywhere and trusts the demo's CA.
configure dev -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRINDLE_API_BASE_URL=http://127.0.0.1:8080 \
    || { cat "$work/dev.log" >&2; exit 1; }
grep -qxF "inline constexpr char kExtraCaFile[] = \"$work/dev/demo/certs/ca.crt\";" \
    "$work/dev/generated/build_config.h"
echo "release settings: ok"
