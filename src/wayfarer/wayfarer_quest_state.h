#pragma once
// The eight story quests: small graphs of steps whose choices change the ship.
#include <cstdint>
#include <string>
#include <vector>

#include "base/error.h"
#include "wayfarer/wayfarer_ship.h"

namespace kb {

struct WayfarerQuestChoice {
    std::string LabelKey;
    int64_t NextStep = 0;
    bool Terminal = false;
    bool Success = false;
    std::string ResultKey;
    double CreditsDelta = 0;
    int64_t HullDelta = 0;
    int64_t CargoIdx = -1;
    int64_t CargoDelta = 0;
    int64_t KillsDelta = 0;
};

struct WayfarerQuestStep {
    std::string TextKey;
    std::vector<WayfarerQuestChoice> Choices;
};

struct WayfarerQuestDef {
    std::string Key;
    std::string TitleKey;
    std::string BriefKey;
    std::vector<WayfarerQuestStep> Steps;
};

extern const WayfarerQuestDef questSupernova, questEscort, questDerelict, questSmuggler, questContact,
    questBounty, questPlague, questArtifact;
const std::vector<WayfarerQuestDef>& WayfarerQuestDefs();

// nullptr when no definition has the key.
const WayfarerQuestDef* FindWayfarerQuest(const std::string& key);
// The active quest's current step; nullptr without a valid one.
const WayfarerQuestStep* CurrentQuestStep(const WayfarerShip& ship);
Error StartQuest(WayfarerShip& ship, const std::string& key);

struct wayfarerChoiceResult {
    WayfarerQuestChoice choice;
    Error err = nullptr;
};
wayfarerChoiceResult ChooseQuestOption(WayfarerShip& ship, int64_t choiceIdx);
void AbandonQuest(WayfarerShip& ship);
// Definitions in table order that are neither completed nor failed.
std::vector<const WayfarerQuestDef*> availableQuests(const WayfarerShip& ship);
// Completed plus failed.
int64_t finishedQuestCount(const WayfarerShip& ship);

}  // namespace kb
