ModalWindow{ name = "errordialog", x = 100, y = 150, w = 600, h = 300,
  Text{ name = "title", x = 20, y = 10, w = 560, h = 40, label = title },
  Text{ name = "body", x = 20, y = 60, w = 560, h = 180, label = body },
  Button{ name = "ok", x = 250, y = 250, w = 100, h = 40, label = "#OK", close = true },
}
