-- A main menu with a mistake in it: it does not compile.
return ModalWindow{ name = "mainmenu", x = 0, y = 0, w = 800, h = 600,
  Button{ name = "play", x = 280, y = 200, w = 240, h = 56, text = "Play" ,,
}
