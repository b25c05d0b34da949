-- The pause menu: the game screen opens it (Escape, losing the focus, or a
-- scene script) between EnterPause(true) and ExitPause().
return ModalWindow{ name = "pause", x = 0, y = 0, w = 800, h = 600, background = "00000090",
  Text{ name = "pausetitle", x = 200, y = 180, w = 400, h = 50, label = "pause_title", size = 32,
        color = "ffd060ff" },
  Button{ name = "resume", x = 280, y = 270, w = 240, h = 56, label = "pause_resume", close = true,
          images = { normal = "ui/button", rollover = "ui/button_rollover", pressed = "ui/button_pressed" } },
  Button{ name = "quittomenu", x = 280, y = 340, w = 240, h = 56, label = "pause_quit", close = true,
          images = { normal = "ui/button", rollover = "ui/button_rollover", pressed = "ui/button_pressed" },
          command = function() if SendGameMessage then SendGameMessage("quit") end end },
  -- Back to the menu that started the game: the activities for an activity,
  -- the main menu for the voyage.
  Button{ name = "quittolast", x = 280, y = 410, w = 240, h = 56, label = "pause_quit_last", close = true,
          images = { normal = "ui/button", rollover = "ui/button_rollover", pressed = "ui/button_pressed" },
          command = function() if SendGameMessage then SendGameMessage("quit_last") end end },
}
