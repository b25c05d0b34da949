scenelist = { { "Court", "quest/court/", "court" } }
