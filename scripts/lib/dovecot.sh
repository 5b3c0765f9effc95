# A private Dovecot on 127.0.0.1: implicit TLS only, a passwd-file of users that
# tests may append to (Dovecot re-reads it when it changes), special-use folders.

# brindle_dovecot_start DIR PORT CERT_DIR RUN_DIR: the configuration, users, mail and
# state live in DIR; the unix sockets in RUN_DIR, which must be a short path.
brindle_dovecot_start() {
    local dir=$1 port=$2 certs=$3 run=$4
    mkdir -p "$run" "$dir"/state "$dir"/home
    echo "$run" > "$dir"/run-dir
    chmod 755 "$dir" "$dir"/state
    local internal_user login_user mail_uid mail_gid chroot_lines="" anvil_chroot=""
    if [ "$(id -u)" = 0 ]; then
        internal_user=dovecot
        login_user=dovenull
        mail_uid=$(id -u nobody)
        mail_gid=$(getent group nogroup | cut -d: -f3)
        chown "$mail_uid:$mail_gid" "$dir"/home
    else
        internal_user=$(id -un)
        login_user=$(id -un)
        mail_uid=$(id -u)
        mail_gid=$(id -g)
        anvil_chroot="chroot ="
        chroot_lines="service auth { user = \$default_internal_user }
service auth-worker { user = \$default_internal_user }
service stats { chroot = }"
    fi
    : >> "$dir"/users
    chmod 666 "$dir"/users
    # The emulator's master login: it opens the test accounts' mailboxes as the service's
    # back end would, without their passwords.
    if [ ! -s "$dir"/master.login ]; then
        (umask 077; printf 'emulator:%s\n' "$(od -An -N18 -tx1 /dev/urandom | tr -d ' \n')" > "$dir"/master.login)
    fi
    printf 'emulator:{PLAIN}%s\n' "$(cut -d: -f2- "$dir"/master.login)" > "$dir"/masters
    chmod 600 "$dir"/masters
    chown "$internal_user" "$dir"/masters
    cat > "$dir"/dovecot.conf <<CONF
base_dir = $run
state_dir = $dir/state
instance_name = brindle-$$-$port
log_path = $dir/dovecot.log
protocols = imap
listen = 127.0.0.1
ssl = required
ssl_cert = <$certs/server.crt
ssl_key = <$certs/server.key
ssl_min_protocol = TLSv1.2
disable_plaintext_auth = yes
auth_mechanisms = plain login
default_internal_user = $internal_user
default_internal_group = $(id -gn "$internal_user")
default_login_user = $login_user
first_valid_uid = 1
mail_max_userip_connections = 200
# Every test logs in from 127.0.0.1, and the wrong-password tests would otherwise make
# Dovecot slow down every later login from there, by up to 15 s.
auth_failure_delay = 0
service anvil {
  $anvil_chroot
  unix_listener anvil-auth-penalty {
    mode = 0
  }
}
mail_location = maildir:~/Maildir
auth_master_user_separator = *
passdb {
  driver = passwd-file
  args = scheme=PLAIN username_format=%u $dir/masters
  master = yes
  result_success = continue
}
passdb {
  driver = passwd-file
  args = scheme=PLAIN username_format=%u $dir/users
}
userdb {
  driver = static
  args = uid=$mail_uid gid=$mail_gid home=$dir/home/%u
}
namespace inbox {
  inbox = yes
  separator = /
  mailbox Sent {
    special_use = \\Sent
    auto = subscribe
  }
  mailbox Drafts {
    special_use = \\Drafts
    auto = subscribe
  }
  mailbox Junk {
    special_use = \\Junk
    auto = subscribe
  }
  mailbox Trash {
    special_use = \\Trash
    auto = subscribe
  }
}
service imap-login {
  chroot =
  inet_listener imap {
    port = 0
  }
  inet_listener imaps {
    address = 127.0.0.1
    port = $port
    ssl = yes
  }
}
$chroot_lines
CONF
    dovecot -F -c "$dir"/dovecot.conf >> "$dir"/dovecot.out 2>&1 &
    echo $! > "$dir"/dovecot.pid
}

brindle_dovecot_add_user() {
    local dir=$1 user=$2 password=$3
    printf '%s:{PLAIN}%s\n' "$user" "$password" >> "$dir"/users
}

brindle_dovecot_stop() {
    local dir=$1 pid run
    [ -f "$dir"/dovecot.pid ] || return 0
    pid=$(cat "$dir"/dovecot.pid)
    run=$(cat "$dir"/run-dir)
    kill "$pid" 2>/dev/null
    # The master waits for its children; give it a moment, then insist.
    for _ in $(seq 1 50); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -9 "$pid" 2>/dev/null
    pkill -9 -f "$run" 2>/dev/null
    rm -rf "$run"
    rm -f "$dir"/dovecot.pid "$dir"/run-dir
}
