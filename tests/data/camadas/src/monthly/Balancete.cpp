// The monthly balancete uses the trial-balance calculation: allowed.
#include "trialbalance/BalanceteCalculo.h"
