-- Driver names become unique by their confusable skeleton instead of by ASCII case folding.
-- SQL cannot compute a skeleton: rows written before this carry key_version 1 and the
-- service gives them the new key when it opens the database (oldest driver first, so a
-- look-alike made later is the one that yields).
ALTER TABLE drivers ADD COLUMN key_version INTEGER NOT NULL DEFAULT 2;
UPDATE drivers SET key_version = 1;
