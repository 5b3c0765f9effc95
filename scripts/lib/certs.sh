# Generates the test CA and the server certificates the loopback servers present.
# A second certificate for another host name lets tests prove that host names are checked.

BRINDLE_CERT_NAMES=(ca server other-host)

# brindle_make_certs DIR [DAYS]: a new CA and server certificates, valid for DAYS (30).
brindle_make_certs() {
    local dir=$1 days=${2:-30}
    mkdir -p "$dir"
    (
        cd "$dir" || exit 1
        # The keys are for this user only, whatever the umask.
        umask 077
        local ec=(-newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes)
        openssl req -x509 "${ec[@]}" -keyout ca.key -out ca.crt -days "$days" \
            -subj "/CN=Brindle Test CA" \
            -addext "basicConstraints=critical,CA:TRUE" \
            -addext "keyUsage=critical,keyCertSign,cRLSign" 2>/dev/null || exit 1
        local name san
        for name in server other-host; do
            if [ "$name" = server ]; then
                san="subjectAltName=IP:127.0.0.1,IP:::1,DNS:localhost"
            else
                san="subjectAltName=DNS:other-host.invalid"
            fi
            openssl req "${ec[@]}" -keyout "$name.key" -out "$name.csr" \
                -subj "/CN=$name" 2>/dev/null || exit 1
            printf '%s\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n' "$san" > "$name.ext"
            openssl x509 -req -in "$name.csr" -CA ca.crt -CAkey ca.key -CAcreateserial \
                -out "$name.crt" -days "$days" -extfile "$name.ext" 2>/dev/null || exit 1
            cat "$name.crt" "$name.key" > "$name.pem"
        done
        chmod 600 ./*.key ./*.pem
        chmod 644 ./*.crt
    )
}

# brindle_ensure_certs DIR: keeps the certificates in DIR while each is good for another
# day, and makes a new set when one is missing, expired or about to expire, so that a
# demo state kept for weeks still starts.
brindle_ensure_certs() {
    local dir=$1 name
    for name in "${BRINDLE_CERT_NAMES[@]}"; do
        if [ ! -f "$dir/$name.key" ] ||
            ! openssl x509 -in "$dir/$name.crt" -noout -checkend 86400 >/dev/null 2>&1; then
            brindle_make_certs "$dir"
            return
        fi
    done
    # A set made before the keys were kept private.
    chmod 600 "$dir"/*.key "$dir"/*.pem
}
