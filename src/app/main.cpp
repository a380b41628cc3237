// kestrelbox: the collection menu, the help text and the headless bot simulations.
#include <cstdio>
#include <iostream>
#include <string>

#include "app/app_model.h"
#include "app/help.h"
#include "core/i18n.h"
#include "app/simulations.h"
#include "tui/program.h"
#include "wayfarer/wayfarer_env.h"

int main(int argc, char** argv) {
    kb::loadWayfarerGalaxySeed();
    if (argc > 1) {
        const std::string arg = argv[1];
        if (arg == "-h" || arg == "--help" || arg == "--help-en") {
            kb::SetLanguage(arg == "--help-en" ? kb::LangEN : kb::LangRU);
            kb::printHelp(std::cout);
            return 0;
        }
        if (kb::runSimulationSwitch(arg, std::cout)) return 0;
    }
    auto app = kb::NewAppModel();
    if (auto err = kb::RunProgram(*app)) {
        std::cout << kb::Sprintf("ошибка TUI: %v\n", *err);
        std::cout.flush();
        return 1;
    }
    return 0;
}
