/*
 * Maps a switch word to one game's simulation, runs it on the given stream and tells whether the
 * word was recognised. Each branch exists only when its game is compiled in, so the switch of an
 * absent game gives false like an unknown word.
 */
#include "app/simulations.h"

#ifdef KB_HAVE_VESK
#include "vesk/simulation.h"
#endif
#ifdef KB_HAVE_DURAK
#include "durak/durak_sim.h"
#endif
#ifdef KB_HAVE_BLACKJACK
#include "blackjack/blackjack_sim.h"
#endif
#ifdef KB_HAVE_ONEOHONE
#include "oneohone/oneohone_sim.h"
#endif
#ifdef KB_HAVE_THOUSAND
#include "thousand/thousand_sim.h"
#endif

namespace kb {

bool runSimulationSwitch(const std::string& arg, [[maybe_unused]] std::ostream& out) {
#ifdef KB_HAVE_VESK
    // The comma runs the simulation first and then yields true, whatever was printed.
    if (arg == "-sim") return runSimulation(out), true;
#endif
#ifdef KB_HAVE_DURAK
    if (arg == "-sim-durak") return runDurakSimulation(out), true;
#endif
#ifdef KB_HAVE_BLACKJACK
    if (arg == "-sim-blackjack") return runBlackjackSimulation(out), true;
#endif
#ifdef KB_HAVE_ONEOHONE
    if (arg == "-sim-101") return runOneOhOneSimulation(out), true;
#endif
#ifdef KB_HAVE_THOUSAND
    if (arg == "-sim-1000") return runThousandSimulation(out), true;
#endif
    (void)arg;
    return false;
}

}  // namespace kb
