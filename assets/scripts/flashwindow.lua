-- Shown while the global movie plays: an empty layer above the game screen,
-- so the game stands still and takes no clicks. The game screen pops it by
-- name when the movie ends.
return ModalWindow{ name = "flashwindow", x = 0, y = 0, w = 800, h = 600 }
