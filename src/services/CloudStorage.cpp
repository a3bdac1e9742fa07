/*
 * Builds the shared table definitions, leaving two column types to the caller's SQL dialect.
 */
#include "services/CloudStorage.h"

#include <fmt/format.h>

std::string CloudSchemaSql(std::string_view integer, std::string_view serialKey) {
    // {0} becomes the integer type and {1} the key column. Accounts come first because sessions
    // and records refer to them. IF NOT EXISTS leaves existing tables as they are, so a changed
    // column here does not reach them.
    return fmt::format(R"(
CREATE TABLE IF NOT EXISTS accounts(
    uid TEXT PRIMARY KEY, email TEXT NOT NULL UNIQUE, password_hash TEXT NOT NULL,
    created_at {0} NOT NULL);
CREATE TABLE IF NOT EXISTS sessions(
    token_hash TEXT PRIMARY KEY, uid TEXT NOT NULL REFERENCES accounts(uid),
    expires_at {0} NOT NULL);
CREATE TABLE IF NOT EXISTS records(
    uid TEXT PRIMARY KEY REFERENCES accounts(uid), json TEXT NOT NULL,
    updated_at {0} NOT NULL);
CREATE TABLE IF NOT EXISTS events(
    id {1}, name TEXT NOT NULL, uid TEXT NOT NULL, at {0} NOT NULL);
CREATE TABLE IF NOT EXISTS failures(
    scope TEXT NOT NULL, key TEXT NOT NULL, at {0} NOT NULL);
CREATE INDEX IF NOT EXISTS failures_by_key ON failures(scope, key, at);
)",
                       integer, serialKey);
}
