/*
 * Checks each request against the configured limits, then does its storage work inside Guarded,
 * which turns storage exceptions into replies. SignUp and SignIn both end in Issue, which creates
 * the session whose token Write and Read later pass to Authenticate. The uid found there, not the
 * caller's path, selects the record. Expiry and the failure window both run on the single clock
 * now_.
 */
#include "services/CloudService.h"

#include <sodium.h>

#include <array>
#include <chrono>
#include <stdexcept>

#include "services/EmailPattern.h"

namespace {

// sodium_bin2hex writes two digits per byte plus a terminating zero. For 14 bytes the buffer is 29
// characters, and dropping the zero leaves 28.
std::string Hex(const unsigned char* bytes, std::size_t n) {
    std::string out(n * 2 + 1, '\0');
    sodium_bin2hex(out.data(), out.size(), bytes, n);
    out.pop_back();
    return out;
}

// `bytes` must not exceed 32, the size of the buffer. The callers ask for 14 and 32, giving 28 and
// 64 digits.
std::string RandomHex(std::size_t bytes) {
    std::array<unsigned char, 32> buf{};
    randombytes_buf(buf.data(), bytes);
    return Hex(buf.data(), bytes);
}

// Uses no key or salt, so the same token gives the same hash each time; sessions are looked up by
// this value.
std::string TokenHash(std::string_view token) {
    std::array<unsigned char, crypto_generichash_BYTES> h{};
    crypto_generichash(h.data(), h.size(), reinterpret_cast<const unsigned char*>(token.data()),
                       token.size(), nullptr, 0);
    return Hex(h.data(), h.size());
}

// Addresses are compared without regard to the case of ASCII letters.
std::string Canonical(std::string_view email) {
    std::string out(email);
    // Works byte by byte without the locale: 'C' is 67, and 67 - 65 + 97 = 99 is 'c'. Other bytes
    // stay as they are. Sign-up and sign-in must both use this form, or an account could not be
    // found again.
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Accepts 1 to 100 bytes: "level_up-2" passes, "level up" fails at the space.
bool ValidEventName(std::string_view name) {
    if (name.empty() || name.size() > 100) return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

// Fields beyond error and message keep their defaults, so a failed reply carries an empty session
// or no record.
template <class Reply>
Reply Failure(CloudError error, std::string message) {
    Reply r;
    r.error = error;
    r.message = std::move(message);
    return r;
}

}  // namespace

CloudService::CloudService(std::unique_ptr<CloudStorage> storage, Options options,
                           std::function<std::int64_t()> now)
    : storage_(std::move(storage)), options_(options), now_(std::move(now)) {
    // sodium_init returns 1 when the library is already running, so only a negative result is a
    // failure.
    if (sodium_init() < 0) throw std::runtime_error("libsodium cannot start");
    if (!now_) {
        now_ = [] {
            return std::chrono::duration_cast<std::chrono::seconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                .count();
        };
    }
}

std::string CloudService::RecordPath(std::string_view uid) {
    return "UserData/" + std::string(uid);
}

// Only CloudStorageError becomes a reply; any other exception passes through to the caller.
template <class Reply, class F>
Reply CloudService::Guarded(F&& body) {
    try {
        return body();
    } catch (const CloudStorageError& e) {
        return Failure<Reply>(CloudError::Storage, e.what());
    }
}

// Touches no storage; a default reply means None.
CloudReply CloudService::Health() const { return {}; }

// The session is stored under the token's hash before the reply is filled, so a storage failure
// hands out no token. With the default lifetime, a sign-in at second 1,000,000 expires at
// 1,604,800.
std::string CloudService::Issue(const StoredAccount& account, CloudAuthReply& reply) {
    const std::string token = RandomHex(32);
    const std::int64_t expires = now_() + options_.sessionSeconds;
    storage_->AddSession(TokenHash(token), account.uid, expires);
    reply.session = {account.uid, account.email, token, expires};
    return token;
}

CloudAuthReply CloudService::SignUp(std::string_view email, std::string_view password,
                                    std::string_view /*peer*/) {
    if (!EmailPattern::Matches(email))
        return Failure<CloudAuthReply>(CloudError::InvalidInput, "the e-mail address is not valid");
    if (password.size() < 6)
        return Failure<CloudAuthReply>(CloudError::InvalidInput, "the password is too short");
    // Lengths are counted in bytes, not characters, so by default 6 to 1024 bytes pass.
    if (password.size() > options_.maxPasswordBytes)
        return Failure<CloudAuthReply>(CloudError::TooLarge, "the password is too long");
    // The string holds the salt and cost settings as well as the hash, so accounts made under
    // other cost options still verify.
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, password.data(), password.size(), options_.hashOps,
                          options_.hashMemory) != 0) {
        return Failure<CloudAuthReply>(CloudError::Storage, "out of memory while hashing");
    }
    return Guarded<CloudAuthReply>([&] {
        const StoredAccount account{RandomHex(14), Canonical(email), hash};
        // CreateAccount itself reports a taken address, so two simultaneous sign-ups cannot both
        // pass a separate lookup.
        if (!storage_->CreateAccount(account, now_()))
            return Failure<CloudAuthReply>(CloudError::EmailTaken,
                                           "an account with this e-mail exists");
        CloudAuthReply reply;
        Issue(account, reply);
        return reply;
    });
}

