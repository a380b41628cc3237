/*
 * Writes the banner, the command-line usage and the rules of the registered games to a stream as
 * plain text. The language is read from global state, so the caller has to set it before calling
 * printHelp.
 */
#include "app/help.h"

#include <functional>
#include <string>
#include <vector>

#include "app/app_model.h"
#include "core/i18n.h"
#include "app/registry.h"

namespace kb {

namespace {

// Kept apart from the translated texts looked up with T, so a new switch has to be added by hand
// to both this block and the Russian one.
const char* const usageEN =
    "USAGE\n"
    "  kestrelbox                open the collection menu\n"
    "  kestrelbox -sim           headless Vesk bot simulation (no TUI)\n"
    "  kestrelbox -sim-durak     same, for Durak\n"
    "  kestrelbox -sim-blackjack same, for Blackjack\n"
    "  kestrelbox -sim-101       same, for 101\n"
    "  kestrelbox -sim-1000      same, for 1000 (Thousand)\n"
    "  kestrelbox --help         show this help and rules in Russian\n"
    "  kestrelbox --help-en      show this help and rules in English\n";

const char* const usageRU =
    "ЗАПУСК\n"
    "  kestrelbox                открыть меню коллекции\n"
    "  kestrelbox -sim           headless-симуляция ботов Веска (без TUI)\n"
    "  kestrelbox -sim-durak     headless-симуляция ботов Дурака (без TUI)\n"
    "  kestrelbox -sim-blackjack headless-симуляция ботов Блэкджека (без TUI)\n"
    "  kestrelbox -sim-101       headless-симуляция ботов 101 (без TUI)\n"
    "  kestrelbox -sim-1000      headless-симуляция ботов 1000 (без TUI)\n"
    "  kestrelbox --help         показать эту справку и правила на русском\n"
    "  kestrelbox --help-en      показать эту справку и правила на английском\n";

}  // namespace

void printHelp(std::ostream& out) {
    out << asciiBanner << "\n";
    out << T("app.subtitle") << "\n";
    out << "\n";
    out << (currentLang() == LangEN ? usageEN : usageRU);
    out << "\n";
    // Games follow registry order, the same order as in the menu.
    for (const GameEntry& g : gameRegistry()) {
        const std::string name = g.Name();
        // The 4 allows two columns on either side of the name: five ASCII letters give 9 signs,
        // five Cyrillic ones 14.
        const std::string rule(name.size() + 4, '=');  // bytes, so Cyrillic names get a wider rule
        out << rule << "\n  " << name << "\n" << rule << "\n\n";
        out << g.Rules() << "\n";
    }
}

}  // namespace kb
