"""Loopback SMTP server for the tests and the demo.

Offers STARTTLS and AUTH PLAIN/LOGIN (only after TLS), checks credentials against the
Dovecot passwd-file, and keeps every accepted message in a spool folder as
<n>.eml with an <n>.json envelope (EHLO name, login, sender, recipients), so tests
can read exactly what was transmitted. Recipients whose local part starts with
"reject" are refused with 550, for per-recipient failure tests.
"""

import argparse
import asyncio
import itertools
import json
import os
import signal
import ssl
import threading

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword


def read_users(path):
    users = {}
    try:
        with open(path, encoding="utf-8") as f:
            for line in f:
                name, _, rest = line.rstrip("\n").partition(":")
                if name and rest.startswith("{PLAIN}"):
                    users[name] = rest[len("{PLAIN}"):].split(":", 1)[0]
    except FileNotFoundError:
        pass
    return users


class Authenticator:
    def __init__(self, users_file):
        self.users_file = users_file

    def __call__(self, server, session, envelope, mechanism, auth_data):
        if not isinstance(auth_data, LoginPassword):
            return AuthResult(success=False, handled=False)
        login = auth_data.login.decode("utf-8", "replace")
        password = auth_data.password.decode("utf-8", "replace")
        ok = read_users(self.users_file).get(login) == password
        # auth_data is what the session keeps; without it the spool records no login.
        return AuthResult(success=ok, handled=False, auth_data=auth_data if ok else None)


class SpoolHandler:
    def __init__(self, spool):
        self.spool = spool
        os.makedirs(spool, exist_ok=True)
        self.counter = itertools.count(1)
        self.lock = threading.Lock()

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        local = address.split("@", 1)[0].lower()
        if local.startswith("reject"):
            return "550 5.1.1 Recipient refused"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        with self.lock:
            n = next(self.counter)
        base = os.path.join(self.spool, "%06d" % n)
        with open(base + ".eml.part", "wb") as f:
            f.write(envelope.original_content)
        meta = {
            "ehlo": session.host_name,
            "login": session.auth_data.login.decode("utf-8", "replace")
            if isinstance(session.auth_data, LoginPassword) else "",
            "from": envelope.mail_from,
            "to": list(envelope.rcpt_tos),
            "options": list(envelope.mail_options),
        }
        with open(base + ".json", "w", encoding="utf-8") as f:
            json.dump(meta, f, ensure_ascii=False)
        os.rename(base + ".eml.part", base + ".eml")
        return "250 Message accepted"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port", type=int, required=True)
    parser.add_argument("--cert", required=True)
    parser.add_argument("--key", required=True)
    parser.add_argument("--users", required=True)
    parser.add_argument("--spool", required=True)
    parser.add_argument("--ready-file", required=True)
    args = parser.parse_args()

    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(args.cert, args.key)
    controller = Controller(
        SpoolHandler(args.spool),
        hostname="127.0.0.1",
        port=args.port,
        server_hostname="mail.brindle.test",
        tls_context=context,
        require_starttls=True,
        enable_SMTPUTF8=True,
        auth_required=True,
        auth_require_tls=True,
        authenticator=Authenticator(args.users),
    )
    controller.start()
    with open(args.ready_file, "w") as f:
        f.write(str(os.getpid()))

    stop = threading.Event()
    signal.signal(signal.SIGTERM, lambda *_: stop.set())
    signal.signal(signal.SIGINT, lambda *_: stop.set())
    stop.wait()
    controller.stop()


if __name__ == "__main__":
    main()
