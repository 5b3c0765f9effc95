"""Fills the demo mailbox over verified TLS, in one connection: the user's own folders,
the generated mail (demo_mailbox.py, dated before now), then the *.eml files in name order.

Usage: seed_mailbox.py HOST PORT CA_FILE USER PASSWORD FOLDER_OF_EML
A file named like "Sent--02-note.eml" goes to the folder before "--"; others to INBOX.
"""

import email.utils
import imaplib
import os
import re
import ssl
import sys
import time
from datetime import datetime, timezone

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import demo_mailbox  # noqa: E402


def check(answer, what):
    status, data = answer
    if status != "OK":
        raise SystemExit(f"seed_mailbox: {what}: {status} {data}")


def quoted(mailbox):
    return '"' + demo_mailbox.utf7_imap(mailbox) + '"'


def main():
    host, port, ca, user, password, folder = sys.argv[1:7]
    context = ssl.create_default_context(cafile=ca)
    imap = imaplib.IMAP4_SSL(host, int(port), ssl_context=context)
    imap.login(user, password)
    for mailbox in demo_mailbox.USER_FOLDERS:
        check(imap.create(quoted(mailbox)), f"create {mailbox}")
        check(imap.subscribe(quoted(mailbox)), f"subscribe {mailbox}")
    for mailbox, flags, stamp, message in demo_mailbox.generate(datetime.now(timezone.utc)):
        check(imap.append(quoted(mailbox), "(" + " ".join(flags) + ")",
                          imaplib.Time2Internaldate(stamp), message), f"append to {mailbox}")
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".eml"):
            continue
        mailbox = name.split("--", 1)[0] if "--" in name else "INBOX"
        with open(os.path.join(folder, name), "rb") as f:
            message = f.read().replace(b"\r\n", b"\n").replace(b"\n", b"\r\n")
        if not re.search(rb"^Date:", message.split(b"\r\n\r\n", 1)[0], re.M | re.I):
            # Undated files arrive as the newest mail.
            message = b"Date: " + email.utils.formatdate(localtime=True).encode() + b"\r\n" + message
        flags = "(\\Seen)" if "seen" in name else ""
        check(imap.append(quoted(mailbox), flags, imaplib.Time2Internaldate(time.time()), message),
              f"append {name}")
    imap.logout()


if __name__ == "__main__":
    main()
