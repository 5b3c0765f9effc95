/*
 * Reads, checks and extends a text file of mail users, one per line with colon-separated fields,
 * the address first and the credential second. Lookups go through forEachUser, which reads the
 * file anew each time, so appended users show up without a reload. append writes the salted form
 * that matches later verifies.
 */
#include "mail_users_file.h"

#include <fstream>

#include <fcntl.h>
#include <openssl/crypto.h>
#include <openssl/rand.h>
#include <openssl/sha.h>
#include <unistd.h>

#include "emulator_state.h"
#include "text_codec.h"

namespace emulator {

namespace {

const std::string kPlain = "{PLAIN}";
const std::string kSsha512 = "{SSHA512}";

std::string sha512(const std::string& bytes) {
    std::string digest(SHA512_DIGEST_LENGTH, '\0');
    SHA512(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
           reinterpret_cast<unsigned char*>(digest.data()));
    return digest;
}

// Sizes are compared first because CRYPTO_memcmp reads the same length from both; its time does
// not depend on where the bytes differ.
bool sameBytes(const std::string& a, const std::string& b) {
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

} // namespace

MailUsersFile::MailUsersFile(std::string path)
    : path_(std::move(path)) {}

// The visitor returns false to stop. "Ann@host:{PLAIN}pw:1000" is passed on as "ann@host" and
// "{PLAIN}pw"; lines without a colon are skipped, and a file that cannot be opened yields no
// users.
template <typename Visit>
void MailUsersFile::forEachUser(Visit visit) const {
    if (path_.empty())
        return;
    std::ifstream in(path_);
    std::string line;
    while (std::getline(in, line)) {
        const auto colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        const std::string rest = line.substr(colon + 1);
        if (!visit(lowerCase(line.substr(0, colon)), rest.substr(0, rest.find(':'))))
            return;
    }
}

std::optional<std::string> MailUsersFile::credential(const std::string& email) const {
    std::optional<std::string> found;
    const std::string wanted = lowerCase(email);
    forEachUser([&](const std::string& user, const std::string& stored) {
        if (user == wanted)
            found = stored;
        // Stops at the first match, so the earlier line wins for a repeated address.
        return !found;
    });
    return found;
}

bool MailUsersFile::anyUserAt(const std::string& domain) const {
    bool found = false;
    forEachUser([&](const std::string& user, const std::string&) {
        found = isAddressAt(user, domain);
        return !found;
    });
    return found;
}

bool MailUsersFile::append(const std::string& email, const std::string& password) const {
    std::string salt(8, '\0');
    if (path_.empty() || RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), 8) != 1)
        return false;
    // The 64-byte digest and the 8-byte salt become 96 base64 characters, none of them a colon, so
    // the field stays whole.
    const std::string line =
        lowerCase(email) + ":" + kSsha512 + base64Encode(sha512(password + salt) + salt) + "\n";
    // Without O_CREAT a missing file is a failure. O_APPEND puts the single write at the current
    // end, even if another process has added lines.
    const int fd = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool whole = ::write(fd, line.data(), line.size()) == ssize_t(line.size());
    ::close(fd);
    return whole;
}

bool MailUsersFile::matches(const std::string& credential, const std::string& password) {
    if (credential.rfind(kPlain, 0) == 0)
        return sameBytes(credential.substr(kPlain.size()), password);
    if (credential.rfind(kSsha512, 0) != 0)
        return false;
    const auto stored = base64Decode(credential.substr(kSsha512.size()));
    // At 64 bytes or fewer there is no salt after the digest, so the credential is refused.
    if (!stored || stored->size() <= SHA512_DIGEST_LENGTH)
        return false;
    const std::string salt = stored->substr(SHA512_DIGEST_LENGTH);
    return sameBytes(stored->substr(0, SHA512_DIGEST_LENGTH), sha512(password + salt));
}

} // namespace emulator
