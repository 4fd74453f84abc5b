#pragma once

namespace Trelvex {

class Bike;
class Character;
class TriggerRelay;

// Lets the bike hear the level's triggers: a relay on the bike's frame object turns each
// report into the values the bike reacts to. The rider's crash makes triggers that do not
// fire after game over skip the bike.
TriggerRelay& attachBikeTriggerRelay(Bike& bike, Character* rider);

}  // namespace Trelvex
