game:Set("failing_runs", game:Get("failing_runs") + 1)
error("the failing scene breaks")
