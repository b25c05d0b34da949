-- A scene's question: a title, a text and two buttons whose captions and
-- functions ("yes", "no") the scene gives; each function closes the dialog.
-- Texts arrive as plain text; one that already starts with "#" stays as it is.
local function DialogText(s)
  s = s or ""
  if s:sub(1, 1) == "#" then return s end
  return "#" .. s
end
return ModalWindow{ name = "yesno", x = 200, y = 180, w = 400, h = 240, background = "202028f0",
  Text{ name = "yesnotitle", x = 20, y = 16, w = 360, h = 36, label = DialogText(title), size = 22,
        color = "ffd060ff" },
  Text{ name = "yesnobody", x = 20, y = 60, w = 360, h = 100, label = DialogText(body), size = 18,
        color = "ffffffff" },
  Button{ name = "yes", x = 40, y = 176, w = 120, h = 44, label = DialogText(yeslabel),
          images = { normal = "ui/button_small", rollover = "ui/button_small_rollover",
                     pressed = "ui/button_small_pressed" }, command = yes },
  Button{ name = "no", x = 240, y = 176, w = 120, h = 44, label = DialogText(nolabel),
          images = { normal = "ui/button_small", rollover = "ui/button_small_rollover",
                     pressed = "ui/button_small_pressed" }, command = no },
}
