// The shared helpers of game and service start empty.
