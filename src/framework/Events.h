#pragma once
// The whole event catalogue.

#include "framework/events/EconomyEvents.h"
#include "framework/events/GameEvents.h"
#include "framework/events/ServiceEvents.h"
#include "framework/events/UIEvents.h"
