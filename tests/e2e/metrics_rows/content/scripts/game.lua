-- The game screen: the close-up's window over the scene, the choice box over both.
local answers = { name = "SCROLLINNER", x = 0, y = 0, w = 560, h = 288 }
for i = 0, 7 do
  answers[#answers + 1] = Button{ name = "button" .. i, x = 0, y = i * 36, w = 560, h = 36,
    command = function() ChoiceClicked(i) end,
    Text{ name = "answer" .. i, x = 10, y = 0, w = 540, h = 36, label = "#", size = 20 } }
end
return ModalWindow{ name = "gamescreen", x = 0, y = 0, w = 800, h = 600,
  TGame{ name = "game", x = 0, y = 0, w = 800, h = 600,
    tSubGame{ name = "subgame", x = 0, y = 0, w = 800, h = 600 },
    tTransitionWindow{ name = "CHOICEBOX", x = 100, y = 412, w = 600, h = 180, visible = false,
                       transition_now = false, start = { 100, 600 }, target = { 100, 412 },
      TScrolledWindow{ name = "SCROLLOUTER", x = 8, y = 8, w = 584, h = 164, thumbsize = 16,
        Window(answers),
      },
    },
  },
}
