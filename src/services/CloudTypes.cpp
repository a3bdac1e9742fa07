/*
 * Translates outcomes to wire names and back through one table, so both directions agree.
 */
#include "services/CloudTypes.h"

#include <array>
#include <utility>

namespace {

// The size must equal the number of entries: a missing one would be filled with None and an empty
// name, which would then read back as success.
constexpr std::array<std::pair<CloudError, std::string_view>, 11> kNames{{
    {CloudError::None, "ok"},
    {CloudError::InvalidInput, "invalid-input"},
    {CloudError::EmailTaken, "email-taken"},
    {CloudError::UnknownAccount, "unknown-account"},
    {CloudError::WrongPassword, "wrong-password"},
    {CloudError::TooManyAttempts, "too-many-attempts"},
    {CloudError::NotSignedIn, "not-signed-in"},
    {CloudError::Denied, "denied"},
    {CloudError::TooLarge, "too-large"},
    {CloudError::Unavailable, "unavailable"},
    {CloudError::Storage, "storage"},
}};

}  // namespace

std::string_view CloudErrorName(CloudError error) {
    for (const auto& [e, name] : kNames)
        if (e == error) return name;
    // Reached only for a value outside the table.
    return "storage";
}

std::optional<CloudError> CloudErrorFromName(std::string_view name) {
    for (const auto& [e, n] : kNames)
        if (n == name) return e;
    return std::nullopt;
}
