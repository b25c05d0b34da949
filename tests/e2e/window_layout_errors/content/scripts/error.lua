-- The error dialog: "title" and "body" are set by the engine (literal texts after "#").
ModalWindow{ name = "error", x = 150, y = 200, w = 500, h = 200, background = { 0.4, 0, 0, 1 },
  Text{ name = "errortitle", x = 10, y = 10, w = 480, h = 30, label = title },
  Text{ name = "errorbody", x = 10, y = 50, w = 480, h = 90, label = body, plain = true },
  Button{ name = "errorok", x = 200, y = 150, w = 100, h = 40, label = "#OK", close = true },
}
