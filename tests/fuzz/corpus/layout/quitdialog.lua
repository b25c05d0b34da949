-- Yes quits the game; No closes the question.
return ModalWindow{ name = "quitverify", x = 200, y = 200, w = 400, h = 180, background = "202028f0",
  Text{ name = "quitquestion", x = 20, y = 24, w = 360, h = 60, label = "quit_question", size = 22,
        color = "ffffffff" },
  Button{ name = "yes", x = 60, y = 110, w = 120, h = 44, label = "quit_yes", background = "3a4cc0ff",
          command = function() Quit() end },
  Button{ name = "no", x = 220, y = 110, w = 120, h = 44, label = "quit_no", background = "3a4cc0ff",
          command = function() gQuitAsked = false end, close = true },
}
