"""The content build: turns the sources under content/ into the files that the game loads."""
