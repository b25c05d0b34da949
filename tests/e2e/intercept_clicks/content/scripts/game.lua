-- A game screen with a click mask over (500..700, 50..150); only its right half catches.
return ModalWindow{ name = "gamescreen", x = 0, y = 0, w = 800, h = 600,
  TGame{ name = "game", x = 0, y = 0, w = 800, h = 600,
    tIntercept{ name = "intercept", x = 500, y = 50, w = 200, h = 100, mask = "quest/mask" },
  },
}
