-- The first schema. Migrations are append-only: never edit a file that has shipped, add the
-- next number instead. Written in the SQL that both SQLite and PostgreSQL accept.

-- secret_hash: SHA-256 of the private driver id; the id itself is never stored.
-- name_key: the name with ASCII letters folded, so that names are unique case-insensitively.
CREATE TABLE drivers (
    public_id   TEXT PRIMARY KEY,
    secret_hash TEXT NOT NULL UNIQUE,
    name        TEXT NOT NULL,
    name_key    TEXT NOT NULL UNIQUE,
    created_ms  BIGINT NOT NULL
);

-- One best ride per driver, level and kind of highscore.
CREATE TABLE rides (
    driver_id     TEXT NOT NULL REFERENCES drivers (public_id),
    level_id      TEXT NOT NULL,
    type          TEXT NOT NULL,
    time_ms       BIGINT NOT NULL,
    bike          TEXT NOT NULL,
    steps         TEXT NOT NULL,
    validated     INTEGER NOT NULL,
    check_note    TEXT NOT NULL,
    stunt_score   BIGINT NOT NULL,
    uploaded_ms   BIGINT NOT NULL,
    PRIMARY KEY (driver_id, level_id, type)
);
CREATE INDEX rides_ranking ON rides (level_id, type, validated, time_ms, uploaded_ms);

CREATE TABLE events (
    event_id          TEXT PRIMARY KEY,
    type              TEXT NOT NULL,
    level_id          TEXT NOT NULL,
    requirements      TEXT NOT NULL,
    prize             TEXT NOT NULL,
    starts_ms         BIGINT NOT NULL,
    ends_ms           BIGINT NOT NULL,
    top_time_limit_ms BIGINT NOT NULL
);
CREATE INDEX events_by_end ON events (ends_ms);

CREATE TABLE event_rides (
    event_id    TEXT NOT NULL REFERENCES events (event_id),
    driver_id   TEXT NOT NULL REFERENCES drivers (public_id),
    time_ms     BIGINT NOT NULL,
    bike        TEXT NOT NULL,
    steps       TEXT NOT NULL,
    validated   INTEGER NOT NULL,
    check_note  TEXT NOT NULL,
    uploaded_ms BIGINT NOT NULL,
    PRIMARY KEY (event_id, driver_id)
);
CREATE INDEX event_rides_ranking ON event_rides (event_id, validated, time_ms, uploaded_ms);

-- A prize is paid once per event and driver: the primary key is the guard.
CREATE TABLE event_confirmations (
    event_id     TEXT NOT NULL REFERENCES events (event_id),
    driver_id    TEXT NOT NULL REFERENCES drivers (public_id),
    rank         INTEGER NOT NULL,
    confirmed_ms BIGINT NOT NULL,
    PRIMARY KEY (event_id, driver_id)
);

-- request_hash: SHA-256 of the id given to the player, who needs it to fetch the repaired save.
CREATE TABLE support_requests (
    request_hash   TEXT PRIMARY KEY,
    email          TEXT NOT NULL,
    details        TEXT NOT NULL,
    device         TEXT NOT NULL,
    save_game      TEXT NOT NULL,
    game_version   TEXT NOT NULL,
    os_version     TEXT NOT NULL,
    created_ms     BIGINT NOT NULL,
    fixed_save     TEXT,
    fixed_ms       BIGINT
);

CREATE TABLE newsletter (
    registration_id TEXT PRIMARY KEY,
    email           TEXT NOT NULL,
    email_key       TEXT NOT NULL UNIQUE,
    source          TEXT NOT NULL,
    created_ms      BIGINT NOT NULL
);

-- password_hash: libsodium's Argon2id string (salt and cost inside).
CREATE TABLE driver_groups (
    public_id     TEXT PRIMARY KEY,
    name          TEXT NOT NULL,
    name_key      TEXT NOT NULL UNIQUE,
    password_hash TEXT NOT NULL,
    owner_id      TEXT NOT NULL REFERENCES drivers (public_id),
    created_ms    BIGINT NOT NULL
);

CREATE TABLE group_members (
    group_id  TEXT NOT NULL REFERENCES driver_groups (public_id),
    driver_id TEXT NOT NULL REFERENCES drivers (public_id),
    joined_ms BIGINT NOT NULL,
    PRIMARY KEY (group_id, driver_id)
);

CREATE TABLE friends (
    driver_id  TEXT NOT NULL REFERENCES drivers (public_id),
    friend_id  TEXT NOT NULL REFERENCES drivers (public_id),
    created_ms BIGINT NOT NULL,
    PRIMARY KEY (driver_id, friend_id)
);
