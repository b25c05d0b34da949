return 5  -- not a function: nothing would ever run
