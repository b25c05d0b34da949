return ModalWindow{ name = "gamescreen", x = 0, y = 0, w = 800, h = 600,
  TGame{ name = "game", x = 0, y = 0, w = 800, h = 600 },
}
