// garvo_scored: the online score service. Serves HTTPS on one address until
// SIGINT or SIGTERM.
//   garvo_scored --cert FILE --key FILE [--db FILE] [--host ADDR] [--port N] [--port-file FILE]
// --port 0 takes a free port; --port-file then receives the port it took.
#include <pthread.h>
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fstream>
#include <string>
#include <thread>

#include "tools/scored/server.h"
#include "tools/scored/store.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: garvo_scored --cert FILE --key FILE [--db FILE] [--host ADDR] [--port N] [--port-file FILE]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string cert, key, db = "scores.db", host = "127.0.0.1", portFile;
  int port = 8443;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (i + 1 >= argc) return Usage();
    const std::string v = argv[++i];
    if (a == "--cert") cert = v;
    else if (a == "--key") key = v;
    else if (a == "--db") db = v;
    else if (a == "--host") host = v;
    else if (a == "--port") port = std::atoi(v.c_str());
    else if (a == "--port-file") portFile = v;
    else return Usage();
  }
  if (cert.empty() || key.empty() || port < 0 || port > 65535) return Usage();

  // The pool's threads inherit the blocked signals; one thread waits for them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  signal(SIGPIPE, SIG_IGN);

  try {
    scored::Store store(db);
    scored::Server server(store, cert, key);
    const int bound = server.Bind(host, port);
    if (bound < 0) {
      std::fprintf(stderr, "garvo_scored: cannot listen on %s port %d\n", host.c_str(), port);
      return 1;
    }
    if (!portFile.empty()) {
      std::ofstream f(portFile + ".part");
      f << bound << "\n";
      f.close();
      if (!f || std::rename((portFile + ".part").c_str(), portFile.c_str()) != 0) {
        std::fprintf(stderr, "garvo_scored: cannot write %s\n", portFile.c_str());
        return 1;
      }
    }
    std::fprintf(stderr, "garvo_scored: serving https://%s:%d/ from %s\n", host.c_str(), bound, db.c_str());
    std::thread waiter([&] {
      int sig = 0;
      sigwait(&stopSignals, &sig);
      server.Stop();
    });
    const bool ok = server.Run();
    // Run can end without a signal (the socket failed): wake the waiter.
    pthread_kill(waiter.native_handle(), SIGTERM);
    waiter.join();
    std::fprintf(stderr, "garvo_scored: stopped\n");
    return ok ? 0 : 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "garvo_scored: %s\n", e.what());
    return 1;
  }
}