CloudAuthReply CloudService::SignIn(std::string_view email, std::string_view password,
                                    std::string_view peer) {
    if (email.size() > EmailPattern::kMaxLength || password.size() > options_.maxPasswordBytes)
        return Failure<CloudAuthReply>(CloudError::TooLarge, "the request is too large");
    return Guarded<CloudAuthReply>([&] {
        const std::string key = Canonical(email);
        const std::int64_t since = now_() - options_.failureWindowSeconds;
        // Tested before the password is looked at: with the default bound of 5, a sixth try is
        // refused even if its password is right. At second 10,000 the 900 s window reaches back to
        // 9,100.
        if (storage_->CountFailures("account", key, since) >= options_.maxFailures ||
            storage_->CountFailures("address", peer, since) >= options_.maxFailures) {
            return Failure<CloudAuthReply>(CloudError::TooManyAttempts,
                                           "too many failed sign-ins; try again later");
        }
        const auto account = storage_->FindAccount(key);
        if (!account) {
            // There is no account to count against, so only the address is charged.
            storage_->AddFailure("address", peer, now_());
            return Failure<CloudAuthReply>(CloudError::UnknownAccount,
                                           "no account has this e-mail");
        }
        if (crypto_pwhash_str_verify(account->passwordHash.c_str(), password.data(),
                                     password.size()) != 0) {
            storage_->AddFailure("account", key, now_());
            storage_->AddFailure("address", peer, now_());
            return Failure<CloudAuthReply>(CloudError::WrongPassword, "the password is wrong");
        }
        // Only the account's count is cleared; failures charged to the address stay until they
        // leave the window.
        storage_->ClearFailures("account", key);
        CloudAuthReply reply;
        Issue(*account, reply);
        return reply;
    });
}

// Reads the storage, so call it inside Guarded. `uid` is set only when the result is None. Issued
// tokens have 64 digits, well within the length limit.
CloudError CloudService::Authenticate(std::string_view token, std::string& uid) {
    if (token.empty() || token.size() > 128) return CloudError::NotSignedIn;
    const auto found = storage_->SessionAccount(TokenHash(token), now_());
    if (!found) return CloudError::NotSignedIn;
    uid = *found;
    return CloudError::None;
}

CloudReply CloudService::Write(std::string_view token, std::string_view path,
                               std::string_view json) {
    if (json.size() > options_.maxRecordBytes)
        return Failure<CloudReply>(CloudError::TooLarge, "the record is too large");
    return Guarded<CloudReply>([&] {
        std::string uid;
        if (const CloudError e = Authenticate(token, uid); e != CloudError::None)
            return Failure<CloudReply>(e, "not signed in");
        // The whole path must match, so neither a longer path nor another account's gets through.
        if (path != RecordPath(uid))
            return Failure<CloudReply>(CloudError::Denied, "access denied");
        storage_->PutRecord(uid, json, now_());
        return CloudReply{};
    });
}

CloudReadReply CloudService::Read(std::string_view token, std::string_view path) {
    return Guarded<CloudReadReply>([&] {
        std::string uid;
        if (const CloudError e = Authenticate(token, uid); e != CloudError::None)
            return Failure<CloudReadReply>(e, "not signed in");
        if (path != RecordPath(uid))
            return Failure<CloudReadReply>(CloudError::Denied, "access denied");
        CloudReadReply reply;
        // An account without a record still gets a successful reply, with json left empty.
        reply.json = storage_->GetRecord(uid);
        return reply;
    });
}

CloudReply CloudService::Event(std::string_view token, std::string_view name) {
    if (!ValidEventName(name))
        return Failure<CloudReply>(CloudError::InvalidInput, "bad event name");
    return Guarded<CloudReply>([&] {
        std::string uid;
        // An empty token records the event with an empty uid, while a token that fails to
        // authenticate is refused rather than recorded as anonymous.
        if (!token.empty() && Authenticate(token, uid) != CloudError::None)
            return Failure<CloudReply>(CloudError::NotSignedIn, "not signed in");
        storage_->AddEvent(name, uid, now_());
        return CloudReply{};
    });
}
