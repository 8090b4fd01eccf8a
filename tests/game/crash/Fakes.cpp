// The crash tests run on the car-set tests' level and its stand-ins.
#include "game/consist/Fakes.cpp"
