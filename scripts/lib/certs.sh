# Generates the test CA and the server certificates the loopback servers present.
# A second certificate for another host name lets tests prove that host names are checked.

brindle_make_certs() {
    local dir=$1
    mkdir -p "$dir"
    (
        cd "$dir" || exit 1
        local ec=(-newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes)
        openssl req -x509 "${ec[@]}" -keyout ca.key -out ca.crt -days 30 \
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
                -out "$name.crt" -days 30 -extfile "$name.ext" 2>/dev/null || exit 1
            cat "$name.crt" "$name.key" > "$name.pem"
        done
        chmod 644 ./*.crt ./*.key ./*.pem
    )
}
