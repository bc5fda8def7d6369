// ridgeshot: the game's executable. Everything past the command line lives in Application.

#include <iostream>

#include "app/Application.h"
#include "app/CommandLine.h"

int main(int argc, char** argv) {
    ridgeshot::Options options;
    if (const auto done = ridgeshot::parseCommandLine(argc, argv, options, std::cout, std::cerr)) {
        return *done;
    }
    ridgeshot::Application application(std::move(options), std::cin, std::cout, std::cerr);
    return application.run();
}
