#pragma once

#include <optional>
#include <string>

namespace emulator {

// The mail server's passwd-file, which the harness's Dovecot reads: one
// "address:{SCHEME}credential" line per user. The harness adds {PLAIN} users; users made
// at sign-up get a salted SHA-512 hash, so no password of theirs lies in the file.
class MailUsersFile {
public:
    explicit MailUsersFile(std::string path);

    // The stored credential of the user ("{PLAIN}…", "{SSHA512}…"), or none.
    std::optional<std::string> credential(const std::string& email) const;
    bool anyUserAt(const std::string& domain) const;
    // One write in append mode, as the harness's own appends, so lines never interleave.
    bool append(const std::string& email, const std::string& password) const;

    static bool matches(const std::string& credential, const std::string& password);

private:
    template <typename Visit>
    void forEachUser(Visit visit) const;

    std::string path_;
};

} // namespace emulator
