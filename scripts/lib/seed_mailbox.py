"""Appends the demo messages (*.eml, in name order) to a mailbox over verified TLS.

Usage: seed_mailbox.py HOST PORT CA_FILE USER PASSWORD FOLDER_OF_EML
A file named like "Sent--02-note.eml" goes to the folder before "--"; others to INBOX.
"""

import imaplib
import os
import ssl
import sys
import time


def main():
    host, port, ca, user, password, folder = sys.argv[1:7]
    context = ssl.create_default_context(cafile=ca)
    imap = imaplib.IMAP4_SSL(host, int(port), ssl_context=context)
    imap.login(user, password)
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".eml"):
            continue
        mailbox = name.split("--", 1)[0] if "--" in name else "INBOX"
        with open(os.path.join(folder, name), "rb") as f:
            message = f.read().replace(b"\r\n", b"\n").replace(b"\n", b"\r\n")
        flags = "(\\Seen)" if "seen" in name else ""
        imap.append(mailbox, flags, imaplib.Time2Internaldate(time.time()), message)
    imap.logout()


if __name__ == "__main__":
    main()
