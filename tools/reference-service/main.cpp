// Runs the reference data service until its input ends (press Ctrl-D):
//   keelson-reference-service [port] [database] [user password]
#include "KeelsonReferenceService.h"

#include <cstdlib>
#include <iostream>
#include <string>

int main(int argc, char **argv)
{
    try {
        const auto port = static_cast<std::uint16_t>(argc > 1 ? std::atoi(argv[1]) : 0);
        QXTools::KeelsonReferenceService service(argc > 2 ? argv[2] : ":memory:");
        if (argc > 4)
            service.RequireCredentials(argv[3], argv[4]);
        std::cout << "listening on http://127.0.0.1:" << service.Start(port) << "/Services.aspx" << std::endl;
        std::string line;
        while (std::getline(std::cin, line)) {
        }
        service.Stop();
    } catch (const std::exception &e) {
        std::cerr << e.what() << '\n';
        return 1;
    }
    return 0;
}
