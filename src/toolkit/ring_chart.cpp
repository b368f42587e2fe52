#include "ring_chart.h"
