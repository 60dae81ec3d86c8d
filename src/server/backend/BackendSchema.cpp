/*
 * Lays out the SQLite database in one script, which the server runs on every start, straight after
 * opening the file and before any call is served. The accounts table is the hub: other tables
 * point at its id, and their foreign keys say what happens to their rows when an account is
 * deleted. Each CREATE is skipped when its table or index already exists, so a restart keeps the
 * stored data. For the same reason, a column edited or added in this text reaches new databases
 * only; an existing one needs its own ALTER TABLE.
 */
#include "server/backend/BackendSchema.h"

#include "server/backend/Database.h"

namespace Backend {

// Several rules live in the keys, not in code. A coupon code is recorded once per account, and a
// mail once per account and source, so two mails with an empty source collide for one account.
// Accounts without a token keep token_hash NULL, since UNIQUE admits many NULLs but only one empty
// string. Deleting an account cascades to its rows, except that purchases stay with a NULL
// account_id; SQLite does this only while foreign key enforcement is on for the connection. The
// scores_order index lists equal score and second by earlier updated_ms: 500/30 saved at 1000
// precedes 500/30 saved at 2000.
void CreateSchema(Database& database)
{
    // Secrets (tokens, cookies) are kept only as SHA-256 hex digests.
    database.ExecuteScript(R"sql(
CREATE TABLE IF NOT EXISTS accounts (
    id INTEGER PRIMARY KEY,
    gamer_id TEXT NOT NULL UNIQUE,
    nick_name TEXT NOT NULL DEFAULT '',
    nick_name_change_count INTEGER NOT NULL DEFAULT 0,
    language TEXT NOT NULL DEFAULT '',
    country_code TEXT NOT NULL DEFAULT '',
    original_system_code TEXT NOT NULL DEFAULT '',
    is_admin INTEGER NOT NULL DEFAULT 0,
    is_banned INTEGER NOT NULL DEFAULT 0,
    banned_reason TEXT NOT NULL DEFAULT '',
    skip_ads INTEGER NOT NULL DEFAULT 0,
    enable_speed_play INTEGER NOT NULL DEFAULT 0,
    vip_expired_ms INTEGER NOT NULL DEFAULT 0,
    vvip_expired_ms INTEGER NOT NULL DEFAULT 0,
    created_ms INTEGER NOT NULL,
    updated_ms INTEGER NOT NULL,
    last_login_ms INTEGER NOT NULL DEFAULT 0,
    total_login_days INTEGER NOT NULL DEFAULT 0,
    token_hash TEXT UNIQUE,
    last_platform_type TEXT NOT NULL DEFAULT '',
    last_platform_id TEXT NOT NULL DEFAULT '',
    last_device_model TEXT NOT NULL DEFAULT '',
    last_device_os TEXT NOT NULL DEFAULT '',
    profile_json TEXT NOT NULL DEFAULT '{}'
);
CREATE TABLE IF NOT EXISTS identities (
    platform_type TEXT NOT NULL,
    platform_user_id TEXT NOT NULL,
    account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
    email TEXT NOT NULL DEFAULT '',
    active INTEGER NOT NULL DEFAULT 1,
    reg_ms INTEGER NOT NULL,
    unreg_ms INTEGER NOT NULL DEFAULT 0,
    last_login_ms INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (platform_type, platform_user_id)
);
CREATE INDEX IF NOT EXISTS identities_account ON identities(account_id);
CREATE TABLE IF NOT EXISTS sessions (
    cookie_hash TEXT PRIMARY KEY,
    account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
    created_ms INTEGER NOT NULL,
    superseded INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS sessions_account ON sessions(account_id);
CREATE TABLE IF NOT EXISTS documents (
    account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
    key TEXT NOT NULL,
    data TEXT NOT NULL,
    saved_ms INTEGER NOT NULL,
    PRIMARY KEY (account_id, key)
);
CREATE TABLE IF NOT EXISTS mails (
    uuid TEXT PRIMARY KEY,
    account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
    source TEXT NOT NULL DEFAULT '',
    title TEXT NOT NULL,
    content TEXT NOT NULL,
    rewards_json TEXT NOT NULL,
    start_ms INTEGER NOT NULL,
    expire_ms INTEGER NOT NULL,
    received INTEGER NOT NULL DEFAULT 0,
    received_ms INTEGER NOT NULL DEFAULT 0,
    is_read INTEGER NOT NULL DEFAULT 0,
    deleted INTEGER NOT NULL DEFAULT 0,
    from_iap INTEGER NOT NULL DEFAULT 0,
    order_id TEXT NOT NULL DEFAULT '',
    min_level INTEGER NOT NULL DEFAULT 0,
    max_level INTEGER NOT NULL DEFAULT 0,
    force_order INTEGER NOT NULL DEFAULT 0,
    UNIQUE (account_id, source)
);
CREATE TABLE IF NOT EXISTS coupon_uses (
    code TEXT NOT NULL,
    account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
    used_ms INTEGER NOT NULL,
    PRIMARY KEY (code, account_id)
);
CREATE TABLE IF NOT EXISTS purchases (
    order_id TEXT PRIMARY KEY,
    account_id INTEGER REFERENCES accounts(id) ON DELETE SET NULL,
    product_id TEXT NOT NULL,
    purchased_ms INTEGER NOT NULL,
    refunded INTEGER NOT NULL DEFAULT 0,
    refund_ms INTEGER NOT NULL DEFAULT 0,
    refund_seen INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE IF NOT EXISTS scores (
    board TEXT NOT NULL,
    season INTEGER NOT NULL,
    account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
    score INTEGER NOT NULL DEFAULT 0,
    second INTEGER NOT NULL DEFAULT 0,
    updated_ms INTEGER NOT NULL,
    PRIMARY KEY (board, season, account_id)
);
CREATE INDEX IF NOT EXISTS scores_order ON scores(board, season, score DESC, second DESC, updated_ms);
CREATE TABLE IF NOT EXISTS season_results (
    board TEXT NOT NULL,
    season INTEGER NOT NULL,
    finalized_ms INTEGER NOT NULL,
    PRIMARY KEY (board, season)
);
CREATE TABLE IF NOT EXISTS first_ranks (
    account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
    element TEXT NOT NULL,
    count INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (account_id, element)
);
CREATE TABLE IF NOT EXISTS profile_grants (
    account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
    profile_id INTEGER NOT NULL,
    expired_ms INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (account_id, profile_id)
);
CREATE TABLE IF NOT EXISTS bot_scripts (
    id TEXT PRIMARY KEY,
    account_id INTEGER REFERENCES accounts(id) ON DELETE CASCADE,
    kind TEXT NOT NULL,
    difficulty INTEGER NOT NULL DEFAULT 0,
    level INTEGER NOT NULL DEFAULT 0,
    current_wave INTEGER NOT NULL DEFAULT 0,
    is_clear INTEGER NOT NULL DEFAULT 0,
    score INTEGER NOT NULL DEFAULT 0,
    owner_json TEXT NOT NULL,
    commands_json TEXT NOT NULL,
    created_ms INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS bot_scripts_pick ON bot_scripts(kind, difficulty, level);
CREATE TABLE IF NOT EXISTS reports (
    reporter_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
    room_id TEXT NOT NULL,
    opponent TEXT NOT NULL,
    body_json TEXT NOT NULL,
    created_ms INTEGER NOT NULL,
    PRIMARY KEY (reporter_id, room_id, opponent)
);
CREATE TABLE IF NOT EXISTS idle_entries (
    season INTEGER NOT NULL,
    account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
    tower TEXT NOT NULL,
    wave INTEGER NOT NULL DEFAULT 0,
    kill_count INTEGER NOT NULL DEFAULT 0,
    submitted_ms INTEGER NOT NULL,
    improved_ms INTEGER NOT NULL,
    PRIMARY KEY (season, account_id)
);
CREATE TABLE IF NOT EXISTS logs (
    id INTEGER PRIMARY KEY,
    account_id INTEGER REFERENCES accounts(id) ON DELETE CASCADE,
    log_type TEXT NOT NULL,
    data TEXT NOT NULL,
    created_ms INTEGER NOT NULL
);
)sql");
}

} // namespace Backend
