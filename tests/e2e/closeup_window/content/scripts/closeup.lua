-- The close-up's window in a modal layer of its own, above the game screen.
return ModalWindow{ name = "closeup", x = 0, y = 0, w = 800, h = 600,
  tSubGame{ name = "modalsubgame", x = 0, y = 0, w = 800, h = 600 },
}
