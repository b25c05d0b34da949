error("the failing close-up breaks")
