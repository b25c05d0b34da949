scenelist = { { "Dock", "quest/dock/", "dock" }
cursorlist = {}
