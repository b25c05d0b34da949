-- Two HUD pieces over the game: the coin's window lies elsewhere than the coin
-- is placed, and the gem's window has no size at all.
return ModalWindow{ name = "icons", x = 0, y = 0, w = 800, h = 600,
  tAtlasImage{ name = "coin", x = 300, y = 300, w = 64, h = 64, frame = "coin" },
  tAtlasImage{ name = "gem", x = 0, y = 0, w = 0, h = 0, frame = "gem" },
}
