scenelist = { { "Room", "quest/room/", "room" }, { "Gems", "quest/gems/", "gems" },
              { "Broken", "quest/broken/", "broken" }, { "Failing", "quest/failing/", "failing" },
              { "Empty", "quest/empty/", "empty" }, { "Ghost", "quest/ghost/", "ghost" } }
