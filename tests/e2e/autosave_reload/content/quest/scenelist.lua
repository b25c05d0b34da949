scenelist = { { "Dock", "quest/dock/", "dock" }, { "Hut", "quest/hut/", "hut" } }
