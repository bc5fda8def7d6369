// ridgeshot-confighost DIR [--port N] [--port-file FILE]: serves DIR on 127.0.0.1 until interrupted.

#include <CLI/CLI.hpp>

#include <csignal>
#include <iostream>

#include "tools/confighost/ConfigHost.h"

namespace {

volatile std::sig_atomic_t stopRequested = 0;

void onSignal(int) { stopRequested = 1; }

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Serves a folder as the game's file host on 127.0.0.1 (GET and HEAD only)"};
    std::string root;
    uint16_t port = 0;
    std::string portFile;
    app.add_option("dir", root, "the folder to serve")->required();
    app.add_option("--port", port, "the port (0: a free one)");
    app.add_option("--port-file", portFile, "write the port here once listening");
    // Returns from main on --help or bad arguments, before any signal is blocked.
    CLI11_PARSE(app, argc, argv);

    // The signals stay blocked except inside sigsuspend, so one that comes early is not missed.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    sigprocmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);

    ridgeshot::confighost::ConfigHost host{root};
    std::string error;
    if (!host.start(port, error)) {
        std::cerr << "ridgeshot-confighost: " << error << "\n";
        return 1;
    }
    // Comes after start, because with port 0 the number is known only once the host listens.
    if (!portFile.empty() && !host.writePortFile(portFile, error)) {
        std::cerr << "ridgeshot-confighost: " << error << "\n";
        return 1;
    }
    // endl flushes, so a process reading this through a pipe sees the address at once.
    std::cout << "serving " << root << " at " << host.baseUrl() << std::endl;
    sigset_t none;
    sigemptyset(&none);
    // sigsuspend lifts the block and sleeps in one step, then restores it, so the flag is tested
    // with the signals held back. One that arrives between the test and the sleep stays pending
    // and ends the sleep at once.
    while (stopRequested == 0) {
        sigsuspend(&none);
    }
    host.stop();
    return 0;
}
