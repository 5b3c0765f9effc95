# The one configuration that the tests and the demo share, so that running one after
# the other builds nothing twice. Source it; brindle_build BUILD_DIR [CMAKE_ARGS...]
# configures BUILD_DIR (warnings as errors, a test build) and builds everything in it.

brindle_build() {
    local build=$1 repo
    shift
    repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
    mkdir -p "$build"
    cmake -S "$repo" -B "$build" -G Ninja -DBRINDLE_WERROR=ON -DBRINDLE_TEST_BUILD=ON "$@" \
        > "$build/configure.log" 2>&1 || { cat "$build/configure.log" >&2; return 1; }
    cmake --build "$build" --parallel "$(nproc)"
}
