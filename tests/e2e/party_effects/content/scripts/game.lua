-- The game screen with an effect window over the scene: its star sits at
-- (700, 50) on the screen whatever the window's own rectangle says.
return ModalWindow{ name = "gamescreen", x = 0, y = 0, w = 800, h = 600,
  TGame{ name = "game", x = 0, y = 0, w = 800, h = 600 },
  TFXWindow{ name = "star", x = 600, y = 0, w = 200, h = 120, fx = "quest/fx/star.lua", locx = 700, locy = 50 },
}
