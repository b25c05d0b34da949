quit_requests = quit_requests + 1
