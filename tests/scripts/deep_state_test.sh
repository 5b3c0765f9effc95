# The servers start when their state lives in a folder far deeper than a unix socket's
# path may be, as the demo's does in a deeply placed checkout.
set -uo pipefail
repo=$1
build=$2
source "$repo/scripts/lib/test-env.sh"
work=$(mktemp -d)
trap 'brindle_env_stop; rm -rf "$work"' EXIT
state=$work/a-checkout-placed-deep-in-the-tree/of-someone-who/keeps-projects/in-long-folders/build/demo
[ ${#state} -gt 108 ] || { echo "the state path is not deep enough" >&2; exit 1; }

brindle_env_start "$build" "$state" || { echo "the servers did not start" >&2; exit 1; }
dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.ListNames \
    > /dev/null || { echo "the session bus does not answer" >&2; exit 1; }
if grep -q "File name too long" "$state/dovecot/dovecot.log" "$state/dovecot/dovecot.out" 2>/dev/null; then
    echo "Dovecot could not make its sockets" >&2
    exit 1
fi
echo "deep state folder: ok"
