ModalWindow{ name = "cover", x = 100, y = 100, w = 200, h = 100, background = { 0, 0, 0.5, 1 } }
