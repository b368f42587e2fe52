#include "aboutus.h"
