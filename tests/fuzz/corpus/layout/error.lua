-- The error dialog: GlobalLuaError sets "title" and "body" (literal texts,
-- marked with a leading "#") and opens this layout. OK closes it.
return ModalWindow{ name = "error", x = 100, y = 120, w = 600, h = 360, background = "202028f0",
  Text{ name = "errortitle", x = 20, y = 16, w = 560, h = 32, label = title or "#Error", size = 22,
        color = "ffd060ff" },
  Text{ name = "errorbody", x = 20, y = 60, w = 560, h = 220, label = body or "#", size = 16,
        color = "ffffffff", align = 0 },
  Button{ name = "errorok", x = 250, y = 296, w = 100, h = 40, text = "OK", close = true,
          background = "3a4cc0ff" },
}
