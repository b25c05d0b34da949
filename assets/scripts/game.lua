-- The game screen: the scene fills the screen; the HUD (bar, diary and menu
-- buttons, texts) sits where the HUD pieces were drawn for: the bar at
-- (100, 516), the diary button at (14, 528), the menu button at (722, 528).
local function images(base)
  return { normal = base, rollover = base .. "_rollover", pressed = base .. "_pressed" }
end
-- The conversation's answers: the game fills "button0" to "button7" with the
-- offered answers (five rows of 36 show at once; more scroll) and slides the
-- box in; a click hands the button's index to ChoiceClicked.
local function answer(i)
  return tZUButton{ name = "button" .. i, x = 0, y = i * 36, w = 560, h = 36, background = "10203060",
                    cursor = "cursor_object", sounds = { rollover = "audio/sfx/button_rollover" },
                    command = function() ChoiceClicked(i) end,
    Text{ name = "answer" .. i, x = 10, y = 0, w = 540, h = 36, label = "#", size = 20, color = "ffe8b0ff" },
  }
end
-- The icons' captions: dark boxes with a gold edge (for both bags).
SetCaptionColorIn({ r = 0.12, g = 0.08, b = 0.05, a = 0.9 })
SetCaptionColorEdge({ r = 0.98, g = 0.78, b = 0.24, a = 1 })
local iconFont = { "fonts/arial.mvec", 16, { 1, 1, 1, 1 } }
-- An icon's command takes its item in hand (or puts it back). The pointing
-- text is made anew, so that the actor still under the pointer's last place
-- in the scene reads "Use ... on ..." when the pointer comes back to it.
function UseFromBag(bag, i)
  return function()
    game:UseInventory(bag, i)
    if scene then scene:RefreshFloatText() end
  end
end
local answers = { name = "SCROLLINNER", x = 0, y = 0, w = 560, h = 288 }
for i = 0, 7 do answers[#answers + 1] = answer(i) end

-- An activity opens this layout as "gametop" (scripts/activities.lua).
-- Black behind the scene: a close-up or a slide leaves the rest of the screen
-- to it, and the menu under the game screen must not show there.
return ModalWindow{ name = gGameScreenName or "gamescreen", x = 0, y = 0, w = 800, h = 600, background = "000000ff",
  TGame{ name = "game", x = 0, y = 0, w = 800, h = 600,
    -- Everything of the HUD moves with the HUD offset.
    Window{ name = "HUDBG", x = 0, y = 0, w = 800, h = 600,
      -- The badge behind the score and the rank: a HUD atlas frame placed there.
      tAtlasImage{ name = "scorebadge", x = 4, y = 2, w = 392, h = 28, frame = "scorebadge.png" },
      -- The bar, shown while the bag holds something. A click on its wood
      -- (between the icons) stays with the HUD instead of walking GARVO under
      -- it, unless a script waits for a click: its click mask is red where the
      -- bar is.
      Window{ name = "BAG_INV_bg", x = 100, y = 516, w = 600, h = 84,
        Image{ name = "BAG_INV_bar", x = 0, y = 0, w = 600, h = 84, image = "quest/hud/invbar" },
        tIntercept{ name = "hudmask", x = 0, y = 0, w = 600, h = 84, mask = "quest/hud/invbar_mask" },
      },
      Button{ name = "BAG_INV_left", x = 100, y = 526, w = 32, h = 64, images = images("quest/hud/scrollleft"),
              command = function() BAG_INV:MoveInventory(-1) end },
      Button{ name = "BAG_INV_right", x = 668, y = 526, w = 32, h = 64, images = images("quest/hud/scrollright"),
              command = function() BAG_INV:MoveInventory(1) end },
      -- The bags' strips scroll inside their frames; icon i of a bag uses item i.
      Window{ name = "BAG_INV_frame", x = 136, y = 524, w = 528, h = 68,
        tIconStrip{ name = "BAG_INV_strip", x = 0, y = 0, w = 528, h = 68, maxicons = 24, iconbase = "BAG_INV_obj",
                    ibase_x = 0, igap_x = 66, bag = 0, visibleicons = 8, font = iconFont,
                    icongen = UseFromBag },
      },
      Window{ name = "BAG_MAGIC_frame", x = 136, y = 456, w = 528, h = 30,
        tIconStrip{ name = "BAG_MAGIC_strip", x = 0, y = 0, w = 528, h = 30, maxicons = 16, iconbase = "BAG_MAGIC_obj",
                    ibase_x = 0, igap_x = 33, bag = 1, visibleicons = 16, font = iconFont,
                    icongen = UseFromBag },
      },
      -- The diary: the game stands still while its page is open.
      tZUButton{ name = "DiaryButton", x = 14, y = 528, w = 64, h = 64, cursor = "cursor_object",
                 sounds = { rollover = "audio/sfx/button_rollover" },
                 command = function() EnterPause(true); DoModal("scripts/diary.lua"); ExitPause() end,
        Image{ name = "image0", x = 0, y = 0, w = 64, h = 64, image = "quest/hud/diarybutton" },
      },
      Button{ name = "MENUSPEC", x = 722, y = 528, w = 64, h = 64, images = images("quest/hud/menubutton"),
              command = function() if scene then scene:PauseGame() end end },
      Text{ name = "inv_desc", x = 410, y = 34, w = 380, h = 24, label = "#", size = 16, color = "ffffffff" },
      Text{ name = "score_text", x = 10, y = 8, w = 120, h = 24, label = "#", size = 16, color = "ffd060ff" },
      Text{ name = "rank_text", x = 140, y = 8, w = 260, h = 24, label = "#", size = 16, color = "ffd060ff" },
      Text{ name = "task_text", x = 410, y = 8, w = 380, h = 24, label = "#", size = 16, color = "ffffffff" },
    },
    -- Above the HUD: what a scene draws over it (an actor at DEPTH_OVER_HUD,
    -- such as an item flying into its slot, and a fade set over the HUD).
    TOverhud{ name = "overhud", x = 0, y = 0, w = 800, h = 600 },
    -- A close-up (a sub-scene) shows in this window over the scene and the HUD
    -- (under the choice box, so a close-up can offer choices) and takes the
    -- clicks while it is open; with none open it draws nothing and lets every
    -- click through.
    tSubGame{ name = "subgame", x = 0, y = 0, w = 800, h = 600 },
    tTransitionWindow{ name = "CHOICEBOX", x = 100, y = 300, w = 600, h = 196, visible = false,
                       transition_now = false, start = { 100, 600 }, target = { 100, 300 },
                       background = "000000c0",
      TScrolledWindow{ name = "SCROLLOUTER", x = 8, y = 8, w = 584, h = 180, thumbsize = 16,
                       thumbcolor = "ffd060ff", trackcolor = "40404080",
        Window(answers),
      },
    },
  },
}
