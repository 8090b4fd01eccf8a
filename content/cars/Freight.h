#pragma once
// Freight cars: North American bogie wagons (box cars, tank cars, covered and open hoppers,
// gondolas, flat and well cars with containers, car carriers, log flats, cabooses), European
// and Indian bogie wagons with buffers, British four-wheeled wagons, the crane car, and the
// kids' toy wagons and coaches.
#include <vector>

#include "cars/CarKit.h"

namespace larkspur::content::cars {

CarModel BoxCar(const glm::vec4& colour, const glm::vec4& lettering, float length = 17.8f);
CarModel TankCar(const glm::vec4& colour, const glm::vec4& band, float length = 18.0f);
CarModel CoveredHopper(const glm::vec4& colour, float length = 18.0f);
// Open coal hopper, heaped with coal when `loaded`.
CarModel CoalHopper(const glm::vec4& colour, bool loaded, float length = 16.2f);
CarModel Gondola(const glm::vec4& colour, const glm::vec4& load, float length = 16.5f);
// A flat car with one container, or a well car with two stacked.
CarModel ContainerCar(const glm::vec4& lower, const glm::vec4& upper, bool doubleStack, float length = 20.0f);
CarModel AutoRack(const glm::vec4& colour, float length = 27.0f);
CarModel LogFlat(float length = 18.0f);
CarModel Caboose(const glm::vec4& colour, const glm::vec4& trim);

// European and Indian bogie wagons, with side buffers.
CarModel EuroOpenWagon(const glm::vec4& colour, const glm::vec4& load, float length = 15.7f);
CarModel EuroTankWagon(const glm::vec4& colour, float length = 16.0f);
CarModel EuroSlidingWallWagon(const glm::vec4& colour, const glm::vec4& roof, float length = 23.0f);
CarModel EuroContainerFlat(const glm::vec4& a, const glm::vec4& b, float length = 19.7f);

// British four-wheeled wagons.
CarModel BritishVan(const glm::vec4& colour, float length = 6.6f);
CarModel BritishOpenWagon(const glm::vec4& colour, bool coal, float length = 6.2f);

// The crane car of the crane set: its rotating part "Crane" and hook "CraneHook" are objects
// built onto the car.
CarModel CraneCar();

// The kids' trains: chunky toy wagons with blocks, and toy coaches with round windows.
CarModel ToyWagon(const glm::vec4& colour, const std::vector<glm::vec4>& blocks);
CarModel ToyCoach(const glm::vec4& colour, const glm::vec4& roof);

}  // namespace larkspur::content::cars
