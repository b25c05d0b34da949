quit_checks = (quit_checks or 0) + 1
