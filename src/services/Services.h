#pragma once
// The services of the game, made once at start-up: the advert manager (on its own, from the first
// scene), and on the services object "_GameManagerGO" (switched on once the terms are accepted) the
// message router, the reminders, the remote settings and the dropped analytics, attribution,
// install-tracking and social wrappers. Also fills the shop's cooldown slot.
class GameObject;
void InstallServices(GameObject* servicesObject);
