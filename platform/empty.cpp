// Keeps the game library non-empty before the game has sources.
