-- House riders: the service's own drivers, loaded from ridden recordings (trelvex-service seed)
-- so that a new level has rivals at several paces. They show in lists, flagged, and never
-- take an event place or prize from a player.
ALTER TABLE drivers ADD COLUMN house INTEGER NOT NULL DEFAULT 0;
