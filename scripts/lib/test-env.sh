# The environment that tests and the demo run in: a temporary HOME and XDG folders,
# a private D-Bus session with an unlocked keyring, an Xvfb display, Dovecot, the
# SMTP server and the service emulator, each on free ports of 127.0.0.1.
# Source it; brindle_env_start BUILD_DIR exports the variables, brindle_env_stop ends it all.

BRINDLE_SCRIPTS_LIB=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
BRINDLE_REPO=$(cd "$BRINDLE_SCRIPTS_LIB/../.." && pwd)
# shellcheck source=certs.sh
source "$BRINDLE_SCRIPTS_LIB/certs.sh"
# shellcheck source=dovecot.sh
source "$BRINDLE_SCRIPTS_LIB/dovecot.sh"

BRINDLE_ENV_PIDS=()

brindle_wait_for_file() {
    local file=$1 what=$2
    for _ in $(seq 1 100); do
        [ -s "$file" ] && return 0
        sleep 0.1
    done
    echo "test-env: $what did not start" >&2
    return 1
}

brindle_wait_for_port() {
    local port=$1 what=$2
    for _ in $(seq 1 100); do
        if (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
            return 0
        fi
        sleep 0.1
    done
    echo "test-env: $what did not open port $port" >&2
    return 1
}

# A unix socket's path holds at most 107 bytes, so the sockets (Dovecot's, the session
# bus, the keyring's) live in a short folder of their own, wherever the state is kept.
brindle_make_runtime_dir() {
    local base=${TMPDIR:-/tmp}
    [ ${#base} -le 32 ] || base=/tmp
    BRINDLE_ENV_RUNTIME=$(mktemp -d "$base/brindle-run.XXXXXX") || return 1
    # Dovecot's login processes run as another user when the harness runs as root.
    chmod 755 "$BRINDLE_ENV_RUNTIME"
}

# A sanitizer build stops at its first report, and looks for stack memory used after its
# function returned (a coroutine that keeps a reference to its caller's frame).
# QtWebEngine's own code deletes with mismatched sizes, so that check is off. Leaks are
# not checked: Mesa's GL driver is unloaded before the exit check and leaves blocks that
# no suppression can name, and QtWebEngine frees nothing at exit by design.
# UBSan's suppressions name only what Qt and QCoro do with QPrivateSignal.
brindle_sanitizer_options() {
    export ASAN_OPTIONS=detect_leaks=0:new_delete_type_mismatch=0:detect_stack_use_after_return=1
    export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1:suppressions=$BRINDLE_SCRIPTS_LIB/ubsan.supp
}

# brindle_env_start BUILD_DIR [STATE_DIR]
# Without STATE_DIR a fresh temporary folder is used and removed by brindle_env_stop.
brindle_env_start() {
    local build=$1
    if [ -n "${2:-}" ]; then
        BRINDLE_ENV_ROOT=$2
        BRINDLE_ENV_OWNED=0
        mkdir -p "$BRINDLE_ENV_ROOT"
    else
        BRINDLE_ENV_ROOT=$(mktemp -d "${TMPDIR:-/tmp}/brindle-env.XXXXXX")
        BRINDLE_ENV_OWNED=1
    fi
    chmod 755 "$BRINDLE_ENV_ROOT"
    local root=$BRINDLE_ENV_ROOT
    brindle_make_runtime_dir || return 1
    if grep -qx 'BRINDLE_SANITIZE:BOOL=ON' "$build/CMakeCache.txt" 2>/dev/null; then
        brindle_sanitizer_options
    fi

    # Nothing the tests run may write to the real home.
    export HOME=$root/home
    export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share
    export XDG_CACHE_HOME=$HOME/.cache XDG_STATE_HOME=$HOME/.local/state
    export XDG_RUNTIME_DIR=$BRINDLE_ENV_RUNTIME/xdg
    mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_STATE_HOME"
    mkdir -p -m 700 "$XDG_RUNTIME_DIR"

    brindle_ensure_certs "$root/certs" || return 1

    local ports imap_port smtp_port
    ports=$(/usr/bin/python3 "$BRINDLE_SCRIPTS_LIB/ports.py" 2)
    imap_port=$(sed -n 1p <<<"$ports")
    smtp_port=$(sed -n 2p <<<"$ports")

    brindle_dovecot_start "$root/dovecot" "$imap_port" "$root/certs" "$BRINDLE_ENV_RUNTIME/dovecot"
    BRINDLE_ENV_PIDS+=("dovecot:$root/dovecot")

    mkdir -p "$root/smtp-spool"
    rm -f "$root/smtp.ready"
    /usr/bin/python3 "$BRINDLE_REPO/tests/support/servers/smtp_server.py" \
        --port "$smtp_port" --cert "$root/certs/server.crt" --key "$root/certs/server.key" \
        --users "$root/dovecot/users" --spool "$root/smtp-spool" \
        --ready-file "$root/smtp.ready" > "$root/smtp.log" 2>&1 &
    BRINDLE_ENV_PIDS+=("pid:$!")

    rm -f "$root/emulator.port"
    "$build/tools/brindle-service-emulator" --host 127.0.0.1 --port "${BRINDLE_EMULATOR_PORT:-0}" \
        --cert "$root/certs/server.crt" --key "$root/certs/server.key" \
        --users "$root/dovecot/users" ${BRINDLE_EMULATOR_SEED:+--seed "$BRINDLE_EMULATOR_SEED"} \
        --mail-host 127.0.0.1 --imap-port "$imap_port" --mail-ca "$root/certs/ca.crt" \
        --mail-master-file "$root/dovecot/master.login" \
        --ready-file "$root/emulator.port" > "$root/emulator.log" 2>&1 &
    BRINDLE_ENV_PIDS+=("pid:$!")

    local bus_files=$root/dbus
    mkdir -p "$bus_files"
    dbus-daemon --session --fork --address="unix:path=$XDG_RUNTIME_DIR/bus" \
        --print-pid=3 3>"$bus_files/pid" || return 1
    BRINDLE_ENV_PIDS+=("pid:$(cat "$bus_files/pid")")
    export DBUS_SESSION_BUS_ADDRESS="unix:path=$XDG_RUNTIME_DIR/bus"
    # An unlocked "login" keyring in the temporary home, as a desktop session has.
    printf 'brindle-test-keyring' | gnome-keyring-daemon --foreground --unlock \
        --components=secrets > "$root/keyring.log" 2>&1 &
    BRINDLE_ENV_PIDS+=("pid:$!")

    Xvfb -displayfd 3 -screen 0 1920x1200x24 -nolisten tcp 3>"$root/xvfb.display" \
        > "$root/xvfb.log" 2>&1 &
    BRINDLE_ENV_PIDS+=("pid:$!")

    brindle_wait_for_port "$imap_port" Dovecot || { cat "$root/dovecot/dovecot.log" >&2; return 1; }
    brindle_wait_for_file "$root/smtp.ready" "the SMTP server" || { cat "$root/smtp.log" >&2; return 1; }
    brindle_wait_for_file "$root/emulator.port" "the service emulator" || { cat "$root/emulator.log" >&2; return 1; }
    brindle_wait_for_file "$root/xvfb.display" Xvfb || { cat "$root/xvfb.log" >&2; return 1; }
    for _ in $(seq 1 50); do
        dbus-send --session --print-reply --dest=org.freedesktop.DBus / \
            org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null \
            | grep -q true && break
        sleep 0.1
    done

    export BRINDLE_TEST_ENV=1
    export BRINDLE_TEST_ROOT=$root
    export BRINDLE_TEST_CERT_DIR=$root/certs
    export BRINDLE_TEST_MAIL_USERS=$root/dovecot/users
    export BRINDLE_TEST_DOVECOT_CONFIG=$root/dovecot/dovecot.conf
    export BRINDLE_TEST_SMTP_SPOOL=$root/smtp-spool
    export BRINDLE_TEST_X_DISPLAY=":$(cat "$root/xvfb.display")"
    export BRINDLE_MAIL_HOST=127.0.0.1
    export BRINDLE_IMAP_PORT=$imap_port
    export BRINDLE_SMTP_PORT=$smtp_port
    export BRINDLE_API_BASE_URL="https://127.0.0.1:$(tr -d '[:space:]' < "$root/emulator.port")"
    export BRINDLE_PUBLIC_SITE_URL=$BRINDLE_API_BASE_URL/site
    export BRINDLE_CLIENT_DOMAIN=client.brindle.test
    export BRINDLE_EXTRA_CA_FILE=$root/certs/ca.crt
    if [ "$(id -u)" = 0 ]; then
        # QtWebEngine's sandbox cannot run as root; users never run as root.
        export QTWEBENGINE_DISABLE_SANDBOX=1
    fi
    export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
}

brindle_env_stop() {
    local entry
    for ((i = ${#BRINDLE_ENV_PIDS[@]} - 1; i >= 0; i--)); do
        entry=${BRINDLE_ENV_PIDS[$i]}
        case $entry in
            dovecot:*) brindle_dovecot_stop "${entry#dovecot:}" ;;
            pid:*) kill "${entry#pid:}" 2>/dev/null ;;
        esac
    done
    for entry in "${BRINDLE_ENV_PIDS[@]}"; do
        case $entry in
            pid:*)
                local pid=${entry#pid:}
                for _ in $(seq 1 30); do
                    kill -0 "$pid" 2>/dev/null || break
                    sleep 0.1
                done
                kill -9 "$pid" 2>/dev/null
                ;;
        esac
    done
    BRINDLE_ENV_PIDS=()
    [ -n "${BRINDLE_ENV_RUNTIME:-}" ] && rm -rf "$BRINDLE_ENV_RUNTIME"
    if [ "${BRINDLE_ENV_OWNED:-0}" = 1 ] && [ -n "${BRINDLE_ENV_ROOT:-}" ]; then
        rm -rf "$BRINDLE_ENV_ROOT"
    fi
}
