#include "period_filter.h"
