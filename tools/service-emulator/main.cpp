#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <thread>

#include <pthread.h>

#include <QCoreApplication>

#include "emulator.h"

namespace {

void usage() {
    std::cerr
        << "usage: brindle-service-emulator --cert FILE --key FILE [--host H] [--port N]\n"
           "       [--users FILE] [--seed FILE] [--ready-file FILE]\n"
           "       [--mail-host H --imap-port N [--mail-ca FILE] [--mail-master-file FILE]]\n";
}

} // namespace

int main(int argc, char** argv) {
    emulator::EmulatorOptions options;
    std::string readyFile;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) {
                usage();
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--host")
            options.host = next();
        else if (arg == "--port")
            options.port = std::stoi(next());
        else if (arg == "--cert")
            options.certFile = next();
        else if (arg == "--key")
            options.keyFile = next();
        else if (arg == "--users")
            options.usersFile = next();
        else if (arg == "--seed")
            options.seedFile = next();
        else if (arg == "--mail-host")
            options.mailServer.host = next();
        else if (arg == "--imap-port")
            options.mailServer.port = std::stoi(next());
        else if (arg == "--mail-ca")
            options.mailServer.caFile = next();
        else if (arg == "--mail-master-file") {
            // One line, "user:password", so that the secret stays off the command line.
            std::ifstream in(next());
            std::string line;
            std::getline(in, line);
            const auto colon = line.find(':');
            if (colon == std::string::npos) {
                std::cerr << "brindle-service-emulator: unreadable master login file\n";
                return 2;
            }
            options.mailServer.masterUser = line.substr(0, colon);
            options.mailServer.masterPassword = line.substr(colon + 1);
        } else if (arg == "--ready-file")
            readyFile = next();
        else {
            usage();
            return 2;
        }
    }
    if (options.certFile.empty() || options.keyFile.empty()) {
        usage();
        return 2;
    }

    // A client that hangs up mid-reply must fail the write, not end the process.
    std::signal(SIGPIPE, SIG_IGN);
    // Signals are taken by one thread with sigwait, so stopping runs outside a handler.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    // The mailbox routes run the mail library on a thread of their own, which needs Qt's
    // application object; its event loop is never run here.
    QCoreApplication application(argc, argv);
    emulator::Emulator server(options);
    const int port = server.bind();
    if (port < 0) {
        std::cerr << "service emulator: cannot listen on " << options.host << "\n";
        return 1;
    }
    std::thread stopper([&] {
        int received = 0;
        sigwait(&stopSignals, &received);
        server.stop();
    });
    stopper.detach();

    if (!readyFile.empty()) {
        // Written whole under another name first, so a reader never sees half of it.
        const std::string partial = readyFile + ".part";
        std::ofstream(partial) << port << "\n";
        std::rename(partial.c_str(), readyFile.c_str());
    }
    std::cout << "service emulator listening on https://" << options.host << ":" << port
              << std::endl;
    server.run();
    return 0;
}
