// A core header that reaches up into a subsystem.
#pragma once
#include "monthly/LogMensal.h"
