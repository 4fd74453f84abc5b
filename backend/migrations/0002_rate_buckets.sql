-- Rate-limit buckets shared by every service process over this database. Levels are in
-- thousandths of a token so that the arithmetic stays in integers on both engines.
CREATE TABLE rate_buckets (
    rule        TEXT NOT NULL,
    bucket_key  TEXT NOT NULL,
    millitokens BIGINT NOT NULL,
    updated_ms  BIGINT NOT NULL,
    PRIMARY KEY (rule, bucket_key)
);
CREATE INDEX rate_buckets_updated ON rate_buckets (updated_ms);
