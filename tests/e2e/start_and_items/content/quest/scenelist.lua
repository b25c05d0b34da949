-- The second scene has no name: it keeps its place in the count.
scenelist = { { "Yard", "quest/yard/", "yard" }, { "Unnamed", "quest/" }, { "Yard again", "quest/yard/", "yard" } }
