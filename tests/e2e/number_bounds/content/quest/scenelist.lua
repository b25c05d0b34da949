scenelist = { { "Yard", "quest/yard/", "yard" } }
