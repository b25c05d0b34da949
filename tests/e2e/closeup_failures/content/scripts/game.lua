-- The close-up's window in the game screen's own layer, as the bundled layout has it.
return ModalWindow{ name = "gamescreen", x = 0, y = 0, w = 800, h = 600,
  TGame{ name = "game", x = 0, y = 0, w = 800, h = 600,
    tSubGame{ name = "subgame", x = 0, y = 0, w = 800, h = 600 },
  },
}
