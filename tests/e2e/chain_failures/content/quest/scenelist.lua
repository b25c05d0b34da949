scenelist = { { "Dock", "quest/dock/", "dock" }, { "Hut", "quest/hut/", "hut" },
              { "Broken", "quest/broken/", "broken" }, { "Failing", "quest/failing/", "failing" },
              { "Empty", "quest/empty/", "empty" }, { "Ghost", "quest/ghost/", "ghost" } }
