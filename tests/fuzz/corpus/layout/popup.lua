-- A scene's popup: a picture ("popupgfx"), a title and a text; OK closes it.
-- Texts arrive as plain text; one that already starts with "#" stays as it is.
local function DialogText(s)
  s = s or ""
  if s:sub(1, 1) == "#" then return s end
  return "#" .. s
end
return ModalWindow{ name = "popup", x = 150, y = 100, w = 500, h = 400, background = "202028f0",
  Text{ name = "popuptitle", x = 20, y = 16, w = 460, h = 36, label = DialogText(title), size = 24,
        color = "ffd060ff" },
  Image{ name = "popupimage", x = 150, y = 60, w = 200, h = 150, image = popupgfx or "" },
  Text{ name = "popupbody", x = 20, y = 220, w = 460, h = 110, label = DialogText(body), size = 18,
        color = "ffffffff" },
  Button{ name = "popupok", x = 190, y = 340, w = 120, h = 44, label = "dialog_ok", close = true,
          images = { normal = "ui/button_small", rollover = "ui/button_small_rollover",
                     pressed = "ui/button_small_pressed" } },
}
