// The game code starts empty.
