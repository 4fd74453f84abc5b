-- One row the health check rewrites: a database that still reads can have stopped taking
-- writes (a full disk), and a balancer must hear of that too.
CREATE TABLE health_probe (
    id         INTEGER PRIMARY KEY,
    checked_ms BIGINT NOT NULL
);
INSERT INTO health_probe (id, checked_ms) VALUES (1, 0);
