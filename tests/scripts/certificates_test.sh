# The harness's certificates are made again when they are missing or about to expire,
# kept while they are good, and their keys are readable by this user only.
set -euo pipefail
repo=$1
source "$repo/scripts/lib/certs.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
certs=$work/certs

fingerprint() { openssl x509 -in "$certs/$1.crt" -noout -fingerprint -sha256; }
fail() { echo "certificates: $*" >&2; exit 1; }

brindle_ensure_certs "$certs"
for name in ca server other-host; do
    [ "$(stat -c %a "$certs/$name.key")" = 600 ] || fail "$name.key is not private"
    [ "$(stat -c %a "$certs/$name.crt")" = 644 ] || fail "$name.crt is not readable"
done
[ "$(stat -c %a "$certs/server.pem")" = 600 ] || fail "server.pem holds the key and is not private"
openssl verify -CAfile "$certs/ca.crt" "$certs/server.crt" > /dev/null || fail "server.crt is not signed by the CA"

kept=$(fingerprint server)
brindle_ensure_certs "$certs"
[ "$(fingerprint server)" = "$kept" ] || fail "a fresh set was made again"

# A set that expires within a day is replaced by one good for weeks.
brindle_make_certs "$certs" 1
near=$(fingerprint server)
brindle_ensure_certs "$certs"
[ "$(fingerprint server)" != "$near" ] || fail "a set near expiry was kept"
openssl x509 -in "$certs/ca.crt" -noout -checkend $((20 * 86400)) > /dev/null || fail "the new CA is short-lived"
openssl verify -CAfile "$certs/ca.crt" "$certs/server.crt" > /dev/null || fail "the new set does not match"

# One missing certificate brings a whole new set, CA included.
ca=$(fingerprint ca)
rm "$certs/other-host.crt"
brindle_ensure_certs "$certs"
[ -f "$certs/other-host.crt" ] && [ "$(fingerprint ca)" != "$ca" ] || fail "a missing certificate was not made again"

# A set made with readable keys is mended in place.
chmod 644 "$certs/server.key"
brindle_ensure_certs "$certs"
[ "$(stat -c %a "$certs/server.key")" = 600 ] || fail "an old readable key was left readable"
echo "certificates: ok"
